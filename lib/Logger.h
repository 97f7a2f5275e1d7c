#pragma once

#include <cstdio>
#include <string>

// Reference-counted logging objects: a file output ("log.txt") and log windows. Log
// windows are written to standard error here; showing one only switches that output on.
class AbstractLogger_t {
 public:
  AbstractLogger_t() = default;
  AbstractLogger_t(const AbstractLogger_t&) = delete;
  AbstractLogger_t& operator=(const AbstractLogger_t&) = delete;

  virtual void Retain() { ++refcount; }
  // Destroys the object when the last reference goes.
  virtual void Release() {
    if (--refcount <= 0) delete this;
  }

  int refcount = 1;

 protected:
  virtual ~AbstractLogger_t() = default;
};

class FileLogger_t : public AbstractLogger_t {
 public:
  // Appends the line to the log file, opening it on first use.
  void Write(const std::string& line);
  void CloseFile();
  bool IsOpen() const { return file_ != nullptr; }

  std::string fileName = "log.txt";

 protected:
  ~FileLogger_t() override { CloseFile(); }

 private:
  std::FILE* file_ = nullptr;
};

class WindowLogger_t : public AbstractLogger_t {
 public:
  // Writes the line to standard error while the window is shown.
  void Write(const std::string& line) const;

  bool hasWindow = false;
  bool visible = false;
  std::string title = "Shared log window";
};

// The front end each tile layout holds. Output bits: 1 the file, 4 its own log window,
// 8 the window shared by all front ends.
class Logger_t {
 public:
  static constexpr int kFileOutput = 1;
  static constexpr int kOwnWindowOutput = 4;
  static constexpr int kSharedWindowOutput = 8;

  Logger_t();
  ~Logger_t();
  Logger_t(const Logger_t&) = delete;
  Logger_t& operator=(const Logger_t&) = delete;

  // Clearing the file bit closes the log file; setting a window bit shows that window.
  // Clearing a window bit hides nothing.
  void SetOutputs(int flags);
  void Log(const std::string& line);

  int outputs = 2;
  int level = 31;
  WindowLogger_t* ownWindow;
  FileLogger_t* fileLogger;
};

// Makes sure the logger has its window and shows it; stores the title when one is given.
void ShowLogWindow(WindowLogger_t* logger, const char* title);
void SetLogWindowVisible(WindowLogger_t* logger, bool visible);
// The window logger all front ends share, or null while no front end exists.
WindowLogger_t* SharedLogWindow();
