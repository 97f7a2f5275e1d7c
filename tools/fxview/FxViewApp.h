#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/app/AppResourceHost.h"
#include "engine/app/LumoAppBase.h"
#include "fx/ImagesManager.h"
#include "tools/fxview/FxViewScreen.h"

namespace Lumo {

// The viewer's application: one small window showing one animation (".anim") or sprite
// (".spr") named relative to the current folder. Pictures not found there are looked for
// below the extra data folders (the build's generated pictures).
class FxViewApp : public LumoAppBase {
 public:
  struct Options {
    std::string name;
    std::vector<std::string> dataFolders;
    bool plain = false;   // start with the plain draw
    int shotUpdates = 0;  // with a shot file: the updates before the frame is taken
    std::string shotFile;
  };

  explicit FxViewApp(Options options);
  ~FxViewApp() override;

  // Reads the animation, or plays the sprite's frames one after another; false when the
  // file yields nothing to play.
  bool LoadAnimation();
  void OnInitialised() override;
  void OnShuttingDown() override;
  // Gives the screen its updates, paints and presents it, then writes the frame read back
  // from the display as PNG. False, with a line on the error stream, when a step failed.
  bool TakeShot();

 private:
  Options options_;
  AppResourceHost host_;
  ImagesManager images_;
  std::unique_ptr<AnimObject2> animation_;
  std::unique_ptr<FxViewScreen> screen_;
};

}  // namespace Lumo
