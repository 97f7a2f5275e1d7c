/*
 * Pushes hand-built SDL events into SDL's queue and checks the messages a real window makes of
 * them. The fixture creates the window, takes its SDL id and empties the queue, so each test
 * begins with nothing pending. Events are stamped with that id, and their translation is seen only
 * once Pump has run. Pointer news is the exception: its count moves as an event is pushed, before
 * any pump.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <thread>

#include "platform/KeyCodes.h"
#include "platform/PointerNews.h"
#include "platform/Window.h"

namespace {

using Platform::WindowMessage;

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = Platform::Window::Create("Test", {10, 20, 320, 200}, false);
    ASSERT_TRUE(window_) << Platform::Window::LastError();
    // SDL events name their window by this number, so every event meant for this window has to
    // carry it.
    id_ = SDL_GetWindowID(static_cast<SDL_Window*>(window_->NativeHandle()));
    Pump();  // drop what the desktop said on creation
  }

  std::vector<WindowMessage> Pump() {
    std::vector<WindowMessage> messages;
    window_->PumpMessages(messages);
    return messages;
  }

  // Only the key symbol, modifiers and repeat flag are filled in; the scan code stays zero, so the
  // expected codes must follow from the symbol.
  void Key(SDL_EventType type, SDL_Keycode key, Uint16 mod, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.windowID = id_;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    event.key.repeat = repeat;
    SDL_PushEvent(&event);
  }

  void Motion(Uint32 window) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = window;
    SDL_PushEvent(&event);
  }

  void Button(SDL_EventType type, Uint8 button, Uint8 clicks, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.windowID = id_;
    event.button.button = button;
    event.button.clicks = clicks;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
  }

  std::unique_ptr<Platform::Window> window_;
  Uint32 id_ = 0;
};

TEST_F(WindowTest, KeysArriveWithTheirVirtualCodesAndControlCharacters) {
  Key(SDL_KEYDOWN, SDLK_a, KMOD_NONE);
  Key(SDL_KEYDOWN, SDLK_c, KMOD_LCTRL);
  Key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT);
  Key(SDL_KEYUP, SDLK_RETURN, KMOD_LALT);
  Key(SDL_KEYDOWN, SDLK_d, KMOD_LCTRL | KMOD_LALT);
  Key(SDL_KEYDOWN, SDLK_BACKSPACE, KMOD_NONE, 1);
  Key(SDL_KEYDOWN, SDLK_F10, KMOD_NONE);
  const auto messages = Pump();
  // Seven events give nine messages, because Ctrl+C and Backspace each add a character to their
  // key message. Plain A adds none: typed text comes by SDL_TEXTINPUT. Ctrl+C gives 3 because C is
  // the third letter.
  const std::vector<std::pair<uint32_t, uintptr_t>> expected = {
      {Platform::kWmKeyDown, 'A'},
      {Platform::kWmKeyDown, 'C'},
      {Platform::kWmChar, 3},  // Ctrl+C copies in edit fields
      {Platform::kWmSysKeyDown, Platform::kVkReturn},
      {Platform::kWmSysKeyUp, Platform::kVkReturn},
      {Platform::kWmKeyDown, 'D'},  // with Ctrl as well, Alt does not make a system key
      {Platform::kWmKeyDown, Platform::kVkBack},
      {Platform::kWmChar, 8},
      {Platform::kWmSysKeyDown, Platform::kVkF10},
  };
  // A fatal check, since the loop and the fixed indices below would read past the end of a shorter
  // list.
  ASSERT_EQ(messages.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(messages[i].message, expected[i].first) << i;
    EXPECT_EQ(messages[i].wParam, expected[i].second) << i;
  }
  // Index 4 is the release of Return and index 6 the repeated Backspace. The 1 is widened before
  // the shift because bit 31 is the sign bit of a 32-bit int.
  EXPECT_TRUE(messages[4].lParam & (intptr_t{1} << 31));  // key up
  EXPECT_TRUE(messages[6].lParam & (intptr_t{1} << 30));  // repeat
}

TEST_F(WindowTest, TypedTextArrivesAsSixteenBitCharacters) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  event.text.windowID = id_;
  // The bytes split into characters of one, two and four bytes: U+0061, U+0420 and U+1F004.
  std::strcpy(event.text.text, "a\xD0\xA0\xF0\x9F\x80\x84");  // a, Cyrillic Er, a tile beyond U+FFFF
  SDL_PushEvent(&event);
  const auto messages = Pump();
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0].wParam, uintptr_t{'a'});
  EXPECT_EQ(messages[1].wParam, 0x0420u);
  // U+1F004 does not fit in 16 bits and is expected as one replacement character, not as a
  // surrogate pair, which would make four messages.
  EXPECT_EQ(messages[2].wParam, 0xFFFDu);
}

TEST_F(WindowTest, ClicksDoubleClicksAndTheWheel) {
  // The negative y, a point above the window's top edge, checks that the sign survives packing: -3
  // is 0xFFFD in 16 bits and would read as 65533 if taken as unsigned.
  Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 5, -3);
  Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 5, -3);
  // The click count of 2 alone makes this press a double click; no timing between the events is
  // involved.
  Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 2, 6, 7);
  Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 2, 6, 7);
  Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 1, 6, 7);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.windowID = id_;
  wheel.wheel.y = -2;
  SDL_PushEvent(&wheel);
  const auto messages = Pump();
  ASSERT_EQ(messages.size(), 6u);
  EXPECT_EQ(messages[0].message, Platform::kWmLButtonDown);
  EXPECT_EQ(Platform::PointX(messages[0].lParam), 5);
  EXPECT_EQ(Platform::PointY(messages[0].lParam), -3);
  EXPECT_EQ(messages[1].message, Platform::kWmLButtonUp);
  EXPECT_EQ(messages[2].message, Platform::kWmLButtonDblClk);
  EXPECT_EQ(messages[3].message, Platform::kWmRButtonDblClk);
  EXPECT_EQ(messages[4].message, Platform::kWmMButtonUp);
  EXPECT_EQ(messages[5].message, Platform::kWmMouseWheel);
  // Two notches of 120 make -240. The high half holds 0xFF10, which is negative only after the
  // cast to a signed 16-bit type.
  EXPECT_EQ(static_cast<int16_t>(messages[5].wParam >> 16), -240);
}

TEST_F(WindowTest, WindowEventsAndTheTimer) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = id_;
  for (auto kind : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_CLOSE}) {
    event.window.event = kind;
    // SDL copies the event into its queue, so one structure can be changed and pushed again.
    SDL_PushEvent(&event);
  }
  // The kind is still the close left by the loop, so a window that ignored the id would report a
  // fourth message.
  event.window.windowID = id_ + 1;  // another window's events are not ours
  SDL_PushEvent(&event);
  const auto messages = Pump();
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0].message, Platform::kWmActivateApp);
  EXPECT_EQ(messages[0].wParam, 0u);
  EXPECT_EQ(messages[1].message, Platform::kWmSize);
  EXPECT_EQ(messages[1].wParam, Platform::kSizeMinimized);
  EXPECT_EQ(messages[2].message, Platform::kWmClose);

  window_->SetTimer(100, 5);
  EXPECT_TRUE(Pump().empty());
  std::vector<WindowMessage> timers;
  // A wait may end before the timer is due, so waiting and pumping repeat, up to 100 times, until
  // a timer message appears. The pump that brings it must bring just one.
  for (int wait = 0; wait < 100 && timers.empty(); ++wait) {
    window_->WaitForEvents(1000);  // returns at the latest when the timer is due
    for (const auto& message : Pump()) {
      if (message.message == Platform::kWmTimer) timers.push_back(message);
    }
  }
  ASSERT_EQ(timers.size(), 1u);
  EXPECT_EQ(timers[0].wParam, 100u);
}

TEST_F(WindowTest, WakeUpEndsAWait) {
  // The wake-up comes before the wait begins, so it has to be remembered until then for the wait
  // to return true.
  Platform::Window::WakeUp();
  EXPECT_TRUE(window_->WaitForEvents(5000));
  EXPECT_TRUE(Pump().empty());  // the wake-up itself is no message
}

TEST_F(WindowTest, PointerNewsComesWithTheWindowsPointerEventsAsTheyAreQueued) {
  SDL_Event crossing{};
  crossing.type = SDL_WINDOWEVENT;
  crossing.window.windowID = id_;
  crossing.window.event = SDL_WINDOWEVENT_ENTER;
  SDL_Event focus = crossing;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  SDL_Event elsewhere = crossing;
  elsewhere.window.windowID = id_ + 1;
  const struct {
    const char* what;
    std::function<void()> push;
    int news;
  } cases[] = {
      {"a motion", [this] { Motion(id_); }, 1},
      {"the pointer coming in", [&] { SDL_PushEvent(&crossing); }, 1},
      {"a motion over another window", [this] { Motion(id_ + 1); }, 0},
      {"the pointer entering another window", [&] { SDL_PushEvent(&elsewhere); }, 0},
      {"a key", [this] { Key(SDL_KEYDOWN, SDLK_a, KMOD_NONE); }, 0},
      {"the focus", [&] { SDL_PushEvent(&focus); }, 0},
  };
  for (const auto& item : cases) {
    // The count runs on from earlier events, so each case checks only its own difference. Nothing
    // is pumped between cases, which shows that the push itself makes the news.
    const uint64_t before = Platform::PointerNews::Count();
    item.push();
    EXPECT_EQ(Platform::PointerNews::Count() - before, static_cast<uint64_t>(item.news)) << item.what;
  }
  Pump();

  // A thread waiting for news wakes with the next.
  const uint64_t seen = Platform::PointerNews::Count();
  uint64_t woke = seen;
  std::thread waiter([&] { woke = Platform::PointerNews::WaitPast(seen); });
  Motion(id_);
  // The join also makes it sound to read `woke` here, as the other thread has finished writing it.
  waiter.join();
  EXPECT_EQ(woke, seen + 1);
  Pump();
}

}  // namespace
