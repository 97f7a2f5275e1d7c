/*
 * Feeds one EditWidget with key presses, typed characters, clipboard text and pointer events, and
 * checks its text, cursor, selection, scrolling and painting. Keys and characters travel
 * separately: Press and Hold send key codes, Type sends characters, and Control types a character
 * while Ctrl is down. The field must have the focus to receive them, so the fixture gives it the
 * focus at the start. The listener can refuse a key, a character or a whole resulting text. The
 * fixed character width of 8 pixels lets the tests work out positions by hand.
 */
#include <gtest/gtest.h>

#include "ManagerFixture.h"
#include "engine/widgets/ControlCharacter.h"
#include "engine/widgets/EditListener.h"
#include "engine/widgets/EditWidget.h"
#include "tests/support/TestFont.h"

namespace Lumo {
namespace {

struct VetoingEditListener : EditListener {
  void OnEditTextEntered(int, const std::wstring& text) override { entered.push_back(text); }
  bool AcceptsEditKey(int, int keyCode) override { return keyCode != refusedKey; }
  bool AcceptsEditChar(int, wchar_t character) override { return character != refusedChar; }
  bool AcceptsEditText(int, const std::wstring& text) override { return text != refusedText; }
  std::vector<std::wstring> entered;
  // Matches no key code, so nothing is refused until a test names a key.
  int refusedKey = -1;
  wchar_t refusedChar = 0;
  // Starts as a control character, which typing refuses, so no text is vetoed until a test sets
  // one.
  std::wstring refusedText = L"\x1";
};

// Every character of the test font is 8 pixels wide.
class EditWidgetTest : public Testing::ManagerFixture {
 protected:
  EditWidgetTest() {
    field.UseFont(font);
    field.SetBounds(10, 10, 120, 20);
    manager.AttachChild(&field);
    manager.MoveFocusTo(&field);
  }
  // The manager must let go of the field before the field is destroyed as a member.
  ~EditWidgetTest() override { manager.DetachChild(&field); }

  void Type(const std::wstring& text) {
    for (const wchar_t character : text) manager.CharTyped(character);
  }
  void Press(int keyCode, int times = 1) {
    for (int i = 0; i < times; ++i) {
      manager.KeyPressed(keyCode);
      manager.KeyReleased(keyCode);
    }
  }
  // Leaves the key down so that the following keys see it as a modifier; a matching Let has to end
  // it.
  void Hold(int keyCode) { manager.KeyPressed(keyCode); }
  void Let(int keyCode) { manager.KeyReleased(keyCode); }
  // Ctrl with a letter types a control character.
  void Control(wchar_t character) {
    Hold(Platform::kVkControl);
    manager.CharTyped(character);
    Let(Platform::kVkControl);
  }
  // The point in the field at the left edge of a character.
  static int At(int character) { return 10 + 4 + 8 * character; }

