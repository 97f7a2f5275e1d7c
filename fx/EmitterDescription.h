#pragma once

#include <string>

#include "engine/graphics/IntRect.h"
#include "fx/ColorCurve.h"
#include "fx/KeyCurve.h"

class IniSection;

namespace Lumo {

class Image;
class MemoryImage;

// An emitter's parameters, read from its section of a scene file. Every parameter is a
// curve: the emission's over the emitter's progress (its age over its life), the
// particles' over each particle's own progress.
struct EmitterDescription {
  static constexpr int kShapeArea = 0;
  static constexpr int kShapeImage = 1;
  static constexpr int kShapeRectangle = 2;
  static constexpr int kShapeEllipse = 3;

  // Reads the keys; flags are true only for the value 1, and a missing curve is empty.
  void Read(const IniSection& section);

  // Set by the scene from the names below; shared, not owned.
  Image* image = nullptr;
  MemoryImage* shapeImage = nullptr;
  // The part of the image each particle draws ("TextRect"); the scene gives a width of 0
  // the image's size.
  IntRect textureRect;
  int shape = kShapeArea;
  // The particles' red, green and blue over their progress.
  ColorCurve color;
  // Draw the additive glow copy.
  bool intense = false;
  bool neverEnding = false;
  // Births fan out in fixed angle steps.
  bool useDeltaAngle = false;
  // Offset of the drawn image from the particle, in pixels, turned with it.
  int pivotX = 0;
  int pivotY = 0;
  bool drawAdditive = false;
  // The pivot offset scales with the particle's size.
  bool fixSize = true;
  std::string imageName;
  std::string shapeName;

  // Emission, over the emitter's progress.
  KeyCurve life;             // "LIFE": particle life in seconds
  KeyCurve number;           // "NUMBER": the most live particles
  KeyCurve lifeVar;          // "LIFE_VAR"
  KeyCurve numberVar;        // "NUMBER_VAR"
  KeyCurve startSpread;      // "START_SPREAD": the birth cone, radians
  KeyCurve startDirection;   // "START_DIRECTION": its centre, 0 = up
  KeyCurve width;            // "WIDTH": the birth shape's size in pixels
  KeyCurve height;           // "HEIGHT"
  KeyCurve trajectorySpeed;  // "TRAJECTORY_SPEED": laps of the emitter's line per life
  KeyCurve emissionRange;    // "EMISSION_RANGE": share of NUMBER kept alive
  // Particles, over their own progress.
  KeyCurve size;           // "SIZE": scale
  KeyCurve velocity;       // "VELOCITY": pixels per update along the birth direction
  KeyCurve weight;         // "WEIGHT": pixels per update downward
  KeyCurve spin;           // "SPIN": radians added per update
  KeyCurve motionRand;     // "MOTION_RAND": a fixed diagonal drift while not 0
  KeyCurve tangentAccel;   // "TANGENT_ACCEL": speed across the line from the emitter
  KeyCurve sizeVar;        // "SIZE_VAR"
  KeyCurve velocityVar;    // "VELOCITY_VAR": read; nothing uses it
  KeyCurve weightVar;      // "WEIGHT_VAR"
  KeyCurve spinVar;        // "SPIN_VAR"
  KeyCurve motionRandVar;  // "MOTION_RAND_VAR": read; nothing uses it
  KeyCurve alpha;          // "ALPHA": 0..255

  // The particles' rotation: with angle type 0 every particle gets the angle, otherwise a
  // random one.
  float angle = 0.0f;
  int angleType = 0;
  // Draw the newest particle first.
  bool drawReverse = false;
};

}  // namespace Lumo
