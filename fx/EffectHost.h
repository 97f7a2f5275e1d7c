#pragma once

#include <memory>
#include <string>

#include "engine/graphics/IntPoint.h"

namespace Lumo {

class DDImage;
class Font;
class ImagesManager;
class MemoryImage;

// What the effects ask of the application and of the game above them, which they may not
// include: the frame facts, image files, the game's table of resource names (the particle
// scenes name pictures by it, the score texts fonts) and its sound cues. Each effect that
// needs it receives it from its owner at construction; it outlives the effects it serves.
// This base answers as no application would (a tool without a window, a test of the logic
// alone): software drawing, the game's 1024 x 768 frame, no image, no table name and no cue.
class EffectHost {
 public:
  virtual ~EffectHost() = default;

  // Whether the display renders through the 3-D path: draws then take the sub-pixel forms.
  virtual bool HardwareRenderingActive() const { return false; }
  // The application window's width and height.
  virtual IntPoint FrameSize() const { return {1024, 768}; }
  // A new display image with the file's pixels (alpha rescanned), owned by the caller; null
  // when the file cannot be decoded.
  virtual std::unique_ptr<DDImage> LoadImageFile(const std::string& path) const;
  // Builds now what the image's first draw would build (its display copy), so that the
  // frame it first shows in is not held back; nothing without an application.
  virtual void PrepareForDrawing(MemoryImage& /*image*/) const {}

  // The id of a name of the game's resource table ("IMAGE_PARTICLES"), or kNotInTable.
  virtual int ResourceIdFromName(const std::string& /*name*/) const { return kNotInTable; }
  // The loaded image registered for a table id; null when the id names no image or it is
  // not loaded. Shared: the caller never deletes it.
  virtual MemoryImage* ImageFromId(int /*id*/) const { return nullptr; }
  // The loaded font registered for a table id; null when there is none. Shared.
  virtual Font* FontFromId(int /*id*/) const { return nullptr; }
  // Plays a cue through the sound library: with `waveName` the cue is the wave's name
  // played through the shared description "base", otherwise a description's name. The
  // library's sound id, 0 when nothing played.
  virtual int PlayCue(const std::string& /*cue*/, bool /*waveName*/) { return 0; }
  // Whether the sound of that id still plays.
  virtual bool IsSoundPlaying(int /*id*/) const { return false; }
  // The program's images manager, through which the sprite cache registers and fetches the
  // sprites' pictures; null (no sprite picture loads) without one. Not owned.
  virtual ImagesManager* SpriteImages() const { return nullptr; }

  // The table image of that name; null for a name outside the table or an image not loaded.
  MemoryImage* TableImage(const std::string& name) const;
  // The table font of that name; null as for TableImage.
  Font* TableFont(const std::string& name) const;

  static constexpr int kNotInTable = -1;
};

}  // namespace Lumo
