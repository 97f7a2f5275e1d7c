#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/graphics/Font.h"
#include "engine/widgets/Widget.h"

namespace Lumo {

class EditListener;

// A one-line editor of wide text: a cursor with a blinking caret, a selection made with
// Shift, the pointer or a double click, word-wise movement, a one-step undo, clipboard
// copy, cut and paste through the application, an optional password character, and limits
// by character count and by pixel width. The listener may veto keys, characters and whole
// texts and is told when Enter is pressed.
//
// Measuring, drawing, copying and hit-testing use the shown text (the password characters
// when there is one); editing, limits and the listener use the text itself.
class EditWidget : public Widget {
 public:
  // Palette entries.
  enum : int {
    kBackgroundColour = 0,
    kOutlineColour = 1,
    kTextColour = 2,
    kSelectionColour = 3,
    kSelectedTextColour = 4,
  };

  // The listener may be null: then everything is accepted.
  EditWidget(int id, EditListener* listener);

  // One editing step: a key press as (key code, 0) or a typed character as (0, character).
  virtual void ApplyKey(int keyCode, wchar_t character);
  // Selects the word at the cursor; the character at the cursor is always part of it.
  virtual void SelectWordAtCursor();
  // Keeps a copy of the font; a limit font replaces the width-limit fonts and measures
  // against the maximum pixel width.
  virtual void UseFont(const Font& newFont, const Font* limitFont = nullptr);
  // Takes the text whole, selected; the limits are not applied.
  virtual void ReplaceText(const std::wstring& newText, bool showFromStart);
  virtual bool IsWordChar(wchar_t character) const;
  // The cursor position for a point in the field.
  virtual int CharIndexAt(int px, int py);
  // Scrolls the text so that the cursor shows, in steps of 10 characters or of 1.
  virtual void ScrollToCursor(bool bigSteps);

  void Invalidate() override;
  void Tick() override;
  void Paint(Graphics& graphics) override;
  void SetBounds(int newX, int newY, int newWidth, int newHeight) override;
  bool TakesFocus() const override;
  void OnFocusGained() override;
  void OnFocusLost() override;
  void OnChar(wchar_t typed) override;
  void OnKeyPressed(int keyCode) override;
  void OnPointerEnter() override;
  void OnPointerLeave() override;
  void OnButtonDown(int px, int py, int button, int clicks) override;
  void OnButtonUp(int px, int py, int button, int clicks) override;
  void OnPointerDrag(int px, int py) override;

  // The text as drawn: the password characters, or the text itself.
  std::wstring ShownText() const;
  bool HasSelection() const { return anchor != -1 && anchor != cursor; }

  int id;
  std::wstring text;
  std::unique_ptr<Font> font;
  // Each font with its own width limit; a width of 0 or less means the maximum pixel width.
  std::vector<std::pair<std::unique_ptr<Font>, int>> widthLimitFonts;
  EditListener* listener;
  bool caretShown = false;
  bool showSelectionWithoutFocus = false;
  // A double click is selecting words.
  bool wordDrag = false;
  // Between characters, 0 .. length.
  int cursor = 0;
  // -1: no selection; otherwise the selection runs between the anchor and the cursor.
  int anchor = -1;
  int blinkCounter = 0;
  int blinkPeriod = 40;
  int firstVisible = 0;
  // -1: no limit.
  int maxCharacters = -1;
  int maxPixelWidth = -1;
  // 0: none.
  wchar_t passwordChar = 0;
  std::wstring undoText;
  int undoCursor = 0;
  int undoAnchor = 0;
  // Groups consecutive typing and deleting into one undo step.
  int lastEditPosition = 0;

 private:
  void EnsureFont();
  // The width of the shown text from one position to another.
  int MeasureSpan(int from, int to) const;
  bool AcceptsTypedChar(wchar_t character) const;
  bool ListenerAcceptsChar(wchar_t character) const;
  // Removes the selection; the cursor goes to its start.
  void RemoveSelection();
  // The same, as an editing step that can be undone.
  void RemoveSelectionStep(bool& undoStep);
  void InsertAtCursor(const std::wstring& inserted);
  void CopySelection();
  void PasteClipboard(bool& undoStep);
  bool ApplyCharacter(wchar_t character, bool& undoStep);
  void ApplyKeyCode(int keyCode, wchar_t character, bool& undoStep);
  void MoveLeft(bool ctrl, bool shift);
  void MoveRight(bool ctrl, bool shift);
  void TypeCharacter(wchar_t character, bool& undoStep);
  void EnforceLimits();
  void PlaceSystemCaret(bool show);
  bool KeyHeld(int keyCode) const;
};

}  // namespace Lumo
