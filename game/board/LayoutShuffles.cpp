// The two shuffles: a full re-deal and a re-deal of the kinds that cannot be paired, each
// shown by a snow animation over the tiles that dealt again at its middle.

#include "fx/SpriteDesc.h"
#include "game/app/ResourceSlots.h"
#include "game/board/Layout.h"
#include "game/board/LayoutListener.h"
#include "game/board/TileKindTable.h"
#include "lib/CRandom.h"

namespace Lumo {

void Layout_t::ClearShuffleEffects() {
  for (int i = 0; i < kMaxItems; ++i) Item(i).First().shuffleEffect = nullptr;
  shuffleEffects_.clear();
}

int Layout_t::HandOutShuffleEffects(const std::vector<int>& tiles) {
  AnimObject2 model;
  model.LoadFromFile("data/Shuffle.anim");
  // An animation without frames never reaches its middle nor ends: no tile gets one, and
  // the shuffle deals again on its next update.
  if (model.frames.empty() || model.frameCount <= 0) return 0;
  MemoryImage* snow = ResourceImageFromId(ResourceId::IMAGE_SNOW);
  if (snow && model.Sprite()) {
    model.SetSpriteCopy(*model.Sprite());
    model.Sprite()->image = snow;
  }
  int handedOut = 0;
  for (const int item : tiles) {
    TileCell& first = Item(item).First();
    if (first.type != TileType::kPlain || !IsTopExposed(item)) continue;
    auto effect = std::make_unique<AnimObject2>();
    effect->CopyFrom(model);
    if (model.Sprite()) effect->SetSpriteCopy(*model.Sprite());
    effect->SetPosition(first.centreX + 5.0f, first.centreY - 5.0f);
    effect->Reset();
    effect->drawMode = DrawObject::kDrawTransformed;
    first.shuffleEffect = effect.get();
    shuffleEffects_.push_back(std::move(effect));
    ++handedOut;
  }
  return handedOut;
}

void Layout_t::StartShuffle() {
  shuffleMode_ = kFullShuffle;
  halfwayReached_ = false;
  ClearShuffleEffects();
  std::vector<int> tiles;
  for (int i = 0; i < itemCount_; ++i) {
    if (Item(i).First().present && Item(i).First().type != TileType::kGoal) tiles.push_back(i);
  }
  HandOutShuffleEffects(tiles);
}

bool Layout_t::StartParityShuffle() {
  redealList_.clear();
  std::vector<int> notedKinds;
  for (int t = 0; t < itemCount_; ++t) {
    const TileCell& tile = Item(t).First();
    if (!tile.present || tile.type == TileType::kGoal) continue;
    bool noted = false;
    for (const int kind : notedKinds) noted = noted || KindsMatch(tile.kind, kind, true);
    if (noted) continue;
    int matching = 0;
    for (int i = 0; i < itemCount_; ++i) {
      const TileCell& other = Item(i).First();
      if (other.present && other.type != TileType::kGoal && KindsMatch(i, t, false)) ++matching;
    }
    if (matching % 2 != 0) {
      redealList_.push_back(t);
      notedKinds.push_back(tile.kind);
    }
  }
  if (redealList_.empty() || redealList_.size() % 2 != 0) return false;
  shuffleMode_ = kPairShuffle;
  halfwayReached_ = false;
  ClearShuffleEffects();
  return HandOutShuffleEffects(redealList_) > 0;
}

void Layout_t::RedealListedPairs() {
  if (history_.empty()) return;
  for (std::size_t i = 0; i + 1 < redealList_.size(); i += 2) {
    const int a = redealList_[i];
    const int b = redealList_[i + 1];
    int index = crt::rand() * kTileKindTableSize / crt::kRandMax;
    if (index == kTileKindTableSize) index = 0;
    const int kind = TileKindTable()[static_cast<std::size_t>(index)];
    for (const int item : {a, b}) {
      LayoutHistoryRecord record;
      record.item = item;
      record.kind = Item(item).First().kind;
      history_.back().push_back(record);
      currentStep_.push_back(record);
      SetTileKind(item, kind);
    }
    TileCell* tileA = Tile(a);
    TileCell* tileB = Tile(b);
    Notify([&](LayoutListener& l) { l.OnKindsRedealt(tileA, tileB); });
  }
  redealList_.clear();
  FindFreePairs();
}

void Layout_t::UpdateShuffle() {
  bool running = false;
  for (int i = 0; i < itemCount_; ++i) {
    TileCell& first = Item(i).First();
    AnimObject2* effect = first.shuffleEffect;
    if (!first.present || !effect) continue;
    if (shuffleMode_ != kNoShuffle && !halfwayReached_ && effect->frame == effect->frameCount / 2) {
      halfwayReached_ = true;
      if (shuffleMode_ == kFullShuffle) {
        DealTiles(true);
      } else {
        RedealListedPairs();
      }
      Notify([](LayoutListener& l) { l.OnShuffleMidpoint(); });
    }
    effect->Update();
    if (effect->IsDead()) {
      first.shuffleEffect = nullptr;
    } else {
      running = true;
    }
  }
  if (running) return;
  if (shuffleMode_ == kNoShuffle) {
    ClearShuffleEffects();
    return;
  }
  if (!halfwayReached_) {
    // Without effects to reach their middle (no tile on top, or no frames) the tiles are
    // dealt again now.
    if (shuffleMode_ == kFullShuffle) {
      DealTiles(true);
      Notify([](LayoutListener& l) { l.OnShuffleMidpoint(); });
    } else if (!redealList_.empty() && redealList_.size() % 2 == 0) {
      RedealListedPairs();
      Notify([](LayoutListener& l) { l.OnShuffleMidpoint(); });
    }
  }
  shuffleMode_ = kNoShuffle;
  Notify([](LayoutListener& l) { l.OnShuffleFinished(); });
}

}  // namespace Lumo
