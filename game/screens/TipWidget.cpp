/*
 * Builds a tip bubble on top of Dialog: the controls come from a UI file, and a tail picture is
 * painted over the finished dialog. Both constructors read the description before setting the
 * bounds, because setting the bounds of a fixed-size bubble also positions the "Ok" button.
 * PlaceNear picks the side for the tail, stores its matrix in bubble coordinates and moves the
 * bubble; Paint later draws with that matrix. A caller therefore sets tailShown, tailOffset and
 * the size before placing.
 */
#include "game/screens/TipWidget.h"

#include <array>
#include <utility>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/graphics/RgbaColor.h"
#include "engine/widgets/DialogListener.h"
#include "fx/EffectHost.h"
#include "game/app/ResourceSlots.h"
#include "game/screens/ScreenServices.h"
#include "game/screens/UIDescription.h"

namespace Lumo {
namespace {

// Pairs rather than an array indexed by tip number, because the numbers have a gap: 23 is the
// sixteenth entry.
constexpr std::array<std::pair<int, const char*>, 16> kTipKeys{{
    {0, "TipGreatTree1"},
    {1, "TipGreatTree2"},
    {2, "TipGreatTree3"},
    {3, "TipPuzzle15"},
    {4, "TipPuzzl15eWrongSwap"},
    {5, "TipPuzzleRules"},
    {6, "TipPuzzleRotateAnyRules"},
    {7, "TipPuzzleWrongSwap"},
    {8, "TipPuzzleAnyRules"},
    {9, "TipMemoryRules"},
    {10, "TipTreePartsRules"},
    {11, "TipISpy"},
    {12, "TipISpyHint"},
    {13, "TipCompletePicture"},
    {14, "TipGameTypeTumb"},
    {23, "TipHint"},
}};

// The window the tail may reach beyond the bubble, and the one PlaceNear splits in halves.
IntRect WindowRect(const EffectHost& effects) {
  const IntPoint frame = effects.FrameSize();
  return IntRect(0, 0, frame.x, frame.y);
}

}  // namespace

std::string TipTextKey(int tipNumber) {
  for (const auto& [number, key] : kTipKeys) {
    if (number == tipNumber) return key;
  }
  // Reached for numbers in the gap too, such as 15.
  return {};
}

TipWidget::TipWidget(const std::wstring& text, int bubbleWidth, int bubbleHeight, const ScreenServices& services)
    : Dialog(ResourceImageFromId(ResourceId::IMAGE_TIP), nullptr, kTipDialogId, false, L"", text, L"", kNoButtons),
      services_(services) {
  contentInsets = WidgetInsets{0, 0, 0, 0};
  ReadDescription();
  SetBounds(0, 0, bubbleWidth, bubbleHeight);
}

TipWidget::TipWidget(const std::wstring& text, const ScreenServices& services)
    : Dialog(ResourceImageFromId(ResourceId::IMAGE_TIP), nullptr, kTipDialogId, false, L"", text, L"", kNoButtons),
      services_(services) {
  contentInsets = WidgetInsets{69, 54, 77, 57};
  // Must be set before SetBounds below, which otherwise takes the free-sized path and leaves "Ok"
  // where the file put it.
  fixedSize_ = true;
  ReadDescription();
  SetBounds(0, 0, kFixedWidth, kFixedHeight);
}

TipWidget::~TipWidget() = default;

void TipWidget::ReadDescription() {
  if (Font* font = ResourceFontFromId(ResourceId::FONT_DEFAULT)) {
    ApplyTitleFont(*font);
    ApplyBodyFont(*font);
    ApplyButtonFont(*font);
  }
  description_ = std::make_unique<UIDescription_t>("ui/tip.txt", this, services_);
  okButton_ = description_->FindControl("Ok");
  // A "Point" section serves as a colour here: its X holds the packed value and its Y is ignored.
  // The cast to unsigned keeps the bits of a negative X.
  if (const IntPoint* textColour = description_->FindPoint("TextColor")) {
    const auto packed = static_cast<std::uint32_t>(textColour->x);
    SetPaletteEntry(kLinesColour, RgbaColor(packed));
  }
}

void TipWidget::SetBounds(int newX, int newY, int newWidth, int newHeight) {
  if (!fixedSize_) {
    Dialog::SetBounds(newX, newY, newWidth, newHeight);
    return;
  }
  Dialog::SetBounds(newX, newY, kFixedWidth, kFixedHeight);
  if (okButton_) {
    // Runs after the base call because it uses the new width and height. A button 101 wide lands
    // at x (351 - 101) / 2 = 125.
    okButton_->MoveTo((width - okButton_->width) / 2,
                      height - okButton_->height - contentInsets.bottom - backgroundInsets.bottom + 7);
  }
}

void TipWidget::MoveTo(int newX, int newY) { SetBounds(newX, newY, width, height); }

void TipWidget::PlaceNear(int pointX, int pointY) {
  MemoryImage* tail = ResourceImageFromId(ResourceId::IMAGE_TIP_ARROW);
  if (!tail || !tailShown) {
    MoveTo(pointX, pointY);
  } else {
    const IntRect window = WindowRect(services_.effects);
    const int tailWidth = tail->PixelWidth();
    const int tailHeight = tail->PixelHeight();
    // The tail goes on the half of the window that holds the point; a point exactly in the middle
    // counts as left and upper. In an 800 x 600 window, with a fixed bubble, offset 80 and a 40 x
    // 30 tail, the point (700, 500) gives tail (231, 218) and bubble (429, 227). The tail's right
    // edge is then at 429 + 231 + 40 = 700, level with the point.
    const bool right = pointX > window.width - pointX;
    const bool lower = pointY > window.height - pointY;
    tailX_ = right ? width - tailOffset - tailWidth : tailOffset;
    tailY_ = lower ? height - 25 : -23;
    const int bubbleX = right ? pointX + tailOffset - width : pointX - tailOffset;
    const int bubbleY = lower ? pointY - tailHeight - height : pointY + tailHeight;
    tailMatrix_.SetIdentity();
    // The picture is used unflipped for a bubble above and to the right of the point; the other
    // cases mirror it. The translation names the tail's centre, not its corner.
    tailMatrix_.PreScale(right ? -1.0f : 1.0f, lower ? 1.0f : -1.0f);
    tailMatrix_.PreTranslate(static_cast<float>(tailX_) + static_cast<float>(tailWidth) * 0.5f,
                             static_cast<float>(tailY_) + static_cast<float>(tailHeight) * 0.5f);
    MoveTo(bubbleX, bubbleY);
  }
  if (soundOnPlacing) services_.effects.PlayCue("tipwindow", true);
}

void TipWidget::Tick() {
  Dialog::Tick();
  ++age;
  ++tickCount;
}

void TipWidget::Paint(Graphics& graphics) {
  Dialog::Paint(graphics);
  MemoryImage* tail = ResourceImageFromId(ResourceId::IMAGE_TIP_ARROW);
  if (!tailShown || !tail) return;
  graphics.SaveState();
  const IntRect window = WindowRect(services_.effects);
  // The tail reaches out of the bubble: the clip becomes the window, in screen terms.
  const IntPoint origin = ScreenOrigin();
  // A bubble at (429, 227) gives a clip starting at (-429, -227), which is the window's corner
  // seen from the bubble.
  graphics.SetClip(window.x - origin.x, window.y - origin.y, window.width, window.height);
  graphics.PaintImageMatrix(*tail, tailMatrix_, 0.0f, 0.0f);
  graphics.RestoreState();
}

void TipWidget::OnButtonClicked(int buttonId) {
  // -1 is also the id a control gets when its section in the UI file has no "ID", so such controls
  // close nothing.
  if (buttonId == -1) return;
  result = buttonId;
  if (dialogListener) dialogListener->OnDialogButtonClicked(kTipDialogId, buttonId);
}

}  // namespace Lumo
