/*
 * Fills an emitter's parameters from one INI section. Read takes flags, numbers and names singly,
 * then walks a table pairing each float curve's key with the member it fills; the colour curve has
 * its own type and is parsed apart.
 */
#include "fx/EmitterDescription.h"

#include <cstdio>
#include <utility>

#include "engine/base/TextConversion.h"
#include "lib/IniFile.h"

namespace Lumo {
namespace {

using CurveField = KeyCurve EmitterDescription::*;

// A KeyCurve member without a row here is not read by Read and, left empty, evaluates to 0.
constexpr std::pair<const char*, CurveField> kCurves[] = {
    {"LIFE", &EmitterDescription::life},
    {"NUMBER", &EmitterDescription::number},
    {"SIZE", &EmitterDescription::size},
    {"VELOCITY", &EmitterDescription::velocity},
    {"WEIGHT", &EmitterDescription::weight},
    {"SPIN", &EmitterDescription::spin},
    {"MOTION_RAND", &EmitterDescription::motionRand},
    {"TANGENT_ACCEL", &EmitterDescription::tangentAccel},
    {"LIFE_VAR", &EmitterDescription::lifeVar},
    {"NUMBER_VAR", &EmitterDescription::numberVar},
    {"SIZE_VAR", &EmitterDescription::sizeVar},
    {"VELOCITY_VAR", &EmitterDescription::velocityVar},
    {"WEIGHT_VAR", &EmitterDescription::weightVar},
    {"SPIN_VAR", &EmitterDescription::spinVar},
    {"MOTION_RAND_VAR", &EmitterDescription::motionRandVar},
    {"START_SPREAD", &EmitterDescription::startSpread},
    {"START_DIRECTION", &EmitterDescription::startDirection},
    {"WIDTH", &EmitterDescription::width},
    {"HEIGHT", &EmitterDescription::height},
    {"ALPHA", &EmitterDescription::alpha},
    {"TRAJECTORY_SPEED", &EmitterDescription::trajectorySpeed},
    {"EMISSION_RANGE", &EmitterDescription::emissionRange},
};

std::string Text(const IniSection& section, const char* key) {
  std::string text;
  section.GetString(key, "", text);
  return text;
}

// The default goes through the same comparison, so it must be 1 to give true.
bool Flag(const IniSection& section, const char* key, int defaultValue) {
  return section.GetInt(key, defaultValue) == 1;
}

}  // namespace

void EmitterDescription::Read(const IniSection& section) {
  // A missing key turns this on, although the member is false until Read runs.
  intense = Flag(section, "Intense", 1);
  shape = section.GetInt("Shape", kShapeArea);
  angle = section.GetFloat("Angle", 0.0f);
  angleType = section.GetInt("AngleType", 0);
  useDeltaAngle = Flag(section, "UseDeltaAngle", 0);
  drawReverse = Flag(section, "DrawReverse", 0);
  pivotX = section.GetInt("PivotX", 0);
  pivotY = section.GetInt("PivotY", 0);
  drawAdditive = Flag(section, "DrawAdditive", 0);
  fixSize = Flag(section, "FixSize", 1);
  neverEnding = Flag(section, "NeverEnding", 0);
  imageName = Text(section, "Image");
  shapeName = Text(section, "ShapeName");
  const std::string rect = Text(section, "TextRect");
  // Without the key the rectangle keeps what it held before the call.
  if (!rect.empty()) {
    // Starts from a fresh rectangle because sscanf stops at the first field that does not scan:
    // "10,20" sets only x and y.
    textureRect = IntRect();
    std::sscanf(rect.c_str(), "%d,%d,%d,%d", &textureRect.x, &textureRect.y, &textureRect.width, &textureRect.height);
  }
  // Parse drops the old keys first, so a missing key, read as an empty text, empties its curve on
  // a second Read.
  for (const auto& [key, field] : kCurves) (this->*field).Parse(TrimWhitespace(Text(section, key)));
  color.Parse(TrimWhitespace(Text(section, "COLOR")));
}

}  // namespace Lumo
