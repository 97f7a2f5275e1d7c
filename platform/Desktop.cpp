/*
 * Carries message boxes, clipboard text and web addresses from the program to the desktop. Each
 * box function, and the opening of addresses, first looks for an installed replacement and
 * otherwise uses SDL or xdg-open. The replacements live in function-local statics that the Set
 * functions overwrite. Standard and choice boxes meet in one SDL call, which reports a closed box
 * as -1; the standard box then turns that into an answer of its button set.
 */
#include "platform/Desktop.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <thread>
#include <vector>

#include "platform/CaseBlind.h"
#include "platform/Utf8.h"

extern char** environ;

namespace Platform {
namespace {

MessageBoxHandler& BoxHandler() {
  static MessageBoxHandler handler;
  return handler;
}

ChoiceBoxHandler& ChoiceHandler() {
  static ChoiceBoxHandler handler;
  return handler;
}

UrlLauncher& Launcher() {
  static UrlLauncher launcher;
  return launcher;
}

struct ButtonSet {
  std::vector<std::pair<int, const char*>> buttons;  // answer and caption, left to right
  int cancelAnswer;                                  // what closing the box means
};

ButtonSet ButtonsFor(unsigned flags) {
  // The low four bits pick the set: 0x124 gives 4, Yes and No. A value without a case gets the
  // lone OK button.
  switch (flags & 0xF) {
    case kMbOkCancel:
      return {{{kIdOk, "OK"}, {kIdCancel, "Cancel"}}, kIdCancel};
    case kMbAbortRetryIgnore:
      return {{{kIdAbort, "Abort"}, {kIdRetry, "Retry"}, {kIdIgnore, "Ignore"}}, kIdAbort};
    case kMbYesNoCancel:
      return {{{kIdYes, "Yes"}, {kIdNo, "No"}, {kIdCancel, "Cancel"}}, kIdCancel};
    case kMbYesNo:
      return {{{kIdYes, "Yes"}, {kIdNo, "No"}}, kIdNo};
    case kMbRetryCancel:
      return {{{kIdRetry, "Retry"}, {kIdCancel, "Cancel"}}, kIdCancel};
    default:
      return {{{kIdOk, "OK"}}, kIdOk};
  }
}

// Bits 8 to 11 hold the default button's index from zero: 0x100 gives 1, the second button. An
// index past the end, such as 0x200 with two buttons, falls back to the first.
size_t DefaultIndex(unsigned flags, size_t count) {
  const size_t wanted = (flags >> 8) & 0xF;
  return wanted < count ? wanted : 0;
}

Uint32 IconFlag(unsigned flags) {
  switch (flags & 0xF0) {
    case kMbIconError:
      return SDL_MESSAGEBOX_ERROR;
    // SDL has no question icon, so a question shares the warning's.
    case kMbIconQuestion:
    case kMbIconWarning:
      return SDL_MESSAGEBOX_WARNING;
    default:
      return SDL_MESSAGEBOX_INFORMATION;
  }
}

// The box's answer: the pressed button's id, -1 when it was closed without one; false when
// it could not be shown, and the text went to standard error.
bool ShowSdlBox(const std::string& text, const std::string& caption, unsigned flags,
                const std::vector<SDL_MessageBoxButtonData>& buttons, int& answer) {
  const SDL_MessageBoxData data{
      IconFlag(flags), nullptr, caption.c_str(), text.c_str(), static_cast<int>(buttons.size()),
      buttons.data(),  nullptr};
  answer = -1;
  if (SDL_ShowMessageBox(&data, &answer) == 0) return true;
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  return false;
}

// Button ids are the answers themselves, so a press needs no translation.
int ShowStandardBox(const std::string& text, const std::string& caption, unsigned flags) {
  const ButtonSet set = ButtonsFor(flags);
  const size_t defaultIndex = DefaultIndex(flags, set.buttons.size());
  std::vector<SDL_MessageBoxButtonData> buttons;
  for (size_t i = 0; i < set.buttons.size(); ++i) {
    Uint32 buttonFlags = 0;
    if (i == defaultIndex) buttonFlags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    // The Escape key gives the same answer as closing the box. With a lone OK, that button takes
    // both Return and Escape.
    if (set.buttons[i].first == set.cancelAnswer) buttonFlags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    buttons.push_back({buttonFlags, set.buttons[i].first, set.buttons[i].second});
  }
  int answer = 0;
  if (!ShowSdlBox(text, caption, flags, buttons, answer)) return 0;
  return answer < 0 ? set.cancelAnswer : answer;
}

// Latin-1 bytes equal the first 256 Unicode code points, so each passes on as it is. Reading them
// as unsigned keeps 0xE9 at U+00E9 instead of a negative value.
std::string Latin1ToUtf8(const std::string& latin1) {
  std::string utf8;
  for (unsigned char c : latin1) AppendUtf8(utf8, c);
  return utf8;
}

std::string Utf8ToLatin1(const std::string& utf8) {
  std::string latin1;
  for (size_t position = 0; position < utf8.size();) {
    // NextUtf8 moves the position on, which is why the loop has no step of its own.
    const char32_t code = NextUtf8(utf8, position);
    latin1 += code <= 0xFF ? static_cast<char>(code) : '?';
  }
  return latin1;
}

bool SpawnXdgOpen(const std::string& url) {
  char program[] = "xdg-open";
  // The argument vector wants writable strings, hence the local copies of the program name and
  // address.
  std::string argument = url;
  char* argv[] = {program, argument.data(), nullptr};
  pid_t child = 0;
  // Success means the opener was started; its exit status is not looked at.
  if (::posix_spawnp(&child, program, nullptr, nullptr, argv, environ) != 0) return false;
  // Reap the opener when it ends so that it leaves no zombie behind.
  std::thread([child] { ::waitpid(child, nullptr, 0); }).detach();
  return true;
}

}  // namespace

int ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  if (BoxHandler()) return BoxHandler()(text, caption, flags);
  return ShowStandardBox(text, caption, flags);
}

