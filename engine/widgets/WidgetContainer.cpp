/*
 * Keeps a tree node's children in z-order and walks them for invalidation, ticking, painting and
 * hit testing. Invalidation climbs from a node to its root, which also marks overlapping top-level
 * widgets dirty. The tick passes step through the live child list with a cursor stored in the
 * node; Unlink moves that cursor on, so update code may detach widgets in mid-pass. Attaching sets
 * the manager and parent before the hooks run, while detaching runs the hooks first and clears the
 * pointers afterwards.
 */
#include "engine/widgets/WidgetContainer.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "engine/graphics/Graphics.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/WidgetManager.h"

namespace Lumo {

namespace {

// Restores a pass's two flag words when the node is done with them.
class SavedPassWords {
 public:
  SavedPassWords(WidgetPassFlags& flags, const FlagAdjust& adjust)
      : flags_(flags), above_(flags.aboveFlags), below_(flags.belowFlags) {
    flags.aboveFlags = adjust.Apply(flags.aboveFlags);
    flags.belowFlags = adjust.Apply(flags.belowFlags);
  }
  // Only the two words go back; flags.above, once set below this node, stays set for the widgets
  // visited later in the pass.
  ~SavedPassWords() {
    flags_.aboveFlags = above_;
    flags_.belowFlags = below_;
  }
  SavedPassWords(const SavedPassWords&) = delete;
  SavedPassWords& operator=(const SavedPassWords&) = delete;

