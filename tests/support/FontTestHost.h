#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/MemoryImage.h"
#include "engine/resources/FontHost.h"
#include "tests/support/PngFile.h"

namespace Lumo::Testing {

// Loads layer images as PNG files through libpng and writes down every error it is told.
class FontTestHost : public FontHost {
 public:
  std::unique_ptr<MemoryImage> LoadFontImage(const std::string& path) override {
    loadedPaths.push_back(path);
    PngPicture picture;
    if (!ReadPng(path, picture)) return nullptr;
    auto image = std::make_unique<MemoryImage>(nullptr);
    image->SetPath(path);
    image->LoadPixels(picture.pixels.data(), picture.width, picture.height, true);
    return image;
  }

  void ReportFontError(const std::wstring& message) override { errors.push_back(message); }

  std::vector<std::string> loadedPaths;
  std::vector<std::wstring> errors;
};

}  // namespace Lumo::Testing
