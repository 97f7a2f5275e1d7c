#include "engine/graphics/Test3DRendererAnswers.h"

#include <cstdint>
#include <vector>

#include "engine/graphics/Test3DSettings.h"

namespace Lumo {

std::optional<std::string> Test3DRendererAnswers::Recall(const std::string& place) {
  if (ReadText("AcceleratorPlace") != place) return std::nullopt;
  return ReadText("Accelerator");
}

void Test3DRendererAnswers::Keep(const std::string& place, const std::string& answer) {
  // The answer is kept for no place while it is written: one half kept holds for none.
  WriteText("AcceleratorPlace", "");
  WriteText("Accelerator", answer);
  WriteText("AcceleratorPlace", place);
}

void Test3DRendererAnswers::WriteText(const std::string& name, const std::string& text) {
  // With its terminating zero, as the tester keeps its texts.
  settings_.Write(name, Platform::SettingType::kText, text.c_str(), text.size() + 1);
}

std::optional<std::string> Test3DRendererAnswers::ReadText(const std::string& name) {
  Platform::SettingType type{};
  std::vector<std::uint8_t> data;
  if (!settings_.Read(name, type, data) || type != Platform::SettingType::kText) return std::nullopt;
  std::string text(data.begin(), data.end());
  if (!text.empty() && text.back() == '\0') text.pop_back();
  return text;
}

}  // namespace Lumo
