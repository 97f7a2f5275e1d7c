/*
 * Flies one carrier along an arc and lets it shed sparkles on the way. Update steps the carrier,
 * reports its arrival and emits; Advance moves carrier and sparkles by fractions and removes the
 * dead ones. The listener hears at arrival, while sparkles may still be fading, and the effect
 * dies only when the last of them is gone.
 */
#include "fx/EffectSinus.h"

#include <algorithm>
#include <cmath>

#include "engine/base/MersenneTwister.h"
#include "engine/base/Tweakable.h"
#include "engine/graphics/MemoryImage.h"
#include "fx/EffectHost.h"
#include "fx/SwapListener.h"
#include "fx/TrajectorySet.h"

namespace Lumo {
namespace {

constexpr float kSinusRadiansPerDegree = 0.017453292f;
// The box a sparkle may start in, right of and below the carrier.
constexpr int kSpreadWidth = 40;
constexpr int kSpreadHeight = 50;

// An offset below `room`; 0 when the sparkle's cell leaves no room in the box.
int OffsetWithin(int room) {
  // Drawn even when there is no room, so each sparkle takes the same number of values from the
  // generator.
  const int value = GlobalRandomValue();
  // A cell 15 wide leaves a room of 25 and offsets 0 to 24, so its right edge stays within the 40
  // of the box.
  return room > 0 ? value % room : 0;
}

}  // namespace

EffectSinus::EffectSinus(const EffectHost& host, int x0, int y0, int x1, int y1, int /*unused*/, SwapListener* listener)
    : host_(host), listener_(listener) {
  if (x0 == x1 && y0 == y1) {
    // The path and the carrier stay null here; the dead tests in Update and Advance and the
    // carrier test in Draw keep them from being used.
    dead = true;
    return;
  }
  const float dx = static_cast<float>(x1) - static_cast<float>(x0);
  const float dy = static_cast<float>(y1) - static_cast<float>(y0);
  // The arc's bend is a third of the distance: dx 60 and dy 80 give 100 and a bend of about 33.
  path_ = TrajectorySet::MakeArcPath(x0, y0, x1, y1, std::sqrt(dx * dx + dy * dy) * 0.33333334f);
  // The carrier holds a raw pointer to the path, so path_ must stay declared before carrier_ to be
  // destroyed after it.
  carrier_ = std::make_unique<PathAnimObject>(host, path_.get(), 2.0f * path_->totalLength);
}

EffectSinus::~EffectSinus() = default;

void EffectSinus::Update() {
  if (dead) return;
  carrier_->Update();
  const bool finished = carrier_->IsFinished();
  if (finished && !arrivalReported_) {
    arrivalReported_ = true;
    // Members are used after this call, so the listener must not delete the effect from it.
    if (listener_) listener_->OnSwapDone();
  }
  ++updateCount_;
  // A period below one counts as one.
  const int period = std::max(LUMO_M(2), 1);
  // With a period of 2, sparkles come on updates 2, 4, 6 and so on, and none once the carrier has
  // finished.
  if (!finished && updateCount_ % period == 0) EmitSparks(carrier_->x, carrier_->y);
  dead = finished && sparks_.empty();
}

// Each sparkle draws four random values in a fixed order: direction, gravity, x offset, y offset.
// Reordering these lines would change the look of a given seed.
void EffectSinus::EmitSparks(float x, float y) {
  const int count = LUMO_M(4);
  for (int i = 0; i < count; ++i) {
    const float angle = static_cast<float>(GlobalRandomValue() % 360) * kSinusRadiansPerDegree;
    const float velocityX = LUMO_M(0.25f) * std::cos(angle);
    const float velocityY = -(LUMO_M(0.25f) * std::sin(angle));
    const float gravity = static_cast<float>(GlobalRandomValue() % 100) / LUMO_M(5000.0f);
    MemoryImage* image = host_.TableImage("IMAGE_SPARKLE");
    auto spark = std::make_unique<Particle>(host_, velocityX, velocityY, gravity, image);
    spark->color = RgbaColor(255, 255, 255, 255);
    spark->alpha = 255.0f;
    spark->alphaDecay = 3.0f;
    spark->celPeriod = 1;
    spark->additive = true;
    // Without an image the cell counts as 0 x 0, so the start point may fall anywhere in the box.
    const int cellWidth = image ? image->CellWidth() : 0;
    const int cellHeight = image ? image->CellHeight() : 0;
    spark->x = x + static_cast<float>(OffsetWithin(kSpreadWidth - cellWidth));
    spark->y = y + static_cast<float>(OffsetWithin(kSpreadHeight - cellHeight));
    sparks_.push_back(std::move(spark));
  }
}

void EffectSinus::Advance(float fraction) {
  if (dead) return;
  carrier_->Advance(fraction);
  for (auto& spark : sparks_) spark->Advance(fraction);
  // Update checks for an empty list, so sparkles have to be dropped here for the effect to end.
  std::erase_if(sparks_, [](const std::unique_ptr<Particle>& spark) { return spark->IsDead(); });
}

void EffectSinus::Draw(Graphics& graphics) {
  if (carrier_ && !arrivalReported_) carrier_->Draw(graphics);
  for (auto& spark : sparks_) spark->Draw(graphics);
}

}  // namespace Lumo