  // The font and the listener are declared before the field that uses them, so they are destroyed
  // after it.
  Testing::TestFont font;
  VetoingEditListener listener;
  EditWidget field{5, &listener};
};

TEST_F(EditWidgetTest, TypingIsOneUndoStepAndUndoIsASwap) {
  Type(L"abc");
  EXPECT_EQ(field.text, L"abc");
  EXPECT_EQ(field.cursor, 3);
  Control(kCharUndo);
  EXPECT_EQ(field.text, L"");
  // Undo exchanges the current text with the saved one, so a second undo brings back what the
  // first took away.
  Control(kCharUndo);
  EXPECT_EQ(field.text, L"abc");
  Press(Platform::kVkBack, 2);
  EXPECT_EQ(field.text, L"a");
  Control(kCharUndo);
  EXPECT_EQ(field.text, L"abc") << "consecutive backspaces are one step";
}

TEST_F(EditWidgetTest, BackspaceAtTheStartAndDeleteAtTheEndChangeNothing) {
  Type(L"ab");
  Press(Platform::kVkDelete);
  EXPECT_EQ(field.text, L"ab");
  EXPECT_EQ(field.cursor, 2);
  Press(Platform::kVkHome);
  Press(Platform::kVkBack);
  EXPECT_EQ(field.text, L"ab");
  EXPECT_EQ(field.cursor, 0);
  // With the cursor at 0, Delete takes the "a" behind it and leaves the cursor in place.
  Press(Platform::kVkDelete);
  EXPECT_EQ(field.text, L"b");
  Press(Platform::kVkEnd);
  EXPECT_EQ(field.cursor, 1);
}

TEST_F(EditWidgetTest, CharacterLimitCutsTypingAndPasting) {
  field.maxCharacters = 10;
  Type(L"abcdefghijkl");
  EXPECT_EQ(field.text, L"abcdefghij");
  EXPECT_EQ(field.cursor, 10);
  field.ReplaceText(L"", true);
  field.maxCharacters = 5;
  host.clipboard = "0123456789";
  // Five of the ten pasted characters fit, and the rest are cut off instead of the paste being
  // refused.
  Control(kCharPaste);
  EXPECT_EQ(field.text, L"01234");
}

TEST_F(EditWidgetTest, PixelWidthLimitDropsCharactersFromTheEnd) {
  // Two characters take 16 pixels and a third would need 24, so "ab" is all that fits.
  field.maxPixelWidth = 20;
  Type(L"abcd");
  EXPECT_EQ(field.text, L"ab");
  Testing::TestFont limitFont;
  field.UseFont(font, &limitFont);
  // A text of exactly the limit is allowed: "abx" is 24 pixels wide, while "y" and "z" would
  // exceed it.
  field.maxPixelWidth = 24;
  Type(L"xyz");
  EXPECT_EQ(field.text, L"abx");
}

TEST_F(EditWidgetTest, ShiftSelectsAndPlainArrowsCollapseTheSelection) {
  Type(L"hello");
  Press(Platform::kVkHome);
  Hold(Platform::kVkShift);
  Press(Platform::kVkRight, 3);
  Let(Platform::kVkShift);
  EXPECT_EQ(field.anchor, 0);
  EXPECT_EQ(field.cursor, 3);
  Press(Platform::kVkLeft);
  // The plain arrow goes to the left end of the selection, not one character back from 3 to 2.
  EXPECT_EQ(field.cursor, 0);
  EXPECT_EQ(field.anchor, -1);
  Hold(Platform::kVkShift);
  Press(Platform::kVkEnd);
  Let(Platform::kVkShift);
  Type(L"X");
  EXPECT_EQ(field.text, L"X") << "typing replaces the selection";
}

TEST_F(EditWidgetTest, CtrlArrowsMoveByWords) {
  // The words start at 0, 4 and 10. The underscore and the digit belong to the middle word, or
  // Ctrl+Right would stop inside it.
  Type(L"one two_3 four");
  Press(Platform::kVkHome);
  Hold(Platform::kVkControl);
  Press(Platform::kVkRight);
  EXPECT_EQ(field.cursor, 4);
  Press(Platform::kVkRight);
  EXPECT_EQ(field.cursor, 10);
  Press(Platform::kVkLeft);
  EXPECT_EQ(field.cursor, 4);
  Let(Platform::kVkControl);
}

TEST_F(EditWidgetTest, ClipboardKeysCopyCutAndPasteTheFirstLine) {
  Type(L"abcdef");
  Hold(Platform::kVkShift);
  // Moves the cursor from 6 to 4 with the anchor at 6, selecting "ef".
  Press(Platform::kVkLeft, 2);
  Let(Platform::kVkShift);
  Control(kCharCopy);
  EXPECT_EQ(host.clipboard, "ef");
  Hold(Platform::kVkShift);
  // The new selection runs from the cursor at 4 and not from the earlier anchor at 6, so the cut
  // takes "abcd" and leaves "ef".
  Press(Platform::kVkHome);
  Let(Platform::kVkShift);
  Control(kCharCut);
  EXPECT_EQ(host.clipboard, "abcd");
  EXPECT_EQ(field.text, L"ef");
  host.clipboard = "x-y\r\nsecond";
  listener.refusedChar = L'-';
  // Pasting stops at the line break and tests characters one by one: "x-y" loses its refused
  // hyphen, and "xy" goes in at the cursor, 0. One undo takes the whole paste back.
  Control(kCharPaste);
  EXPECT_EQ(field.text, L"xyef");
  EXPECT_EQ(field.cursor, 2);
  Control(kCharUndo);
  EXPECT_EQ(field.text, L"ef");
}

TEST_F(EditWidgetTest, PasswordFieldsCopyThePasswordCharacters) {
  field.passwordChar = L'*';
  Type(L"secret");
  Hold(Platform::kVkShift);
  Press(Platform::kVkHome);
  Let(Platform::kVkShift);
  Control(kCharCopy);
  // The copy takes the shown characters, so the real text never reaches the clipboard.
  EXPECT_EQ(host.clipboard, "******");
  EXPECT_EQ(field.ShownText(), L"******");
}

TEST_F(EditWidgetTest, DoubleClickSelectsTheWordAndDraggingSelectsTheWordAtTheRelease) {
  // Fifteen characters need 120 pixels, more than the fixture's width leaves inside the insets.
  // Scrolling would make At wrong, since it counts from the first character.
  field.SetBounds(10, 10, 180, 20);
  Type(L"hello big world");
  ASSERT_EQ(field.firstVisible, 0);
  manager.PointerMoved(At(1) + 1, 15);
  manager.PointerButtonDown(At(1) + 1, 15, 2);
  EXPECT_EQ(field.anchor, 0);
  EXPECT_EQ(field.cursor, 5);
  manager.PointerMoved(At(12), 15);
  manager.PointerButtonUp(At(12), 15, 2);
  // The word under the release, "world" from 10 to 15, replaces "hello" as the selection; the two
  // are not joined.
  EXPECT_EQ(field.anchor, 10);
  EXPECT_EQ(field.cursor, 15);
  // A plain press puts the cursor nearest the point and clears the selection.
  manager.PointerButtonDown(At(3) + 5, 15, 1);
  manager.PointerButtonUp(At(3) + 5, 15, 1);
  EXPECT_EQ(field.cursor, 4);
  EXPECT_EQ(field.anchor, -1);
}

TEST_F(EditWidgetTest, ReplacedTextIsSelectedWhole) {
  field.ReplaceText(L"name", false);
  EXPECT_TRUE(field.HasSelection());
  Type(L"Z");
  EXPECT_EQ(field.text, L"Z");
}

TEST_F(EditWidgetTest, TypedCharactersPassTheTestTheFontAndTheListener) {
  Type(L"\x0410\x041F\x0430\x0451");
  EXPECT_EQ(field.text, L"\x0410\x041F\x0430\x0451") << "capital Cyrillic letters are accepted";
  field.ReplaceText(L"", true);
  // 0x1F and the tab lie below the space and are dropped, while 0x7F is let through.
  Type(L"\x1F\t\x7F");
  EXPECT_EQ(field.text, L"\x7F") << "control characters are refused";
  field.ReplaceText(L"", true);
  // With the host's extended characters off, neither the accented nor the Cyrillic letter gets in.
  host.extendedCharacters = false;
  Type(L"a\xE9\x0410");
  EXPECT_EQ(field.text, L"a");
  listener.refusedChar = L'b';
  Type(L"bc");
  EXPECT_EQ(field.text, L"ac");
}

TEST_F(EditWidgetTest, ListenerVetoesKeysAndTextsAndHearsEnter) {
  Type(L"ab");
  listener.refusedKey = Platform::kVkBack;
  Press(Platform::kVkBack);
  EXPECT_EQ(field.text, L"ab");
  // The veto applies to the text as it would become: "c" would make it "abc", so both the text and
  // the cursor stay as they were.
  listener.refusedText = L"abc";
  Type(L"c");
  EXPECT_EQ(field.text, L"ab");
  EXPECT_EQ(field.cursor, 2);
  Press(Platform::kVkReturn);
  EXPECT_EQ(listener.entered, (std::vector<std::wstring>{L"ab"}));
  Press('B');
  EXPECT_EQ(field.text, L"ab") << "letter keys arrive as characters";
}

TEST_F(EditWidgetTest, ScrollsToTheCursorEvenWhenNarrowerThanACharacter) {
  Type(L"abcdefghijklmnopqrstuvwxyz");
  EXPECT_GT(field.firstVisible, 0);
  // The 8 pixels taken off are the insets of 4 on either side; the cursor must lie within what
  // remains.
  EXPECT_LT((field.cursor - field.firstVisible) * 8, field.width - 8);
  Press(Platform::kVkHome);
  EXPECT_EQ(field.firstVisible, 0);
  // This leaves 4 pixels inside the insets, half a character. The cursor at 26 then gets a first
  // visible character of 25, and typing must still work.
  field.SetBounds(10, 10, 12, 20);
  Press(Platform::kVkEnd);
  EXPECT_EQ(field.firstVisible, 25);
  Type(L"!");
  EXPECT_EQ(field.text.size(), 27u);
}

TEST_F(EditWidgetTest, CaretBlinksWhileFocusedAndDrivesTheSystemCaretOnTablets) {
  EXPECT_TRUE(field.caretShown);
  // The caret stays on for forty ticks and goes out on the next.
  for (int tick = 0; tick < 40; ++tick) manager.TickFrame();
  EXPECT_TRUE(field.caretShown);
  manager.TickFrame();
  EXPECT_FALSE(field.caretShown);
  manager.MoveFocusTo(nullptr);
  EXPECT_FALSE(field.hasFocus);
  host.tablet = true;
  manager.MoveFocusTo(&field);
  manager.TickFrame();
  manager.MoveFocusTo(nullptr);
  // The focus given by the fixture came before tablet mode was on and left no entry, so the list
  // holds just this focus, one tick and the loss of focus.
  EXPECT_EQ(host.caretEvents, (std::vector<std::string>{"show 10,10", "place 10,10", "hide"}));
}

TEST_F(EditWidgetTest, PaintDrawsTheCaretAndTheSelectionInverted) {
  Type(L"ab");
  manager.PaintScreen();
  const auto& drawn = static_cast<Testing::TestFont&>(*field.font).drawn;
  // The text is drawn twice: once in the normal colour, then again in the selection colours for
  // the caret.
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].colour, RgbaColor(0, 0, 0));
  EXPECT_EQ(drawn[1].colour, RgbaColor(255, 255, 255)) << "the caret pass in the selection colours";
  // The cursor at 2 puts the bar at x = 10 + 4 + 16 = 30; two pixels further on the background
  // shows again.
  EXPECT_EQ(PixelAt(At(2), 15), 0xFF000000u) << "the caret bar";
  EXPECT_EQ(PixelAt(At(2) + 2, 15), 0xFFFFFFFFu);
  EXPECT_EQ(PixelAt(10, 10), 0xFF000000u) << "the outline";
}

}  // namespace
}  // namespace Lumo
