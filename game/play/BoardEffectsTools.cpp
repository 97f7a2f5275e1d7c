// The tool tiles' effects and the moves of the swap-collection mode, with the layout
// operations their arrivals stand for.
#include <cmath>

#include "engine/graphics/IntPoint.h"
#include "fx/AnimObject2.h"
#include "fx/EffectBonusChange.h"
#include "fx/EffectChange3One.h"
#include "fx/EffectHost.h"
#include "fx/EffectRemover.h"
#include "fx/EffectSinus.h"
#include "fx/LineMoveObj.h"
#include "fx/Truncate.h"
#include "fx/Vec2.h"
#include "game/board/Layout.h"
#include "game/board/TileCell.h"
#include "game/play/BoardEffects.h"
#include "game/play/BoardEffectsPictures.h"

namespace Lumo {
namespace {

// The layout's mode number of an instant tool, which has no tool mode of its own.
constexpr int kInstantToolSelected = 4;
// The tool sparkle and the gathered tile's ring sit a little right of and above the centre.
constexpr int kRingOffsetX = 5;
constexpr int kRingOffsetY = -5;
// The gather's sparks leave from just above the tool tile.
constexpr int kGatherRiseY = -20;
// A collection move takes this many updates from the old place to the tile.
constexpr float kCollectMoveUpdates = 30.0f;
// Thirty steps of a thirtieth of the way add up in floating point to a hair less than the
// whole way about one time in three, and the move would arrive an update late: a step a
// thousandth longer lands on the end (the last step stops there) and never a step early.
constexpr float kCollectMoveStretch = 1.001f;

// The swap arc carrying the tile's face along its path.
class CarriedSwapArc : public EffectSinus {
 public:
  CarriedSwapArc(EffectHost& host, const TileCell& from, const TileCell& to, SwapListener* listener)
      : EffectSinus(host, TruncateToInt(from.centreX), TruncateToInt(from.centreY), TruncateToInt(to.centreX),
                    TruncateToInt(to.centreY), 0, listener),
        face_(host) {
    LoadCarriedTile(face_, TilePicture(from));
    face_.SetPosition(from.centreX, from.centreY);
  }

  void Advance(float fraction) override {
    EffectSinus::Advance(fraction);
    if (const PathAnimObject* carrier = Carrier()) face_.SetPosition(carrier->x, carrier->y);
  }

  void Draw(Graphics& graphics) override {
    EffectSinus::Draw(graphics);
    const PathAnimObject* carrier = Carrier();
    if (!dead && carrier && !carrier->IsFinished()) face_.Draw(graphics);
  }