 private:
  WidgetPassFlags& flags_;
  int above_;
  int below_;
};

bool Overlaps(const IntRect& a, const IntRect& b) {
  const IntRect common = a.Overlap(b);
  return common.width > 0 && common.height > 0;
}

}  // namespace

IntRect WidgetContainer::BoundsRect() const { return IntRect(x, y, width, height); }

bool WidgetContainer::OverlapsWidget(const WidgetContainer& other) const {
  return Overlaps(BoundsRect(), other.BoundsRect());
}

WidgetContainer::ChildList::iterator WidgetContainer::Find(const Widget* widget) {
  for (auto it = children_.begin(); it != children_.end(); ++it) {
    if (*it == widget) return it;
  }
  return children_.end();
}

bool WidgetContainer::IsChild(const Widget* widget) const {
  for (const Widget* child : children_) {
    if (child == widget) return true;
  }
  return false;
}

// Lands the widget as close to the preferred position as the z-order sort allows: forward
// past smaller z-orders; behind a child of equal z-order or the back-most child; otherwise
// just in front of the nearest child behind that is not above it.
void WidgetContainer::InsertByZOrder(Widget* widget, ChildList::iterator preferred) {
  // Take children with z-orders 0, 1, 1, 2 and a new 1. From the end, the backward walk passes the
  // 2 and inserts after the second 1; from the beginning, the forward walk passes the 0 and
  // inserts before the first 1.
  const int z = widget->zOrder;
  auto at = preferred;
  while (at != children_.end() && (*at)->zOrder < z) ++at;
  if (at != children_.end() && ((*at)->zOrder == z || at == children_.begin())) {
    children_.insert(at, widget);
    return;
  }
  while (at != children_.begin()) {
    const auto behind = std::prev(at);
    if ((*behind)->zOrder <= z) break;
    at = behind;
  }
  children_.insert(at, widget);
}

WidgetContainer::ChildList::iterator WidgetContainer::Unlink(ChildList::iterator at) {
  // Compared before the erase, which invalidates the iterator.
  const bool atCursor = at == passCursor_;
  const auto next = children_.erase(at);
  if (atCursor) {
    passCursor_ = next;
    // Tells the running pass that its cursor already stands on the next child; stepping again
    // would skip one.
    cursorAdvanced_ = true;
  }
  return next;
}

void WidgetContainer::AttachChild(Widget* widget) {
  if (!widget || IsChild(widget)) return;
  InsertByZOrder(widget, children_.end());
  widget->manager_ = manager_;
  widget->parent_ = this;
  // Without a manager no hook runs yet; once an ancestor joins one, OnManagerAttached hands it
  // down the subtree.
  if (manager_) {
    widget->OnManagerAttached(manager_);
    widget->InvalidateFully();
    manager_->RecheckHover();
  }
  Invalidate();
}

void WidgetContainer::LeaveManager(Widget& widget) {
  WidgetManager* const manager = widget.manager_;
  if (!manager) return;
  // A copy is walked because the hooks run by the recursion may change the child list.
  const std::vector<Widget*> children(widget.children_.begin(), widget.children_.end());
  // Children leave first, so the base OnManagerDetached below finds their manager already null and
  // does not notify them twice.
  for (Widget* child : children) LeaveManager(*child);
  manager->ForgetWidget(&widget);
  manager->ForgetModalReferences(&widget);
  widget.OnManagerDetached(manager);
  // Passing the widget as its own child sends the request up through parent_, which is still set
  // here, so the area it leaves is repainted.
  widget.InvalidateChildFully(&widget);
  widget.manager_ = nullptr;
}

void WidgetContainer::DetachChild(Widget* widget) {
  if (Find(widget) == children_.end()) return;
  LeaveManager(*widget);
  widget->parent_ = nullptr;
  // The hooks above may have moved the widget; look it up again.
  const auto at = Find(widget);
  if (at != children_.end()) Unlink(at);
}

void WidgetContainer::ForgetWidget(Widget*) {}

void WidgetContainer::DetachAllChildren(bool deleteThem, bool recursive) {
  while (!children_.empty()) {
    Widget* const child = children_.front();
    DetachChild(child);
    // A hook that refused to let go must not stall the loop.
    if (!children_.empty() && children_.front() == child) Unlink(children_.begin());
    if (recursive) child->DetachAllChildren(deleteThem, recursive);
    if (deleteThem) delete child;
  }
}

void WidgetContainer::MoveFocusTo(Widget*) {}

// Also true when a and b are the same descendant, or when only a is found, as with a null b. False
// when a is not below this node.
bool WidgetContainer::ComesBefore(const Widget* a, const Widget* b) const {
  const Widget* const met = FirstMet(a, b);
  return met && met == a;
}

const Widget* WidgetContainer::FirstMet(const Widget* a, const Widget* b) const {
  for (const Widget* child : children_) {
    if (child == a || child == b) return child;
    if (const Widget* met = child->FirstMet(a, b)) return met;
  }
  return nullptr;
}

void WidgetContainer::InvalidateTree() {
  Invalidate();
  for (Widget* child : children_) {
    // Set first, so that the child's own Invalidate stops at the dirty check in InvalidateChild
    // instead of climbing to the root again.
    child->dirty = true;
    child->InvalidateTree();
  }
}

void WidgetContainer::MoveChild(Widget* child, const Widget* reference, bool afterReference, bool toBack) {
  const auto at = Find(child);
  if (at == children_.end()) return;
  // Unlinked before the reference is looked up: a child given as its own reference is not found
  // then, and goes to the front of its band like one with no reference.
  Unlink(at);
  auto preferred = children_.end();
  if (toBack) {
    preferred = children_.begin();
  } else if (reference) {
    preferred = Find(reference);
    if (afterReference && preferred != children_.end()) ++preferred;
  }
  InsertByZOrder(child, preferred);
  child->OnZOrderChanged();
}

// The move stays within the band: with z-orders 0, 0, 1 the first child becomes the second, still
// behind the 1.
void WidgetContainer::RaiseChild(Widget* child) { MoveChild(child, nullptr, false, false); }

void WidgetContainer::LowerChild(Widget* child) { MoveChild(child, nullptr, false, true); }

void WidgetContainer::PlaceChildBelow(Widget* child, Widget* reference) { MoveChild(child, reference, false, false); }

void WidgetContainer::PlaceChildAbove(Widget* child, Widget* reference) { MoveChild(child, reference, true, false); }

IntPoint WidgetContainer::ScreenOrigin() const {
  // The root's own position counts too: root (0, 0), panel (100, 50) and button (10, 5) give (110,
  // 55).
  if (!parent_) return IntPoint{x, y};
  const IntPoint origin = parent_->ScreenOrigin();
  return IntPoint{x + origin.x, y + origin.y};
}

void WidgetContainer::Invalidate() {
  if (parent_) {
    parent_->InvalidateChild(static_cast<Widget*>(this));
  } else {
    dirty = true;
  }
}

void WidgetContainer::InvalidateFully() {
  if (parent_) {
    parent_->InvalidateChildFully(static_cast<Widget*>(this));
  } else {
    dirty = true;
  }
}

void WidgetContainer::InvalidateChild(Widget* child) {
  if (child->dirty) return;
  Invalidate();
  // Set before the neighbours are looked at: they may invalidate this child in turn, and the check
  // at the top then ends the recursion.
  child->dirty = true;
  // The root's paint picks its direct children by their dirty flag, and PaintTree paints the
  // visible subtree of each, so overlaps are settled among the root's children alone.
  if (parent_) return;
  if (child->hasTransparency) {
    InvalidateChildFully(child);
    return;
  }
  const auto at = Find(child);
  if (at != children_.end()) InvalidateInFront(at);
}

void WidgetContainer::InvalidateChildFully(Widget* child) {
  InvalidateFully();
  child->dirty = true;
  if (parent_) return;
  const auto at = Find(child);
  if (at == children_.end()) return;
  InvalidateBehind(at);
  InvalidateInFront(at);
}

// Repaints what shows through the child: the widgets behind it that it overlaps, down to
// the first opaque one that covers its whole visible area.
void WidgetContainer::InvalidateBehind(ChildList::iterator child) {
  const IntRect area = (*child)->BoundsRect().Overlap(IntRect(0, 0, width, height));
  for (auto it = child; it != children_.begin();) {
    Widget* const behind = *--it;
    if (!behind->visible) continue;
    // Two opposite corners stand for the whole area: for (10, 10, 20, 20) they are (10, 10) and
    // (29, 29). Once an opaque widget holds both, nothing further back shows through and the walk
    // ends.
    if (!behind->hasAlpha && !behind->hasTransparency && behind->ContainsPoint(area.x, area.y) &&
        behind->ContainsPoint(area.x + area.width - 1, area.y + area.height - 1)) {
      behind->Invalidate();
      return;
    }
    if (behind->OverlapsWidget(**child)) InvalidateChild(behind);
  }
}

void WidgetContainer::InvalidateInFront(ChildList::iterator child) {
  // Repainting the child would draw over the widgets in front of it, so those it overlaps must be
  // painted again after it.
  for (auto it = std::next(child); it != children_.end(); ++it) {
    Widget* const front = *it;
    if (front->visible && front->OverlapsWidget(**child)) InvalidateChild(front);
  }
}

void WidgetContainer::OnManagerAttached(WidgetManager* newManager) {
  for (Widget* child : children_) {
    child->manager_ = newManager;
    child->OnManagerAttached(newManager);
  }
  Invalidate();
}

void WidgetContainer::OnManagerDetached(WidgetManager* oldManager) {
  for (Widget* child : children_) {
    if (!child->manager_) continue;
    oldManager->ForgetWidget(child);
    child->OnManagerDetached(oldManager);
    child->manager_ = nullptr;
  }
  if (oldManager->popupWidget == this) oldManager->popupWidget = nullptr;
}

void WidgetContainer::Tick() { ++tickCount; }

void WidgetContainer::TickTree(WidgetPassFlags& flags) {
  const SavedPassWords saved(flags, flagAdjust);
  if (flags.Effective() & kFlagInvalidate) Invalidate();
  if (!manager_) return;
  // A child that changes its place during its update can be met twice in one pass; the frame
  // number keeps its Tick from running twice.
  if ((flags.Effective() & kFlagTick) && lastTickFrame_ != manager_->FrameNumber()) {
    lastTickFrame_ = manager_->FrameNumber();
    Tick();
  }
  passCursor_ = children_.begin();
  while (passCursor_ != children_.end()) {
    cursorAdvanced_ = false;
    Widget* const child = *passCursor_;
    // A widget whose own update closed it (a dialog answering its listener) has left the
    // tree: its children are not updated any more in this pass.
    if (!manager_) return;
    if (child == manager_->BaseModalWidget()) flags.above = true;
    child->TickTree(flags);
    // When the child was unlinked the cursor has already moved, and after a nested pass over this
    // node it stands at the end, where an increment would be invalid.
    if (!cursorAdvanced_) ++passCursor_;
  }
  // An outer pass over this node that was interrupted by this one stops here.
  cursorAdvanced_ = true;
}

int WidgetContainer::QuietTreeUpdates() const {
  int quiet = QuietUpdates();
  for (const Widget* child : children_) {
    // The result is a minimum, so 0 ends the walk early. Own count 40 with children at 12 and
    // kQuietForever gives 12.
    if (quiet == 0) break;
    quiet = std::min(quiet, child->QuietTreeUpdates());
  }
  return quiet;
}

int WidgetContainer::PlainTreeUpdates() const {
  int plain = PlainUpdates();
  for (const Widget* child : children_) {
    if (plain == 0) break;
    plain = std::min(plain, child->PlainTreeUpdates());
  }
  return plain;
}

void WidgetContainer::TickFraction(float) {}

void WidgetContainer::TickFractionTree(WidgetPassFlags& flags, float fraction) {
  const SavedPassWords saved(flags, flagAdjust);
  if (flags.Effective() & kFlagTick) TickFraction(fraction);
  passCursor_ = children_.begin();
  while (passCursor_ != children_.end()) {
    cursorAdvanced_ = false;
    Widget* const child = *passCursor_;
    if (manager_ && child == manager_->BaseModalWidget()) flags.above = true;
    child->TickFractionTree(flags, fraction);
    if (!cursorAdvanced_) ++passCursor_;
  }
  cursorAdvanced_ = true;
}

void WidgetContainer::Paint(Graphics&) {}

void WidgetContainer::PaintTree(WidgetPassFlags& flags, Graphics& graphics) {
  // The lowest queued priority is INT_MAX while no overlay waits, so this one comparison also
  // covers the empty queue.
  if (manager_ && priority > manager_->lowestQueuedPriority_) manager_->FlushOverlays(priority);
  const SavedPassWords saved(flags, flagAdjust);
  const int effective = flags.Effective();
  if (clips && (effective & kFlagClip)) graphics.NarrowClip(0, 0, width, height);
  if (children_.empty()) {
    if (effective & kFlagPaint) Paint(graphics);
    return;
  }
  if (effective & kFlagPaint) {
    graphics.SaveState();
    Paint(graphics);
    graphics.RestoreState();
  }
  // Paint code may attach or detach widgets, which would upset a walk over the live list.
  const std::vector<Widget*> children(children_.begin(), children_.end());
  for (Widget* child : children) {
    if (!child->visible) continue;
    if (manager_ && child == manager_->BaseModalWidget()) flags.above = true;
    // Each child gets its own copy, so its shifted origin does not carry over to the next sibling.
    Graphics childGraphics(graphics);
    childGraphics.ShiftOrigin(child->x, child->y);
    child->PaintTree(flags, childGraphics);
    child->dirty = false;
  }
}

void WidgetContainer::SystemColoursChangedTree() {
  SystemColoursChanged();
  for (Widget* child : children_) child->SystemColoursChangedTree();
}

void WidgetContainer::SystemColoursChanged() {}

Widget* WidgetContainer::FindWidgetAt(int px, int py, int flagWord, int* localX, int* localY) const {
  const int flags = flagAdjust.Apply(flagWord);
  bool belowModal = false;
  // Front to back, the reverse of painting, so the first hit is the widget that lies on top.
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    Widget* const child = *it;
    int childFlags = child->flagAdjust.Apply(flags);
    if (belowModal && manager_) childFlags = manager_->BelowModalAdjust().Apply(childFlags);
    if ((childFlags & kFlagPointer) && child->visible) {
      const int childX = px - child->x;
      const int childY = py - child->y;
      if (Widget* const inner = child->FindWidgetAt(childX, childY, childFlags, localX, localY)) return inner;
      // The inner rectangle is compared in this node's coordinates, while HitsPoint takes the
      // point relative to the child: with the child at x 100, px 130 becomes 30.
      const IntRect inside = child->InnerRect();
      if (child->pointerVisible && px >= inside.x && px < inside.x + inside.width && py >= inside.y &&
          py < inside.y + inside.height && child->HitsPoint(childX, childY)) {
        if (localX) *localX = childX;
        if (localY) *localY = childY;
        return child;
      }
    }
    // Set after the child was tested, so the modal widget keeps its own flags and only the
    // siblings behind it get the below-modal adjustment.
    if (manager_ && child == manager_->BaseModalWidget()) belowModal = true;
  }
  return nullptr;
}

}  // namespace Lumo
