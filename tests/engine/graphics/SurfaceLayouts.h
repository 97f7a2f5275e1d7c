#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/DDImage.h"
#include "engine/graphics/NativeDisplay.h"
#include "engine/graphics/PixelFormat.h"

namespace Lumo::Testing {

// The display layouts the surface suites run over.
struct SurfaceLayoutCase {
  const char* name;
  PixelFormat format;
};

inline const SurfaceLayoutCase kSurfaceLayouts[] = {
    {"XRGB8888", PixelFormat::FromMasks(32, 0xFF0000, 0x00FF00, 0x0000FF)},
    {"RGB565", PixelFormat::Rgb565()},
    {"RGB555", PixelFormat::Rgb555()},
    {"BGR565", PixelFormat::FromMasks(16, 0x001F, 0x07E0, 0xF800)},
};

inline std::string LayoutName(const ::testing::TestParamInfo<SurfaceLayoutCase>& info) { return info.param.name; }

// One expected surface value per layout, in the order of kSurfaceLayouts.
struct PerLayout {
  uint32_t xrgb8888;
  uint32_t rgb565;
  uint32_t rgb555;
  uint32_t bgr565;
  uint32_t For(const std::string& name) const {
    return name == "XRGB8888" ? xrgb8888 : name == "RGB565" ? rgb565 : name == "RGB555" ? rgb555 : bgr565;
  }
};

// A display opened in the case's layout, with helpers to make surface images on it.
class SurfaceTest : public ::testing::TestWithParam<SurfaceLayoutCase> {
 protected:
  SurfaceTest() { display.SetFormat(GetParam().format); }

  const PixelFormat& Format() const { return display.Format(); }
  bool Is32() const { return Format().bitsPerPixel == 32; }
  uint32_t ColourBits() const { return Format().redMask | Format().greenMask | Format().blueMask; }
  uint32_t Expected(const PerLayout& values) const { return values.For(GetParam().name); }
  uint32_t ToSurface(uint32_t argb) const { return Format().ToSurface(argb); }

  std::unique_ptr<DDImage> Image(int width, int height, const std::vector<uint32_t>& pixels) {
    auto image = std::make_unique<DDImage>(display, nullptr);
    image->LoadPixels(pixels.data(), width, height, true);
    return image;
  }
  std::unique_ptr<DDImage> Filled(int width, int height, uint32_t argb) {
    return Image(width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, argb));
  }
  // An opaque image that holds its picture on its surface only.
  std::unique_ptr<DDImage> OnSurface(int width, int height, uint32_t argb) {
    auto image = Filled(width, height, argb);
    image->BuildSurface();
    image->DropSoftwareCopies();
    return image;
  }

  // The surface's own value at (x, y): the colour bits only.
  static uint32_t SurfaceAt(DDImage& image, int x, int y) {
    if (!image.LockPixels()) return 0xDEADBEEF;
    const SurfaceDescription d = image.Description();
    const uint8_t* row = d.pixels + static_cast<ptrdiff_t>(y) * d.pitch;
    const uint32_t value =
        d.bitsPerPixel == 16 ? reinterpret_cast<const uint16_t*>(row)[x] : reinterpret_cast<const uint32_t*>(row)[x];
    image.UnlockPixels();
    return value & (d.redMask | d.greenMask | d.blueMask);
  }
  static std::vector<uint32_t> SurfaceRow(DDImage& image, int y) {
    std::vector<uint32_t> row;
    for (int x = 0; x < image.PixelWidth(); ++x) row.push_back(SurfaceAt(image, x, y));
    return row;
  }

  NativeDisplay display;
};

}  // namespace Lumo::Testing
