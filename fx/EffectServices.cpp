#include "fx/EffectServices.h"

namespace Lumo {
namespace {

EffectServices* gServices = nullptr;

}  // namespace

void InstallEffectServices(EffectServices* services) { gServices = services; }

EffectServices* InstalledEffectServices() { return gServices; }

MemoryImage* TableImage(const std::string& name) {
  if (!gServices) return nullptr;
  const int id = gServices->ResourceIdFromName(name);
  return id == EffectServices::kNotInTable ? nullptr : gServices->ImageFromId(id);
}

void PlayEffectCue(const std::string& cue) {
  if (gServices) gServices->PlayCue(cue, true);
}

}  // namespace Lumo
