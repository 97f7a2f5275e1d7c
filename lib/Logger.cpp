/*
 * Sends log lines to a file, a front end's own window and one window common to all front ends, as
 * the output bits select. The first front end creates the common window and the last one releases
 * it; the lock guards that pointer and the count.
 */
#include "lib/Logger.h"

#include <mutex>

namespace {

// Constant-initialised, because the layouts' loggers are built before main.
std::mutex gSharedLock;
WindowLogger_t* gSharedWindow = nullptr;
int gFrontEnds = 0;

}  // namespace

void FileLogger_t::Write(const std::string& line) {
  // A file that cannot be opened drops the line, and the next call tries again. After CloseFile
  // the next line reopens it for appending.
  if (!file_) file_ = std::fopen(fileName.c_str(), "a");
  if (!file_) return;
  std::fputs(line.c_str(), file_);
  std::fputc('\n', file_);
  std::fflush(file_);
}

void FileLogger_t::CloseFile() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

void WindowLogger_t::Write(const std::string& line) const {
  if (visible) std::fprintf(stderr, "%s: %s\n", title.c_str(), line.c_str());
}

void ShowLogWindow(WindowLogger_t* logger, const char* title) {
  if (!logger) return;
  if (title) logger->title = title;
  logger->hasWindow = true;
  logger->visible = true;
}

void SetLogWindowVisible(WindowLogger_t* logger, bool visible) {
  if (!logger) return;
  if (visible)
    ShowLogWindow(logger, nullptr);
  else if (logger->hasWindow)
    logger->visible = false;
}

// Takes the lock itself, so it must not be called with gSharedLock held: std::mutex is not
// recursive.
WindowLogger_t* SharedLogWindow() {
  std::lock_guard lock(gSharedLock);
  return gSharedWindow;
}

Logger_t::Logger_t() : ownWindow(new WindowLogger_t), fileLogger(new FileLogger_t) {
  std::lock_guard lock(gSharedLock);
  if (gFrontEnds++ == 0) gSharedWindow = new WindowLogger_t;
}

Logger_t::~Logger_t() {
  {
    std::lock_guard lock(gSharedLock);
    if (--gFrontEnds == 0) {
      gSharedWindow->Release();
      gSharedWindow = nullptr;
    }
  }
  ownWindow->Release();
  fileLogger->Release();
}

void Logger_t::SetOutputs(int flags) {
  if ((outputs & kFileOutput) && !(flags & kFileOutput)) fileLogger->CloseFile();
  if (!(outputs & kOwnWindowOutput) && (flags & kOwnWindowOutput)) SetLogWindowVisible(ownWindow, true);
  if (!(outputs & kSharedWindowOutput) && (flags & kSharedWindowOutput)) SetLogWindowVisible(SharedLogWindow(), true);
  // Stored last, because the tests above compare the old bits with the new ones to act only on
  // changes.
  outputs = flags;
}

void Logger_t::Log(const std::string& line) {
  if (outputs & kFileOutput) fileLogger->Write(line);
  if (outputs & kOwnWindowOutput) ownWindow->Write(line);
  if (outputs & kSharedWindowOutput) {
    std::lock_guard lock(gSharedLock);
    if (gSharedWindow) gSharedWindow->Write(line);
  }
}
