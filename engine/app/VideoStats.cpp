/*
 * Gathers figures about images and their texture memory and prints them as a text report. Images
 * are added one by one, which builds a total and a map of use by pixel format; the other figures
 * are public fields that the caller fills in before asking for the text. The report reads this
 * state without changing it.
 */
#include "engine/app/VideoStats.h"

#include <algorithm>
#include <climits>

#include "engine/base/FormatText.h"
#include "engine/base/NumberText.h"
#include "engine/base/TextConversion.h"
#include "engine/graphics/ImageTextureData.h"
#include "engine/graphics/MemoryImage.h"

namespace Lumo {

namespace {

// Textures of 8-bit palette indices: a format the 3-D path never makes here, but listed.
constexpr int kTexturePalette8 = 8;
constexpr int kShownFormats[] = {kTextureClassArgb8888, kTextureClassArgb4444, kTextureClassRgb565, kTexturePalette8};

// The 64-bit value is held within 0 to INT_MAX before the cast to int: a negative one shows as 0,
// and 3000000000 as 2147483647.
std::string GroupedStat(std::int64_t value) {
  return FromAppString(GroupThousands(static_cast<int>(std::clamp<std::int64_t>(value, 0, INT_MAX))));
}

const char* VerdictText(VideoStats::Verdict verdict) {
  switch (verdict) {
    case VideoStats::Verdict::kRecommended:
      return "Recommended";
    case VideoStats::Verdict::kSupported:
      return "Supported";
    case VideoStats::Verdict::kUnsupported:
      break;
  }
  return "Unsupported";
}

}  // namespace

std::string TextureFormatName(int format) {
  switch (format) {
    case kTextureClassArgb8888:
      return "A8R8G8B8";
    case kTextureClassArgb4444:
      return "A4R4G4B4";
    case kTextureClassRgb565:
      return "R5G6B5";
    case kTexturePalette8:
      return "Palette8";
    default:
      return "";
  }
}

void VideoStats::AddImage(const MemoryImage& image) {
  const ImageTextureData* textures = image.TextureData();
  if (!textures) return;
  textureTotal_ += textures->textureMemory;
  FormatUse& use = formats_[textures->formatClass];
  ++use.count;
  use.bytes += textures->textureMemory;
}

std::string VideoStats::Text() const {
  std::string text =
      FormatText("3D-Mode is %s (3D is %s on this system)\r\n\r\n", threeDOn ? "On" : "Off", VerdictText(verdict));
  text += FormatText("Num Images: %d\r\n", imageCount);
  text += FormatText("Num Sounds: %d\r\n", soundCount);
  // The subtraction is unsigned, so the free amount must not exceed the total. The shift by 10
  // turns bytes into whole KB: 65535 gives 63.
  text += FormatText("Video Memory: %s/%s KB\r\n", GroupedStat((videoMemoryTotal - videoMemoryFree) >> 10).c_str(),
                     GroupedStat(videoMemoryTotal >> 10).c_str());
  text += FormatText("Texture Memory: %s KB\r\n", GroupedStat(textureTotal_ / 1024).c_str());
  // The listed formats print in this fixed order, with zeros for one that no image used. Any other
  // format counts in the total alone.
  for (const int format : kShownFormats) {
    const auto found = formats_.find(format);
    const FormatUse use = found == formats_.end() ? FormatUse{} : found->second;
    text += FormatText("%s: %d - %s KB\r\n", TextureFormatName(format).c_str(), use.count,
                       GroupedStat(use.bytes / 1024).c_str());
  }
  return text;
}

}  // namespace Lumo
