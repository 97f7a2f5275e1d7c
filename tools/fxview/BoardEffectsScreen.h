#pragma once

#include <memory>

#include "fx/BoardAppearEffect2.h"
#include "fx/BoardAppearEffect2Listener.h"
#include "fx/ObjectsManager.h"
#include "fx/ScrollAnimObject.h"
#include "fx/XmlFrameAnim.h"
#include "game/board/Layout.h"
#include "game/board/LayoutTileView.h"
#include "game/board/LayoutView.h"
#include "tools/fxview/ViewerScreen.h"

namespace Lumo {

// The viewer's board: a dealt layout coming up through the appearance effect, with the
// board effects on keys. A restarts the appearance, H puts the hint marker on a free tile,
// B blinks the pair to take with it, G grows a ring, O shows an announcement, C a bonus
// change over the pair, N both score texts. Behind the board, the scrolling layer and the
// XML animation when given.
class BoardEffectsScreen : public ViewerScreen, public BoardAppearEffect2Listener {
 public:
  // The layout is dealt already and draws through the view; the layer and the animation
  // may be null. The host serves the effects and outlives the screen.
  BoardEffectsScreen(EffectHost& host, Layout_t& layout, LayoutView& layoutView,
                     std::unique_ptr<ScrollAnimObject> layer, std::unique_ptr<XmlFrameAnim> fire, int screenWidth,
                     int screenHeight, int updateLimit);

  void Tick() override;
  void Paint(Graphics& graphics) override;
  void OnKeyPressed(int keyCode) override;
  void OnAllAppeared() override;

  int Updates() const override { return updates_; }
  // Starts the effect of that key at once, as a key press does.
  void Show(int keyCode) { OnKeyPressed(keyCode); }

 private:
  void StartAppearance();
  // The first free pair's tiles, or -1 each.
  std::pair<int, int> FreePair() const;

  EffectHost& host_;
  Layout_t& layout_;
  LayoutTileView view_;
  std::unique_ptr<ScrollAnimObject> layer_;
  std::unique_ptr<XmlFrameAnim> fire_;
  std::unique_ptr<BoardAppearEffect2> appearance_;
  bool appeared_ = false;  // told by the appearance: the layout draws itself again
  ObjectsManager effects_;
  int updateLimit_;
  int updates_ = 0;
};

}  // namespace Lumo
