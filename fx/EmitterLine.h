#pragma once

#include <memory>
#include <string>

namespace Lumo {

class Graphics;

// A path an emitter of a particle scene travels while it emits: given the share of its
// life that has passed, it says where the emitter stands. "speed" laps of the path are
// covered per unit of progress; the scene overwrites it from the emitter's
// "TRAJECTORY_SPEED" curve before each evaluation. Each line also carries an editing
// interface (points as text, add, move, remove, hit-test, debug drawing) for a particle
// editor; editing calls out of range do nothing.
class EmitterLine {
 public:
  static constexpr int kSpline = 0;
  static constexpr int kOval = 1;
  static constexpr int kRectangle = 2;
  static constexpr int kPolyline = 3;

  virtual ~EmitterLine() = default;

  virtual int GetType() const = 0;
  // Reads the scene's "Points" text; numbers it lacks read as 0, an unpaired coordinate is
  // ignored.
  virtual void ParsePoints(const std::string& text) = 0;
  // The text ParsePoints reads back to the same line.
  virtual std::string FormatPoints() const = 0;
  // Sets x, y and the last progress; `useOffset` adds the start offset (polylines only).
  virtual void Evaluate(float progress, bool useOffset) = 0;
  virtual void AddPoint(int x, int y) = 0;
  virtual int PointCount() const = 0;
  virtual void ClearPoints() = 0;
  virtual void RemovePoint(int index) = 0;
  // The control point or handle under (x, y), -1 for none.
  virtual int HitTest(int x, int y) = 0;
  // Moves a control point or drags a handle.
  virtual void MovePoint(int index, int x, int y) = 0;
  virtual void DrawDebug(Graphics& graphics, bool highlight, int selected) const = 0;

  // Where the last evaluation put the emitter.
  int x = -1;
  int y = -1;
  float speed = 1.0f;
  float lastProgress = -1.0f;
  // A distance along the path added before wrapping (polylines only).
  float startOffset = 0.0f;
};

// A new line of the type (0 spline, 1 oval, 2 rectangle, 3 polyline); null for any other.
std::unique_ptr<EmitterLine> MakeEmitterLine(int type);

}  // namespace Lumo
