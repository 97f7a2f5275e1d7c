/*
 * Shows a paged story and leads on to the next screen when it ends. StoryPages_t keeps the pages
 * and their timing; this class feeds it ticks and painting, and sends click, key and button alike
 * through OnButtonClicked. The story exists only between OnScreenShown and OnScreenHidden, while
 * the controls live as long as the screen.
 */
#include "game/screens/GameOverWidget.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/widgets/ButtonWidget.h"
#include "fx/EffectHost.h"
#include "game/app/LocaleStrings.h"
#include "game/app/ResourceIds.h"
#include "game/app/ResourceSlots.h"
#include "game/app/Transition.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/ScreenServices.h"
#include "game/screens/UIDescription.h"
#include "platform/KeyCodes.h"

namespace Lumo {

GameOverWidget::GameOverWidget(const ScreenServices& services)
    : BaseDialogWidget(kDialogId, true), services_(services), pages_(services) {
  flagAdjust.add |= kFlagInvalidate;
  description_ = std::make_unique<UIDescription_t>(kUiFile, this, services_);
  pages_.circleImage = ResourceImageFromId(ResourceId::IMAGE_DIALOG_CIRCLE);
  pages_.rectImage = ResourceImageFromId(ResourceId::IMAGE_DIALOG_RECT);
  // May be null when the UI file has no such control; clicks and Escape still work then, and
  // UpdateButtonCaption does nothing.
  done_ = description_->FindControl("Done");
  UpdateButtonCaption();
}

GameOverWidget::~GameOverWidget() = default;

void GameOverWidget::OnScreenShown() { pages_.Load(kStoryFile, nullptr); }

void GameOverWidget::OnScreenHidden() { pages_.Clear(); }

void GameOverWidget::Tick() {
  BaseDialogWidget::Tick();
  pages_.Tick();
}

void GameOverWidget::Paint(Graphics& graphics) {
  graphics.SetPaintColor(RgbaColor(0, 0, 0, 255));
  // The black box goes first, as it covers the whole screen and the pages are drawn over it.
  graphics.PaintBox(0, 0, width, height);
  pages_.Paint(graphics);
}

void GameOverWidget::OnClickDown(int /*px*/, int /*py*/, int /*clickCode*/) { OnButtonClicked(kDoneButtonId); }

void GameOverWidget::OnKeyReleased(int keyCode) {
  if (keyCode == Platform::kVkEscape) OnButtonClicked(kDoneButtonId);
}

void GameOverWidget::OnButtonHover(int buttonId) {
  if (buttonId != -1) services_.effects.PlayCue("MouseEnter", true);
}

void GameOverWidget::OnButtonClicked(int buttonId) {
  ScreenFlow& flow = services_.flow;
  services_.effects.PlayCue("MouseDown", true);
  if (buttonId != kDoneButtonId) return;
  // The order of the tests matters, since NextPage itself turns the page: it is asked only when
  // the current page is complete, and its false means there was no page left.
  if (!pages_.IsPageComplete()) {
    pages_.SkipAhead();
  } else if (!pages_.NextPage()) {
    flow.SwitchScreen(flow.HighScoresScreenFlag() == 1 ? Transition::kGameOverToHighScores
                                                       : Transition::kGameOverToMain);
  }
  // Also runs after SwitchScreen, so the screen object must still exist when that call returns.
  UpdateButtonCaption();
}

void GameOverWidget::UpdateButtonCaption() {
  // The cast gives null both for a missing control and for one that is not a button.
  auto* button = dynamic_cast<ButtonWidget*>(done_);
  if (!button) return;
  // Compared unsigned: with no page at all the last page is "above" every index.
  const bool further = static_cast<unsigned>(pages_.PageIndex()) < static_cast<unsigned>(pages_.PageCount() - 1);
  button->label = services_.strings.Lookup(further ? "HelpNext" : "HelpDone");
  button->Invalidate();
}

}  // namespace Lumo
