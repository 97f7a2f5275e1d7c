/*
 * Builds one fading image for each shown board tile and runs them side by side until all reach
 * full alpha. The tiles are read once, in the constructor, so later board changes do not add or
 * remove faders. Update steps the faders until all have arrived, and from then on calls the
 * listener instead.
 */
#include "fx/BoardAppearEffect2.h"

#include <algorithm>

#include "fx/BoardAppearEffect2Listener.h"
#include "fx/BoardTileView.h"
#include "fx/EffectHost.h"
#include "fx/ImageObject.h"
#include "fx/Truncate.h"
#include "lib/CRandom.h"

namespace Lumo {
namespace {

// From 0 to 255 this takes about 25 updates.
constexpr float kFadeStep = 10.2f;
// Up to 200 updates of delay from one draw of the generator.
constexpr double kDelayScale = 6.103701895199438e-05 * 100;

}  // namespace

BoardAppearEffect2::BoardAppearEffect2(EffectHost& host, const BoardTileView& board,
                                       BoardAppearEffect2Listener* listener)
    : host_(host), listener_(listener) {
  for (int layer = 0; layer < board.LayerCount(); ++layer) {
    for (int index = 0; index < board.TileCount(layer); ++index) {
      const BoardTileView::Tile tile = board.TileAt(layer, index);
      if (!tile.present || !tile.visible || !tile.image) continue;
      auto fader = std::make_unique<AlphaStaticImage>(host);
      fader->SetImage(tile.image->Image());
      fader->x = tile.image->GetCenterX();
      fader->y = tile.image->GetCenterY();
      fader->centred = true;
      fader->alpha = 0.0f;
      fader->target = 255.0f;
      fader->step = kFadeStep;
      fader->delay = TruncateToInt(crt::rand() * kDelayScale);
      // The fader holds a plain pointer to this object, so the effect must not be moved while its
      // faders live.
      fader->listener = this;
      faders_.push_back(std::move(fader));
    }
  }
}

void BoardAppearEffect2::Update() {
  // With no faders this is true at once, so an empty board reports completion on the first update.
  const bool allThere =
      std::all_of(faders_.begin(), faders_.end(), [](const auto& fader) { return fader->alpha == fader->target; });
  if (allThere) {
    if (listener_) listener_->OnAllAppeared();
    return;
  }
  for (auto& fader : faders_) fader->Update();
}

void BoardAppearEffect2::Draw(Graphics& graphics) {
  for (auto& fader : faders_) fader->Draw(graphics, 255.0f);
}

void BoardAppearEffect2::OnDelayOver() {
  if (host_.IsSoundPlaying(sound_)) return;
  sound_ = host_.PlayCue("collappear", true);
}

}  // namespace Lumo
