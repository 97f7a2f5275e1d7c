/*
 * Pins down the texts of the sound errors: which message each code gives, what a code out of range
 * gives, and how an error reads through its base type. A second test reads messages on many
 * threads at once to show that a text, once handed out, stays as it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/audio/SoundErrors.h"

namespace {

// The texts are compared character by character, spelling and double blanks included, so a change
// to any of them fails here.
TEST(SoundErrorsTest, EveryCodeHasItsFixedText) {
  const char* const texts[] = {
      "Error creating direct sound",
      "Error setting cooperative level",
      "Error creating primary buffer",
      "Error setting primary buffer format",
      "Error creating  listener",
      "Bad file format",
      "Bad params",
      "Bad initialization",
      "Bad file data",
      "Error restoring buffer",
      "Error locking buffer",
      "Error reading buffer",
      "Error reseting file",
      "Error parsing file",
      "Error reding file",
      "Error getting status",
      "Error getting free buffer",
      "Error filling buffer",
      "Out from memory",
      "Error  duplicating sound buffer",
      "Error getting current position",
      "Error creating sound buffer",
      "Error quering interface",
      "Sond unknown errror",
      "Error getting 3D buffer interface",
      "Error setting cone orientation",
      "Error setting position",
      "Error setting listener parameters",
      "Error setting volume",
      "Error setting current position",
      "Error stopping sound",
      "Error playing sound",
  };
  // Codes start at 1 and the table at 0, so code 6 is checked against texts[5], "Bad file format".
  for (uint32_t code = 1; code <= 32; ++code) EXPECT_STREQ(errSnd_e(code).Message(), texts[code - 1]) << code;
  // 0, 33 and the largest value lie outside the table and get the fallback text; 24 lies inside
  // it, but its own text is the same.
  for (uint32_t code : {0u, 24u, 33u, 0xFFFFFFFFu})
    EXPECT_STREQ(errSnd_e(code).Message(), "Sond unknown errror") << code;

  const errSnd_e error(kSndErrBadFileFormat);
  const err_e& base = error;
  EXPECT_STREQ(base.Kind(), "Sound errror");
  EXPECT_STREQ(base.Message(), "Bad file format");
  EXPECT_STREQ(err_e().Kind(), "UnknownError");
}

TEST(SoundErrorsTest, TextsStayValidWhileOtherErrorsAreReadOnOtherThreads) {
  // The error object is gone at the end of this line, so the text must not live inside it.
  const char* first = errSnd_e(5).Message();
  std::vector<std::thread> readers;
  std::vector<std::string> seen(8);
  for (int t = 0; t < 8; ++t) {
    readers.emplace_back([&seen, t] {
      // Each thread writes only its own element of seen, so no lock is needed; the codes read are
      // 20, 21 and 22.
      for (int i = 0; i < 1000; ++i) seen[t] = errSnd_e(20 + t % 3).Message();
    });
  }
  // All threads must have ended before seen is read below.
  for (auto& reader : readers) reader.join();
  EXPECT_STREQ(first, "Error creating  listener");
  EXPECT_EQ(seen[0], "Error  duplicating sound buffer");
  EXPECT_EQ(seen[1], "Error getting current position");
}

}  // namespace
