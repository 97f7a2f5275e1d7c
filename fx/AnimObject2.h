#pragma once

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/ImageTransform.h"
#include "engine/graphics/RgbaColor.h"
#include "fx/DrawObject.h"

class IniSection;

namespace Lumo {

class EffectHost;
struct SpriteDesc;

// The animated sprite: steps through frames of a sprite with a delay per frame, scales,
// turns and tints each frame, loops, holds its last frame or dies at the end. Described by
// an ".anim" file (an ini text): section "Main" holds the animation's keys, and its
// "Sprite" names either another section of the file holding the sprite's keys or a ".spr"
// file.
//
// Usable after construction, LoadFromFile (or LoadFromSections), SetPosition and Reset; a
// new object is dead and paused until Reset. The host tells how the display draws.
//
// Copies go only through CopyFrom, which never takes over a private sprite copy
// (SetSpriteCopy). A move takes the copy along, so a container that relocates animations
// never leaves one pointing at a copy its old element deleted.
class AnimObject2 : public DrawObject {
 public:
  explicit AnimObject2(const EffectHost& host);
  ~AnimObject2() override;
  AnimObject2(const AnimObject2&) = delete;
  AnimObject2& operator=(const AnimObject2&) = delete;
  AnimObject2(AnimObject2&& other) noexcept;
  AnimObject2& operator=(AnimObject2&& other) noexcept;

  void Draw(Graphics& graphics) override;
  void DrawTransformed(Graphics& graphics) override;
  void Update() override;

  // False, and nothing changes, when the file yields no section.
  virtual bool LoadFromFile(const std::string& path);
  // The sprite section's description is cached under the key. Loading does not reset.
  virtual void LoadFromSections(const IniSection& main, const IniSection& spriteSection, const std::string& key);
  virtual bool IsPaused() const { return paused; }
  virtual bool IsPlaying() const { return !dead && !paused; }
  // The cached sprite of a ".spr" file; shared, not owned.
  virtual void SetSpriteByName(const std::string& path);
  // Shared, not owned; null for none.
  virtual void SetSprite(SpriteDesc* sprite);
  virtual void SetPositionInt(int newX, int newY);
  virtual void SetPosition(float newX, float newY);
  virtual void UpdateTransform();
  virtual void Reset();
  virtual void Kill() { dead = true; }
  // Takes over the other's state except total, angle, current colour, delta-angle and
  // held; shares its sprite without owning it.
  virtual void CopyFrom(const AnimObject2& other);

  // A private copy of the description, owned by this animation, whose active rectangle
  // the owner may change.
  void SetSpriteCopy(const SpriteDesc& sprite);
  // Every frame, and the current colour, tinted with the colour.
  void SetColorAllFrames(const RgbaColor& color);
  // How many of the coming updates leave the drawn picture as it is: those before the next
  // change of frame, when nothing turns, scales or changes colour between frames; 0 while
  // something does; kQuietForever when updates change nothing (paused, dead, no frames).
  int QuietUpdates() const;
  static constexpr int kQuietForever = std::numeric_limits<int>::max();
  SpriteDesc* Sprite() const { return sprite_; }

  // Free for the owner (the collecting burst stops drawing an item with it).
  int ownerFlag = 0;
  bool additive = false;
  // "UseDeltaAngle": turns continuously by 360 / frames / delay / |delta| per update.
  int deltaAngle = 0;
  // The colour ping-pong's ends; the current colour tints the frame, (0,0,0,0) none.
  RgbaColor startColor{0, 0, 0, 0};
  RgbaColor endColor{0, 0, 0, 0};
  RgbaColor currentColor{0, 0, 0, 0};
  // The ping-pong's period in updates; below 2 there is none.
  int colorDelay = 0;
  int startFrame = 0;
  bool stayOnLast = false;
  bool held = false;  // the last frame is being held
  bool paused = true;
  ImageTransform transform;
  float x = 0.0f;
  float y = 0.0f;
  int tick = 0;        // updates in the current frame
  int total = 0;       // updates since Reset
  float angle = 0.0f;  // radians
  float scale = 1.0f;
  int frame = 0;
  // Per frame: tint, sprite rectangle index, delay in updates, scale, angle in radians.
  std::vector<RgbaColor> colors;
  std::vector<int> frames;
  std::vector<int> delays;
  std::vector<float> scales;
  std::vector<float> angles;
  int frameCount = 0;
  bool neverEnding = true;
  bool centred = true;

 protected:
  const EffectHost& Host() const { return *host_; }

 private:
  // The animation's own steps, which Update and Reset run whatever a subclass overrides.
  void UpdateOwnTransform();
  void UpdateColor();
  void DrawFrame(Graphics& graphics, bool transformed);
  // The frame's delay; 0 where there is none.
  int DelayOf(int index) const;

  const EffectHost* host_;
  SpriteDesc* sprite_ = nullptr;
  std::unique_ptr<SpriteDesc> ownedSprite_;
};

}  // namespace Lumo
