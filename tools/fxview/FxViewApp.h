#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/app/AppResourceHost.h"
#include "engine/app/LumoAppBase.h"
#include "engine/graphics/IntPoint.h"
#include "fx/AnimObject2.h"
#include "fx/ImagesManager.h"
#include "fx/ScrollAnimObject.h"
#include "fx/XmlFrameAnim.h"
#include "game/app/TilesetList.h"
#include "game/board/Layout.h"
#include "game/board/LayoutListener.h"
#include "game/board/LayoutView.h"
#include "tools/fxview/FxViewEffectServices.h"
#include "tools/fxview/ViewerScreen.h"

namespace Lumo {

// The viewer's application: one window showing one animation (".anim") or sprite (".spr"),
// or a particle stage for a particle description (".ini") or an effect between clicked
// points, named relative to the current folder. Pictures not found there are looked for
// below the extra data folders (the build's generated pictures).
class FxViewApp : public LumoAppBase {
 public:
  struct Options {
    std::string name;
    // "swap", "removal" or "burst": the particle stage starts in that mode.
    std::string effect;
    // Clicks on the particle stage before the first update; a removal is then launched.
    std::vector<IntPoint> points;
    std::vector<std::string> dataFolders;
    bool plain = false;   // start with the plain draw
    int shotUpdates = 0;  // with a shot file: the updates before the frame is taken
    std::string shotFile;
    // Board mode: a layout dealt with a fixed seed comes up through the appearance effect,
    // over the scrolling layer and the XML animation when given; the keys' effects start
    // at once.
    std::string board;
    std::string layer;
    std::string xmlFile;
    std::string xmlElement;
    std::string keys;
  };

  explicit FxViewApp(Options options);
  ~FxViewApp() override;

  // Reads the animation, or plays the sprite's frames one after another, or checks that a
  // particle description reads, or deals the board; false when the file yields nothing to
  // play.
  bool LoadAnimation();
  void OnInitialised() override;
  // The viewer always opens a window, whatever screen mode an earlier run left in its
  // settings (a board as large as the screen goes full screen and would stay so).
  void LoadSettings() override;
  void OnShuttingDown() override;
  // Gives the screen its updates, paints and presents it, then writes the frame read back
  // from the display as PNG. False, with a line on the error stream, when a step failed.
  bool TakeShot();

 private:
  bool ParticleStage() const;
  std::unique_ptr<ViewerScreen> MakeParticleScreen();

  Options options_;
  // The game folder the viewer was started in; set-up moves to the program's folder (and
  // so reads no display settings of the game's), the board's effects read from here.
  std::string launchFolder_;
  AppResourceHost host_;
  ImagesManager images_;
  std::unique_ptr<AnimObject2> animation_;
  // Board mode.
  bool LoadBoard();
  std::unique_ptr<FxViewEffectServices> services_;
  std::unique_ptr<ViewerScreen> screen_;
  std::unique_ptr<TilesetList> tilesets_;
  LayoutListener layoutListener_;
  std::unique_ptr<Layout_t> layout_;
  LayoutView* layoutView_ = nullptr;  // owned by the layout
  std::unique_ptr<ScrollAnimObject> layer_;
  std::unique_ptr<XmlFrameAnim> fire_;
};

}  // namespace Lumo
