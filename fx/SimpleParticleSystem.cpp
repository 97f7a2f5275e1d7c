/*
 * Simulates a cloud of particles and draws each as a tinted, scaled and turned part of one image.
 * Advance turns its fraction into time and calls Simulate, which ages the system, moves or removes
 * particles and then adds births; Draw only reads the result. Live particles fill the first
 * particleCount slots without gaps, so a removal moves the last one into the hole and a birth
 * appends. FireAt starts the system's age, and births go on until that age becomes kStopped, after
 * which the remaining particles live out their time.
 */
#include "fx/SimpleParticleSystem.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/graphics/DDImage.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/ImageTransform.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/graphics/RgbaColor.h"
#include "fx/EffectHost.h"
#include "fx/RandomFraction.h"
#include "fx/Truncate.h"
#include "fx/Vec2.h"
#include "lib/CRandom.h"
#include "lib/IniFile.h"
#include "lib/StrUtils.h"

namespace Lumo {
namespace {

constexpr float kHalfTurn = 3.1415927f;
constexpr float kSimpleQuarterTurn = 1.5707964f;
// 0.005 * 255 is 1.275, which truncates to an alpha byte of 1.
constexpr float kLeastAlpha = 0.005f;

// The rectangle every system deals next when it deals rectangles in turn.
std::size_t gNextSharedRect = 0;

std::string Text(const IniSection& section, const char* key, const char* fallback) {
  std::string text;
  section.GetString(key, fallback, text);
  return text;
}

// Colour entries "r,g,b,a" separated by ";"; missing numbers are 0.
void AppendColors(const std::string& text, std::vector<SimpleParticleSystem::Color>& colors) {
  std::vector<std::string> entries;
  SplitTrimmed(text.c_str(), ';', entries);
  for (const std::string& entry : entries) {
    SimpleParticleSystem::Color color{0.0f, 0.0f, 0.0f, 0.0f};
    std::sscanf(entry.c_str(), "%f,%f,%f,%f", &color.red, &color.green, &color.blue, &color.alpha);
    colors.push_back(color);
  }
}

// A colour channel 0..1 as the byte the packed colour takes (truncated, not clamped).
uint32_t Byte(float channel) { return static_cast<uint32_t>(TruncateToInt(channel * 255.0f)); }

}  // namespace

// A rate of 50 gives steps of 0.02; a rate of 0 makes Advance simulate whatever time it is given.
// A path without ".ini" or ".INI" loads nothing.
SimpleParticleSystem::SimpleParticleSystem(const EffectHost& host, const std::string& path, float updatesPerSecond)
    : fixedStep(updatesPerSecond != 0.0f ? 1.0f / updatesPerSecond : 0.0f), host_(host) {
  if (path.find(".ini") != std::string::npos || path.find(".INI") != std::string::npos) {
    LoadDescription(path, "Default");
  }
}

SimpleParticleSystem::~SimpleParticleSystem() = default;

// False means a file without sections, and then no setting has changed. True does not promise an
// image.
bool SimpleParticleSystem::LoadDescription(const std::string& path, const std::string& sectionName) {
  IniFile_t file;
  file.Load(path, true);
  if (file.SectionCount() == 0) return false;
  const IniSection& section = file.Section(sectionName);

  emission = section.GetInt("nEmission", 50);
  lifetime = section.GetFloat("fLifetime", -1.0f);
  particleLifeMin = section.GetFloat("fParticleLifeMin", 1.0f);
  particleLifeMax = section.GetFloat("fParticleLifeMax", 3.0f);
  direction = section.GetFloat("fDirection", kHalfTurn);
  spread = section.GetFloat("fSpread", kHalfTurn);
  relative = section.GetInt("bRelative", 0) == 1;
  speedMin = section.GetFloat("fSpeedMin", 1.0f);
  speedMax = section.GetFloat("fSpeedMax", 1.0f);
  gravityMin = section.GetFloat("fGravityMin", 0.0f);
  gravityMax = section.GetFloat("fGravityMax", 0.0f);
  radialAccelMin = section.GetFloat("fRadialAccelMin", 0.0f);
  radialAccelMax = section.GetFloat("fRadialAccelMax", 0.0f);
  tangentialAccelMin = section.GetFloat("fTangentialAccelMin", 0.0f);
  tangentialAccelMax = section.GetFloat("fTangentialAccelMax", 0.0f);
  sizeStart = section.GetFloat("fSizeStart", 1.0f);
  sizeEnd = section.GetFloat("fSizeEnd", 1.0f);
  sizeVariation = section.GetFloat("fSizeVar", 0.5f);
  spinStart = section.GetFloat("fSpinStart", 0.0f);
  spinEnd = section.GetFloat("fSpinEnd", 0.0f);
  spinVariation = section.GetFloat("fSpinVar", 0.0f);
  // A description gives either one colour pair, channel by channel, or two lists of colours; the
  // red start key decides which form is read.
  if (section.HasKey("colColorStartR")) {
    startColors.push_back({section.GetFloat("colColorStartR", 1.0f), section.GetFloat("colColorStartG", 1.0f),
                           section.GetFloat("colColorStartB", 1.0f), section.GetFloat("colColorStartA", 1.0f)});
    endColors.push_back({section.GetFloat("colColorEndR", 1.0f), section.GetFloat("colColorEndG", 1.0f),
                         section.GetFloat("colColorEndB", 1.0f), section.GetFloat("colColorEndA", 1.0f)});
  } else {
    AppendColors(Text(section, "colColorStart", ""), startColors);
    AppendColors(Text(section, "colColorEnd", ""), endColors);
  }
  colorVariation = section.GetFloat("fColorVar", 0.5f);
  alphaVariation = section.GetFloat("fAlphaVar", 0.5f);
  drawMode = section.GetInt("iDrawMode", 0) != 0 ? 1 : 0;
  imageFile = Text(section, "ImageFile", "particles.png");
  randomRect = section.GetInt("bUseRandomRect", 1) == 1;
  sourceRects.clear();
  // The first missing number ends the list, so TextureRect2 is not read when TextureRect1 is
  // absent. A badly formed entry is only skipped.
  for (int i = 0;; ++i) {
    const std::string rect = Text(section, ("TextureRect" + std::to_string(i)).c_str(), "");
    if (rect.empty()) break;
    ParseTextureRect(rect, sourceRects);
  }
  areaWidth = section.GetFloat("SizeX", 0.0f);
  areaHeight = section.GetFloat("SizeY", 0.0f);
  appearMode = section.GetInt("AppearMode", kAppearAlongPath);

  loadedImage_ = host_.LoadImageFile("images/" + imageFile);
  // Must follow the assignment above, which replaces the image this pointer may still refer to.
  image = loadedImage_.get();
  return true;
}

// Accepts text with exactly three commas that each directly follow a digit: "1,2,3,4" passes, "1
// ,2,3,4" does not. The last character is not examined, so "1,2,3," counts only two commas and
// fails.
bool SimpleParticleSystem::ParseTextureRect(const std::string& text, std::vector<IntRect>& rects) {
  if (text.size() < 3) return false;
  int commas = 0;
  for (std::size_t i = 1; i + 1 < text.size(); ++i) {
    if (text[i] != ',' || !std::isdigit(static_cast<unsigned char>(text[i - 1]))) continue;
    if (++commas > 3) return false;
  }
  if (commas != 3) return false;
  IntRect rect;
  std::sscanf(text.c_str(), "%d,%d,%d,%d", &rect.x, &rect.y, &rect.width, &rect.height);
  rects.push_back(rect);
  return true;
}

void SimpleParticleSystem::FireAt(float newX, float newY) {
  x = newX;
  y = newY;
  // With both positions equal, the first births are not strewn along a path from where the system
  // was before.
  previousX = newX;
  previousY = newY;
  accumulator = 0.0f;
  age = lifetime == kEndless ? kEndless : 0.0f;
}

void SimpleParticleSystem::Advance(float fraction) {
  const float dt = fraction * 0.01f;
  if (fixedStep == 0.0f) {
    Simulate(dt);
    return;
  }
  // With a step of 0.02, a fraction of 5 adds 0.05: one step runs, 0.03 is left over and is cut to
  // 0.01.
  accumulator += dt;
  if (accumulator >= fixedStep) {
    Simulate(fixedStep);
    accumulator -= fixedStep;
    // Whole steps beyond the one run are dropped; only the remainder below a step stays.
    if (accumulator >= fixedStep) accumulator = std::fmod(accumulator, fixedStep);
  }
}

// Births come last, so a new particle first moves in the next step. A system whose lifetime runs
// out in this step gives no births in it.
void SimpleParticleSystem::Simulate(float dt) {
  if (age >= 0.0f) {
    age += dt;
    if (age >= lifetime) age = kStopped;
  }

  for (int i = 0; i < particleCount;) {
    SimpleParticle& particle = particles[i];
    particle.age += dt;
    if (particle.age >= particle.life) {
      // The last particle takes the freed slot and i stays, so the moved one is handled in this
      // same pass.
      particle = particles[particleCount - 1];
      --particleCount;
      continue;
    }
    // Radial acceleration pushes away from the system's present position, tangential at a right
    // angle to that: with outward (1,0) the radial part changes only vx and the tangential part
    // only vy.
    const Vec2 outward = Vec2{particle.x - x, particle.y - y}.Normalized();
    particle.vx += dt * (particle.radialAcceleration * outward.x - particle.tangentialAcceleration * outward.y);
    particle.vy += dt * (particle.radialAcceleration * outward.y + particle.tangentialAcceleration * outward.x);
    particle.vy += dt * particle.gravity;
    // Velocity counts per step and is not scaled by dt, unlike the accelerations and the other
    // changes.
    particle.x += particle.vx;
    particle.y += particle.vy;
    particle.spin += dt * particle.spinChange;
    particle.size += dt * particle.sizeChange;
    particle.red += dt * particle.redChange;
    particle.green += dt * particle.greenChange;
    particle.blue += dt * particle.blueChange;
    particle.alpha += dt * particle.alphaChange;
    // A negative alpha would wrap to a huge value when Draw packs it as unsigned.
    if (particle.alpha < 0.0f) particle.alpha = 0.0f;
    ++i;
  }

  if (age != kStopped) {
    // The fraction of a birth is carried over: emission 50 with dt 0.01 gives 0.5 a step, so one
    // particle every second step.
    const float share = static_cast<float>(emission) * dt + emissionRemainder;
    const int births = TruncateToInt(share);
    emissionRemainder = share - static_cast<float>(births);
    // A particle takes its colours from the lists: without them nothing is born.
    const bool colored = !startColors.empty() && !endColors.empty();
    // Births that find no free slot or no colours are dropped, not saved for later.
    for (int made = 0; colored && made < births && particleCount < kMostParticles; ++made) Birth();
  }
  // Set only after the births, which are spread between the previous position and this one.
  previousX = x;
  previousY = y;
}

void SimpleParticleSystem::PlaceBirth(SimpleParticle& particle) {
  // A random place on the way since the last step, so a moving system leaves a trail and not
  // clumps: from 0 to 100, a draw of 0.3 gives 30.
  const float along = RandomFraction();
  const float baseX = previousX + along * (x - previousX);
  const float baseY = previousY + along * (y - previousY);
  const float halfWidth = areaWidth / 2.0f;
  const float halfHeight = areaHeight / 2.0f;
  switch (appearMode) {
    case kAppearRectangle:
      // The area is centred on the base point: an areaWidth of 40 reaches 20 to each side.
      particle.x = baseX + RandomBetween(-halfWidth, halfWidth);
      particle.y = baseY + RandomBetween(-halfHeight, halfHeight);
      return;
    case kAppearEllipse: {
      // An ellipse with no inside (or no finite size) would be sampled for ever: the birth
      // lands on the base point.
      const float widthSquared = halfWidth * halfWidth;
      const float heightSquared = halfHeight * halfHeight;
      const bool hasInside =
          widthSquared > 0.0f && heightSquared > 0.0f && std::isfinite(widthSquared) && std::isfinite(heightSquared);
      float a = 0.0f;
      float b = 0.0f;
      while (hasInside) {
        a = RandomBetween(-halfWidth, halfWidth);
        b = RandomBetween(-halfHeight, halfHeight);
        // Points are drawn in the bounding box until one falls inside the ellipse, which spreads
        // them evenly over it. About 79 in 100 draws succeed.
        if (a * a / widthSquared + b * b / heightSquared <= 1.0f) break;
      }
      particle.x = baseX + a;
      particle.y = baseY + b;
      return;
    }
    default:
      // Along the path, spread over a 4 x 4 square; unknown modes act the same.
      particle.x = baseX + (RandomFraction() * 4.0f - 2.0f);
      particle.y = baseY + (RandomFraction() * 4.0f - 2.0f);
      return;
  }
}

// Needs a free slot and a colour in both lists, which Simulate checks before the call. The slot
// counts as live only when particleCount is raised at the end.
void SimpleParticleSystem::Birth() {
  SimpleParticle& particle = particles[particleCount];
  // Clears what an earlier particle left in the slot.
  particle = SimpleParticle{};
  particle.age = 0.0f;
  // Drawn first because the rates of change below divide by it.
  particle.life = RandomBetween(particleLifeMin, particleLifeMax);
  PlaceBirth(particle);

  // The quarter turn makes direction 0 point up the screen, and the spread is centred on the
  // direction. The defaults, half a turn for both, give angles from 0 to half a turn: the lower
  // half of the screen.
  float angle = RandomFraction() * spread + (direction - kSimpleQuarterTurn) - spread / 2.0f;
  // Measures the direction from the way back to the previous position. With direction 0 the two
  // quarter turns cancel, and particles trail behind a moving system.
  if (relative) angle += std::atan2(previousY - y, previousX - x) + kSimpleQuarterTurn;
  particle.vx = std::cos(angle);
  particle.vy = std::sin(angle);
  const float speed = RandomBetween(speedMin, speedMax);
  particle.vx *= speed;
  particle.vy *= speed;

  particle.gravity = RandomBetween(gravityMin, gravityMax);
  particle.radialAcceleration = RandomBetween(radialAccelMin, radialAccelMax);
  particle.tangentialAcceleration = RandomBetween(tangentialAccelMin, tangentialAccelMax);

  // The variation says how far from start towards end the first value may lie: sizes 1 and 3 with
  // 0.5 give a first size of 1 to 2.
  const float sizeTarget = sizeStart + (sizeEnd - sizeStart) * sizeVariation;
  particle.size = RandomBetween(sizeStart, sizeTarget);
  // Chosen to arrive at sizeEnd when life ends: from 1.5 to 3 over a life of 2 is 0.75 per unit of
  // time. Spin and the colour channels work alike.
  particle.sizeChange = (sizeEnd - particle.size) / particle.life;
  const float spinTarget = spinStart + (spinEnd - spinStart) * spinVariation;
  particle.spin = RandomBetween(spinStart, spinTarget);
  particle.spinChange = (spinEnd - particle.spin) / particle.life;

  const auto pick = [](std::size_t count) {
    std::size_t index = static_cast<std::size_t>(RandomFraction() * static_cast<float>(count));
    // The random fraction can be exactly 1, which would index one past the end: with three entries
    // 0.5 picks 1, and 1.0 gives 3 and falls back to 0.
    return index >= count ? 0 : index;
  };
  const std::size_t startIndex = pick(startColors.size());
  // Lists of equal length are read as pairs; otherwise the end colour is drawn on its own.
  const std::size_t endIndex = endColors.size() == startColors.size() ? startIndex : pick(endColors.size());
  Color& start = startColors[startIndex];
  Color& end = endColors[endIndex];
  particle.red = start.red + RandomFraction() * (end.red - start.red) * colorVariation;
  particle.green = start.green + RandomFraction() * (end.green - start.green) * colorVariation;
  particle.blue = start.blue + RandomFraction() * (end.blue - start.blue) * colorVariation;
  // The packed colour reads an alpha byte of 0 as opaque: a floor keeps it at 1 at least.
  if (start.alpha < kLeastAlpha) start.alpha = kLeastAlpha;
  // start and end are references, so the raised alpha stays in the lists for later births.
  if (end.alpha < kLeastAlpha) end.alpha = kLeastAlpha;
  particle.alpha = start.alpha + RandomFraction() * (end.alpha - start.alpha) * alphaVariation;
  particle.redChange = (end.red - particle.red) / particle.life;
  particle.greenChange = (end.green - particle.green) / particle.life;
  particle.blueChange = (end.blue - particle.blue) / particle.life;
  particle.alphaChange = (end.alpha - particle.alpha) / particle.life;

  if (!sourceRects.empty()) {
    if (randomRect) {
      particle.sourceRect = sourceRects[static_cast<std::size_t>(crt::rand()) % sourceRects.size()];
    } else {
      ++gNextSharedRect;
      // Checked against this system's own list, because another system with a longer list may have
      // moved the shared counter beyond it.
      if (gNextSharedRect >= sourceRects.size()) gNextSharedRect = 0;
      particle.sourceRect = sourceRects[gNextSharedRect];
    }
  } else if (image) {
    particle.sourceRect = {0, 0, image->PixelWidth(), image->PixelHeight()};
  }
  ++particleCount;
}

void SimpleParticleSystem::Draw(Graphics& graphics) {
  if (!image) return;
  // Tint and blend mode are put back after the loop; the paint colour is not.
  const bool tinted = graphics.TintImages();
  const int blendMode = graphics.BlendMode();
  graphics.SetTintImages(true);
  graphics.SetBlendMode(drawMode);
  const bool subpixel = host_.HardwareRenderingActive();
  for (int i = 0; i < particleCount; ++i) {
    const SimpleParticle& particle = particles[i];
    ImageTransform transform;
    transform.ScaleBy(particle.size, particle.size);
    // spin is a turning speed, so the angle is spin times age: 2 at age 0.5 turns by 1 radian.
    const float turn = particle.spin * particle.age;
    if (turn != 0.0f) transform.RotateBy(turn);
    transform.ShiftBy(particle.x, particle.y);
    // The bytes are added as the packed word's parts, so a channel beyond 1 spills into
    // the next, as the word would.
    const uint32_t packed = Byte(particle.alpha) * 0x1000000u + Byte(particle.red) * 0x10000u +
                            Byte(particle.green) * 0x100u + Byte(particle.blue);
    graphics.SetPaintColor(RgbaColor(packed));
    const IntRect& rect = particle.sourceRect;
    // Skips a rectangle that reaches past the image's right or bottom edge. The 64-bit sums keep
    // large values from overflowing and slipping through.
    if (int64_t{rect.x} + rect.width > image->PixelWidth() || int64_t{rect.y} + rect.height > image->PixelHeight()) {
      continue;
    }
    if (subpixel) {
      graphics.PaintImagePartTransformedSubpixel(*image, transform, rect, 0.0f, 0.0f);
    } else {
      graphics.PaintImagePartTransformed(*image, transform, rect, 0.0f, 0.0f);
    }
  }
  graphics.SetTintImages(tinted);
  graphics.SetBlendMode(blendMode);
}

}  // namespace Lumo
