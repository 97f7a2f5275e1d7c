#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/graphics/CellAnimation.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/ImageHandle.h"
#include "engine/graphics/MemoryImage.h"

namespace Lumo {

class ResourceHost;

// One entry of the resource manifest: what it names and how to prepare it, and, once
// loaded, its asset. Unloading releases the asset and keeps the record.
struct BaseRes {
  enum Type : int { kImage = 0, kSound = 1, kFont = 2 };

  explicit BaseRes(Type recordType) : type(recordType) {}
  virtual ~BaseRes() = default;
  BaseRes(const BaseRes&) = delete;
  BaseRes& operator=(const BaseRes&) = delete;

  virtual void UnloadAsset(ResourceHost*) {}
  virtual bool IsLoaded() const = 0;

  Type type;
  std::string id;
  std::string group;                                // the enclosing group's id; empty for records added at run time
  std::string path;                                 // with the default path applied
  std::map<std::wstring, std::wstring> attributes;  // as the manifest wrote them
  bool fromProgram = false;                         // "!program": the program fills it
};

struct ImageRes : BaseRes {
  static constexpr std::uint32_t kMinimalSubdivision = 1;
  static constexpr std::uint32_t kPreferA4R4G4B4 = 4;
  static constexpr std::uint32_t kPreferA8R8G8B8 = 8;

  ImageRes() : BaseRes(kImage) {}
  void UnloadAsset(ResourceHost*) override { image.Drop(); }
  bool IsLoaded() const override { return image.AsMemoryImage() != nullptr; }
  // The texture flags as the image's 3-D flag word holds them.
  std::uint32_t TextureFlags() const {
    return (minimalSubdivision ? kMinimalSubdivision : 0) | (preferA4R4G4B4 ? kPreferA4R4G4B4 : 0) |
           (preferA8R8G8B8 ? kPreferA8R8G8B8 : 0);
  }

  ImageHandle image;
  std::string alphaImagePath;
  std::string alphaGridPath;
  std::string variant;
  bool palettize = true;
  bool preferA4R4G4B4 = false;
  bool preferA8R8G8B8 = false;
  bool minimalSubdivision = false;
  bool keepAsSurface = false;
  bool discardPixels = false;
  int rows = 1;
  int columns = 1;
  std::uint32_t alphaColor = 0xFFFFFF;
  CellAnimation animation;
};

struct SoundRes : BaseRes {
  SoundRes() : BaseRes(kSound) {}
  void UnloadAsset(ResourceHost* host) override;
  bool IsLoaded() const override { return soundId != -1; }

  int soundId = -1;
  double volume = -1;  // below 0: the sound keeps its own
  int pan = 0;
};

struct FontRes : BaseRes {
  FontRes() : BaseRes(kFont) {}
  void UnloadAsset(ResourceHost*) override {
    font.reset();  // before the image it may draw from
    image.reset();
  }
  bool IsLoaded() const override { return font != nullptr; }

  std::unique_ptr<Font> font;
  std::unique_ptr<MemoryImage> image;  // the glyph image of a font with an "image"
  std::string imagePath;
  std::string tags;
  bool sysFont = false;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  int pointSize = 0;
};

}  // namespace Lumo
