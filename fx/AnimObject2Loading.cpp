/*
 * Fills an animation object from INI keys: position, flags, sprite, frame list, and the delays,
 * scales, angles and colours that go with the frames. LoadFromFile opens a file and hands its Main
 * section, plus the section that Main's Sprite value names, to LoadFromSections, which sets the
 * fields. The frame list is read before the per-frame lists because its length sizes them. Those
 * lists are comma-separated text, cut up by ListOf and widened by PerFrame, and UpdateTransform
 * runs last, once the fields it may depend on are set.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "fx/AnimObject2.h"
#include "fx/EffectHost.h"
#include "fx/FiniteOr.h"
#include "fx/SpriteCache.h"
#include "lib/CRandom.h"
#include "lib/IniFile.h"
#include "lib/StrUtils.h"

namespace Lumo {
namespace {

constexpr float kRadiansPerDegree = 0.017453292f;

std::vector<std::string> ListOf(const IniSection& section, const char* key) {
  std::string text;
  section.GetString(key, "", text);
  std::vector<std::string> items;
  SplitTrimmed(text.c_str(), ',', items);
  return items;
}

// One value per frame at least, or per listed item when there are more: the listed items
// in order over the default, or the single key's value everywhere when nothing is listed.
template <typename Value, typename Scan>
std::vector<Value> PerFrame(const std::vector<std::string>& items, Value single, Value fallback, int frameCount,
                            Scan scan) {
  // With 4 frames, 6 listed items give 6 values, while 2 items give 4 values, the last two being
  // the fallback. A negative frame count becomes 0 before the cast, which would otherwise turn it
  // into a huge size.
  const std::size_t count = std::max(static_cast<std::size_t>(std::max(frameCount, 0)), items.size());
  if (items.empty()) return std::vector<Value>(count, single);
  std::vector<Value> values(count, fallback);
  for (std::size_t i = 0; i < items.size(); ++i) values[i] = scan(items[i], fallback);
  return values;
}

// An item that does not start with a number leaves the fallback in place; text after the digits is
// ignored, so "12ms" gives 12.
int ScanInt(const std::string& item, int fallback) {
  int value = fallback;
  std::sscanf(item.c_str(), "%d", &value);
  return value;
}

// The %f scan also accepts "inf" and "nan", which is why the result still goes through FiniteOr.
float ScanFloat(const std::string& item, float fallback) {
  float value = fallback;
  std::sscanf(item.c_str(), "%f", &value);
  return FiniteOr(value, fallback);
}

// Decimal, or hexadecimal after "0x"; 0xAARRGGBB with a top byte of 0 meaning opaque.
RgbaColor ScanColor(const std::string& item) {
  const bool hex = item.size() > 1 && item[0] == '0' && (item[1] == 'x' || item[1] == 'X');
  return RgbaColor(static_cast<uint32_t>(std::strtoull(item.c_str() + (hex ? 2 : 0), nullptr, hex ? 16 : 10)));
}

}  // namespace

bool AnimObject2::LoadFromFile(const std::string& path) {
  IniFile_t file;
  file.Load(path, false);
  // Returning here, before any field is touched, leaves the object as it was when the file yields
  // no sections.
  if (file.SectionCount() == 0) return false;
  const IniSection& main = file.Section("Main");
  std::string spriteName;
  main.GetString("Sprite", "", spriteName);
  LoadFromSections(main, file.Section(spriteName), path);
  return true;
}

void AnimObject2::LoadFromSections(const IniSection& main, const IniSection& spriteSection, const std::string& key) {
  frames.clear();
  delays.clear();
  x = FiniteOr(main.GetFloat("X", 0.0f), 0.0f);
  y = FiniteOr(main.GetFloat("Y", 0.0f), 0.0f);
  neverEnding = main.GetInt("NeverEnding", 1) == 1;
  stayOnLast = main.GetInt("StayOnLast", 0) == 1;

  // A section with entries describes the sprite itself; with an empty one, the Sprite value is
  // used as a name to look up, and no value at all clears the sprite.
  if (spriteSection.begin() != spriteSection.end()) {
    SetSprite(GetCachedSpriteFromSection(key, spriteSection, host_->SpriteImages(), true, true));
  } else {
    std::string spritePath;
    main.GetString("Sprite", "", spritePath);
    if (spritePath.empty()) {
      SetSprite(nullptr);
    } else {
      SetSpriteByName(spritePath);
    }
  }

  // An item that is not a number becomes frame 0 instead of being dropped, so the frames after it
  // stay in step with the per-frame lists.
  for (const std::string& item : ListOf(main, "Frames")) frames.push_back(ScanInt(item, 0));
  frameCount = static_cast<int>(frames.size());

  // The single key counts only when the list is empty: frames beyond a short FrameDelays list get
  // 0, not FrameDelay, and likewise 1.0 for Scales.
  delays = PerFrame(ListOf(main, "FrameDelays"), main.GetInt("FrameDelay", 0), 0, frameCount, ScanInt);
  scales = PerFrame(ListOf(main, "Scales"), FiniteOr(main.GetFloat("Scale", 1.0f), 1.0f), 1.0f, frameCount, ScanFloat);

  // Only the key's presence matters, not its value; the factor maps 0..32767 to 0..6.28 radians,
  // about one turn. Without the key, angle keeps its earlier value.
  if (main.HasKey("RandomAngle")) angle = static_cast<float>(crt::rand() * (6.28 / 32767));

  if (main.HasKey("UseDeltaAngle")) {
    deltaAngle = main.GetInt("UseDeltaAngle", 0);
    // Only the sign of the setting is used: the frames spread evenly over one turn, starting from
    // Angle. With 4 frames, Angle 180 and a positive setting the degrees are 180, 270, 360 and 90,
    // since a value wraps only when it exceeds 360. Negative angles are not wrapped.
    const float sign = deltaAngle > 0 ? 1.0f : deltaAngle < 0 ? -1.0f : 0.0f;
    angles.assign(static_cast<std::size_t>(frameCount), 0.0f);
    for (std::size_t i = 0; i < angles.size(); ++i) {
      if (i == 0) {
        angles[i] = FiniteOr(main.GetFloat("Angle", 0.0f), 0.0f);
        continue;
      }
      angles[i] = angles[i - 1] + sign * 360.0f / static_cast<float>(frameCount);
      if (angles[i] > 360.0f) angles[i] -= 360.0f;
    }
  } else {
    angles =
        PerFrame(ListOf(main, "Angles"), FiniteOr(main.GetFloat("Angle", 0.0f), 0.0f), 0.0f, frameCount, ScanFloat);
  }
  // Both branches above leave degrees, so the conversion happens once, here.
  for (float& value : angles) value *= kRadiansPerDegree;

  additive = main.GetInt("DrawAdditive", 0) == 1;

  // StartColor wins over Colors, and Colors over Color, where 0 counts as not set. If none
  // applies, colors is left unchanged.
  if (main.HasKey("StartColor")) {
    startColor = RgbaColor(main.GetHex("StartColor", 0));
    endColor = RgbaColor(main.GetHex("EndColor", 0));
    colors = {startColor, endColor, startColor};
    colorDelay = main.GetInt("ColorDelay", 0);
  } else if (const std::vector<std::string> listed = ListOf(main, "Colors"); !listed.empty()) {
    colors.assign(std::max(static_cast<std::size_t>(frameCount), listed.size()), RgbaColor(0, 0, 0, 255));
    for (std::size_t i = 0; i < listed.size(); ++i) colors[i] = ScanColor(listed[i]);
  } else if (const uint32_t color = main.GetHex("Color", 0); color != 0) {
    colors.assign(static_cast<std::size_t>(frameCount), RgbaColor(color));
  }

  startFrame = main.GetInt("StartFrame", 0);
  UpdateTransform();
}

}  // namespace Lumo
