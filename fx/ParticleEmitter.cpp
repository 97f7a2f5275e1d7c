/*
 * Runs a swarm of particles whose looks and motion come from curves. Update reports progress, has
 * Emit add or trim particles, then drops the expired ones and sets the size, spin and colour of
 * the rest; Advance only moves them and Draw paints them. Emission curves are read at the
 * emitter's age over its life, particle curves at the particle's own. Random numbers are drawn in
 * call order from one shared generator, so adding, removing or reordering a draw changes every
 * later value.
 */
#include "fx/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/ImageTransform.h"
#include "engine/graphics/MemoryImage.h"
#include "fx/EffectHost.h"
#include "fx/ParticleSystemListener.h"
#include "fx/RandomFraction.h"
#include "fx/RandomIntInRange.h"
#include "fx/Truncate.h"
#include "fx/Vec2.h"
#include "lib/CRandom.h"

namespace Lumo {
namespace {

constexpr unsigned kSeed = 548485;
constexpr int kWarmUpDraws = 1023;
constexpr float kQuarterTurn = 1.5707964f;
constexpr float kDiagonalStep = 0.70710677f;
constexpr float kGlowScale = 0.4f;
// Shape-image picks before a birth gives up and lands on the emitter.
constexpr int kMostPicks = 1000;

}  // namespace

// Each construction restarts the shared sequence, so several emitters built in a row leave the
// generator in the same state as one does.
ParticleEmitter::ParticleEmitter(const EffectHost& host) : host_(host) {
  crt::srand(kSeed);
  for (int i = 0; i < kWarmUpDraws; ++i) crt::rand();
}

ParticleEmitter::~ParticleEmitter() = default;

void ParticleEmitter::ReadDescription(const IniSection& section) { description.Read(section); }

// The description, life, step and delta angle are kept, so a restarted emitter reuses the angle
// step it has already worked out.
void ParticleEmitter::Reset(float newX, float newY) {
  side = 0;
  x = newX;
  y = newY;
  age = 0.0f;
  finished = false;
  particles.clear();
}

void ParticleEmitter::MoveTo(float newX, float newY, bool carryParticles) {
  if (carryParticles) {
    // The shift is measured before x and y are overwritten. Particles keep their offset: moving
    // the emitter from 10 to 15 takes a particle at 12 to 17.
    const float dx = newX - x;
    const float dy = newY - y;
    for (EmitterParticle& particle : particles) {
      particle.x += dx;
      particle.y += dy;
    }
  }
  x = newX;
  y = newY;
}

float ParticleEmitter::Progress() const { return life > 0.0f ? age / life : 1.0f; }

void ParticleEmitter::Report(float progress) const {
  if (listener) listener->OnEmitterProgress(index, progress);
}

// The state is settled before the report, so a listener that asks already finds the emitter
// finished. Age is back at 0 by then, so with a positive life Progress gives 0, not 1.
void ParticleEmitter::Finish() {
  age = 0.0f;
  finished = true;
  Report(1.0f);
}

void ParticleEmitter::Update() {
  if (finished) return;
  // With no life to run every progress would be 0 / 0: the emitter is over at once.
  if (!(life > 0.0f)) {
    Finish();
    return;
  }
  // The test is strict: at an age equal to its life the emitter still emits, with progress 1.
  bool over = age > life;
  if (description.neverEnding) {
    if (over) {
      // The emitter's curves start again from 0 while the live particles stay.
      age = 0.0f;
      over = false;
    }
  } else if (over && particles.empty()) {
    Finish();
    return;
  }
  const float progress = age / life;
  Report(progress);
  if (!over) Emit(progress);

  // Survivors slide down over the dead in place, which keeps the oldest-first order that Emit's
  // trimming relies on. With dead, live, dead, live, entries 1 and 3 move to 0 and 1 and the
  // resize leaves two.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < particles.size(); ++i) {
    EmitterParticle& particle = particles[i];
    // Past this test life is greater than age and so above zero, which the division needs. A
    // particle born with a life of 0 or less is dropped here in the same update.
    if (particle.age >= particle.life) continue;
    const float q = particle.age / particle.life;
    const float sizeVariation = description.sizeVar.Evaluate(q);
    // The variation is drawn anew on each update and grows with age: at q 0.5, size 1 and
    // variation 0.4 give 0.8 to 1.2, while a newborn has exactly the curve's size.
    particle.size = description.size.Evaluate(q) + RandomBetween(-sizeVariation, sizeVariation) * q;
    if (particle.size < 0.0f) particle.size = 0.0f;
    particle.angle += description.spin.Evaluate(q);
    // The sine keeps this extra turn within one radian either way per update; it is not random.
    particle.angle += std::sin(description.spinVar.Evaluate(q));
    particle.color = description.color.Evaluate(q);
    particle.color.alpha = TruncateToInt(description.alpha.Evaluate(q));
    particle.age += step;
    if (kept != i) particles[kept] = particle;
    ++kept;
  }
  particles.resize(kept);
  age += step;
}

