/*
 * Runs timed bursts that swap an item's animation for coloured sparks. When the update count
 * equals the next burst's time, Update hides the item through its ownerFlag and scatters sparks
 * with AddSpark. AdvanceSparks moves the sparks and erases the spent ones, and Update relies on
 * that: it reports the end only when no burst is pending and the spark list is empty.
 */
#include "fx/CollBlowEffect.h"

#include "engine/base/MersenneTwister.h"
#include "engine/graphics/MemoryImage.h"
#include "fx/EffectHost.h"
#include "fx/RandomIntInRange.h"
#include "fx/Truncate.h"
#include "lib/CRandom.h"

namespace Lumo {
namespace {

constexpr int kRounds = 30;
constexpr RgbaColor kSparkColors[] = {
    {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 0, 255, 255}, {0, 255, 255, 255}};

}  // namespace

bool CollBlowEffect::Update() {
  ++updateCount;
  if (finished) return true;
  const std::size_t burst = static_cast<std::size_t>(nextBurst);
  // The match is exact and at most one burst happens per update, so the times must be 1 or more
  // and strictly increasing. A time already passed would never match, and the effect would not
  // finish.
  if (burst < burstTimes.size() && updateCount == burstTimes[burst]) {
    host_.PlayCue("CollBlow", true);
    // A burst naming an item the lists do not hold hides nothing and scatters nothing.
    const int item = burst < burstItems.size() ? burstItems[burst] : -1;
    const std::size_t index = static_cast<std::size_t>(item);
    if (item >= 0 && index < itemAnimations.size()) itemAnimations[index].ownerFlag = 1;
    const bool placed = item >= 0 && index < itemPositions.size();
    // Each round draws all four offsets, though only the 15 even rounds add a spark, so a burst
    // without a position draws as many offsets as one with. Summing two offsets keeps sparks
    // within 40 pixels across and 50 down, and makes places near the item likelier.
    for (int round = 0; round < kRounds; ++round) {
      const int dx1 = RandomIntInRange(-20, 20);
      const int dy1 = RandomIntInRange(-25, 25);
      const int dx2 = RandomIntInRange(-20, 20);
      const int dy2 = RandomIntInRange(-25, 25);
      if (round % 2 == 0 && placed) {
        const IntPoint& at = itemPositions[index];
        AddSpark({at.x + dx1 + dx2, at.y + dy1 + dy2});
      }
    }
    ++nextBurst;
  }
  finished = static_cast<std::size_t>(nextBurst) >= burstTimes.size() && sparks.empty();
  return finished;
}

void CollBlowEffect::AddSpark(IntPoint point) {
  // The value is discarded, but the call advances the shared generator; removing it would change
  // the numbers drawn from it later.
  GlobalRandomValue();
  MemoryImage* image = host_.TableImage("IMAGE_MAIN_STAR_SPARKLE");
  auto spark = std::make_unique<Particle>(host_, 0.0f, 0.0f, 0.0f, image);
  // The generator's top value would name a sixth colour: it takes the first.
  int colorIndex = crt::rand() * 5 / crt::kRandMax;
  if (colorIndex == 5) colorIndex = 0;
  spark->color = kSparkColors[colorIndex];
  spark->alpha = 255.0f;
  spark->alphaDecay = 3.0f;
  // Half a cell is subtracted to centre the spark on the point; without a picture the point is
  // used as it is.
  const int halfWidth = image ? image->CellWidth() / 2 : 0;
  const int halfHeight = image ? image->CellHeight() / 2 : 0;
  spark->x = static_cast<float>(point.x - halfWidth);
  spark->y = static_cast<float>(point.y - halfHeight);
  sparks.push_back(std::move(spark));
}

void CollBlowEffect::AdvanceSparks(float fraction) {
  if (finished) return;
  const IntPoint frame = host_.FrameSize();
  const int width = frame.x;
  const int height = frame.y;
  // The index moves on only when nothing is erased, because erasing shifts the next spark into the
  // same slot.
  for (std::size_t i = 0; i < sparks.size();) {
    Particle& spark = *sparks[i];
    spark.Advance(fraction);
    const int x = TruncateToInt(spark.x);
    const int y = TruncateToInt(spark.y);
    const bool gone = spark.IsDead() || x < 0 || x >= width || y < 0 || y >= height || spark.scale <= 0.0f;
    if (gone) {
      sparks.erase(sparks.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

void CollBlowEffect::Draw(Graphics& graphics) {
  for (std::size_t i = itemAnimations.size(); i-- > 0;) {
    if (itemAnimations[i].ownerFlag == 0) itemAnimations[i].Draw(graphics);
  }
  for (auto& spark : sparks) spark->Draw(graphics);
}

}  // namespace Lumo
