/*
 * Turns board events into effect objects and keeps them in lists by purpose, which own them until
 * they end or are cleared. The play screen calls the Show and Mark methods, then drives the lists
 * through Update, Advance and Draw. An effect that reports its end calls back into this object,
 * and a finished big picture is passed on to the host.
 */
#include "game/play/BoardEffects.h"

#include <algorithm>

#include "fx/BonusText.h"
#include "fx/EffectChange3One.h"
#include "fx/EffectGo.h"
#include "fx/EffectHost.h"
#include "fx/EffectMultiply.h"
#include "fx/HintEffect.h"
#include "fx/ScoreEffect2.h"
#include "fx/SimpleEffect2.h"
#include "game/app/TilesetEntry.h"
#include "game/board/TileCell.h"
#include "game/play/BoardEffectsPictures.h"

namespace Lumo {
namespace {

// The hint marker sits a little right of and above the tile's centre, over its face.
constexpr float kMarkerOffsetX = 5.0f;
constexpr float kMarkerOffsetY = -5.0f;
constexpr int kBigPictureHold = 100;
constexpr int kBigPictureVanish = 100;

// The effects take whole pixels: the fraction of a tile centre is dropped.
int Whole(float value) { return static_cast<int>(value); }

}  // namespace

BoardEffects::BoardEffects(BoardEffectsHost& host, EffectHost& effectHost) : host_(host), effectHost_(effectHost) {}

void BoardEffects::PlayCue(const char* cue) { effectHost_.PlayCue(cue, true); }

// The flag goes up before the first list is emptied, because effects may report from their
// destructors while this object is being taken down.
BoardEffects::~BoardEffects() {
  silenced_ = true;
  removal_.Clear();
  score_.Clear();
  pickups_.Clear();
  markers_.Clear();
}

DrawObject* BoardEffects::ToolCursor() const { return toolCursor_.get(); }

bool BoardEffects::BeyondMarkersRunning() const {
  return !removal_.IsEmpty() || !score_.IsEmpty() || !pickups_.IsEmpty() || toolCursor_;
}

int BoardEffects::QuietUpdates() const {
  if (BeyondMarkersRunning()) return 0;
  int quiet = AnimObject2::kQuietForever;
  // The marker list holds nothing but MarkTile's hint effects.
  for (std::size_t i = 0; i < markers_.Count() && quiet > 0; ++i) {
    // The smallest count decides: markers with 12, 5 and 9 quiet updates give 5. A 0 ends the loop
    // early.
    quiet = std::min(quiet, static_cast<const HintEffect*>(markers_.ObjectAt(i))->QuietUpdates());
  }
  return quiet;
}

// Either tile may be null and is then skipped in each of the three passes. Both fading copies
// enter the removal list before the bursts.
void BoardEffects::ShowPairEffects(int pairScore, TileCell* first, TileCell* second) {
  ClearHintMarkers();
  for (TileCell* tile : {first, second}) AddFadingCopy(tile);
  for (TileCell* tile : {first, second}) {
    if (!tile) continue;
    // A tile without a tileset entry takes the plain burst.
    const int kind = tile->entry ? tile->entry->type : -1;
    removal_.Add(std::make_unique<EffectMultiply>(effectHost_, Whole(tile->centreX), Whole(tile->centreY), kind));
  }
  for (TileCell* tile : {second, first}) {
    if (tile) ShowScore(pairScore, tile->centreX, tile->centreY, false);
  }
}

// The separate tile gets a fading copy but no number. If it is also in the list, it gets a second
// copy there.
void BoardEffects::ShowCollectionScored(const std::vector<TileCell*>& tiles, TileCell* tile, int amountPerTile) {
  AddFadingCopy(tile);
  for (TileCell* listed : tiles) {
    if (!listed) continue;
    AddFadingCopy(listed);
    ShowScore(amountPerTile, listed->centreX, listed->centreY, false);
  }
}

void BoardEffects::ShowComboBonus() { ShowBigPicture("IMAGE_TIME_BONUS"); }

// The frame is halved in whole numbers, so a width of 801 centres at 400. This object is given as
// the listener, which brings the end to OnGoFinished.
EffectGo* BoardEffects::ShowBigPicture(const char* imageName) {
  const IntPoint frame = effectHost_.FrameSize();
  auto effect = std::make_unique<EffectGo>(effectHost_, effectHost_.TableImage(imageName), frame.x / 2, frame.y / 2,
                                           kBigPictureHold, this, kBigPictureVanish);
  // Taken before the move, which leaves the unique_ptr empty. The pointer is good only while the
  // score list keeps the effect.
  EffectGo* shown = effect.get();
  score_.Add(std::move(effect));
  return shown;
}

void BoardEffects::ShowScore(int amount, float x, float y, bool rising) {
  if (rising) {
    score_.Add(std::make_unique<BonusText>(effectHost_, amount, x, y));
    return;
  }
  ScoreRecord record;
  record.amount = amount;
  record.x = Whole(x);
  record.y = Whole(y);
  score_.Add(std::make_unique<ScoreEffect2>(effectHost_, record));
}

// The tile's centre is read now, so the copy is placed where the tile stands at the call.
void BoardEffects::AddFadingCopy(TileCell* tile, int delay, int updates) {
  if (!tile) return;
  removal_.Add(std::make_unique<SimpleEffect2>(effectHost_, Whole(tile->centreX), Whole(tile->centreY),
                                               TilePicture(*tile), nullptr, delay, updates));
}

// The fraction of the centre is kept here: a tile at (200.5, 120) is marked at (205.5, 115).
// Adding another kind of effect to this list would break the unchecked casts to HintEffect.
void BoardEffects::MarkTile(TileCell* tile) {
  if (!tile) return;
  markers_.Add(
      std::make_unique<HintEffect>(effectHost_, tile->centreX + kMarkerOffsetX, tile->centreY + kMarkerOffsetY));
}

void BoardEffects::ClearHintMarkers() { markers_.Clear(); }

void BoardEffects::ClearForLevelStart() {
  silenced_ = true;
  score_.Clear();
  removal_.Clear();
  markers_.Clear();
  // Lowered only once the three lists are empty; left up, it would also silence the effects of the
  // new level.
  silenced_ = false;
  DeleteToolCursor();
}

void BoardEffects::FadeHintMarkers(float layoutFadeAlpha) {
  // Every update: the marker list holds nothing but MarkTile's hint effects, so the cast
  // needs no check.
  for (std::size_t i = 0; i < markers_.Count(); ++i) {
    static_cast<HintEffect*>(markers_.ObjectAt(i))->alpha = layoutFadeAlpha;
  }
}

void BoardEffects::Update() {
  score_.Update();
  removal_.Update();
  pickups_.Update();
  markers_.Update();
}

// The markers are left out: they step only in Update.
void BoardEffects::Advance(float fraction) {
  removal_.Advance(fraction);
  score_.Advance(fraction);
  pickups_.Advance(fraction);
}

void BoardEffects::Draw(Graphics& graphics) {
  markers_.Draw(graphics);
  score_.Draw(graphics);
  removal_.Draw(graphics);
}

// The host hears of the combo picture in the same way as the others, so it has to tell them apart
// by the pointer ShowBigPicture returned.
void BoardEffects::OnGoFinished(EffectGo& effect) { host_.OnBigPictureFinished(&effect); }

}  // namespace Lumo
