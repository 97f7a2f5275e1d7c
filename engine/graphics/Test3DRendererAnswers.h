#pragma once

#include <optional>
#include <string>

#include "platform/ScreenPresenter.h"

namespace Lumo {

class Test3DSettings;

// The renderer probe's answer kept beside the hardware tester's results: the description in
// "Accelerator", and in "AcceleratorPlace" the video driver and display it was asked on. Kept
// directly, outside any demo: which renderer presents a frame changes nothing the program does.
class Test3DRendererAnswers : public Platform::RendererAnswers {
 public:
  // The settings outlive this object.
  explicit Test3DRendererAnswers(Test3DSettings& settings) : settings_(settings) {}

  std::optional<std::string> Recall(const std::string& place) override;
  void Keep(const std::string& place, const std::string& answer) override;

 private:
  std::optional<std::string> ReadText(const std::string& name);
  void WriteText(const std::string& name, const std::string& text);

  Test3DSettings& settings_;
};

}  // namespace Lumo
