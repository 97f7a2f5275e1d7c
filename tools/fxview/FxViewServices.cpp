/*
 * Serves the effects a small fixed table of pictures and writes sound cues to the error stream
 * instead of playing them. A picture's id is its index in the table, which is filled in the
 * constructor and not changed afterwards. The object installs itself as the effects' services for
 * as long as it lives.
 */
#include "tools/fxview/FxViewServices.h"

#include <cstdio>

#include "engine/app/LumoAppBase.h"

namespace Lumo {
namespace {

// The pictures the sparks name, where the game folder keeps them, and their cells in a row.
struct TablePicture {
  const char* name;
  const char* path;
  int columns;
};
constexpr TablePicture kPictures[] = {
    {"IMAGE_LIGHTNING", "images/particles/lightning.png", 4},
    {"IMAGE_SPARKLE", "images/particles/sparkle.png", 6},
    {"IMAGE_MAIN_STAR_SPARKLE", "images/particles/star_sparkle.png", 4},
};

}  // namespace

FxViewServices::FxViewServices(LumoAppBase& app) {
  for (const TablePicture& picture : kPictures) {
    std::unique_ptr<DDImage> image = app.LoadImageFile(picture.path, true);
    if (image) image->SetCells(1, picture.columns);
    // A picture that failed to load keeps its entry, so its name still gives an id, and that id
    // then gives null.
    table_.push_back({picture.name, std::move(image)});
  }
  InstallEffectServices(this);
}

// Clears the installed pointer, which would otherwise outlive the object.
FxViewServices::~FxViewServices() { InstallEffectServices(nullptr); }

int FxViewServices::ResourceIdFromName(const std::string& name) const {
  for (std::size_t i = 0; i < table_.size(); ++i) {
    if (table_[i].name == name) return static_cast<int>(i);
  }
  return kNotInTable;
}

MemoryImage* FxViewServices::ImageFromId(int id) const {
  return id >= 0 && static_cast<std::size_t>(id) < table_.size() ? table_[id].image.get() : nullptr;
}

int FxViewServices::PlayCue(const std::string& cue, bool /*waveName*/) {
  std::fprintf(stderr, "fxview: cue \"%s\"\n", cue.c_str());
  return 0;
}

}  // namespace Lumo
