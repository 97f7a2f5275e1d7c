#include "tools/uiview/UiViewScreen.h"

#include "engine/graphics/Graphics.h"
#include "game/app/DialogId.h"

namespace Lumo {
namespace {

const RgbaColor kGround(32, 48, 80);

}  // namespace

UiViewScreen::UiViewScreen(int screenWidth, int screenHeight, const ScreenServices& services)
    : BaseDialogWidget(DialogId::kScreen, false), services_(services) {
  SetBounds(0, 0, screenWidth, screenHeight);
}

UiViewScreen::~UiViewScreen() = default;

void UiViewScreen::Describe(const std::string& path) {
  description_ = std::make_unique<UIDescription_t>(path, this, services_);
}

void UiViewScreen::Paint(Graphics& graphics) {
  graphics.SetPaintColor(kGround);
  graphics.PaintBox(0, 0, width, height);
  if (!description_) return;
  // The screens paint level 0 under their animations and level 1 over them; the viewer has
  // no animations.
  description_->PaintImages(graphics, 0);
  description_->PaintImages(graphics, 1);
}

}  // namespace Lumo
