// The edit field's editing steps: keys, typed characters, the clipboard and undo.
#include <algorithm>

#include "engine/base/TextConversion.h"
#include "engine/widgets/ControlCharacter.h"
#include "engine/widgets/EditListener.h"
#include "engine/widgets/EditWidget.h"
#include "engine/widgets/WidgetHost.h"

namespace Lumo {

namespace {

constexpr wchar_t kFirstPrintable = 32;
constexpr wchar_t kLastPlainCharacter = 127;

}  // namespace

// The whole character is tested, so that letters whose low byte is a control code (the
// capital Cyrillic letters U+0410..U+041F among them) can be typed.
bool EditWidget::AcceptsTypedChar(wchar_t character) const {
  if (character < kFirstPrintable) return false;
  const WidgetHost* const host = Host();
  // Without a host the field counts as extended, so characters above 127 are refused only when a
  // host reports extended characters off.
  const bool extended = !host || host->ExtendedCharacters();
  return extended || character <= kLastPlainCharacter;
}

bool EditWidget::ListenerAcceptsChar(wchar_t character) const {
  return !listener || listener->AcceptsEditChar(id, character);
}

// Callers check HasSelection first: an anchor of -1 would become a huge erase position and throw.
// Either end may be the anchor: anchor 5 and cursor 2 remove three characters from index 2.
void EditWidget::RemoveSelection() {
  const int start = std::min(anchor, cursor);
  const int end = std::max(anchor, cursor);
  text.erase(static_cast<size_t>(start), static_cast<size_t>(end - start));
  cursor = start;
  anchor = -1;
}

void EditWidget::RemoveSelectionStep(bool& undoStep) {
  RemoveSelection();
  undoStep = true;
}

void EditWidget::InsertAtCursor(const std::wstring& inserted) {
  text.insert(static_cast<size_t>(cursor), inserted);
  cursor += static_cast<int>(inserted.size());
}

void EditWidget::CopySelection() {
  WidgetHost* const host = Host();
  if (!host) return;
  const int start = std::min(anchor, cursor);
  const int end = std::max(anchor, cursor);
  host->PutTextOnClipboard(
      FromAppString(ShownText().substr(static_cast<size_t>(start), static_cast<size_t>(end - start))));
}

// The first line of the clipboard, keeping the characters the font can draw and the
// listener accepts.
void EditWidget::PasteClipboard(bool& undoStep) {
  WidgetHost* const host = Host();
  if (!host) return;
  const std::wstring clipboard = ToAppString(host->TakeTextFromClipboard());
  std::wstring pasted;
  for (const wchar_t character : clipboard) {
    if (character == L'\r' || character == L'\n') break;
    if (font->MeasureChar(character) != 0 && ListenerAcceptsChar(character)) pasted += character;
  }
  if (pasted.empty()) return;
  // The removal needs no undo step of its own: the flag set below covers the whole paste, and one
  // undo brings the replaced text back.
  if (HasSelection()) RemoveSelection();
  InsertAtCursor(pasted);
  undoStep = true;
}

// The clipboard and undo characters; false for any other character.
bool EditWidget::ApplyCharacter(wchar_t character, bool& undoStep) {
  switch (character) {
    case kCharCopy:
    case kCharCut:
      if (!HasSelection()) return false;
      CopySelection();
      if (character == kCharCut) RemoveSelectionStep(undoStep);
      return true;
    case kCharPaste:
      PasteClipboard(undoStep);
      return true;
    // Current and saved states change places, so a second undo restores what the first took away.
    // The undo flag stays false, since recording this step in ApplyKey would overwrite the state
    // just saved.
    case kCharUndo:
      std::swap(text, undoText);
      std::swap(cursor, undoCursor);
      std::swap(anchor, undoAnchor);
      lastEditPosition = -1;
      return true;
    default:
      return false;
  }
}

// Ctrl skips the non-word characters before the cursor, then the word before them: in "one two"
// position 4 leads to 0. A plain step may reach -1, which ApplyKey clamps to 0.
void EditWidget::MoveLeft(bool ctrl, bool shift) {
  if (ctrl) {
    while (cursor > 0 && !IsWordChar(text[static_cast<size_t>(cursor - 1)])) --cursor;
    while (cursor > 0 && IsWordChar(text[static_cast<size_t>(cursor - 1)])) --cursor;
  } else if (!shift && HasSelection()) {
    cursor = std::min(anchor, cursor);
  } else {
    --cursor;
  }
}

// The Ctrl loops look one character ahead and stop one short of the target, which the shared
// increment then reaches. In "one two", with the space not a word character, position 0 goes to 3
// and then to 4.
void EditWidget::MoveRight(bool ctrl, bool shift) {
  const int last = static_cast<int>(text.size()) - 1;
  if (ctrl) {
    while (cursor < last && IsWordChar(text[static_cast<size_t>(cursor + 1)])) ++cursor;
    while (cursor < last && !IsWordChar(text[static_cast<size_t>(cursor + 1)])) ++cursor;
  }
  if (!shift && HasSelection()) {
    cursor = std::max(anchor, cursor);
  } else {
    ++cursor;
  }
}

void EditWidget::TypeCharacter(wchar_t character, bool& undoStep) {
  if (!AcceptsTypedChar(character) || font->MeasureChar(character) <= 0 || !ListenerAcceptsChar(character)) return;
  if (HasSelection()) {
    RemoveSelectionStep(undoStep);
  } else {
    // Typing at p stores p and leaves the cursor at p + 1, so the character typed next joins the
    // same undo step; typing elsewhere begins a new one.
    if (cursor != lastEditPosition + 1) undoStep = true;
    lastEditPosition = cursor;
  }
  text.insert(static_cast<size_t>(cursor), 1, character);
  ++cursor;
  // With Shift held, ApplyKey has already put the anchor at the cursor; left there, a typed
  // capital would end up selected.
  anchor = -1;
  ScrollToCursor(false);
}

void EditWidget::ApplyKeyCode(int keyCode, wchar_t character, bool& undoStep) {
  const bool ctrl = KeyHeld(Platform::kVkControl);
  const bool shift = KeyHeld(Platform::kVkShift);
  switch (keyCode) {
    case Platform::kVkBack:
      if (text.empty()) return;
      if (HasSelection()) return RemoveSelectionStep(undoStep);
      if (cursor > 0) text.erase(static_cast<size_t>(cursor - 1), 1);
      if (cursor != lastEditPosition + 1) undoStep = true;
      // Computed before the cursor moves: a backspace at 5 stores 3 and leaves the cursor at 4, so
      // the next one finds 4 equal to 3 + 1 and stays in the same undo step.
      lastEditPosition = cursor - 2;
      --cursor;
      anchor = -1;
      return;
    case Platform::kVkReturn:
      if (listener) listener->OnEditTextEntered(id, text);
      return;
    case Platform::kVkEnd:
      cursor = static_cast<int>(text.size());
      return;
    case Platform::kVkHome:
      cursor = 0;
      return;
    case Platform::kVkLeft:
      MoveLeft(ctrl, shift);
      return;
    case Platform::kVkRight:
      MoveRight(ctrl, shift);
      return;
    case Platform::kVkDelete:
      if (text.empty()) return;
      if (HasSelection()) return RemoveSelectionStep(undoStep);
      if (cursor < static_cast<int>(text.size())) text.erase(static_cast<size_t>(cursor), 1);
      // Deleting forward leaves the cursor in place, so a run of deletions is recognised by an
      // unchanged position.
      if (cursor != lastEditPosition) undoStep = true;
      lastEditPosition = cursor;
      return;
    default:
      TypeCharacter(character, undoStep);
      return;
  }
}

// Cuts the text to the character limit, then drops characters from the end until every
// width-limit font (or the field's font) measures it within its width.
void EditWidget::EnforceLimits() {
  // The cut is at the end, wherever the cursor is: with a limit of 5, typing X at 1 in "abcde"
  // gives "aXbcd".
  if (maxCharacters >= 0 && static_cast<int>(text.size()) > maxCharacters)
    text.resize(static_cast<size_t>(maxCharacters));
  const auto fit = [this](const Font& measuring, int limit) {
    if (limit <= 0) return;
    while (!text.empty() && measuring.MeasureText(text) > limit) text.pop_back();
  };
  if (widthLimitFonts.empty()) {
    fit(*font, maxPixelWidth);
    return;
  }
  for (const auto& [limitFont, limitWidth] : widthLimitFonts)
    fit(*limitFont, limitWidth > 0 ? limitWidth : maxPixelWidth);
}

void EditWidget::ApplyKey(int keyCode, wchar_t character) {
  // A modifier alone must not count as a step: pressing Ctrl would otherwise clear the selection
  // below.
  if (keyCode == Platform::kVkShift || keyCode == Platform::kVkControl) return;
  // Typing, pasting and the limits use the font without a null check.
  EnsureFont();
  const bool clearSelection = !KeyHeld(Platform::kVkShift);
  if (!clearSelection && anchor == -1) anchor = cursor;
  const std::wstring oldText = text;
  const int oldCursor = cursor;
  const int oldAnchor = anchor;
  bool undoStep = false;

  if (!ApplyCharacter(character, undoStep)) ApplyKeyCode(keyCode, character, undoStep);

  EnforceLimits();
  // Clamping follows the limits because a cut can leave the cursor past the new end, and moves may
  // overshoot by one.
  const int clamped = std::max(0, std::min(cursor, static_cast<int>(text.size())));
  if (clamped != oldCursor) {
    blinkCounter = 0;
    caretShown = true;
  }
  cursor = clamped;
  if (anchor > static_cast<int>(text.size())) anchor = static_cast<int>(text.size());
  ScrollToCursor(true);
  if (clearSelection || anchor == cursor) anchor = -1;
  // After a refusal the text, cursor and anchor return and no undo record is written. An accepted
  // step inside a run of typing records nothing either, so undo goes back to before the run.
  if (listener && !listener->AcceptsEditText(id, text)) {
    text = oldText;
    cursor = oldCursor;
    anchor = oldAnchor;
  } else if (undoStep) {
    undoText = oldText;
    undoCursor = oldCursor;
    undoAnchor = oldAnchor;
  }
  Invalidate();
}

}  // namespace Lumo