void SetMessageBoxHandler(MessageBoxHandler handler) { BoxHandler() = std::move(handler); }

int ShowChoiceBox(const std::string& text, const std::string& caption, unsigned iconFlags,
                  const std::vector<std::string>& buttons) {
  if (ChoiceHandler()) return ChoiceHandler()(text, caption, buttons);
  std::vector<SDL_MessageBoxButtonData> data;
  for (size_t i = 0; i < buttons.size(); ++i) {
    const Uint32 flags = i == 0 ? Uint32{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT} : Uint32{0};
    // The entries point into the caller's strings, which outlive the modal call.
    data.push_back({flags, static_cast<int>(i), buttons[i].c_str()});
  }
  int answer = -1;
  // The result can be ignored: a box that could not be shown leaves -1 in the answer, the same as
  // a closed one.
  ShowSdlBox(text, caption, iconFlags, data, answer);
  return answer;
}

void SetChoiceBoxHandler(ChoiceBoxHandler handler) { ChoiceHandler() = std::move(handler); }

bool PutClipboardText(const std::string& latin1) {
  // SDL's clipboard belongs to its video subsystem, so that is checked before the text is
  // converted.
  return SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(Latin1ToUtf8(latin1).c_str()) == 0;
}

std::string TakeClipboardText() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return "";
  char* text = SDL_GetClipboardText();
  if (!text) return "";
  std::string latin1 = Utf8ToLatin1(text);
  // SDL allocated the text, so it goes back through SDL_free once converted.
  SDL_free(text);
  return latin1;
}

bool IsWebAddress(const std::string& url) {
  const bool web = StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
  if (!web) return false;
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7F) return false;  // no blanks or control bytes inside an address
  }
  return true;
}

bool OpenUrl(const std::string& url) {
  // The check comes before the choice of launcher, so a replacement also receives just the
  // addresses that pass it.
  if (!IsWebAddress(url)) return false;
  return Launcher() ? Launcher()(url) : SpawnXdgOpen(url);
}

void SetUrlLauncher(UrlLauncher launcher) { Launcher() = std::move(launcher); }

}  // namespace Platform
