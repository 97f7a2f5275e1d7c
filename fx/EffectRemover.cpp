/*
 * Splits its work between two calls that must both be made: Advance moves carriers and sparks and
 * drops dead sparks, while Update sheds new sparks, reports arrivals and decides when the effect
 * is over. The effect passes from flying to fading when all carriers have finished, and dies when
 * the spark list is empty. Without Advance no carrier would move and no spark would go.
 */
#include "fx/EffectRemover.h"

#include <algorithm>
#include <cmath>

#include "engine/base/MersenneTwister.h"
#include "engine/base/Tweakable.h"
#include "engine/graphics/MemoryImage.h"
#include "fx/EffectHost.h"
#include "fx/EffectRemoverListener.h"
#include "fx/TrajectorySet.h"
#include "lib/CRandom.h"

namespace Lumo {
namespace {

constexpr float kRemoverRadiansPerDegree = 0.017453292f;
constexpr RgbaColor kWhite{255, 255, 255, 255};
// The carriers' colours; carriers from the sixth on take them again in turn.
constexpr RgbaColor kCarrierColors[] = {
    {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 0, 255, 255}, {0, 255, 255, 255}};
constexpr int kCarrierColorCount = static_cast<int>(std::size(kCarrierColors));

}  // namespace

EffectRemover::EffectRemover(const EffectHost& host, int x, int y, const std::vector<IntPoint>& targets,
                             EffectRemoverListener* listener)
    : host_(host), listener_(listener), arrived_(targets.size(), false) {
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const IntPoint& target = targets[i];
    // Even places bend with -1, odd ones with +1: at a distance of 120 the first carrier's arc
    // gets -20 and the second's +20.
    const float side = i % 2 == 1 ? 1.0f : -1.0f;
    const float dx = static_cast<float>(target.x) - static_cast<float>(x);
    const float dy = static_cast<float>(target.y) - static_cast<float>(y);
    const float distance = std::sqrt(dx * dx + dy * dy);
    Flight carrier;
    carrier.path = TrajectorySet::MakeArcPath(x, y, target.x, target.y, distance * side / 6.0f);
    // The animation keeps a raw pointer to the path. The path lives on the heap, so moving the
    // Flight into the list leaves that pointer valid, and within a Flight the animation is
    // destroyed first.
    carrier.animation = std::make_unique<PathAnimObject>(host, carrier.path.get(), carrier.path->totalLength);
    // Speed in proportion to length makes near and far targets take the same time.
    carrier.animation->speed = carrier.path->totalLength * 1.2f;
    carrier.animation->LoadFromFile("data/remover.anim");
    carrier.animation->Reset();
    carriers_.push_back(std::move(carrier));
  }
}

EffectRemover::~EffectRemover() = default;

void EffectRemover::Update() {
  if (dead) return;
  if (allArrived_) {
    dead = sparks_.empty();
  } else {
    ++updateCount_;
    // Carriers already at their target go on shedding sparks here until the last one arrives.
    for (std::size_t i = 0; i < carriers_.size(); ++i) {
      const PathAnimObject& carrier = *carriers_[i].animation;
      EmitSpark(carrier.x, carrier.y, static_cast<int>(i));
    }
    bool allFinished = true;
    for (std::size_t i = 0; i < carriers_.size(); ++i) {
      if (!carriers_[i].animation->IsFinished()) {
        allFinished = false;
        continue;
      }
      if (arrived_[i]) continue;
      arrived_[i] = true;
      // The loop still uses the members after this call, so the listener must not delete the
      // effect from it.
      if (listener_) listener_->OnItemArrived(this, static_cast<int>(i));
    }
    if (allFinished) {
      allArrived_ = true;
      // Each carrier has just added a spark, so this is true only for an empty target list, which
      // ends the effect on its first Update.
      dead = sparks_.empty();
    }
  }
  // Reached with dead set just once, because later calls return at the top.
  if (dead && listener_) listener_->OnRemoverDone();
}

void EffectRemover::EmitSpark(float x, float y, int index) {
  const float angle = static_cast<float>(GlobalRandomValue() % 360) * kRemoverRadiansPerDegree;
  const float velocityX = LUMO_M(0.25f) * std::cos(angle);
  const float velocityY = -(LUMO_M(0.25f) * std::sin(angle));
  // Gives 0 to 0.0198 in steps of 0.0002 with the divisor 5000.
  const float gravity = static_cast<float>(GlobalRandomValue() % 100) / LUMO_M(5000.0f);
  auto spark = std::make_unique<Particle>(host_, velocityX, velocityY, gravity, host_.TableImage("IMAGE_LIGHTNING"));
  spark->x = x;
  spark->y = y;
  spark->alphaDecay = 3.0f;
  spark->additive = true;
  spark->color = crt::rand() % 2 == 0 ? kWhite : kCarrierColors[index % kCarrierColorCount];
  spark->alpha = static_cast<float>(spark->color.alpha);
  sparks_.push_back(std::move(spark));
}

void EffectRemover::Advance(float fraction) {
  for (Flight& carrier : carriers_) carrier.animation->Advance(fraction);
  for (auto& spark : sparks_) spark->Advance(fraction);
  // Update waits for an empty list, so without this removal the effect would never end.
  std::erase_if(sparks_, [](const std::unique_ptr<Particle>& spark) { return spark->IsDead(); });
}

void EffectRemover::Draw(Graphics& graphics) {
  // In software the places 0, 2, 4 and so on are drawn: three of five sparks.
  const std::size_t stride = host_.HardwareRenderingActive() ? 1 : 2;
  for (std::size_t i = 0; i < sparks_.size(); i += stride) sparks_[i]->Draw(graphics);
}

}  // namespace Lumo
