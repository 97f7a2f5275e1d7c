#pragma once

#include <vector>

namespace Lumo {
class Graphics;
}
struct TileCell;

// What the layout's rules tell the part that draws them. The rules keep no picture: a
// layout without a view part plays the same and draws nothing, and the part reads
// everything else it shows (tiles, kinds, target, selection, fade) from the layout.
class LayoutViewPart {
 public:
  // The progress of the shuffle's snow over one update.
  struct ShuffleStep {
    bool halfway = false;  // a present tile's snow stood at its middle frame
    bool running = false;  // a present tile's snow goes on
  };

  virtual ~LayoutViewPart() = default;

  // Once, when the application has its data: the highlights and the shade loaded.
  virtual void LoadPictures() = 0;
  virtual void Draw(Lumo::Graphics& graphics) = 0;

  // The pointer's new target: the hover glow moves there and starts again.
  virtual void HoverMoved(const TileCell& tile) = 0;
  // A tile without a tool was selected: the selection glow takes over where the hover
  // glow stands.
  virtual void SelectionStarted(const TileCell& tile) = 0;
  // One tick of the hover and selection glows.
  virtual void AdvanceHighlights() = 0;
  // One tick of the effects shown on the tiles; ended effects go.
  virtual void AdvanceTileEffects() = 0;

  // The combo bonus's hint blink on the item, for this many cycles.
  virtual void BlinkTile(int item, int cycles) = 0;
  virtual void EndTileEffect(int item) = 0;
  virtual void EndTileEffects() = 0;

  // Gives each listed tile a snow animation; how many got one. None when the animation
  // has no frame to reach.
  virtual int StartShuffleEffects(const std::vector<int>& tiles) = 0;
  // One tick of the snow of the present tiles; the halfway frame is looked for only when
  // asked.
  virtual ShuffleStep AdvanceShuffleEffects(bool watchHalfway) = 0;
  virtual bool HasShuffleEffects() const = 0;
  virtual void ClearShuffleEffects() = 0;
  // An effect is shown on some tile.
  virtual bool HasTileEffects() const = 0;
};
