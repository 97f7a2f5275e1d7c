#pragma once

#include <string>

#include "game/screens/FlyWidget.h"

namespace Lumo {

class HyperlinkWidget;

// The game's message box: a modal fly-in dialog from "UI/messagebox.txt" (one button) or
// "UI/messageboxOKC.txt" (Ok and Cancel) with a caption and a word-wrapped message. The files
// give the confirming button the id 1 and the cancelling one the id 2.
class MessageDialog : public FlyWidget_t {
 public:
  static constexpr int kMessageLineSpacing = 20;

  MessageDialog(const std::string& path, const std::wstring& caption, const std::wstring& message,
                const ScreenServices& services);

  void Paint(Graphics& graphics) override;
  // Escape answers 2 when there is a "Cancel" control, Enter 1 when there is an "Ok".
  void OnKeyReleased(int keyCode) override;

  const std::wstring& Message() const { return message_; }

 private:
  std::wstring message_;
  HyperlinkWidget* messageLabel_ = nullptr;
};

}  // namespace Lumo
