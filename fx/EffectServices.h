#pragma once

#include <string>

namespace Lumo {

class Font;
class MemoryImage;

// What the effects need of the game above them, which they may not include: the game's
// table of resource names (the particle scenes name pictures by it, the score texts
// fonts) and its sound cues.
// The game installs its implementation at start-up; without one, no name is a table name
// and no cue plays.
class EffectServices {
 public:
  virtual ~EffectServices() = default;

  // The id of a name of the game's resource table ("IMAGE_PARTICLES"), or kNotInTable.
  virtual int ResourceIdFromName(const std::string& name) const = 0;
  // The loaded image registered for a table id; null when the id names no image or it is
  // not loaded. Shared: the caller never deletes it.
  virtual MemoryImage* ImageFromId(int id) const = 0;
  // Plays a cue through the sound library; with `waveName` the cue is the wave's name
  // played through the shared description "base". The library's sound id, 0 for none.
  virtual int PlayCue(const std::string& cue, bool waveName) = 0;
  // The loaded font registered for a table id; null when there is none. Shared.
  virtual Font* FontFromId(int /*id*/) const { return nullptr; }
  // Whether the sound of that id still plays; the sound library answers.
  virtual bool IsSoundPlaying(int id) const;

  static constexpr int kNotInTable = -1;
};

// Not owned; null uninstalls.
void InstallEffectServices(EffectServices* services);
EffectServices* InstalledEffectServices();

// The table image of that name; null without services, for a name outside the table or an
// image not loaded.
MemoryImage* TableImage(const std::string& name);
// The table font of that name; null as for TableImage.
Font* TableFont(const std::string& name);
// Plays the wave of that name through "base"; nothing without services. The sound's id,
// 0 for none.
int PlayEffectCue(const std::string& cue);
// Whether the sound of that id still plays; false without services.
bool IsEffectSoundPlaying(int id);

}  // namespace Lumo
