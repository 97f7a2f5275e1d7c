/*
 * Draws the layout's tiles and runs the animations that sit on them, reading the tile state from
 * the layout whenever it is needed. Picture records, blinks and snow pointers are kept in arrays
 * indexed by item number. The hover and selection glows are single animations that move from tile
 * to tile. The Advance methods tick the effects and drop the dead ones, and Draw paints whatever
 * is left. One vector owns the snow animations and holds them until ClearShuffleEffects, even
 * after a tile's own pointer has become null.
 */
#include "game/board/LayoutView.h"

#include <algorithm>

#include "engine/graphics/Graphics.h"
#include "fx/SpriteDesc.h"
#include "fx/Truncate.h"
#include "game/app/ResourceSlots.h"
#include "game/app/Tileset.h"
#include "game/board/LayoutListener.h"

namespace Lumo {
namespace {

constexpr int kHintBlinkHalfUpdates = 50;
// The snow stands a little to the upper right of the tile's centre.
constexpr float kSnowShiftX = 5.0f;
constexpr float kSnowShiftY = -5.0f;

}  // namespace

LayoutView::LayoutView(Layout_t& layout, const EffectHost& host)
    : layout_(layout), host_(host), selection_(host), hover_(host), shade_(host), back_(host) {}

LayoutView& LayoutView::AttachTo(Layout_t& layout, const EffectHost& host) {
  auto view = std::make_unique<LayoutView>(layout, host);
  // Taken before the move, which leaves the local pointer empty. The reference lasts only as long
  // as the layout keeps the view.
  LayoutView& attached = *view;
  layout.AttachView(std::move(view));
  return attached;
}

void LayoutView::LoadPictures() {
  // Both glows load the same animation, so the frame and timing that SelectionStarted copies from
  // one fit the other.
  selection_.LoadFromFile("data/over.anim");
  hover_.LoadFromFile("data/over.anim");
  // Nothing gives the shade a picture of its own: a translucent tile outline darkens the
  // tiles that cannot be taken.
  shade_.LoadImage("images/shade.png");
  // DrawTile places the shade at the tile's centre.
  shade_.centred = true;
}

void LayoutView::SetShadeImage(MemoryImage* image) {
  if (image) shade_.SetImage(image);
}

// Tried on each hover move, because the picture may not be loaded yet. Once it is bound, the
// comparison below makes further calls do nothing.
void LayoutView::BindHoverPicture() {
  MemoryImage* picture = ResourceImageFromId(ResourceId::IMAGE_OVER);
  SpriteDesc* sprite = hover_.Sprite();
  if (!picture || !sprite || sprite->image == picture) return;
  // The description is shared through the sprite cache: the hover animation takes a copy
  // of its own before it shows another picture.
  hover_.SetSpriteCopy(*sprite);
  hover_.Sprite()->image = picture;
}

void LayoutView::HoverMoved(const TileCell& tile) {
  BindHoverPicture();
  hover_.SetPosition(tile.centreX, tile.centreY);
  hover_.Reset();
}

void LayoutView::SelectionStarted(const TileCell& tile) {
  // The selection glow continues the hover glow where it stands.
  selection_.SetPosition(tile.centreX, tile.centreY);
  // The reset comes first so that it cannot overwrite the values copied from the hover glow.
  selection_.Reset();
  selection_.frame = hover_.frame;
  selection_.tick = hover_.tick;
  selection_.total = hover_.total;
  selection_.currentColor = hover_.currentColor;
}

void LayoutView::AdvanceHighlights() {
  if (layout_.Selected() >= 0) selection_.Update();
  if (layout_.Target() >= 0) hover_.Update();
}

void LayoutView::AdvanceTileEffects() {
  for (int i = 0; i < layout_.ItemCount(); ++i) {
    std::unique_ptr<EffectBlinkCell>& effect = effects_[Index(i)];
    if (!effect) continue;
    effect->Update();
    if (effect->IsDead()) effect.reset();
  }
}

bool LayoutView::HasTileEffects() const {
  return std::any_of(effects_.begin(), effects_.end(), [](const auto& effect) { return effect != nullptr; });
}

// Replaces any blink already on the tile. The position is read once, here, with fractions cut off,
// so 100.7 becomes 100.
void LayoutView::BlinkTile(int item, int cycles) {
  const TileCell& tile = layout_.Item(item).First();
  effects_[Index(item)] = std::make_unique<EffectBlinkCell>(
      host_, TruncateToInt(tile.centreX), TruncateToInt(tile.centreY),
      ResourceImageFromId(ResourceId::IMAGE_BLINK_COLL), 0, kHintBlinkHalfUpdates, true, cycles);
}

void LayoutView::EndTileEffect(int item) { effects_[Index(item)].reset(); }

void LayoutView::EndTileEffects() {
  for (std::unique_ptr<EffectBlinkCell>& effect : effects_) effect.reset();
}

int LayoutView::StartShuffleEffects(const std::vector<int>& tiles) {
  AnimObject2 model(host_);
  model.LoadFromFile("data/Shuffle.anim");
  // An animation without frames never reaches its middle nor ends: no tile gets one, and
  // the shuffle deals again on its next update.
  if (model.frames.empty() || model.frameCount <= 0) return 0;
  MemoryImage* snow = ResourceImageFromId(ResourceId::IMAGE_SNOW);
  if (snow && model.Sprite()) {
    // The model takes its own description before the picture changes, so the one shared through
    // the sprite cache keeps its image.
    model.SetSpriteCopy(*model.Sprite());
    model.Sprite()->image = snow;
  }
  for (const int item : tiles) {
    const TileCell& tile = layout_.Item(item).First();
    auto effect = std::make_unique<AnimObject2>(host_);
    effect->CopyFrom(model);
    // Each effect gets its own description, since the model lasts only until this function
    // returns.
    if (model.Sprite()) effect->SetSpriteCopy(*model.Sprite());
    effect->SetPosition(tile.centreX + kSnowShiftX, tile.centreY + kSnowShiftY);
    effect->Reset();
    effect->drawMode = DrawObject::kDrawTransformed;
    // The plain pointer stays valid after the move below, because only ownership passes to the
    // vector and the animation itself stays where it is.
    shuffleEffectOf_[Index(item)] = effect.get();
    shuffleEffects_.push_back(std::move(effect));
  }
  return static_cast<int>(tiles.size());
}

LayoutViewPart::ShuffleStep LayoutView::AdvanceShuffleEffects(bool watchHalfway) {
  ShuffleStep step;
  for (int i = 0; i < layout_.ItemCount(); ++i) {
    AnimObject2*& effect = shuffleEffectOf_[Index(i)];
    // Snow on a tile that has left the board is neither ticked nor counted as running, so it
    // cannot hold up the shuffle.
    if (!layout_.Item(i).First().present || !effect) continue;
    // Checked before the update, so the frame the snow stands at now is not skipped. The division
    // drops the remainder: 9 frames have their middle at frame 4.
    if (watchHalfway && !step.halfway && effect->frame == effect->frameCount / 2) step.halfway = true;
    effect->Update();
    if (effect->IsDead()) {
      // Only the tile's pointer goes. The vector still holds the animation, so HasShuffleEffects
      // stays true until everything is cleared.
      effect = nullptr;
    } else {
      step.running = true;
    }
  }
  return step;
}

void LayoutView::ClearShuffleEffects() {
  // The pointers refer to animations owned by the vector, so both are emptied together.
  shuffleEffectOf_.fill(nullptr);
  shuffleEffects_.clear();
}

// The record is made on first use and refreshed on each call, so a changed picture or position
// shows up without any notice from the layout. A tile without an entry gets a null picture.
ImageObject& LayoutView::TileImage(int item) {
  std::unique_ptr<ImageObject>& image = images_[Index(item)];
  if (!image) image = std::make_unique<ImageObject>(host_);
  const TileCell& tile = layout_.Item(item).First();
  image->SetImage(tile.entry ? tile.entry->spriteImage.get() : nullptr);
  image->x = tile.centreX;
  image->y = tile.centreY;
  image->centred = true;
  image->visible = tile.shown;
  return *image;
}

void LayoutView::DrawTileFace(Graphics& graphics, const TileCell& tile, const RgbaColor& colour) {
  if (layout_.ShowsOwnFace(tile.itemIndex)) {
    ImageObject& image = TileImage(tile.itemIndex);
    image.color = colour;
    image.Draw(graphics, 255.0f);
    return;
  }
  const Tileset* tileset = layout_.CurrentTileset();
  const TilesetEntry* back = tileset ? tileset->EntryAt(Layout_t::kBackEntry) : nullptr;
  // A missing tileset or back entry sets a null picture. One back_ object serves all face-down
  // tiles, so its picture, colour and place are set anew for each.
  back_.SetImage(back ? back->spriteImage.get() : nullptr);
  back_.color = colour;
  back_.x = tile.centreX - Layout_t::kImageCentreX;
  back_.y = tile.centreY - Layout_t::kImageCentreY;
  back_.Draw(graphics, 255.0f);
}

void LayoutView::DrawTile(Graphics& graphics, TileCell& tile, const RgbaColor& colour) {
  const int item = tile.itemIndex;
  if (layout_.listener) layout_.listener->DrawTileEffects(graphics, &tile);
  DrawTileFace(graphics, tile, colour);
  if (EffectBlinkCell* effect = effects_[Index(item)].get()) {
    // The blink is not given the board colour, so the fade reaches it through its factor.
    effect->factor = layout_.fadeAlpha;
    effect->Draw(graphics);
  }
  if (layout_.shadeOn && layout_.ShouldShadeTile(tile, item)) {
    shade_.color = colour;
    shade_.x = tile.centreX;
    shade_.y = tile.centreY;
    shade_.Draw(graphics, 255.0f);
  }
  if (AnimObject2* snow = shuffleEffectOf_[Index(item)]) snow->DrawTransformed(graphics);
  // A tile that is both target and selected skips the hover glow, so the two glows never lie on
  // top of each other.
  if (item == layout_.Target() && item != layout_.Selected()) {
    hover_.SetColorAllFrames(colour);
    hover_.Draw(graphics);
  }
  if (item == layout_.Selected() && layout_.ShowsSelectionGlow()) {
    selection_.SetColorAllFrames(colour);
    selection_.DrawTransformed(graphics);
  }
}

void LayoutView::Draw(Graphics& graphics) {
  // The fade alpha is a float and loses its fraction here: 127.9 draws as 127.
  const RgbaColor colour(255, 255, 255, TruncateToInt(layout_.fadeAlpha));
  const auto& drawLists = layout_.DrawLists();
  for (std::size_t layer = 0; layer < drawLists.size(); ++layer) {
    for (TileCell* tile : drawLists[layer]) {
      if (tile->present && tile->visible) DrawTile(graphics, *tile, colour);
    }
    // Called between layers, so these effects cover this layer's tiles while the next layer is
    // drawn over them.
    if (layout_.listener) layout_.listener->DrawLayerEffects(static_cast<int>(layer), graphics);
  }
}

}  // namespace Lumo
