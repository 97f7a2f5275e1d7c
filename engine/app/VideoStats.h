#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace Lumo {

class MemoryImage;

// The "Video Stats" text: the 3-D mode and the tester's verdict, the counts of images and
// sounds, the video memory and the textures' memory by pixel format.
class VideoStats {
 public:
  // The tester's verdict on 3-D.
  enum class Verdict { kRecommended, kSupported, kUnsupported };

  // Counts the image's textures, when it has any.
  void AddImage(const MemoryImage& image);
  // Lines ending in "\r\n".
  std::string Text() const;

  bool threeDOn = false;
  Verdict verdict = Verdict::kUnsupported;
  int imageCount = 0;
  int soundCount = 0;
  // Bytes; unknown here, so 0 unless a caller knows better.
  std::uint32_t videoMemoryTotal = 0;
  std::uint32_t videoMemoryFree = 0;

 private:
  struct FormatUse {
    int count = 0;
    std::int64_t bytes = 0;
  };
  std::int64_t textureTotal_ = 0;
  std::map<int, FormatUse> formats_;
};

// The name of a texture pixel format as the statistics and the dump write it; empty for
// an unknown one.
std::string TextureFormatName(int format);

}  // namespace Lumo
