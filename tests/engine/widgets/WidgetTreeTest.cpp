/*
 * Drives a real widget manager through small trees of probe widgets and checks child order,
 * ticking, repainting and the references the manager holds. Each test makes its probes through the
 * fixture, attaches them, acts on the manager or a probe, then reads back the child list, the
 * probes' counters, their recorded events or the screen's pixels. The repaint tests first paint
 * once to use up the damage that attaching leaves, so that later paints show only what the tested
 * call invalidated.
 */
#include <gtest/gtest.h>

#include "ManagerFixture.h"

namespace Lumo {
namespace {

using Testing::ProbeWidget;

// Children are listed from back to front. The downcast is unchecked, so the container may hold
// only ProbeWidgets.
std::vector<std::string> NamesOf(const WidgetContainer& container) {
  std::vector<std::string> names;
  for (const Widget* child : container.Children()) names.push_back(static_cast<const ProbeWidget*>(child)->name);
  return names;
}

class WidgetTreeTest : public Testing::ManagerFixture {
 protected:
  // Paints, then tells which of the probes were painted.
  std::vector<std::string> Repainted(std::initializer_list<ProbeWidget*> probes) {
    // Counters are cleared first, so a paint from an earlier step cannot be taken for one of this
    // pass. The result follows the order of the arguments, not the order of painting.
    for (ProbeWidget* probe : probes) probe->paints = 0;
    manager.PaintScreen();
    std::vector<std::string> painted;
    for (ProbeWidget* probe : probes) {
      if (probe->paints) painted.push_back(probe->name);
    }
    return painted;
  }
};

TEST_F(WidgetTreeTest, ZOrderBandsKeepTheirOrder) {
  // The third argument is the z-order band. This probe is attached first yet ends up last in the
  // list, because band 5 stays in front of the default band whatever the order of attaching.
  ProbeWidget& front = Probe("front", {}, 5);
  ProbeWidget& first = Probe("first");
  ProbeWidget& second = Probe("second");
  manager.AttachChild(&front);
  manager.AttachChild(&first);
  manager.AttachChild(&second);
  EXPECT_EQ(NamesOf(manager), (std::vector<std::string>{"first", "second", "front"}));
  manager.LowerChild(&second);
  EXPECT_EQ(NamesOf(manager), (std::vector<std::string>{"second", "first", "front"}));
  manager.RaiseChild(&second);
  EXPECT_EQ(NamesOf(manager), (std::vector<std::string>{"first", "second", "front"}));
  manager.PlaceChildBelow(&second, &first);
  EXPECT_EQ(NamesOf(manager), (std::vector<std::string>{"second", "first", "front"}));
  manager.PlaceChildAbove(&second, &first);
  EXPECT_EQ(NamesOf(manager), (std::vector<std::string>{"first", "second", "front"}));
  // The band wins over the reference: a widget cannot be placed above a higher band.
  manager.PlaceChildAbove(&first, &front);
  // The widget still moves as far as its band allows: it passes "second" but stops behind "front".
  EXPECT_EQ(NamesOf(manager), (std::vector<std::string>{"second", "first", "front"}));
  // Only its own move is recorded. Being shifted by the moves of "second" left no event.
  EXPECT_EQ(first.Take(), (std::vector<std::string>{"zorder"}));
  // Moving a non-child and attaching twice change nothing.
  ProbeWidget& stranger = Probe("stranger");
  manager.RaiseChild(&stranger);
  manager.AttachChild(&first);
  EXPECT_EQ(NamesOf(manager), (std::vector<std::string>{"second", "first", "front"}));
  EXPECT_TRUE(manager.ComesBefore(&second, &front));
  EXPECT_FALSE(manager.ComesBefore(&front, &second));
  // A widget that is not a child comes before nothing, rather than being an error.
  EXPECT_FALSE(manager.ComesBefore(&stranger, &second));
}

TEST_F(WidgetTreeTest, TickPassSurvivesDetachAndRaiseDuringThePass) {
  ProbeWidget& a = Probe("a");
  ProbeWidget& b = Probe("b");
  ProbeWidget& c = Probe("c");
  for (ProbeWidget* probe : {&a, &b, &c}) manager.AttachChild(probe);
  // The widget leaves the child list from inside its own tick. A pass that simply stepped an index
  // would then skip b, which slides into the freed place.
  a.onTick = [&] { manager.DetachChild(&a); };
  manager.TickFrame();
  EXPECT_EQ(b.tickCount, 1);
  EXPECT_EQ(c.tickCount, 1);
  // b raised in front of c during the pass is met again, but ticks once a frame.
  b.onTick = [&] { manager.RaiseChild(&b); };
  manager.TickFrame();
  // One tick from the first frame and one from this one. Raising turns b, c into c, b, so a pass
  // without a once-a-frame guard would bring b to 3.
  EXPECT_EQ(b.tickCount, 2);
  EXPECT_EQ(c.tickCount, 2);
  EXPECT_EQ(NamesOf(manager), (std::vector<std::string>{"c", "b"}));
}

TEST_F(WidgetTreeTest, InvisibleWidgetsTickButDoNotPaint) {
  ProbeWidget& parent = Probe("parent", {0, 0, 50, 50});
  ProbeWidget& child = Probe("child", {5, 5, 10, 10});
  parent.AttachChild(&child);
  manager.AttachChild(&parent);
  parent.SetShown(false);
  manager.TickFrame();
  // Hiding the parent stops painting for its whole subtree but not ticking, so the child's tick
  // code must not assume it is on screen.
  EXPECT_EQ(child.tickCount, 1);
  EXPECT_TRUE(Repainted({&parent, &child}).empty());
  parent.SetShown(true);
  // Showing the parent again is enough to repaint both; neither needs its own Invalidate.
  EXPECT_EQ(Repainted({&parent, &child}), (std::vector<std::string>{"parent", "child"}));
}

TEST_F(WidgetTreeTest, OnlyInvalidatedWidgetsRepaint) {
  ProbeWidget& left = Probe("left", {0, 0, 50, 50});
  ProbeWidget& right = Probe("right", {100, 0, 50, 50});
  ProbeWidget& overlapping = Probe("overlapping", {30, 30, 40, 40});
  for (ProbeWidget* probe : {&left, &right, &overlapping}) manager.AttachChild(probe);
  manager.PaintScreen();
  EXPECT_TRUE(Repainted({&left, &right, &overlapping}).empty());
  right.Invalidate();
  // The right probe starts at x 100, beyond the others, which end at x 50 and 70, so it repaints
  // alone.
  EXPECT_EQ(Repainted({&left, &right, &overlapping}), (std::vector<std::string>{"right"}));
  // An opaque widget behind another that overlaps it repaints the one in front too.
  left.Invalidate();
  EXPECT_EQ(Repainted({&left, &right, &overlapping}), (std::vector<std::string>{"left", "overlapping"}));
  // Repainting the overlap must not paint the invalidated widget itself a second time.
  EXPECT_EQ(left.paints, 1);
}

TEST_F(WidgetTreeTest, SetBoundsRepaintsOldAndNewAreaOnlyWhenChanged) {
  ProbeWidget& back = Probe("back", {0, 0, 200, 100});
  ProbeWidget& mover = Probe("mover", {10, 10, 20, 20});
  ProbeWidget& front = Probe("front", {60, 10, 20, 20});
  // A fill of its own lets the pixel checks below tell the mover from the back.
  mover.fill = RgbaColor(0, 0, 255);
  for (ProbeWidget* probe : {&back, &mover, &front}) manager.AttachChild(probe);
  manager.PaintScreen();
  // Identical bounds must cause no damage, otherwise layout code that sets them again would
  // repaint for nothing.
  mover.SetBounds(10, 10, 20, 20);
  EXPECT_TRUE(Repainted({&back, &mover, &front}).empty());
  // The old area shows the back again; the new area overlaps the widget in front.
  mover.SetBounds(50, 10, 20, 20);
  // The mover now spans x 50 to 70 and the front widget x 60 to 80, so they share ten columns.
  EXPECT_EQ(Repainted({&back, &mover, &front}), (std::vector<std::string>{"back", "mover", "front"}));
  uint32_t* pixels = screen.AccessPixels();
  // The screen is 200 pixels wide, so the index is y * 200 + x. Point (15, 15) lies in the old
  // area, x 10 to 30; point (55, 15) lies in the new one, left of the front widget.
  EXPECT_EQ(pixels[15 * 200 + 15], back.fill.ToPacked()) << "the old area shows the back";
  EXPECT_EQ(pixels[15 * 200 + 55], mover.fill.ToPacked());
}

TEST_F(WidgetTreeTest, TransparencyRepaintsBehindDownToTheFirstCoveringOpaqueWidget) {
  ProbeWidget& bottom = Probe("bottom", {0, 0, 200, 100});
  ProbeWidget& cover = Probe("cover", {0, 0, 100, 100});
  ProbeWidget& translucent = Probe("translucent", {20, 20, 30, 30});
  ProbeWidget& glass = Probe("glass", {10, 10, 50, 50});
  // The two probes use different flags, and both have to count as see-through for the walk
  // backwards to go on.
  translucent.hasAlpha = true;
  glass.hasTransparency = true;
  for (ProbeWidget* probe : {&bottom, &cover, &translucent, &glass}) manager.AttachChild(probe);
  manager.PaintScreen();
  glass.Invalidate();
  // The walk down from the glass passes the translucent probe and stops at the cover, which is
  // opaque and contains the glass's 10 to 60 square. The bottom cannot show through there, so it
  // is left alone.
  EXPECT_EQ(Repainted({&bottom, &cover, &translucent, &glass}),
            (std::vector<std::string>{"cover", "translucent", "glass"}));
}

TEST_F(WidgetTreeTest, DetachingForgetsTheManagersReferences) {
  ProbeWidget& parent = Probe("parent", {0, 0, 50, 50});
  ProbeWidget& child = Probe("child", {0, 0, 20, 20});
  child.takesFocus = true;
  parent.AttachChild(&child);
  manager.AttachChild(&parent);
  manager.PointerMoved(5, 5);
  // The point lies inside the child, so this one press makes the child the hovered, pressed and
  // focused widget at once.
  manager.PointerButtonDown(5, 5, 1);
  EXPECT_EQ(manager.FocusWidget(), &child);
  // The parent is detached, not the child that is referred to: the manager has to drop its
  // references to descendants too, or they would dangle once the subtree is destroyed.
  manager.DetachChild(&parent);
  EXPECT_EQ(manager.FocusWidget(), nullptr);
  EXPECT_EQ(manager.HoverWidget(), nullptr);
  EXPECT_EQ(manager.PressedWidget(), nullptr);
  EXPECT_FALSE(child.IsManaged());
  // Only the link between manager and parent is cut; the subtree below stays together and can be
  // attached again as a whole.
  EXPECT_EQ(child.Parent(), &parent);
  EXPECT_EQ(parent.Parent(), nullptr);
  // Forgetting the child ended its hover, its press and its focus.
  const std::vector<std::string> events = child.Take();
  // Only the tail is compared, as earlier events belong to the pointer calls above. The release
  // arrives although PointerButtonUp was never called, so a widget can count on its press being
  // ended.
  EXPECT_EQ(std::vector<std::string>(events.end() - 3, events.end()),
            (std::vector<std::string>{"leave", "up 5,5 b0 c1", "blur"}));
}

TEST_F(WidgetTreeTest, DigitCountAndSingleClickPoint) {
  // Zero still takes one digit, and the largest 32-bit int takes ten.
  EXPECT_EQ(Widget::DigitCount(0), 1);
  EXPECT_EQ(Widget::DigitCount(9), 1);
  EXPECT_EQ(Widget::DigitCount(10), 2);
  EXPECT_EQ(Widget::DigitCount(2147483647), 10);
  ProbeWidget& probe = Probe("probe", {0, 0, 50, 50});
  manager.AttachChild(&probe);
  // A count of -1 is treated as a single click as well, so it sets the point.
  manager.PointerButtonDown(7, 8, -1);
  manager.PointerButtonUp(7, 8, -1);
  EXPECT_EQ(probe.singleClickX, 7);
  manager.PointerButtonDown(9, 9, 2);
  EXPECT_EQ(probe.singleClickX, 7) << "a double click does not move the point";
}

TEST_F(WidgetTreeTest, PaletteGrowsWithOpaqueBlack) {
  ProbeWidget& probe = Probe("probe");
  probe.SetPaletteEntry(2, RgbaColor(1, 2, 3));
  // Writing entry 2 of an empty palette makes it three long; the skipped entries 0 and 1 are
  // filled in.
  ASSERT_EQ(probe.palette.size(), 3u);
  EXPECT_EQ(probe.palette[0], kOpaqueBlack);
  // Index 7 is past the end: PaletteEntry falls back to opaque black, PaletteEntryOr to the colour
  // passed by the caller.
  EXPECT_EQ(probe.PaletteEntry(7), kOpaqueBlack);
  EXPECT_EQ(probe.PaletteEntryOr(7, RgbaColor(9, 9, 9)), RgbaColor(9, 9, 9));
  EXPECT_EQ(probe.PaletteEntry(2), RgbaColor(1, 2, 3));
}

}  // namespace
}  // namespace Lumo
