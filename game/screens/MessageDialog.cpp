/*
 * Fills a message box from its UI file, paints the message wrapped and turns Escape and Enter into
 * answers. The message label is only a template: it stays hidden, and Paint takes its font, colour
 * and rectangle for the text.
 */
#include "game/screens/MessageDialog.h"

#include "engine/graphics/Graphics.h"
#include "engine/widgets/HyperlinkWidget.h"
#include "platform/KeyCodes.h"

namespace Lumo {

MessageDialog::MessageDialog(const std::string& path, const std::wstring& caption, const std::wstring& message,
                             const ScreenServices& services)
    : FlyWidget_t(path, 0, true, services), message_(message) {
  UIDescription_t& description = *GetUIDescription();
  if (auto* captionLabel = dynamic_cast<HyperlinkWidget*>(description.FindControl("Caption"))) {
    captionLabel->label = caption;
  }
  messageLabel_ = dynamic_cast<HyperlinkWidget*>(description.FindControl("Message"));
  if (messageLabel_) {
    messageLabel_->label = message;
    // The dialog paints the text itself, wrapped.
    messageLabel_->SetShown(false);
  }
}

void MessageDialog::Paint(Graphics& graphics) {
  FlyWidget_t::Paint(graphics);
  // Without a message label or a font for it, the box appears without its text.
  if (!messageLabel_ || !messageLabel_->font) return;
  graphics.UseFont(messageLabel_->font.get());
  graphics.SetPaintColor(messageLabel_->colour);
  PaintWrapped(graphics, IntRect(messageLabel_->x, messageLabel_->y, messageLabel_->width, messageLabel_->height),
               message_, kMessageLineSpacing, 0);
}

void MessageDialog::OnKeyReleased(int keyCode) {
  const UIDescription_t& description = *GetUIDescription();
  // A key counts only when its control exists, so in a box without "Cancel" Escape goes to the
  // base class like other keys. The answer is set before the box starts flying out.
  if (keyCode == Platform::kVkEscape && description.FindControl("Cancel")) {
    result = kSecondButtonId;
    answer = 2;
    state = kFlyingOut;
  } else if (keyCode == Platform::kVkReturn && description.FindControl("Ok")) {
    result = kFirstButtonId;
    answer = 1;
    state = kFlyingOut;
  } else {
    FlyWidget_t::OnKeyReleased(keyCode);
  }
}

}  // namespace Lumo
