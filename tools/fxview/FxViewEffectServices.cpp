#include "tools/fxview/FxViewEffectServices.h"

#include <filesystem>
#include <iterator>

#include "engine/app/LumoAppBase.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/graphics/DDImage.h"
#include "engine/resources/ImageFont.h"

namespace Lumo {
namespace {

// The names the sparks and the board effects ask for, the game folder's file of each, and a
// picture's cells in a row.
struct Entry {
  const char* name;
  const char* file;
  bool font;
  int columns = 1;
};
constexpr Entry kEntries[] = {
    {"IMAGE_LIGHTNING", "images/particles/lightning.png", false, 4},
    {"IMAGE_SPARKLE", "images/particles/sparkle.png", false, 6},
    {"IMAGE_MAIN_STAR_SPARKLE", "images/particles/star_sparkle.png", false, 4},
    {"IMAGE_RING_BLUE", "images/rings/ring_blue.png", false},
    {"IMAGE_RING_GREEN", "images/rings/ring_green.png", false},
    {"IMAGE_RING_PURPLE", "images/rings/ring_purple.png", false},
    {"IMAGE_RING_YELLOW", "images/rings/ring_yellow.png", false},
    {"IMAGE_RING_RED", "images/rings/ring_red.png", false},
    {"IMAGE_BLINK_COLL", "images/blink_coll.png", false},
    {"IMAGE_PARTICLES", "images/particles/flare.png", false},
    {"FONT_DEFAULT", "fonts/default", true},
    {"FONT_NUMBERS", "fonts/numbers", true},
};

}  // namespace

FxViewEffectServices::FxViewEffectServices(LumoAppBase& app, std::vector<std::string> dataFolders)
    : LumoAppContext(app), app_(app), dataFolders_(std::move(dataFolders)) {}

int FxViewEffectServices::ResourceIdFromName(const std::string& name) const {
  for (std::size_t i = 0; i < std::size(kEntries); ++i) {
    if (name == kEntries[i].name) return static_cast<int>(i);
  }
  return kNotInTable;
}

MemoryImage* FxViewEffectServices::ImageFromId(int id) const {
  if (id < 0 || static_cast<std::size_t>(id) >= std::size(kEntries) || kEntries[id].font) return nullptr;
  auto& image = images_[id];
  if (!image) {
    image = app_.LoadImageFile(kEntries[id].file, true);
    if (image) image->SetCells(1, kEntries[id].columns);
  }
  return image.get();
}

Font* FxViewEffectServices::FontFromId(int id) const {
  if (id < 0 || static_cast<std::size_t>(id) >= std::size(kEntries) || !kEntries[id].font) return nullptr;
  auto& font = fonts_[id];
  if (!font) {
    // The fonts are made by the build: they may lie below a data folder only.
    std::string path = kEntries[id].file;
    for (const std::string& folder : dataFolders_) {
      if (!std::filesystem::exists(path) && std::filesystem::exists(folder + "/" + kEntries[id].file)) {
        path = folder + "/" + kEntries[id].file;
      }
    }
    font = std::make_unique<ImageFont>(&app_, path);
  }
  return font.get();
}

int FxViewEffectServices::PlayCue(const std::string& cue, bool waveName) {
  return waveName ? Sound::PlayNamedWithWave("base", cue.c_str(), 0) : Sound::PlayNamed(cue.c_str(), 0);
}

bool FxViewEffectServices::IsSoundPlaying(int id) const { return Sound::IsSoundPlaying(id); }

}  // namespace Lumo
