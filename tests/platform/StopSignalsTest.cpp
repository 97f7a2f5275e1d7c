// The signals that ask the program to end from outside (TERM, HUP, INT): the first of each is a
// request the program hears and acts on in order, the same one again ends it at once, and one
// the program was started with ignored stays ignored.
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <future>

#include "StallWatch.h"
#include "platform/StopSignals.h"

namespace {

constexpr int kStopSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The handling the signal has now.
struct sigaction HandlingOf(int signalNumber) {
  struct sigaction action {};
  ::sigaction(signalNumber, nullptr, &action);
  return action;
}

TEST(StopSignalsTest, EachSignalAsksForTheEndWakesTheListenerAndLeavesTheEarlierHandlingBehind) {
  for (const int signalNumber : kStopSignals) {
    SCOPED_TRACE(signalNumber);
    const auto before = HandlingOf(signalNumber).sa_handler;
    {
      auto signals = Platform::StopSignals::Catch();
      ASSERT_NE(signals, nullptr);
      EXPECT_EQ(Platform::StopSignals::Catch(), nullptr) << "one catcher at a time";
      std::promise<void> heard;
      signals->HearStops([&heard] { heard.set_value(); });
      EXPECT_FALSE(signals->Asked());
      ASSERT_EQ(::raise(signalNumber), 0);
      EXPECT_TRUE(signals->Asked()) << "the process lives on, the end asked";
      EXPECT_EQ(heard.get_future().wait_for(Lumo::Testing::StallLimit()), std::future_status::ready);
    }
    EXPECT_EQ(HandlingOf(signalNumber).sa_handler, before);
    auto again = Platform::StopSignals::Catch();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->Asked()) << "a new catcher starts with no request";
  }
}

TEST(StopSignalsTest, TheSameSignalAgainEndsTheProcessAtOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const int signalNumber : kStopSignals) {
    EXPECT_EXIT(
        {
          auto signals = Platform::StopSignals::Catch();
          ::raise(signalNumber);
          if (!signals || !signals->Asked()) ::_exit(2);
          ::raise(signalNumber);
          ::_exit(0);
        },
        ::testing::KilledBySignal(signalNumber), "")
        << signalNumber;
  }
}

// A program started with nohup, or in the background of a shell, is meant to outlive them.
TEST(StopSignalsTest, ASignalTheProgramWasStartedWithIgnoredStaysIgnored) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        ::signal(SIGHUP, SIG_IGN);
        auto signals = Platform::StopSignals::Catch();
        ::raise(SIGHUP);
        ::_exit(signals && !signals->Asked() && HandlingOf(SIGHUP).sa_handler == SIG_IGN ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
