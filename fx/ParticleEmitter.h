#pragma once

#include <memory>
#include <vector>

#include "engine/graphics/RgbaColor.h"
#include "fx/EmitterDescription.h"

namespace Lumo {

class EffectHost;
class EmitterLine;
class Graphics;
class ParticleSystemListener;

// One live particle of an emitter.
struct EmitterParticle {
  float x = 0.0f;
  float y = 0.0f;
  // The unit vector of its birth direction.
  float directionX = 0.0f;
  float directionY = 0.0f;
  float age = 0.0f;   // seconds
  float life = 1.0f;  // seconds
  float size = 1.0f;
  float angle = 0.0f;  // radians
  RgbaColor color{255, 255, 255, 255};
};

// One emitter of a particle scene: keeps a target number of live particles (at most
// 10,000), births them over an area, a shape image, or a rectangle's or an ellipse's
// outline, moves them along their birth direction with a weight and a tangential term,
// gives them size, spin, colour and alpha from its curves, and draws each as a tinted,
// scaled, turned part of one image, with an optional additive glow copy.
//
// Update runs once per update and ages everything by `step` seconds; Advance moves the
// particles by the tick fraction (speeds are pixels per update). Without "NeverEnding" it
// stops emitting once its age passes its life, lets its particles die, and finishes; a life
// of 0 or less (a scene "Time" of 0) finishes it at its first update.
//
// Constructing one reseeds the C library's generator, which the game logic shares, with
// 548485 and draws 1,023 numbers from it; every other random number here comes from that
// generator too. Demos depend on this sequence.
class ParticleEmitter {
 public:
  // The most live particles an emitter keeps, whatever its "NUMBER" asks.
  static constexpr int kMaxParticles = 10000;

  // The host tells how the display draws.
  explicit ParticleEmitter(const EffectHost& host);
  virtual ~ParticleEmitter();
  ParticleEmitter(const ParticleEmitter&) = delete;
  ParticleEmitter& operator=(const ParticleEmitter&) = delete;

  void ReadDescription(const IniSection& section);
  // Starts over at (x, y): age 0, not finished, no particles, the outline sides from the top.
  void Reset(float newX, float newY);
  // With `carryParticles` the live particles move along.
  void MoveTo(float newX, float newY, bool carryParticles);
  virtual void Advance(float fraction);
  virtual void Update();
  virtual void Draw(Graphics& graphics);

  // The emitter's age over its life; 1 when it has no life to run.
  float Progress() const;
  bool IsFinished() const { return finished; }
  std::size_t ParticleCount() const { return particles.size(); }

  ParticleSystemListener* listener = nullptr;
  EmitterDescription description;
  float age = 0.0f;
  float life = 1.0f;
  float step = 0.0f;
  float x = 0.0f;
  float y = 0.0f;
  // Oldest first.
  std::vector<EmitterParticle> particles;
  bool finished = false;
  // The next side of the outline shapes.
  int side = 0;
  // The angle step of "UseDeltaAngle", fixed at the first birth that needs it.
  float deltaAngle = 0.0f;
  // The emitter's place in its scene, for the listener.
  int index = 0;
  // The line it travels (the scene's, not owned) and whether its particles travel along.
  EmitterLine* line = nullptr;
  bool moveParticles = false;

 private:
  // The births and trims of one update at progress p.
  void Emit(float progress);
  EmitterParticle SpawnParticle();
  // A birth position on the shape image stretched over the box centred on the emitter.
  void PlaceOnShapeImage(int boxWidth, int boxHeight, float& px, float& py) const;
  void Finish();
  void DrawParticle(Graphics& graphics, const EmitterParticle& particle) const;
  void Report(float progress) const;

  const EffectHost& host_;
};

}  // namespace Lumo