 private:
  AnimObject2 face_;
};

std::unique_ptr<EffectChange3One> MakeRing(EffectHost& host, const TileCell& tile, bool endless) {
  auto ring = std::make_unique<EffectChange3One>(host, TruncateToInt(tile.centreX), TruncateToInt(tile.centreY),
                                                 kRingOffsetX, kRingOffsetY, nullptr, true);
  // 0 rounds repeat without end.
  ring->repeatCount = endless ? 0 : 1;
  ring->layer = tile.layer;
  return ring;
}

}  // namespace

void BoardEffects::ShowToolSelected(int mode, TileCell* toolTile) {
  if (mode >= Layout_t::kSwapTool && mode <= Layout_t::kGatherTool) {
    PlayCue(mode == Layout_t::kChangeTool ? "change" : "swap");
    toolCursor_.reset();
    if (toolTile) toolCursor_ = MakeRing(effectHost_, *toolTile, true);
  } else if (mode == kInstantToolSelected) {
    AddFadingCopy(toolTile);
  }
}

void BoardEffects::DeleteToolCursor() { toolCursor_.reset(); }

void BoardEffects::AdvanceToolCursor(float fraction) {
  if (toolCursor_) toolCursor_->Advance(fraction);
}

void BoardEffects::DrawLayerEffects(int layer, Graphics& graphics) {
  if (toolCursor_ && toolCursor_->layer == layer) toolCursor_->Draw(graphics);
}

bool BoardEffects::StepToolCursor() {
  if (!toolCursor_) return false;
  toolCursor_->Update();
  if (!toolCursor_->IsDead()) return false;
  toolCursor_.reset();
  return true;
}

void BoardEffects::ShowSwap(TileCell* a, TileCell* b, TileCell* toolTile) {
  DeleteToolCursor();
  AddFadingCopy(toolTile);
  if (a && b) {
    removal_.Add(std::make_unique<CarriedSwapArc>(effectHost_, *a, *b, nullptr));
    removal_.Add(std::make_unique<CarriedSwapArc>(effectHost_, *b, *a, this));
  }
  PlayCue("swapbonus");
}

void BoardEffects::OnSwapDone() {
  PlayCue("SwapDone");
  if (Layout_t* layout = host_.CurrentLayout()) layout->ApplySwapTool();
}

void BoardEffects::ShowChange(const std::vector<TileCell*>& tiles, TileCell* toolTile, bool swapCollectionMode) {
  PlayCue("changebonus");
  DeleteToolCursor();
  AddFadingCopy(toolTile);
  std::vector<Vec2> centres;
  for (const TileCell* tile : tiles) {
    if (tile) centres.push_back({tile->centreX, tile->centreY});
  }
  if (centres.empty()) return;
  removal_.Add(std::make_unique<EffectBonusChange>(effectHost_, centres, swapCollectionMode ? this : nullptr));
}

void BoardEffects::OnBonusChangeDone() {
  if (!silenced_) OnChangeFinished();
}

void BoardEffects::OnChangeFinished() {
  PlayCue("ChangeDone");
  if (Layout_t* layout = host_.CurrentLayout()) layout->ResolveSwapCollections();
  host_.OnChangeEffectFinished();
}

void BoardEffects::ShowGather(const std::vector<TileCell*>& tiles, TileCell* toolTile) {
  DeleteToolCursor();
  AddFadingCopy(toolTile);
  std::vector<IntPoint> targets;
  for (const TileCell* tile : tiles) {
    if (tile) targets.push_back({TruncateToInt(tile->centreX), TruncateToInt(tile->centreY)});
  }
  if (targets.empty()) {
    // No spark would ever arrive to end the tool: it ends now, or the layout would stay in
    // the gather mode with its step unrecorded.
    if (Layout_t* layout = host_.CurrentLayout()) layout->GatherDone();
  } else {
    const IntPoint origin =
        toolTile ? IntPoint{TruncateToInt(toolTile->centreX), TruncateToInt(toolTile->centreY) + kGatherRiseY}
                 : targets.front();
    removal_.Add(std::make_unique<EffectRemover>(effectHost_, origin.x, origin.y, targets, this));
  }
  PlayCue("remover");
}

void BoardEffects::OnItemArrived(EffectRemover* remover, int index) {
  // Only the gather's sparks take tiles; the pickups' are the screen's.
  if (!remover || remover->drawMode != DrawObject::kDrawPlain) return;
  Layout_t* layout = host_.CurrentLayout();
  if (!layout || index < 0 || static_cast<std::size_t>(index) >= layout->gatherList.size()) return;
  const int item = layout->gatherList[static_cast<std::size_t>(index)];
  TileCell* tile = layout->Tile(item);
  if (!tile) return;
  layout->RemoveTile(item, LayoutHistoryRecord::kRemovedOrChanged, true, true);
  AddFadingCopy(tile);
  removal_.Add(MakeRing(effectHost_, *tile, false));
}

void BoardEffects::OnRemoverDone() {
  if (Layout_t* layout = host_.CurrentLayout()) layout->GatherDone();
}

void BoardEffects::ShowLayerCleared(const std::vector<TileCell*>& tiles, const std::vector<TileCell*>& second) {
  for (TileCell* tile : second) AddFadingCopy(tile);
  for (TileCell* tile : tiles) AddFadingCopy(tile, 5, 10);
  ClearHintMarkers();
}

void BoardEffects::ShowCollectMoves(const std::vector<CollectMove>& moves) {
  Layout_t* layout = host_.CurrentLayout();
  if (!layout) return;
  for (std::size_t i = 0; i < moves.size(); ++i) {
    const CollectMove& move = moves[i];
    TileCell* tile = layout->Tile(move.item);
    if (!tile) continue;
    const IntRect start = Layout_t::ScreenPosition(TruncateToInt(move.oldLayer), TruncateToInt(move.oldRow),
                                                   TruncateToInt(move.oldColumn));
    const int startX = start.x + Layout_t::kImageCentreX;
    const int startY = start.y + Layout_t::kImageCentreY;
    const int endX = TruncateToInt(tile->centreX);
    const int endY = TruncateToInt(tile->centreY);
    const float distance = std::hypot(static_cast<float>(endX - startX), static_cast<float>(endY - startY));
    auto flight = std::make_unique<LineMoveObj>(effectHost_, startX, startY, endX, endY,
                                                distance / kCollectMoveUpdates * kCollectMoveStretch, this);
    LoadCarriedTile(*flight, TilePicture(*tile));
    flight->SetPosition(static_cast<float>(startX), static_cast<float>(startY));
    flight->tag = static_cast<int>(i);
    flight->Reset();
    score_.Add(std::move(flight));
  }
}

void BoardEffects::OnArrived(LineMoveObj& object) {
  if (Layout_t* layout = host_.CurrentLayout()) layout->CollectionDone(object.tag);
}

}  // namespace Lumo
