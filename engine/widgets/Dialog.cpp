/*
 * Lays out and paints a message box, and turns clicks on its buttons into a stored result and
 * listener calls. The constructor makes the buttons for the mode, SetBounds places them in the
 * manager's coordinates, and attaching or detaching the dialog does the same to them. A click
 * reaches OnButtonClicked, which sets the result that RunUntilAnswered checks after each pump of
 * the host. NeededHeight and Paint add up the same insets, fonts and gaps, so a change to one
 * layout must be matched in the other.
 */
#include "engine/widgets/Dialog.h"

#include <algorithm>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "engine/resources/SysFont.h"
#include "engine/widgets/DialogListener.h"
#include "engine/widgets/WidgetHost.h"
#include "engine/widgets/WidgetManager.h"

namespace Lumo {

namespace {

// How far a dragged dialog may hang off each edge of the manager's area.
constexpr int kDragOverhang = 8;
constexpr int kDefaultButtonHeight = 24;

// A new dialog's listener until it joins a manager: then the host's default listener takes
// its place, unless the owner chose one (or none) before. Nothing reaches it meanwhile.
DialogListener gHostsDefaultListener;

}  // namespace

// What a running RunUntilAnswered keeps of the dialog once it has been deleted.
struct Dialog::Watch {
  bool alive = true;
  int result = kUnanswered;
};

Dialog::Dialog(Image* component, Image* buttonImage, int dialogId, bool isModal, const std::wstring& headerText,
               const std::wstring& linesText, const std::wstring& footerText, int mode)
    : dialogListener(&gHostsDefaultListener),
      componentImage(component),
      header(headerText),
      footer(footerText),
      lines(linesText),
      buttonMode(mode),
      buttonHeight(buttonImage ? buttonImage->PixelHeight() : kDefaultButtonHeight),
      id(dialogId),
      modal(isModal) {
  const auto makeButton = [&](int buttonId, const std::wstring& label) {
    auto button = std::make_unique<DialogButton>(buttonImage, buttonId, this);
    button->label = label;
    return button;
  };
  // With no buttons both pointers stay null, which is why later uses test them first. The footer
  // mode makes only the first button, and NeededHeight and Paint then leave the footer line out.
  if (mode == kYesNoButtons || mode == kOkCancelButtons) {
    firstButton = makeButton(kFirstButtonId, mode == kYesNoButtons ? L"YES" : L"OK");
    secondButton = makeButton(kSecondButtonId, mode == kYesNoButtons ? L"NO" : L"CANCEL");
  } else if (mode == kFooterButton) {
    firstButton = makeButton(kFirstButtonId, footer);
  }
  hasTransparency = true;
  hasAlpha = true;
  priority = 1;
  // Without a button image the labels sit on the buttons' default grey faces.
  const int label = buttonImage ? 255 : 0;
  const int colours[][3] = {{255, 255, 255},       {255, 255, 0}, {255, 255, 255}, {label, label, label},
                            {label, label, label}, {80, 80, 80},  {255, 255, 255}};
  SetPaletteRGB(colours, 7);
}

// The watch exists only once RunUntilAnswered has been called. Copying the result here lets that
// call still return the answer when a listener deletes the dialog from within the click.
Dialog::~Dialog() {
  if (watch_) {
    watch_->alive = false;
    watch_->result = result;
  }
}

void Dialog::EnsureFonts() {
  if (!titleFont) {
    titleFont = std::make_unique<SysFont>(SysFont::kStandardDotsPerInch, "Arial Unicode MS", 14, kAnsiCharset, false,
                                          false, false);
  }
  if (!bodyFont) {
    bodyFont = std::make_unique<SysFont>(SysFont::kStandardDotsPerInch, "Arial Unicode MS", 12, kAnsiCharset, false,
                                         false, false);
  }
}

void Dialog::ApplyButtonFont(const Font& newFont) {
  if (firstButton) firstButton->UseFont(newFont);
  if (secondButton) secondButton->UseFont(newFont);
}

void Dialog::ApplyTitleFont(const Font& newFont) { titleFont = newFont.Clone(); }

void Dialog::ApplyBodyFont(const Font& newFont) { bodyFont = newFont.Clone(); }

bool Dialog::IsModalDialog() const { return modal; }

// Fonts must exist before anything is measured. With content insets of 24, background insets of 0,
// no text and one button 24 high, the result is 48 + 24 + 8 = 80. Any text adds its own height and
// 8 more above the button.
int Dialog::NeededHeight(int dialogWidth) {
  EnsureFonts();
  const WidgetInsets& b = backgroundInsets;
  const WidgetInsets& c = contentInsets;
  int needed = c.top + c.bottom + b.top + b.bottom;
  bool any = false;
  if (!header.empty()) {
    needed += titleFont->Height() - titleFont->AscentPadding();
    any = true;
  }
  if (!lines.empty()) {
    if (any) needed += headerGap;
    Graphics measuring;
    measuring.UseFont(bodyFont.get());
    // The 4 taken off the width matches the 2 pixels Paint leaves at each side of the body, so the
    // lines wrap at the same places in both.
    needed += WrappedHeight(measuring, dialogWidth - c.right - c.left - b.right - b.left - 4, lines,
                            bodyFont->LineSpacing() + extraLineSpacing);
    any = true;
  }
  if (!footer.empty() && buttonMode != kFooterButton) {
    if (any) needed += 8;
    needed += titleFont->LineSpacing();
    any = true;
  }
  if (!firstButton) return needed;
  return needed + (any ? 8 : 0) + buttonHeight + 8;
}

int Dialog::RunUntilAnswered(bool closeWhenDone) {
  WidgetHost* const host = Host();
  // An existing watch is reused, so nested calls on the same dialog all learn of its deletion.
  if (!watch_) watch_ = std::make_shared<Watch>();
  // The loop may delete this dialog (a listener closes it); from then on only the watch
  // and the copies below are read.
  const std::shared_ptr<Watch> watch = watch_;
  const int dialogId = id;
  if (host) {
    while (host->PumpUntilUpdate()) {
      // The watch is tested first because the other two tests read the dialog's members, which are
      // gone once it has been deleted.
      if (!watch->alive || !IsManaged() || result != kUnanswered) break;
    }
  }
  if (!watch->alive) return watch->result;
  // The answer is copied before closing, since closing may end the dialog's life. Without a host
  // nothing is pumped and the current result is returned at once.
  const int answer = result;
  if (closeWhenDone && host) host->CloseDialog(dialogId);
  return answer;
}

void Dialog::OnManagerAttached(WidgetManager* newManager) {
  Widget::OnManagerAttached(newManager);
  // Only the placeholder's address is replaced. A listener set earlier, or null, stays as it is,
  // and after the first attachment the choice no longer changes by itself.
  if (dialogListener == &gHostsDefaultListener) {
    WidgetHost* const host = newManager->Host();
    dialogListener = host ? host->DefaultDialogListener() : nullptr;
  }
  if (firstButton) newManager->AttachChild(firstButton.get());
  if (secondButton) newManager->AttachChild(secondButton.get());
}

void Dialog::OnManagerDetached(WidgetManager* oldManager) {
  Widget::OnManagerDetached(oldManager);
  if (firstButton) oldManager->DetachChild(firstButton.get());
  if (secondButton) oldManager->DetachChild(secondButton.get());
}

// As siblings the buttons don't follow the dialog's depth by themselves. Each is put back above it
// here, or the dialog would cover them after being raised.
void Dialog::OnZOrderChanged() {
  WidgetManager* const manager = Manager();
  if (!manager) return;
  if (firstButton) manager->PlaceChildAbove(firstButton.get(), this);
  if (secondButton) manager->PlaceChildAbove(secondButton.get(), this);
}

void Dialog::SetPaletteEntry(int index, const RgbaColor& colour) {
  Widget::SetPaletteEntry(index, colour);
  // The two button label entries are passed on under the buttons' own numbering. Other entries
  // concern the dialog alone.
  const int buttonIndex = index == kButtonLabelColour        ? ButtonWidget::kLabelColour
                          : index == kButtonHoverLabelColour ? ButtonWidget::kHoverLabelColour
                                                             : -1;
  if (buttonIndex < 0) return;
  if (firstButton) firstButton->SetPaletteEntry(buttonIndex, colour);
  if (secondButton) secondButton->SetPaletteEntry(buttonIndex, colour);
}

// The buttons are siblings, so their positions include the dialog's own.
void Dialog::SetBounds(int newX, int newY, int newWidth, int newHeight) {
  Widget::SetBounds(newX, newY, newWidth, newHeight);
  const WidgetInsets& b = backgroundInsets;
  const WidgetInsets& c = contentInsets;
  // The base call has already stored the new bounds, so the fields are current. With y 100, height
  // 200, a bottom content inset of 24, no background inset and buttons 24 high, the buttons start
  // at 200 + 100 - 24 - 24 = 252.
  const int buttonY = height + y - c.bottom - b.bottom - buttonHeight;
  if (firstButton && secondButton) {
    // The two buttons share what the insets, side margins and gap leave. A width of 300 with
    // content insets of 24, no background insets or side margin and a gap of 8 gives (300 - 48 -
    // 8) / 2 = 122 each. An odd remainder loses one pixel.
    const int buttonWidth = (width - 2 * buttonSideMargin - c.right - b.right - b.left - c.left - buttonGap) / 2;
    firstButton->SetBounds(b.left + x + c.left + buttonSideMargin, buttonY, buttonWidth, buttonHeight);
    secondButton->SetBounds(firstButton->x + buttonWidth + buttonGap, buttonY, buttonWidth, buttonHeight);
  } else if (firstButton) {
    firstButton->SetBounds(b.left + x + c.left, buttonY, width - c.right - b.right - b.left - c.left, buttonHeight);
  }
}

void Dialog::OnButtonDown(int px, int py, int button, int clicks) {
  Widget::OnButtonDown(px, py, button, clicks);
  if (!draggable || clicks != 1) return;
  if (WidgetHost* const host = Host()) host->ChooseCursor(2);
  // The grab point is relative to the dialog, and OnPointerDrag keeps it under the pointer.
  grabX = px;
  grabY = py;
  dragging = true;
}

void Dialog::OnPointerDrag(int px, int py) {
  if (!dragging) return;
  const int areaWidth = Manager() ? Manager()->width : 0;
  const int areaHeight = Manager() ? Manager()->height : 0;
  // For a dialog 300 wide in an area of 800, positions run from -8 to 508.
  const auto keepInside = [](int position, int size, int area) {
    if (position < -kDragOverhang) return -kDragOverhang;
    if (position + size > area + kDragOverhang) return area - size + kDragOverhang;
    return position;
  };
  const int newX = keepInside(x - grabX + px, width, areaWidth);
  const int newY = keepInside(y - grabY + py, height, areaHeight);
  // This must run before MoveTo, as it needs the old x and y. An unclamped move leaves the grab
  // point as it was. When an edge stops the dialog, the grab point slides to the pointer: from x 0
  // with grabX 50 and px 30, the wanted -20 becomes -8 and grabX becomes 0 + 8 + 30 = 38.
  grabX = std::max(kDragOverhang, std::min(x - newX + px, width - kDragOverhang - 1));
  grabY = std::max(kDragOverhang, std::min(y - newY + py, height - kDragOverhang - 1));
  MoveTo(newX, newY);
}

void Dialog::OnButtonUp(int, int, int, int) {
  if (!dragging) return;
  if (WidgetHost* const host = Host()) host->ChooseCursor(0);
  dragging = false;
}

void Dialog::OnButtonPressed(int buttonId) {
  if (buttonId != kFirstButtonId && buttonId != kSecondButtonId) return;
  if (dialogListener) dialogListener->OnDialogButtonPressed(id, buttonId);
}

void Dialog::OnButtonClicked(int buttonId) {
  if (buttonId != kFirstButtonId && buttonId != kSecondButtonId) return;
  // The result is set before the listener runs, so the listener can read it. The listener call
  // comes last because it may delete the dialog, and nothing here may touch a member after it.
  result = buttonId;
  if (dialogListener) dialogListener->OnDialogButtonClicked(id, buttonId);
}

void Dialog::Paint(Graphics& graphics) {
  EnsureFonts();
  const WidgetInsets& b = backgroundInsets;
  const WidgetInsets& c = contentInsets;
  if (componentImage) {
    graphics.PaintNinePatch(IntRect(b.left, b.top, width - b.right - b.left, height - b.bottom - b.top),
                            *componentImage);
  } else {
    graphics.SetPaintColor(PaletteEntryOr(kFrameColour, RgbaColor(255, 255, 255, 0)));
    graphics.PaintBoxOutline(12, 12, width - 25, height - 25);
    graphics.SetPaintColor(PaletteEntryOr(kBackgroundColour, RgbaColor(80, 80, 80)));
    graphics.PaintBox(13, 13, width - 26, height - 26);
    graphics.SetPaintColor(RgbaColor(0, 0, 0, 128));
    // The right strip ends at height - 12, just where the bottom strip begins. They don't overlap,
    // so the translucent corner isn't darkened twice.
    graphics.PaintBox(width - 12, 24, 12, height - 36);
    graphics.PaintBox(24, height - 12, width - 24, 12);
  }
  int lineY = c.top + b.top;
  if (!header.empty()) {
    // Text is placed by its baseline, so the ascent without its padding is added first and the
    // rest of the font's height after the line.
    lineY += titleFont->Ascent() - titleFont->AscentPadding();
    graphics.UseFont(titleFont.get());
    graphics.SetPaintColor(PaletteEntry(kHeaderColour));
    PaintCentredLine(graphics, lineY, header);
    lineY += titleFont->Height() - titleFont->Ascent() + headerGap;
  }
  graphics.UseFont(bodyFont.get());
  graphics.SetPaintColor(PaletteEntry(kLinesColour));
  // The value returned by the wrapped painting moves lineY on, so that the footer follows the
  // body.
  lineY +=
      PaintWrapped(graphics, IntRect(b.left + c.left + 2, lineY, width - c.right - b.left - c.left - b.right - 4, 0),
                   lines, bodyFont->LineSpacing() + extraLineSpacing, linesJustification);
  if (!footer.empty() && buttonMode != kFooterButton) {
    lineY += titleFont->LineSpacing() + 8;
    graphics.UseFont(titleFont.get());
    graphics.SetPaintColor(PaletteEntry(kFooterColour));
    PaintCentredLine(graphics, lineY, footer);
  }
}

}  // namespace Lumo
