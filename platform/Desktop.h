#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Platform {

// Message box flags and answers, with the values the engine and the game use.
enum MessageBoxFlags : unsigned {
  kMbOk = 0x0,
  kMbOkCancel = 0x1,
  kMbAbortRetryIgnore = 0x2,
  kMbYesNoCancel = 0x3,
  kMbYesNo = 0x4,
  kMbRetryCancel = 0x5,
  kMbIconError = 0x10,
  kMbIconQuestion = 0x20,
  kMbIconWarning = 0x30,
  kMbIconInformation = 0x40,
  kMbDefaultButton2 = 0x100,
  kMbDefaultButton3 = 0x200,
};

enum MessageBoxAnswer : int {
  kIdOk = 1,
  kIdCancel = 2,
  kIdAbort = 3,
  kIdRetry = 4,
  kIdIgnore = 5,
  kIdYes = 6,
  kIdNo = 7,
};

// Shows a modal message box (texts in UTF-8) and returns the answer. Without a display the
// text goes to standard error and the answer is 0, none of the buttons': nobody chose.
int ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags);

// Replaces the box for tests and headless runs; an empty handler restores the real one.
using MessageBoxHandler = std::function<int(const std::string& text, const std::string& caption, unsigned flags)>;
void SetMessageBoxHandler(MessageBoxHandler handler);

// A box whose buttons carry captions of the caller's, left to right, the first one the
// default. The answer is the index of the button pressed, or -1 when the box was closed
// without one, or could not be shown (the text then goes to standard error).
int ShowChoiceBox(const std::string& text, const std::string& caption, unsigned iconFlags,
                  const std::vector<std::string>& buttons);
using ChoiceBoxHandler =
    std::function<int(const std::string& text, const std::string& caption, const std::vector<std::string>& buttons)>;
void SetChoiceBoxHandler(ChoiceBoxHandler handler);

// Clipboard text, narrow text widened and narrowed byte by byte (Latin-1); characters
// beyond Latin-1 come back as "?". False or empty when there is no clipboard.
bool PutClipboardText(const std::string& latin1);
std::string TakeClipboardText();

// Opens an http or https address in the user's browser through xdg-open, started with an
// argument vector (never a shell line). Anything else is refused; false when refused or
// when the opener could not be started.
bool OpenUrl(const std::string& url);
// True for the addresses OpenUrl will pass on.
bool IsWebAddress(const std::string& url);

// Replaces the program that opens addresses, for tests; empty restores xdg-open.
using UrlLauncher = std::function<bool(const std::string& url)>;
void SetUrlLauncher(UrlLauncher launcher);

}  // namespace Platform
