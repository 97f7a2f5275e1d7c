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

// The game's resource table as the viewer serves it: the names are the game's, and what each
// name stands for is what the game's manifest binds it to, read into the application's
// resource manager (ReadManifest), so the effects show the pictures the game shows them
// with. A picture loads through the manager when first asked for, cut into the manifest's
// cells; files not in the current folder come from below the extra data folders. Cues play
// through the sound library's description "base" once it has started. The rest is the
// application's.
class FxViewEffectServices : public LumoAppContext {
 public:
  FxViewEffectServices(LumoAppBase& app, std::vector<std::string> dataFolders);
  FxViewEffectServices(const FxViewEffectServices&) = delete;
  FxViewEffectServices& operator=(const FxViewEffectServices&) = delete;

  // Reads the game's manifest from the current folder; false, with the manager's error text
  // in `error`, when it does not read.
  bool ReadManifest(std::string& error);

  int ResourceIdFromName(const std::string& name) const override;
  MemoryImage* ImageFromId(int id) const override;
  Font* FontFromId(int id) const override;
  int PlayCue(const std::string& cue, bool waveName) override;
  bool IsSoundPlaying(int id) const override;

 private:
  LumoAppBase& app_;
  std::vector<std::string> dataFolders_;
  mutable std::map<int, std::unique_ptr<Font>> fonts_;
};

}  // namespace Lumo
