#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/UniqueFd.h"

namespace Platform {

// Whether a renderer's description (SDL's name of the renderer, then the GL driver's own name
// of it) names a rasteriser that draws on the processor, as Mesa's llvmpipe, softpipe and
// swrast do: no accelerator, however it is reached.
bool IsSoftwareRasteriser(std::string_view description);

// Learns what SDL's accelerated renderer would be on this desktop without loading its driver
// into this process: a GL driver that rasterises in software brings its compiler library and
// threads of its own, and stays loaded once it came. The running program is started again
// with a mark in its environment; that copy opens the renderer on a hidden window, writes its
// description as one line and ends before its own start-up would have begun. A program that
// starts probes therefore answers them too. However the copy ends (answering, dying, writing
// half a line, never ending), it is reaped: by the look that learns its end, else when it is
// ended for taking too long or with the probe. The program's own copy also ends with the
// program, however that ends. Main thread only: the copy ends with the thread that started it.
class RendererProbe {
 public:
  // How long the copy may take before a look ends it: far beyond any start of a GL driver, even
  // on a machine busy with other work.
  static constexpr std::chrono::seconds kCopyLife{120};

  // The copy is the running program.
  RendererProbe() = default;
  // The copy is that command (the program, then its arguments), with the mark in its
  // environment: something that stands in for the program's copy.
  explicit RendererProbe(std::vector<std::string> command) : command_(std::move(command)) {}
  // Ends and reaps a copy still running.
  ~RendererProbe();
  RendererProbe(const RendererProbe&) = delete;
  RendererProbe& operator=(const RendererProbe&) = delete;

  // Starts the copy, unless one has been started already.
  void Start();
  // The description the copy gave, "" when SDL has no accelerated renderer here, waiting for
  // it up to the limit (0: a look without waiting). None while it has not answered yet, and
  // for good when no copy could start or it ended without a whole answer. A copy that has not
  // answered within the limit goes on, for a later look; one past its life is ended. Started
  // first if it was not.
  std::optional<std::string> Answer(std::chrono::milliseconds limit);
  // The copy has ended and been reaped, or never started: no look will bring an answer now.
  bool Finished() const { return started_ && child_ <= 0; }
  // The copy's process while it runs, else -1.
  pid_t Copy() const { return child_; }

 private:
  // Reads what the copy wrote until the deadline; true once its line is whole or its output
  // has ended.
  bool ReadUntil(std::chrono::steady_clock::time_point deadline);
  // Ends the copy (unless it has ended by itself) and reaps it.
  void EndCopy();

  std::vector<std::string> command_;
  bool started_ = false;
  pid_t child_ = -1;
  std::chrono::steady_clock::time_point startedAt_;
  UniqueFd output_;
  std::string text_;
  std::optional<std::string> answer_;
};

}  // namespace Platform
