#pragma once

#include <climits>
#include <list>

#include "engine/graphics/IntPoint.h"
#include "engine/graphics/IntRect.h"
#include "engine/widgets/FlagAdjust.h"

namespace Lumo {

class Graphics;
class Widget;
class WidgetManager;

// A node of the widget tree: the ordered children, the bounds, the dirty flag and the three
// passes (tick, fractional tick, paint) the manager runs over the tree. Children are kept
// back to front and sorted by z-order; widgets of equal z-order form a band. A container
// never owns its children: whoever created a widget detaches and deletes it.
//
// Coordinates are integer pixels; a node's x and y are relative to its parent, and it
// paints with (0, 0) at its own top-left corner.
class WidgetContainer {
 public:
  WidgetContainer() = default;
  WidgetContainer(const WidgetContainer&) = delete;
  WidgetContainer& operator=(const WidgetContainer&) = delete;
  // Frees the child list only: it neither detaches nor deletes the children.
  virtual ~WidgetContainer() = default;

  virtual IntRect BoundsRect() const;
  // The two bounds rectangles share at least one pixel.
  virtual bool OverlapsWidget(const WidgetContainer& other) const;
  // In front of its band; a widget already a child is left alone.
  virtual void AttachChild(Widget* widget);
  // Takes the widget and its subtree out of the manager; non-children are ignored.
  virtual void DetachChild(Widget* widget);
  // Direct children only.
  virtual bool IsChild(const Widget* widget) const;
  // The manager clears its references to the widget; nothing elsewhere.
  virtual void ForgetWidget(Widget* widget);
  // Detaches the back-most child until none is left, optionally going down first and
  // deleting each.
  virtual void DetachAllChildren(bool deleteThem, bool recursive);
  // The manager moves the focus; nothing elsewhere.
  virtual void MoveFocusTo(Widget* widget);
  // Whether a is met before b walking the descendants depth first (children in list
  // order, each before its own descendants): a is painted before b, so it lies below.
  virtual bool ComesBefore(const Widget* a, const Widget* b) const;
  // Marks this node and everything below it dirty.
  virtual void InvalidateTree();

  // Z-order moves; nothing for a non-child. The child's OnZOrderChanged follows.
  virtual void RaiseChild(Widget* child);
  virtual void LowerChild(Widget* child);
  virtual void PlaceChildBelow(Widget* child, Widget* reference);
  virtual void PlaceChildAbove(Widget* child, Widget* reference);

  // This node's top-left corner in the root's coordinates.
  virtual IntPoint ScreenOrigin() const;

  // Invalidation. Inner nodes pass requests up; only the root looks at overlaps.
  virtual void InvalidateChild(Widget* child);
  virtual void Invalidate();
  // As Invalidate, but the area the widget covers is repainted from behind as well.
  virtual void InvalidateChildFully(Widget* child);
  virtual void InvalidateFully();

  virtual void OnManagerAttached(WidgetManager* newManager);
  virtual void OnManagerDetached(WidgetManager* oldManager);

  // The passes.
  virtual void Tick();
  virtual void TickTree(WidgetPassFlags& flags);
  virtual void TickFraction(float fraction);
  virtual void TickFractionTree(WidgetPassFlags& flags, float fraction);
  virtual void Paint(Graphics& graphics);
  // The graphics' origin is this node's top-left corner.
  virtual void PaintTree(WidgetPassFlags& flags, Graphics& graphics);

  virtual void SystemColoursChangedTree();
  virtual void SystemColoursChanged();

  // How many of the coming updates leave this node's own picture as it is, unless input or
  // another node's update changes it: what lets the frame loop sleep until the next change
  // instead of watching for one. 0 when the next update may change it, or when the node
  // cannot tell, which is what every node says unless it knows better.
  virtual int QuietUpdates() const { return 0; }
  // The least QuietUpdates of this node and everything below it, hidden nodes included: their
  // updates run too.
  int QuietTreeUpdates() const;
  // How many of the coming updates do nothing but move this node's own picture: no sound cue,
  // music, save, message, dialog, screen change or listener call, no timer that runs out. A
  // rest of the frame loop runs the updates it slept through late, in one go when it wakes,
  // and ends at the first update that does more, so that update keeps its time. A node whose
  // update only moves its picture, as the base's does, says so for good; a class that gives
  // its update more to do says how many updates lie before it, or 0 when it cannot tell.
  virtual int PlainUpdates() const { return kQuietForever; }
  // The least PlainUpdates of this node and everything below it, hidden nodes included.
  int PlainTreeUpdates() const;
  static constexpr int kQuietForever = INT_MAX;
  // As far as a node need look ahead: the frame loop rests a second at most, a hundred
  // updates, and draws the update after them.
  static constexpr int kQuietLookAhead = 101;

  // The front-most widget at (x, y) (this node's coordinates) that the pointer can hit
  // under the flag word, with the point in its own coordinates; disabled widgets are not
  // skipped. Null when nothing is hit.
  Widget* FindWidgetAt(int x, int y, int flags, int* localX, int* localY) const;

  const std::list<Widget*>& Children() const { return children_; }
  WidgetManager* Manager() const { return manager_; }
  WidgetContainer* Parent() const { return parent_; }
  bool IsManaged() const { return manager_ != nullptr; }

  // Bounds in the parent's coordinates.
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  // Must be repainted; cleared once the parent's paint pass has painted it.
  bool dirty = false;
  // Does not cover its rectangle: invalidating it repaints what lies behind.
  bool hasTransparency = false;
  // With the clip bit, painting is clipped to the rectangle.
  bool clips = true;
  // Applied to both flag words for this node and its subtree.
  FlagAdjust flagAdjust;
  // Overlays queued below this priority are painted before this node.
  int priority = 0;
  // The band among the siblings; greater is further in front.
  int zOrder = 0;
  // Incremented by each base Tick; the manager's counts the frames.
  int tickCount = 0;

 protected:
  void SetManagerOfRoot(WidgetManager* self) { manager_ = self; }
  int lastTickFrame_ = 0;

 private:
  using ChildList = std::list<Widget*>;

  ChildList::iterator Find(const Widget* widget);
  // Whichever of the two the depth-first walk meets first; null for neither.
  const Widget* FirstMet(const Widget* a, const Widget* b) const;
  void InsertByZOrder(Widget* widget, ChildList::iterator preferred);
  // Unlinks a child, moving the pass cursor on when it stood there.
  ChildList::iterator Unlink(ChildList::iterator at);
  void MoveChild(Widget* child, const Widget* reference, bool afterReference, bool toBack);
  // The widget and its subtree leave the manager they belong to.
  static void LeaveManager(Widget& widget);
  void InvalidateBehind(ChildList::iterator child);
  void InvalidateInFront(ChildList::iterator child);

  ChildList children_;
  WidgetManager* manager_ = nullptr;
  WidgetContainer* parent_ = nullptr;
  bool cursorAdvanced_ = false;
  ChildList::iterator passCursor_ = children_.end();

  friend class WidgetManager;
};

}  // namespace Lumo
