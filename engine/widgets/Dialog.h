#pragma once

#include <climits>
#include <memory>
#include <string>

#include "engine/graphics/Font.h"
#include "engine/widgets/ButtonListener.h"
#include "engine/widgets/DialogButton.h"
#include "engine/widgets/Widget.h"

namespace Lumo {

class DialogListener;

// A box with a header line, word-wrapped body lines, a footer line and up to two buttons
// that answer it. Its background is a component image drawn as a nine-patch, or a drawn
// frame with a shadow. It may be dragged and may be modal; RunUntilAnswered runs the
// application's loop until a button gives the answer.
//
// The buttons are the dialog's siblings, not its children: they enter and leave the
// manager with it and stay just in front of it.
class Dialog : public Widget, public ButtonListener {
 public:
  static constexpr int kUnanswered = INT_MAX;
  static constexpr int kFirstButtonId = 1000;
  static constexpr int kSecondButtonId = 1001;
  // Button modes.
  enum : int {
    kNoButtons = 0,
    kYesNoButtons = 1,
    kOkCancelButtons = 2,
    kFooterButton = 3,  // one button labelled with the footer
  };
  // Palette entries.
  enum : int {
    kHeaderColour = 0,
    kLinesColour = 1,
    kFooterColour = 2,
    kButtonLabelColour = 3,
    kButtonHoverLabelColour = 4,
    kBackgroundColour = 5,
    kFrameColour = 6,
  };

  Dialog(Image* componentImage, Image* buttonImage, int id, bool modal, const std::wstring& header,
         const std::wstring& lines, const std::wstring& footer, int buttonMode);
  ~Dialog() override;

  virtual void ApplyButtonFont(const Font& newFont);
  virtual void ApplyTitleFont(const Font& newFont);
  virtual void ApplyBodyFont(const Font& newFont);
  // The height the content needs at that width.
  virtual int NeededHeight(int dialogWidth);
  virtual bool IsModalDialog() const;
  // Pumps the application until a button has answered, the dialog has left the manager
  // or the application stops; closes the dialog by its id when asked. Returns the result,
  // kUnanswered when there was no answer. Never touches the dialog once it has been
  // deleted meanwhile.
  virtual int RunUntilAnswered(bool closeWhenDone);

  void OnManagerAttached(WidgetManager* newManager) override;
  void OnManagerDetached(WidgetManager* oldManager) override;
  void Paint(Graphics& graphics) override;
  void OnZOrderChanged() override;
  void SetPaletteEntry(int index, const RgbaColor& colour) override;
  void SetBounds(int newX, int newY, int newWidth, int newHeight) override;
  void OnButtonDown(int px, int py, int button, int clicks) override;
  void OnButtonUp(int px, int py, int button, int clicks) override;
  void OnPointerDrag(int px, int py) override;
  void OnButtonPressed(int buttonId) override;
  void OnButtonClicked(int buttonId) override;

  // Reports the buttons; the host's default listener unless the owner sets another (null:
  // nobody is told) before the dialog joins a manager.
  DialogListener* dialogListener;
  Image* componentImage;
  std::unique_ptr<DialogButton> firstButton;
  std::unique_ptr<DialogButton> secondButton;
  std::wstring header;
  std::wstring footer;
  std::wstring lines;
  int buttonMode;
  std::unique_ptr<Font> titleFont;
  std::unique_ptr<Font> bodyFont;
  // 0 centred, 1 right, other values left.
  int linesJustification = 0;
  int extraLineSpacing = 0;
  int buttonHeight;
  WidgetInsets backgroundInsets;
  WidgetInsets contentInsets{24, 24, 24, 24};
  int headerGap = 10;
  bool dragging = false;
  int grabX = 0;
  int grabY = 0;
  int id;
  bool modal;
  // The id of the button that answered, kUnanswered until then.
  int result = kUnanswered;
  int buttonGap = 8;
  int buttonSideMargin = 0;
  bool draggable = false;

 private:
  struct Watch;

  void EnsureFonts();

  // Shared with a running RunUntilAnswered, so that it learns of the dialog's deletion.
  std::shared_ptr<Watch> watch_;
};

}  // namespace Lumo