void ParticleEmitter::Emit(float progress) {
  const int most = std::min(TruncateToInt(description.number.Evaluate(progress)), kMaxParticles);
  const float variation = description.numberVar.Evaluate(progress);
  // With most 50, a range of 0.5 and a variation of 10, the target is 25 plus or minus 5. The sum
  // is 64-bit so that two large ints cannot overflow it.
  int64_t target = int64_t{TruncateToInt(description.emissionRange.Evaluate(progress) * static_cast<float>(most))} +
                   TruncateToInt(RandomBetween(-variation / 2.0f, variation / 2.0f));
  if (target < 0) target = 0;
  // The upper limit is applied last, so a negative most makes the target negative and nothing is
  // born.
  if (target > most) target = most;

  const int64_t live = static_cast<int64_t>(particles.size());
  // When the allowance falls below the live count, the oldest go at once: most 30 with 50 live
  // erases the first 20. A never-ending emitter lets its surplus age out instead.
  if (most < live && !description.neverEnding) {
    const std::size_t drop = static_cast<std::size_t>(live - std::max(most, 0));
    particles.erase(particles.begin(), particles.begin() + static_cast<std::ptrdiff_t>(drop));
    return;
  }
  if (target <= live) return;
  const float lifeAtProgress = description.life.Evaluate(progress);
  // The variation is the full width of the range: life 2 with variation 1 gives 1.5 to 2.5
  // seconds.
  const float halfLifeVariation = description.lifeVar.Evaluate(progress) / 2.0f;
  for (int64_t birth = live; birth < target; ++birth) {
    // Each particle is appended before the next is spawned, because SpawnParticle multiplies the
    // delta angle by the current particle count.
    EmitterParticle particle = SpawnParticle();
    particle.life = lifeAtProgress + RandomBetween(-halfLifeVariation, halfLifeVariation);
    particles.push_back(particle);
  }
}

void ParticleEmitter::PlaceOnShapeImage(int boxWidth, int boxHeight, float& px, float& py) const {
  MemoryImage& shape = *description.shapeImage;
  const int width = shape.PixelWidth();
  const int height = shape.PixelHeight();
  const uint32_t* pixels = width > 0 && height > 0 ? shape.AccessPixels() : nullptr;
  // Without pixels to pick, or when none is taken in many picks, the birth lands on the
  // emitter.
  px = x;
  py = y;
  if (!pixels) return;
  for (int pick = 0; pick < kMostPicks; ++pick) {
    int column = static_cast<int>(RandomFraction() * static_cast<float>(width));
    // A column equal to the width would read past the row, so it wraps to the first; rows do the
    // same.
    if (column >= width) column = 0;
    int row = static_cast<int>(RandomFraction() * static_cast<float>(height));
    if (row >= height) row = 0;
    const uint32_t pixel = pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + column];
    // Only a pixel with a zero top byte and a nonzero low byte is refused, so an all-zero pixel is
    // accepted. A refusal costs another pair of random draws.
    if ((pixel >> 24) == 0 && (pixel & 0xFF) != 0) continue;
    // The column is stretched to the box and centred: column 16 of 64 in a box 101 wide gives 25,
    // less the integer half 50, so x - 25.
    px = static_cast<float>(
             TruncateToInt(static_cast<float>(column) / static_cast<float>(width) * static_cast<float>(boxWidth))) +
         x - static_cast<float>(boxWidth / 2);
    py = static_cast<float>(
             TruncateToInt(static_cast<float>(row) / static_cast<float>(height) * static_cast<float>(boxHeight))) +
         y - static_cast<float>(boxHeight / 2);
    return;
  }
}

