/*
 * Checks how logger front ends share a window logger and how the output bits drive their sinks.
 * The shared window exists while at least one Logger_t lives, so the tests open scopes to create
 * and drop owners. SetOutputs takes the full set of bits: setting one prepares or shows a sink,
 * while leaving out the file bit closes the file.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "lib/Logger.h"

namespace {

TEST(LoggerTest, FrontEndsShareOneWindowLoggerWhileAnyLives) {
  // Holds only if no Logger_t is alive when the test starts, so an instance leaked by an earlier
  // test would show up here.
  EXPECT_EQ(SharedLogWindow(), nullptr);
  {
    Logger_t first;
    WindowLogger_t* shared = SharedLogWindow();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->title, "Shared log window");
    {
      Logger_t second;
      EXPECT_EQ(SharedLogWindow(), shared);
    }
    EXPECT_EQ(SharedLogWindow(), shared);
    EXPECT_EQ(first.outputs, 2);
    EXPECT_EQ(first.level, 31);
  }
  EXPECT_EQ(SharedLogWindow(), nullptr);
}

TEST(LoggerTest, OutputSwitchOpensNothingAndShowsWindowsOnce) {
  Logger_t logger;
  logger.SetOutputs(Logger_t::kFileOutput);
  EXPECT_FALSE(logger.fileLogger->IsOpen());
  EXPECT_FALSE(logger.ownWindow->hasWindow);
  EXPECT_FALSE(SharedLogWindow()->hasWindow);

  logger.SetOutputs(Logger_t::kOwnWindowOutput);
  logger.SetOutputs(Logger_t::kOwnWindowOutput);
  EXPECT_TRUE(logger.ownWindow->visible);
  logger.SetOutputs(0);
  EXPECT_TRUE(logger.ownWindow->visible);  // clearing the bit hides nothing

  SetLogWindowVisible(logger.ownWindow, false);
  EXPECT_FALSE(logger.ownWindow->visible);
  ShowLogWindow(logger.ownWindow, "Layout");
  EXPECT_TRUE(logger.ownWindow->visible);
  EXPECT_EQ(logger.ownWindow->title, "Layout");

  logger.SetOutputs(Logger_t::kSharedWindowOutput);
  EXPECT_TRUE(SharedLogWindow()->visible);
}

TEST(LoggerTest, FileOutputWritesAndClosesWithTheSwitch) {
  const auto path = std::filesystem::temp_directory_path() / ("lumo_log_" + std::to_string(::getpid()) + ".txt");
  Logger_t logger;
  logger.fileLogger->fileName = path.string();
  logger.SetOutputs(Logger_t::kFileOutput);
  logger.Log("first line");
  EXPECT_TRUE(logger.fileLogger->IsOpen());
  logger.SetOutputs(0);
  EXPECT_FALSE(logger.fileLogger->IsOpen());
  // The message has 10 characters and the file 11 bytes, so one line end byte is added. The size
  // is read after the switch has closed the file, when nothing can still be buffered.
  EXPECT_EQ(std::filesystem::file_size(path), 11u);
  std::filesystem::remove(path);
}

TEST(LoggerTest, ReferencesKeepALoggerAlive) {
  Logger_t logger;
  WindowLogger_t* own = logger.ownWindow;
  own->Retain();
  EXPECT_EQ(own->refcount, 2);
  own->Release();
  EXPECT_EQ(own->refcount, 1);
}

}  // namespace
