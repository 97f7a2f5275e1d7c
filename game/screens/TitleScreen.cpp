/*
 * Shows loading progress and leaves for the main menu when loading ends. Paint asks the progress
 * function for a fresh value each time, so Tick has nothing to do. FinishLoading opens the gate
 * that OnButtonClicked checks, and both clicks and buttons leave through that one method.
 */
#include "game/screens/TitleScreen.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/widgets/ButtonWidget.h"
#include "fx/EffectHost.h"
#include "game/app/DialogId.h"
#include "game/app/LocaleStrings.h"
#include "game/app/ResourceSlots.h"
#include "game/app/Transition.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/ScreenServices.h"
#include "game/screens/UIDescription.h"

namespace Lumo {

TitleScreen::TitleScreen(std::function<double()> loadingProgress, const ScreenServices& services)
    : BaseDialogWidget(DialogId::kScreen, false), services_(services), loadingProgress_(std::move(loadingProgress)) {
  flagAdjust.add |= kFlagTick | kFlagInvalidate;
  description_ = std::make_unique<UIDescription_t>("ui/title.txt", this, services_);
  // Null both when the section is absent and when it made a control that is not a ButtonWidget.
  continueButton_ = dynamic_cast<ButtonWidget*>(description_->FindControl("Continue"));
  if (continueButton_) {
    continueButton_->SetShown(true);
    continueButton_->label = services_.strings.Lookup("Loading");
  }
  slider_ = description_->FindPoint("Slider");
}

TitleScreen::~TitleScreen() = default;

void TitleScreen::FinishLoading() {
  // Set before the call below, which returns at once while the flag is false.
  loadingFinished_ = true;
  OnButtonClicked(0);
}

void TitleScreen::Tick() {}

void TitleScreen::Paint(Graphics& graphics) {
  description_->PaintImages(graphics, 0);
  MemoryImage* progressImage = ResourceImageFromId(ResourceId::IMAGE_TITLE_PROGRESS);
  if (progressImage && slider_) {
    const int imageHeight = progressImage->PixelHeight();
    const int imageWidth = progressImage->PixelWidth();
    const double progress = loadingProgress_ ? loadingProgress_() : 0.0;
    // The lowest rows are drawn at their final place: progress 0.25 of a picture 200 high shows
    // rows 150 to 199, starting 150 below the slider point.
    const int shown = static_cast<int>(progress * imageHeight);
    if (shown > 0) {
      graphics.PaintImagePart(*progressImage, slider_->x, slider_->y + imageHeight - shown,
                              IntRect(0, imageHeight - shown, imageWidth, shown));
    }
  }
  // Level 1 comes last so that its pictures cover the progress picture.
  description_->PaintImages(graphics, 1);
}

void TitleScreen::OnClickDown(int /*px*/, int /*py*/, int /*clickCode*/) {
  if (loadingFinished_) OnButtonClicked(0);
}

void TitleScreen::OnButtonClicked(int /*buttonId*/) {
  if (!loadingFinished_) return;
  services_.flow.UnloadTitleScreenGroup();
  services_.flow.SwitchScreen(Transition::kTitleToMain);
}

void TitleScreen::OnButtonHover(int buttonId) {
  if (buttonId != -1) services_.effects.PlayCue("MouseEnter", true);
}

}  // namespace Lumo