// Picks the place, direction and starting angle. Emit fills in the life afterwards, and the loop
// in Update sets size and colour before the particle is first drawn.
EmitterParticle ParticleEmitter::SpawnParticle() {
  EmitterParticle particle;
  const float progress = Progress();
  const int boxWidth = TruncateToInt(description.width.Evaluate(progress));
  const int boxHeight = TruncateToInt(description.height.Evaluate(progress));
  const int a = boxWidth / 2;
  const int b = boxHeight / 2;
  switch (description.shape) {
    case EmitterDescription::kShapeArea:
      particle.x = x + static_cast<float>(RandomIntInRange(-a, a));
      particle.y = y + static_cast<float>(RandomIntInRange(-b, b));
      // The image pick replaces the random place above, whose two draws still count in the shared
      // sequence.
      if (description.shapeImage) PlaceOnShapeImage(boxWidth, boxHeight, particle.x, particle.y);
      break;
    case EmitterDescription::kShapeImage:
      if (description.shapeImage) PlaceOnShapeImage(boxWidth, boxHeight, particle.x, particle.y);
      break;
    case EmitterDescription::kShapeRectangle: {
      // Sides 0 to 3 overwrite this value, but the draw still advances the shared sequence;
      // without it every later random number would shift.
      const int first = RandomIntInRange(-a, a);
      int px = first;
      int py = 0;
      switch (side) {
        case 0:
          px = RandomIntInRange(-a, a);
          py = -b;
          break;
        case 1:
          px = a;
          py = RandomIntInRange(-b, b);
          break;
        case 2:
          px = RandomIntInRange(-a, a);
          py = b;
          break;
        case 3:
          px = -a;
          py = RandomIntInRange(-b, b);
          break;
        default:
          break;
      }
      side = (side + 1) % 4;
      particle.x = x + static_cast<float>(px);
      particle.y = y + static_cast<float>(py);
      break;
    }
    case EmitterDescription::kShapeEllipse:
      particle.x = x;
      particle.y = y;
      // A box less than 2 across has a half of 0, which would divide by zero below; such births
      // land on the centre.
      if (a != 0 && b != 0) {
        const float g = static_cast<float>(RandomIntInRange(-a, a));
        const float fa = static_cast<float>(a);
        const float fb = static_cast<float>(b);
        // This solves the ellipse equation for the height at offset g. Half axes 4 and 8 with g 2
        // give 0.75 * 64 = 48, whose root 6.93 is cut to 6. As g stays within a, the root never
        // gets a negative number.
        const int k = TruncateToInt((1.0f - g * g / (fa * fa)) * (fb * fb));
        int h = TruncateToInt(std::sqrt(static_cast<float>(k)));
        // Successive births alternate between the two halves of the outline.
        if (side == 1) h = -h;
        particle.x = x + g;
        particle.y = y + static_cast<float>(h);
        side = (side + 1) % 2;
      }
      break;
    default:
      break;
  }

  const float spread = description.startSpread.Evaluate(progress);
  const float centre = description.startDirection.Evaluate(progress);
  float angle = 0.0f;
  if (description.useDeltaAngle) {
    // Zero means not yet worked out. Direction 6.28 with number 4 gives steps of 1.57, so a
    // particle born with two already live points at 3.14. Emit births only when the number is at
    // least 1, so the divisor is not zero.
    if (deltaAngle == 0.0f) deltaAngle = centre / description.number.Evaluate(progress);
    angle = deltaAngle * static_cast<float>(particles.size());
  } else {
    // The quarter turn makes direction 0 point up the screen. The spread is centred on the
    // direction: a spread of 1 reaches 0.5 radians to either side.
    angle = RandomFraction() * spread + (centre - kQuarterTurn) - spread / 2.0f;
  }
  const Vec2 direction = Vec2{std::cos(angle), std::sin(angle)}.Normalized();
  particle.directionX = direction.x;
  particle.directionY = direction.y;
  particle.angle = description.angleType == 0 ? description.angle : static_cast<float>(crt::rand()) * 6.28f / 32767.0f;
  return particle;
}

