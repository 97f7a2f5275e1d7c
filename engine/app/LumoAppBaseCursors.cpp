/*
 * Turns the wanted cursor number, the images set for cursor slots, an optional override and the
 * pointer's state into what is shown on screen. Each setter stores its value and then calls
 * ApplyCursor, which works out the whole choice again from the members, so the setters can be
 * called in any order. The result is either an image drawn by the display or a platform pointer,
 * and systemCursorShown_ keeps which of the two was applied last.
 */
#include "engine/app/BuiltInCursors.h"
#include "engine/app/CursorChoice.h"
#include "engine/app/LumoAppBase.h"
#include "engine/graphics/DDInterface.h"
#include "engine/widgets/WidgetManager.h"
#include "platform/Cursor.h"
#include "platform/Window.h"

namespace Lumo {

namespace {

std::unique_ptr<Platform::CustomCursor> MakeCursor(const BuiltInCursorPicture& picture) {
  return Platform::CustomCursor::Create(picture.pixels.data(), BuiltInCursorPicture::kSize, BuiltInCursorPicture::kSize,
                                        picture.hotX, picture.hotY);
}

}  // namespace

void LumoAppBase::ChooseCursor(int cursor) {
  cursorNumber_ = cursor;
  ApplyCursor();
}

void LumoAppBase::AssignCursorImage(int index, MemoryImage* image) {
  if (index < 0 || index >= kCursorSlots) return;
  cursorImages_[static_cast<std::size_t>(index)] = image;
  ApplyCursor();
}

void LumoAppBase::SetCustomCursorsEnabled(bool enabled) {
  imageCursorsOn = enabled;
  ApplyCursor();
}

// The pointer is kept, not copied, and ApplyCursor dereferences it later, so the cursor must stay
// alive until another one or null is set here.
void LumoAppBase::SetOverrideCursor(Platform::CustomCursor* cursor) {
  overrideCursor_ = cursor;
  ApplyCursor();
}

// Does not apply the cursor itself: a hand already chosen stays an arrow until the next
// ApplyCursor.
void LumoAppBase::MakeBuiltInCursors() {
  builtInCursors_[0] = MakeCursor(PointingHandCursor());
  builtInCursors_[1] = MakeCursor(GrabbingHandCursor());
}

void LumoAppBase::ApplyCursor() {
  // ChooseCursor stores any number unchecked; one outside the slots simply counts as having no
  // image.
  const bool validNumber = cursorNumber_ >= 0 && cursorNumber_ < kCursorSlots;
  MemoryImage* slotImage = validNumber ? cursorImages_[static_cast<std::size_t>(cursorNumber_)] : nullptr;
  CursorSituation situation;
  situation.hasDisplay = display_ != nullptr;
  situation.crashed = crashed;
  situation.pointerInside = mouseInside;
  situation.number = cursorNumber_;
  situation.slotHasImage = slotImage != nullptr;
  situation.imageCursorsOn = imageCursorsOn;
  situation.overrideSet = overrideCursor_ != nullptr;
  const CursorChoice choice = DecideCursor(situation);

  // Everything below uses display_ unchecked, so DecideCursor must answer kUnchanged when there is
  // no display.
  if (choice.look == CursorLook::kUnchanged) return;
  if (choice.look == CursorLook::kImage) {
    if (display_->ChangeCursorImage(slotImage)) timing_.forceDraw = true;
    Platform::HidePointer();
    systemCursorShown_ = false;
    return;
  }
  const auto showOrArrow = [](const std::unique_ptr<Platform::CustomCursor>& cursor) {
    if (cursor) {
      Platform::ShowCustomCursor(*cursor);
    } else {
      Platform::ShowSystemCursor(Platform::SystemCursor::kArrow);
    }
  };
  switch (choice.look) {
    case CursorLook::kBuiltInHand:
      showOrArrow(builtInCursors_[0]);
      break;
    case CursorLook::kBuiltInGrab:
      showOrArrow(builtInCursors_[1]);
      break;
    case CursorLook::kOverride:
      Platform::ShowCustomCursor(*overrideCursor_);
      break;
    case CursorLook::kHidden:
      Platform::HidePointer();
      break;
    default:
      Platform::ShowSystemCursor(choice.shape);
      break;
  }
  // The display lets go of its image, or it would be drawn along with the platform pointer.
  if (display_->ChangeCursorImage(nullptr)) timing_.forceDraw = true;
  systemCursorShown_ = true;
}

void LumoAppBase::FollowPointer() {
  if (!cursorThread_.TakeMove() || !display_) return;
  // Between frames the software cursor moves at once; otherwise the coming present draws it
  // where the cursor thread stored it.
  const bool loading = loadingStarted_ && !loadingFinished;
  // Signed, because nextDrawTick may lie ahead while loading: 20 ms ahead gives -20, not a huge
  // unsigned wait.
  const auto sinceDraw =
      static_cast<std::int32_t>(ClockNow() - (loading ? timing_.nextDrawTick : timing_.lastDrawEndTick));
  if (sinceDraw > display_->MillisecondsPerFrame() + 5) display_->PlaceCursor(display_->CursorX(), display_->CursorY());
}

// The desktop's input method places its candidate window at the caret.
void LumoAppBase::ShowSystemCaret(int x, int y) { PlaceSystemCaret(x, y); }

void LumoAppBase::PlaceSystemCaret(int x, int y) {
  if (mainWindow_) mainWindow_->SetTextInputSpot(x, y);
}

void LumoAppBase::HideSystemCaret() {}

}  // namespace Lumo
