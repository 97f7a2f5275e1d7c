#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/IntRect.h"
#include "fx/DrawObject.h"

namespace Lumo {

class EffectHost;
class Image;
class MemoryImage;

// One particle of the simple system; velocities are pixels per simulation step, changes
// per second.
struct SimpleParticle {
  float x, y;
  float vx, vy;
  float gravity;
  float radialAcceleration;
  float tangentialAcceleration;
  float spin;
  float spinChange;
  float size;
  float sizeChange;
  float red, green, blue, alpha;
  float redChange, greenChange, blueChange, alphaChange;
  float age;
  float life;
  IntRect sourceRect;
};

// The lighter particle system: one emitter of up to 500 particles whose parameters come
// from one section of an ini description. Particles are born at the emitter (spread over a
// small square, a rectangle or an ellipse), fly with a speed and direction drawn from
// ranges, are pulled by gravity and by radial and tangential accelerations about the
// emitter, change size, spin and colour linearly over their life, and draw as tinted,
// scaled, turned parts of one image. It moves only in Advance, in fixed simulation steps
// (1 / updates per second) or one step per Advance when that is 0.
//
// Random numbers come from the C library's generator. A description without start or end
// colours births nothing. The image the description loads belongs to the system (freed at
// the next load and with the system); one set in `image` from elsewhere stays its owner's.
class SimpleParticleSystem : public DrawObject {
 public:
  static constexpr int kMostParticles = 500;
  static constexpr int kAppearAlongPath = 0;
  static constexpr int kAppearRectangle = 1;
  static constexpr int kAppearEllipse = 2;

  // Reads the description's section "Default" when the path contains ".ini" or ".INI".
  // Stopped until FireAt. The host loads the picture and tells how the display draws.
  SimpleParticleSystem(const EffectHost& host, const std::string& path, float updatesPerSecond);
  ~SimpleParticleSystem() override;

  // False, and nothing changes, when the file yields no section.
  bool LoadDescription(const std::string& path, const std::string& sectionName);
  // Accepts "x,y,width,height" (exactly three commas right after digits) and appends it.
  static bool ParseTextureRect(const std::string& text, std::vector<IntRect>& rects);
  // Starts emitting at (x, y); particles alive fly on.
  void FireAt(float newX, float newY);
  bool IsStopped() const { return age == kStopped; }

  void Draw(Graphics& graphics) override;
  // A fraction of 1.0 stands for one 10 ms update; at most one simulation step runs.
  void Advance(float fraction) override;
  void Simulate(float dt);

  int ParticleCount() const { return particleCount; }
  const SimpleParticle& ParticleAt(int index) const { return particles[index]; }

  // Shared unless it is the one the description loaded.
  Image* image = nullptr;
  std::string imageFile;
  int emission = 50;
  float lifetime = -1.0f;
  float particleLifeMin = 1.0f;
  float particleLifeMax = 3.0f;
  float direction = 3.1415927f;
  float spread = 3.1415927f;
  bool relative = false;
  float speedMin = 1.0f;
  float speedMax = 1.0f;
  float gravityMin = 0.0f;
  float gravityMax = 0.0f;
  float radialAccelMin = 0.0f;
  float radialAccelMax = 0.0f;
  float tangentialAccelMin = 0.0f;
  float tangentialAccelMax = 0.0f;
  float sizeStart = 1.0f;
  float sizeEnd = 1.0f;
  float sizeVariation = 0.5f;
  float spinStart = 0.0f;
  float spinEnd = 0.0f;
  float spinVariation = 0.0f;
  struct Color {
    float red, green, blue, alpha;
  };
  std::vector<Color> startColors;
  std::vector<Color> endColors;
  float colorVariation = 0.5f;
  float alphaVariation = 0.5f;
  int drawMode = 0;
  std::vector<IntRect> sourceRects;
  bool randomRect = true;
  float areaWidth = 0.0f;
  float areaHeight = 0.0f;
  int appearMode = kAppearAlongPath;
  float fixedStep = 0.0f;
  float accumulator = 0.0f;
  float age = kStopped;
  float emissionRemainder = 0.0f;
  float previousX = 0.0f;
  float previousY = 0.0f;
  float x = 0.0f;
  float y = 0.0f;
  int particleCount = 0;

 private:
  static constexpr float kStopped = -2.0f;
  static constexpr float kEndless = -1.0f;

  void Birth();
  // The birth position for the appear mode.
  void PlaceBirth(SimpleParticle& particle);

  const EffectHost& host_;
  std::unique_ptr<MemoryImage> loadedImage_;
  std::array<SimpleParticle, kMostParticles> particles{};
};

}  // namespace Lumo
