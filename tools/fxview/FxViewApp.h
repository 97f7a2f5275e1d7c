#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/app/AppResourceHost.h"
#include "engine/app/LumoAppBase.h"
#include "engine/graphics/IntPoint.h"
#include "fx/AnimObject2.h"
#include "fx/ImagesManager.h"
#include "tools/fxview/FxViewServices.h"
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
  };

  explicit FxViewApp(Options options);
  ~FxViewApp() override;

  // Reads the animation, or plays the sprite's frames one after another, or checks that a
  // particle description reads; false when the file yields nothing to play.
  bool LoadAnimation();
  void OnInitialised() override;
  void OnShuttingDown() override;
  // Gives the screen its updates, paints and presents it, then writes the frame read back
  // from the display as PNG. False, with a line on the error stream, when a step failed.
  bool TakeShot();

 private:
  bool ParticleStage() const;
  std::unique_ptr<ViewerScreen> MakeParticleScreen();

  Options options_;
  AppResourceHost host_;
  ImagesManager images_;
  std::unique_ptr<AnimObject2> animation_;
  std::unique_ptr<FxViewServices> services_;
  std::unique_ptr<ViewerScreen> screen_;
};

}  // namespace Lumo
