// Presenting the frame and the software cursor.
#include <algorithm>
#include <cstring>
#include <mutex>
#include <optional>

#include "engine/graphics/DDInterface.h"
#include "engine/graphics/DisplayResults.h"
#include "engine/graphics/Graphics.h"

namespace Lumo {

namespace {

constexpr int kArea = DDInterface::kCursorAreaSize;

Platform::SurfaceRect ToSurfaceRect(const IntRect& rect) {
  return {rect.x, rect.y, rect.x + rect.width, rect.y + rect.height};
}

bool CopyRect(Platform::NativeSurface& destination, const IntRect& destinationRect,
              const Platform::NativeSurface& source, const IntRect& sourceRect) {
  return destination.Blt(ToSurfaceRect(destinationRect), source, ToSurfaceRect(sourceRect), false);
}

int FloorDivide(int64_t numerator, int64_t denominator) {
  const int64_t quotient = numerator / denominator;
  return static_cast<int>(quotient * denominator > numerator ? quotient - 1 : quotient);
}

// Copies the rows of the rectangle that differ between the surfaces (of one layout and size)
// and gives the span of rows that changed, empty when none did; nothing while either surface is
// locked. A frame repainted unchanged, as a still screen is, then copies nothing and hands the
// presenter nothing to compare: comparing a row costs far less than copying it.
std::optional<IntRect> CopyChangedRows(Platform::NativeSurface& destination, Platform::NativeSurface& source,
                                       const IntRect& rect) {
  uint8_t* to = destination.Lock();
  if (!to) return std::nullopt;
  const uint8_t* from = source.Lock();
  if (!from) {
    destination.Unlock();
    return std::nullopt;
  }
  const int bytesPerPixel = source.Layout().bitsPerPixel / 8;
  const size_t bytes = static_cast<size_t>(rect.width) * bytesPerPixel;
  int top = -1;
  int bottom = -1;
  for (int y = rect.y; y < rect.y + rect.height; ++y) {
    uint8_t* row =
        to + static_cast<ptrdiff_t>(y) * destination.Pitch() + static_cast<ptrdiff_t>(rect.x) * bytesPerPixel;
    const uint8_t* sourceRow =
        from + static_cast<ptrdiff_t>(y) * source.Pitch() + static_cast<ptrdiff_t>(rect.x) * bytesPerPixel;
    if (std::memcmp(row, sourceRow, bytes) == 0) continue;
    std::memcpy(row, sourceRow, bytes);
    if (top < 0) top = y;
    bottom = y + 1;
  }
  source.Unlock();
  destination.Unlock();
  if (top < 0) return IntRect(rect.x, rect.y, 0, 0);
  return IntRect(rect.x, top, rect.width, bottom - top);
}

// The cursor box centred on a frame position, clipped against the limit: the visible part as it
// lies on the target, and the same part inside the box (where it sits in an area surface).
struct CursorBox {
  IntRect target;
  IntRect area;
};

CursorBox ClipCursorBox(IntPoint centre, const IntRect& limit) {
  const IntRect box(centre.x - kArea / 2, centre.y - kArea / 2, kArea, kArea);
  const IntRect visible = box.Overlap(limit);
  return {visible, {visible.x - box.x, visible.y - box.y, visible.width, visible.height}};
}

}  // namespace

bool DDInterface::PresentFrame(const IntRect* sourceRect) {
  const std::lock_guard guard(Lock());
  if (!open_) return false;
  if (Is3D()) return PresentFrame3D();
  const IntRect rect = sourceRect ? *sourceRect : FrameBounds();
  if (rect.Empty() || !FrameBounds().Contains(rect)) {
    return !CheckResult(DisplayResults::kInvalidRect, windowed_ ? "Redraw Windowed" : "Redraw FullScreen Blt");
  }
  if (rect == FrameBounds()) FollowViewport();
  return PresentParts({rect}, PartsFound::kNotByComparing);
}

bool DDInterface::PresentChanges(const std::vector<IntRect>& changed) {
  const std::lock_guard guard(Lock());
  if (!open_) return false;
  if (Is3D()) return PresentFrame3D();
  // A frame placed anew in the window is shown whole.
  if (FollowViewport()) return PresentParts({FrameBounds()}, PartsFound::kNotByComparing);
  std::vector<IntRect> parts;
  for (const IntRect& part : changed) {
    const IntRect inside = part.Overlap(FrameBounds());
    if (!inside.Empty()) parts.push_back(inside);
  }
  // The widgets found where the frame changed by comparing its drawing with the last frame's.
  return PresentParts(parts, PartsFound::kByComparing);
}

bool DDInterface::FollowViewport() {
  // The desktop may have given the window another size since the display opened (a window
  // manager granting full screen late, a full-screen window covering the display once shown):
  // the pointer maps through where the presenter now puts the frame. Only a whole frame
  // changes the mapping, since it covers any cursor the primary shows at a place the old
  // mapping chose; in 3-D every frame is shown whole.
  const Platform::WindowRect view = presenter_->Viewport();
  const IntRect placed(view.x, view.y, view.width, view.height);
  if (placed == viewport_) return false;
  viewport_ = placed;
  return true;
}

bool DDInterface::PresentParts(std::vector<IntRect> parts, PartsFound found) {
  Platform::NativeSurface& draw = *DrawSurface();
  // The cursor the primary shows goes where the frame's own pixels are copied back over it.
  std::vector<IntRect> cursorBoxes;
  const IntRect shownCursor = CursorBoxShown();
  if (!shownCursor.Empty()) cursorBoxes.push_back(shownCursor);

  const bool flip = !windowed_ && !host_.NativePopupShown() && host_.PageFlip();
  if (flip && !PrimaryHasCursor()) {
    // No cursor is painted: the frame's own pixels are shown, parts not found by comparing
    // compared by the presenter.
    drawnCursorX_ = cursorX_.load();
    drawnCursorY_ = cursorY_.load();
    primaryBehind_ = true;
    std::vector<IntRect> toCompare;
    if (found == PartsFound::kNotByComparing) toCompare.swap(parts);
    const int32_t result = ShowSurface(draw, parts, toCompare) ? 0 : DisplayResults::kSurfaceLost;
    return !CheckResult(result, "Redraw FullScreen Flip");
  }
  CatchUpPrimary();
  if (windowed_) {
    // The cursor goes into the frame only for the copy; the frame itself stays clean, and the
    // primary keeps the cursor with the background under it saved.
    drawnCursorX_ = cursorX_.load();
    drawnCursorY_ = cursorY_.load();
    DrawCursor(draw);
    const IntRect cursor = CursorBoxShown();
    if (!cursor.Empty()) cursorBoxes.push_back(cursor);
    parts.insert(parts.end(), cursorBoxes.begin(), cursorBoxes.end());
    const int32_t result = CopyFrameToPrimary(parts);
    if (cursorDrawn_) {
      RestoreCursorArea(draw);
      cursorDrawn_ = true;
    }
    return !CheckResult(result, "Redraw Windowed");
  }
  if (!flip) {
    parts.insert(parts.end(), cursorBoxes.begin(), cursorBoxes.end());
    const int32_t result = CopyFrameToPrimary(parts);
    // The copy covered whatever cursor the primary showed; the next placement draws it again.
    cursorDrawn_ = false;
    return !CheckResult(result, "Redraw FullScreen Blt");
  }
  // A flip: the frame is shown with the cursor drawn onto it. The parts are copied whole. The
  // cursor's boxes, and parts not found by comparing, go to the presenter to compare: a frame
  // that did not change, under a cursor that did not move, then sends nothing.
  for (const IntRect& part : parts) CopyRect(*primary_, part, draw, part);
  if (!shownCursor.Empty()) CopyRect(*primary_, shownCursor, draw, shownCursor);
  drawnCursorX_ = cursorX_.load();
  drawnCursorY_ = cursorY_.load();
  DrawCursor(*primary_);
  const IntRect cursor = CursorBoxShown();
  if (!cursor.Empty()) cursorBoxes.push_back(cursor);
  if (found == PartsFound::kNotByComparing) {
    cursorBoxes.insert(cursorBoxes.end(), parts.begin(), parts.end());
    parts.clear();
  }
  const int32_t result = ShowSurface(*primary_, parts, cursorBoxes) ? 0 : DisplayResults::kSurfaceLost;
  return !CheckResult(result, "Redraw FullScreen Flip");
}

IntRect DDInterface::CursorBoxShown() const {
  return cursorDrawn_ ? ClipCursorBox(FramePosition(drawnCursorX_, drawnCursorY_), FrameBounds()).target : IntRect();
}

bool DDInterface::PresentFrame3D() {
  // A failed renderer call ends 3-D: the application opens the display again without it.
  if (!renderer_->ErrorText().empty()) {
    Set3D(false);
    return false;
  }
  if (renderer_->InScene()) renderer_->EndScene();
  drawnCursorX_ = cursorX_.load();
  drawnCursorY_ = cursorY_.load();
  const int32_t result = ShowFrame3D() ? 0 : DisplayResults::kSurfaceLost;
  return !CheckResult(result, windowed_ ? "Redraw Windowed" : "Redraw FullScreen Flip");
}

bool DDInterface::ShowFrame3D() {
  presenter_->BeforeDeviceFrame();
  FollowViewport();
  const IntPoint at = FramePosition(drawnCursorX_, drawnCursorY_);
  Image* cursor = CursorReady() ? cursorImage_ : nullptr;
  // Where the 2-D cursor would be painted: centred in its box about the pointer.
  const int left = cursor ? at.x - kArea / 2 + (kArea - cursor->PixelWidth()) / 2 : 0;
  const int top = cursor ? at.y - kArea / 2 + (kArea - cursor->PixelHeight()) / 2 : 0;
  const bool shown = renderer_->ShowFrame(viewport_, cursor, left, top);
  cursorDrawn_ = shown && cursor != nullptr;
  return shown;
}

int32_t DDInterface::CopyFrameToPrimary(const std::vector<IntRect>& parts) {
  std::vector<IntRect> changed;
  for (const IntRect& part : parts) {
    const std::optional<IntRect> rows = CopyChangedRows(*primary_, *DrawSurface(), part);
    if (!rows) return DisplayResults::kSurfaceBusy;
    if (!rows->Empty()) changed.push_back(*rows);
  }
  // The rows were found by comparing the frame with the primary, which the window shows.
  return ShowSurface(*primary_, changed, {}) ? 0 : DisplayResults::kSurfaceLost;
}

bool DDInterface::ShowSurface(Platform::NativeSurface& shown, const std::vector<IntRect>& exact,
                              const std::vector<IntRect>& toCompare) {
  const uint8_t* pixels = shown.Lock();
  if (!pixels) return false;
  Platform::FrameChanges changes;
  const auto hand = [this](const std::vector<IntRect>& rects, std::vector<Platform::WindowRect>& parts) {
    for (const IntRect& rect : rects) {
      parts.push_back({rect.x, rect.y, rect.width, rect.height});
      presentedPixels_ += int64_t{rect.width} * rect.height;
    }
    presentedRects_ += static_cast<int64_t>(rects.size());
  };
  hand(exact, changes.exact);
  hand(toCompare, changes.toCompare);
  const bool presented = presenter_->Present(pixels, shown.Pitch(), changes);
  shown.Unlock();
  return presented;
}

void DDInterface::CatchUpPrimary() {
  if (!primaryBehind_ || !primary_ || !DrawSurface()) return;
  CopyRect(*primary_, FrameBounds(), *DrawSurface(), FrameBounds());
  primaryBehind_ = false;
}

Platform::NativeSurface* DDInterface::Primary() {
  const std::lock_guard guard(Lock());
  CatchUpPrimary();
  return primary_.get();
}

IntPoint DDInterface::FramePosition(int x, int y) const {
  if (viewport_.Empty()) return {x, y};
  return {FloorDivide(int64_t{x - viewport_.x} * drawWidth_, viewport_.width),
          FloorDivide(int64_t{y - viewport_.y} * drawHeight_, viewport_.height)};
}

bool DDInterface::CursorReady() const { return cursorImage_ && primary_ && oldAreaImage_ && newAreaImage_; }

void DDInterface::PaintCursor(DDImage& into, int x, int y) {
  Graphics graphics(&into);
  graphics.PaintImage(*cursorImage_, x, y);
}

void DDInterface::DrawCursor(Platform::NativeSurface& target) {
  if (!CursorReady()) {
    cursorDrawn_ = false;
    return;
  }
  const IntPoint at = FramePosition(drawnCursorX_, drawnCursorY_);
  const CursorBox box = ClipCursorBox(at, FrameBounds());
  Platform::NativeSurface& oldArea = *oldAreaImage_->Surface();
  cursorDrawn_ = CopyRect(oldArea, box.area, target, box.target);
  // Without its background saved, a cursor drawn now could never be taken away again.
  if (!cursorDrawn_) return;
  const int offsetX = (kArea - cursorImage_->PixelWidth()) / 2;
  const int offsetY = (kArea - cursorImage_->PixelHeight()) / 2;
  if (&target == DrawSurface().get() && !Is3D()) {
    PaintCursor(*frameImage_, at.x - kArea / 2 + offsetX, at.y - kArea / 2 + offsetY);
    return;
  }
  Platform::NativeSurface& newArea = *newAreaImage_->Surface();
  CopyRect(newArea, box.area, oldArea, box.area);
  PaintCursor(*newAreaImage_, offsetX, offsetY);
  CopyRect(target, box.target, newArea, box.area);
}

void DDInterface::RestoreCursorArea(Platform::NativeSurface& target) {
  if (!cursorDrawn_ || !primary_) return;
  const CursorBox box = ClipCursorBox(FramePosition(drawnCursorX_, drawnCursorY_), FrameBounds());
  CopyRect(target, box.target, *oldAreaImage_->Surface(), box.area);
  cursorDrawn_ = false;
}

void DDInterface::MoveCursor(Platform::NativeSurface& target, int x, int y) {
  if (!CursorReady()) {
    cursorDrawn_ = false;
    return;
  }
  const IntPoint from = FramePosition(drawnCursorX_, drawnCursorY_);
  const IntPoint to = FramePosition(x, y);
  const CursorBox oldBox = ClipCursorBox(from, FrameBounds());
  const CursorBox newBox = ClipCursorBox(to, FrameBounds());
  Platform::NativeSurface& oldArea = *oldAreaImage_->Surface();
  Platform::NativeSurface& newArea = *newAreaImage_->Surface();
  const int offsetX = (kArea - cursorImage_->PixelWidth()) / 2;
  const int offsetY = (kArea - cursorImage_->PixelHeight()) / 2;

  CopyRect(newArea, newBox.area, target, newBox.target);
  // Where the boxes overlap, the target shows the old cursor and the true background is in
  // the old area: patch it into the new background, and draw the cursor at its new place
  // into the old area, so that restoring the old box never shows both cursors.
  const int dx = to.x - from.x;
  const int dy = to.y - from.y;
  const IntRect overlap = IntRect(dx, dy, kArea, kArea).Overlap({0, 0, kArea, kArea});
  if (overlap.width > 0 || overlap.height > 0) {
    CopyRect(newArea, {overlap.x - dx, overlap.y - dy, overlap.width, overlap.height}, oldArea, overlap);
    PaintCursor(*oldAreaImage_, offsetX + dx, offsetY + dy);
  }
  CopyRect(target, oldBox.target, oldArea, oldBox.area);
  CopyRect(oldArea, {0, 0, kArea, kArea}, newArea, {0, 0, kArea, kArea});
  PaintCursor(*newAreaImage_, offsetX, offsetY);
  CopyRect(target, newBox.target, newArea, newBox.area);
  drawnCursorX_ = x;
  drawnCursorY_ = y;
}

void DDInterface::PlaceCursor(int x, int y) {
  cursorX_ = x;
  cursorY_ = y;
  // Another thread never draws: the main loop, woken by the caller, shows the position.
  if (std::this_thread::get_id() != ownerThread_) return;
  const std::lock_guard guard(Lock());
  if (!open_) return;
  if (Is3D()) {
    // The frame is shown again with the cursor at its new place; a frame being drawn shows
    // the cursor when it is presented.
    if (renderer_->InScene()) return;
    drawnCursorX_ = x;
    drawnCursorY_ = y;
    ShowFrame3D();
    return;
  }
  // With no cursor to paint or take away, the primary is not looked at.
  if (!PrimaryHasCursor()) {
    drawnCursorX_ = x;
    drawnCursorY_ = y;
    return;
  }
  CatchUpPrimary();
  const IntRect before = CursorBoxShown();
  if (cursorDrawn_) {
    MoveCursor(*primary_, x, y);
  } else {
    drawnCursorX_ = x;
    drawnCursorY_ = y;
    DrawCursor(*primary_);
  }
  // The box around both places holds whatever lies between them: the presenter finds the blocks
  // the cursor changed.
  const IntRect changed = before.Union(CursorBoxShown());
  if (!changed.Empty()) ShowSurface(*primary_, {}, {changed});
}

bool DDInterface::ChangeCursorImage(Image* image) {
  const std::lock_guard guard(Lock());
  if (image == cursorImage_) return false;
  cursorImage_ = image;
  return true;
}

}  // namespace Lumo
