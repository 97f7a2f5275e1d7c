#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/DDImage.h"
#include "fx/EffectServices.h"

namespace Lumo {

class LumoAppBase;

// The game's services as the viewer gives them to the effects: the spark pictures by their
// table names, loaded from the game folder and cut into their cells, and cues written to
// the error stream instead of played (the viewer starts no sound library). Installed for
// its lifetime.
class FxViewServices : public EffectServices {
 public:
  explicit FxViewServices(LumoAppBase& app);
  ~FxViewServices() override;
  FxViewServices(const FxViewServices&) = delete;
  FxViewServices& operator=(const FxViewServices&) = delete;

  int ResourceIdFromName(const std::string& name) const override;
  MemoryImage* ImageFromId(int id) const override;
  int PlayCue(const std::string& cue, bool waveName) override;

 private:
  struct Entry {
    std::string name;
    std::unique_ptr<DDImage> image;
  };
  std::vector<Entry> table_;
};

}  // namespace Lumo