void ParticleEmitter::Advance(float fraction) {
  for (EmitterParticle& particle : particles) {
    // Update has already removed particles without a positive life. It ages them after its own
    // test, so q can be slightly above 1 here.
    const float q = particle.age / particle.life;
    const float weight = description.weight.Evaluate(q);
    const float weightVariation = description.weightVar.Evaluate(q);
    const float wobble = RandomBetween(-weightVariation / 2.0f, weightVariation / 2.0f);
    const float velocity = description.velocity.Evaluate(q);
    const float tangent = description.tangentAccel.Evaluate(q);
    Vec2 outward;
    if (tangent != 0.0f) outward = Vec2{particle.x - x, particle.y - y}.Normalized();
    // The tangential term pushes along the outward direction turned by a quarter: straight to the
    // right of the emitter, outward is (1, 0) and a tangent of 2 adds 2 to y per full tick.
    particle.x += (velocity * particle.directionX - tangent * outward.y) * fraction;
    particle.y += (velocity * particle.directionY + weight + wobble + tangent * outward.x) * fraction;
    if (description.motionRand.Evaluate(q) != 0.0f) {
      particle.x += kDiagonalStep;
      particle.y += kDiagonalStep;
    }
  }
}

void ParticleEmitter::Draw(Graphics& graphics) {
  if (!description.image) return;
  graphics.SaveState();
  // Later paints cover earlier ones: forward order puts the newest particle on top, reverse order
  // the oldest.
  if (description.drawReverse) {
    for (auto particle = particles.rbegin(); particle != particles.rend(); ++particle)
      DrawParticle(graphics, *particle);
  } else {
    for (const EmitterParticle& particle : particles) DrawParticle(graphics, particle);
  }
  graphics.RestoreState();
}

void ParticleEmitter::DrawParticle(Graphics& graphics, const EmitterParticle& particle) const {
  Image& image = *description.image;
  const IntRect& part = description.textureRect;
  const bool subpixel = host_.HardwareRenderingActive();
  const auto paint = [&](const ImageTransform& transform) {
    if (subpixel) {
      graphics.PaintImagePartTransformedSubpixel(image, transform, part, 0.0f, 0.0f);
    } else {
      graphics.PaintImagePartTransformed(image, transform, part, 0.0f, 0.0f);
    }
  };

  ImageTransform transform;
  transform.ScaleBy(particle.size, particle.size);
  transform.RotateBy(particle.angle);
  transform.ShiftBy(particle.x, particle.y);
  if (description.pivotX != 0 || description.pivotY != 0) {
    const float cosine = std::cos(particle.angle);
    const float sine = std::sin(particle.angle);
    const float pivotX = static_cast<float>(description.pivotX);
    const float pivotY = static_cast<float>(description.pivotY);
    // The pivot offset turns with the particle: pivot (10, 0) at a quarter turn shifts by about
    // (0, -10).
    float dx = pivotX * cosine + pivotY * sine;
    float dy = pivotY * cosine - pivotX * sine;
    // With this flag the offset grows with the particle, so size 2 doubles it; otherwise it stays
    // in plain pixels.
    if (description.fixSize) {
      dx *= particle.size;
      dy *= particle.size;
    }
    transform.ShiftBy(dx, dy);
  }
  graphics.SetTintImages(true);
  graphics.SetPaintColor(particle.color);
  graphics.SetBlendMode(description.drawAdditive ? kBlendAdditive : kBlendNormal);
  paint(transform);

  if (description.intense) {
    // The glow starts from a fresh transform: a white copy at 0.4 of the size, centred on the
    // particle's own position and sharing its alpha, so both fade together.
    transform.ToIdentity();
    transform.ScaleBy(kGlowScale * particle.size, kGlowScale * particle.size);
    transform.RotateBy(particle.angle);
    transform.ShiftBy(particle.x, particle.y);
    graphics.SetPaintColor(RgbaColor(255, 255, 255, particle.color.alpha));
    graphics.SetBlendMode(kBlendAdditive);
    paint(transform);
  }
}

}  // namespace Lumo
