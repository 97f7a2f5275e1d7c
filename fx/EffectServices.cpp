/*
 * Lets effects reach the installed services through free functions over one file-level pointer.
 * Those that use the services test the pointer first and answer null, 0 or false without it, so
 * their callers need no test of their own.
 */
#include "fx/EffectServices.h"

#include "audio/SoundLibrary.h"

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

// The base answer comes straight from the sound library and needs no state of the services object.
bool EffectServices::IsSoundPlaying(int id) const { return Sound::IsSoundPlaying(id); }

Font* TableFont(const std::string& name) {
  if (!gServices) return nullptr;
  const int id = gServices->ResourceIdFromName(name);
  return id == EffectServices::kNotInTable ? nullptr : gServices->FontFromId(id);
}

// Passing true marks the cue as a wave's name rather than a description's.
int PlayEffectCue(const std::string& cue) { return gServices ? gServices->PlayCue(cue, true) : 0; }

bool IsEffectSoundPlaying(int id) { return gServices && gServices->IsSoundPlaying(id); }

}  // namespace Lumo
