#pragma once

#include <memory>
#include <string>

#include "game/screens/BaseDialogWidget.h"
#include "game/screens/UIDescription.h"

namespace Lumo {

struct ScreenServices;

// The viewer's backdrop over the whole window: a plain dark ground and, for a screen's UI
// file, that screen's pictures and controls.
class UiViewScreen : public BaseDialogWidget {
 public:
  // The services outlive the screen.
  UiViewScreen(int screenWidth, int screenHeight, const ScreenServices& services);
  ~UiViewScreen() override;

  // Builds the controls and pictures of the file on this screen.
  void Describe(const std::string& path);
  const UIDescription_t* Description() const { return description_.get(); }

  void Paint(Graphics& graphics) override;

 private:
  const ScreenServices& services_;
  std::unique_ptr<UIDescription_t> description_;
};

}  // namespace Lumo
