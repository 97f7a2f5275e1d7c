#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/Font.h"
#include "engine/graphics/MemoryImage.h"
#include "game/main/LumoAppContext.h"

namespace Lumo {

class LumoAppBase;

// The viewer's stand-in for the game's resource table: the few pictures and fonts the sparks
// and the board effects name, read from the game folder (or below the extra data folders)
// when first asked for, pictures cut into their cells. Cues play through the sound
// library's description "base" once it has started. The rest is the application's.
class FxViewEffectServices : public LumoAppContext {
 public:
  FxViewEffectServices(LumoAppBase& app, std::vector<std::string> dataFolders);
  FxViewEffectServices(const FxViewEffectServices&) = delete;
  FxViewEffectServices& operator=(const FxViewEffectServices&) = delete;

  int ResourceIdFromName(const std::string& name) const override;
  MemoryImage* ImageFromId(int id) const override;
  Font* FontFromId(int id) const override;
  int PlayCue(const std::string& cue, bool waveName) override;
  bool IsSoundPlaying(int id) const override;

 private:
  LumoAppBase& app_;
  std::vector<std::string> dataFolders_;
  mutable std::map<int, std::unique_ptr<MemoryImage>> images_;
  mutable std::map<int, std::unique_ptr<Font>> fonts_;
};

}  // namespace Lumo
