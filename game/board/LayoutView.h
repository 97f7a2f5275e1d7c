#pragma once

#include <array>
#include <memory>
#include <vector>

#include "fx/AnimObject2.h"
#include "fx/EffectBlinkCell.h"
#include "fx/ImageObject.h"
#include "game/board/Layout.h"
#include "game/board/LayoutViewPart.h"

namespace Lumo {

// The pictures of a layout: each tile's face at its place, the hover and selection glows,
// the shade over the tiles that cannot be taken, the combo bonus's hint blink and the
// shuffle's snow. It reads the tiles and the mode's choices (ShowsOwnFace,
// ShowsSelectionGlow, ShouldShadeTile) from the layout and keeps no rule of its own.
//
// Drawing, for each layer of the draw lists and each present, not hidden tile: the
// listener's DrawTileEffects, the face (or the back) in the board colour, the tile's
// effect, the shade, the snow, the hover glow on the target that is not the selected tile,
// the selection glow on the selected tile; after each layer the listener's
// DrawLayerEffects. The board colour is white at the layout's fade alpha.
class LayoutView : public LayoutViewPart {
 public:
  // The host loads the pictures and tells how the display draws.
  LayoutView(Layout_t& layout, const EffectHost& host);

  // Makes a view of the layout and hands it to the layout, which owns it from then on.
  static LayoutView& AttachTo(Layout_t& layout, const EffectHost& host);

  void LoadPictures() override;
  // The picture over the tiles that cannot be taken, in place of the view's own; shared, not
  // owned. Null keeps the view's own.
  void SetShadeImage(MemoryImage* image);
  void Draw(Graphics& graphics) override;
  void HoverMoved(const TileCell& tile) override;
  void SelectionStarted(const TileCell& tile) override;
  void AdvanceHighlights() override;
  void AdvanceTileEffects() override;
  void BlinkTile(int item, int cycles) override;
  void EndTileEffect(int item) override;
  void EndTileEffects() override;
  int StartShuffleEffects(const std::vector<int>& tiles) override;
  ShuffleStep AdvanceShuffleEffects(bool watchHalfway) override;
  bool HasShuffleEffects() const override { return !shuffleEffects_.empty(); }
  void ClearShuffleEffects() override;
  bool HasTileEffects() const override;

  // The tile's picture record brought up to date with the tile: its entry's picture,
  // centred on the tile's centre, hidden while the tile is not shown.
  ImageObject& TileImage(int item);
  const AnimObject2& HoverAnimation() const { return hover_; }
  const AnimObject2& SelectionAnimation() const { return selection_; }
  // The effect shown on the tile (the hint blink); null when none.
  const EffectBlinkCell* TileEffect(int item) const { return effects_[Index(item)].get(); }
  // The tile's snow while a shuffle runs; null when none.
  const AnimObject2* ShuffleEffect(int item) const { return shuffleEffectOf_[Index(item)]; }

 private:
  static std::size_t Index(int item) { return static_cast<std::size_t>(item); }
  // The hover animation shows the resource picture "IMAGE_OVER" once its group has loaded.
  void BindHoverPicture();
  // The tile's own picture, or the back when it lies face down.
  void DrawTileFace(Graphics& graphics, const TileCell& tile, const RgbaColor& colour);
  void DrawTile(Graphics& graphics, TileCell& tile, const RgbaColor& colour);

  Layout_t& layout_;
  const EffectHost& host_;
  AnimObject2 selection_;
  AnimObject2 hover_;
  ImageObject shade_;
  ImageObject back_;
  std::array<std::unique_ptr<ImageObject>, Layout_t::kMaxItems> images_;
  std::array<std::unique_ptr<EffectBlinkCell>, Layout_t::kMaxItems> effects_;
  std::vector<std::unique_ptr<AnimObject2>> shuffleEffects_;
  std::array<AnimObject2*, Layout_t::kMaxItems> shuffleEffectOf_{};
};

}  // namespace Lumo
