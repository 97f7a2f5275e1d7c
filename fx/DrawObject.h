#pragma once

namespace Lumo {

class Graphics;

// A visual effect: its owner ticks it once per update (100 per second), lets it advance by
// the frame fraction between updates, draws it, and asks whether it has finished. Effect
// lists (ObjectsManager) own their objects and delete the dead ones.
class DrawObject {
 public:
  DrawObject() = default;
  virtual ~DrawObject() = default;

  // Plain drawing, and drawing through the object's own transform.
  virtual void Draw(Graphics& /*graphics*/) {}
  virtual void DrawTransformed(Graphics& /*graphics*/) {}
  // One fixed update (1/100 s).
  virtual void Update() {}
  // The fractional tick between updates (1.0 per update).
  virtual void Advance(float /*fraction*/) {}
  virtual bool IsDead() const { return dead; }

  // Set by the object itself once it has finished.
  bool dead = false;
  // Free for the object's creator, which reads them back in its listener operations.
  int ownerTag = 0;
  float ownerValue = 0.0f;
  // How an effect list draws the object: kDrawPlain through Draw, kDrawTransformed through
  // DrawTransformed, any other value not at all.
  int drawMode = kDrawPlain;

  static constexpr int kDrawPlain = 0;
  static constexpr int kDrawTransformed = 1;

 protected:
  // Copies and moves belong to the subclasses that define them (AnimObject2::CopyFrom).
  DrawObject(const DrawObject&) = default;
  DrawObject(DrawObject&&) = default;
  DrawObject& operator=(const DrawObject&) = default;
  DrawObject& operator=(DrawObject&&) = default;
};

}  // namespace Lumo
