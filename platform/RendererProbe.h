#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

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
// description and ends before its own start-up would have begun. A program that starts probes
// therefore answers them too. Main thread only.
class RendererProbe {
 public:
  RendererProbe() = default;
  // Ends and reaps a copy still running.
  ~RendererProbe();
  RendererProbe(const RendererProbe&) = delete;
  RendererProbe& operator=(const RendererProbe&) = delete;

  // Starts the copy, unless one has been started already.
  void Start();
  // The description the copy gave, "" when SDL has no accelerated renderer here, waiting for
  // it up to the limit. None when no copy could start, it failed, or it took longer (it is
  // then ended). Started first if it was not.
  std::optional<std::string> Answer(std::chrono::milliseconds limit);

 private:
  void Finish(std::chrono::milliseconds limit);

  bool started_ = false;
  bool finished_ = false;
  pid_t child_ = -1;
  UniqueFd output_;
  std::optional<std::string> answer_;
};

}  // namespace Platform
