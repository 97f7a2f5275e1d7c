#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fx/DrawObject.h"
#include "fx/EmitterLine.h"
#include "fx/ParticleEmitter.h"

namespace Lumo {

class EffectHost;
class MemoryImage;
class ParticleSystemListener;

// A particle scene: emitters described by the sections of one ini file, each possibly
// travelling along a trajectory line, reporting their progress to a listener. Dead once
// every emitter has finished (after its first update when it has none).
//
// The file: "Main" gives "X", "Y" (every emitter's start) and "Time" (every emitter's life
// in seconds, 2 by default). Sections are visited in name order, case-insensitively; one
// whose name contains "Item" (case-sensitive, anywhere) is an emitter, one containing
// "Line" a trajectory line ("Type": 0 spline, 1 oval, 2 rectangle, 3 polyline, any other
// none; "Points"); a name may hold both. An emitter's "LineIndex" counts the lines made and
// "TrMoveItems"=1 takes its particles along. "Image" and "ShapeName" name an image of the
// game's resource table or an image file; a name is loaded once per scene and shared.
//
// Loading builds emitters, and each emitter reseeds the C library's generator: a load
// restarts the game logic's random sequence at the same point.
class ParticleSystem : public DrawObject {
 public:
  // The host resolves the pictures' names and tells how the display draws.
  explicit ParticleSystem(const EffectHost& host);
  ~ParticleSystem() override;
  ParticleSystem(const ParticleSystem&) = delete;
  ParticleSystem& operator=(const ParticleSystem&) = delete;

  // A file that yields no section leaves the scene as it was.
  void LoadFromFile(const std::string& path);
  // Every emitter starts over at (x, y), its particles gone; the scene's x, y stay.
  void SetPosition(float newX, float newY);
  // Gives every emitter its index and the listener (not owned; null for none).
  void SetListener(ParticleSystemListener* listener);

  void Draw(Graphics& graphics) override;
  void Update() override;
  // Moves travelling emitters along their lines, then their particles.
  void Advance(float fraction) override;

  std::size_t LineCount() const { return lines_.size(); }
  EmitterLine* Line(std::size_t index) const { return lines_[index].get(); }
  // How many images the scene loaded from files and owns.
  std::size_t OwnedImageCount() const;

  float x = 0.0f;
  float y = 0.0f;
  std::vector<std::unique_ptr<ParticleEmitter>> emitters;
  float time = 2.0f;

 private:
  struct NamedImage {
    std::unique_ptr<MemoryImage> owned;
    MemoryImage* image = nullptr;
  };
  using ImageMap = std::map<std::string, NamedImage>;

  // Adds the name to the map unless it is there: a table image, shared, or a file, owned.
  void Resolve(ImageMap& map, const std::string& name) const;

  const EffectHost& host_;
  ImageMap images_;
  ImageMap shapes_;
  std::vector<std::unique_ptr<EmitterLine>> lines_;
};

}  // namespace Lumo
