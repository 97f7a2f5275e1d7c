/*
 * Fills the number labels up front, hides them, and reveals them one by one once the dialog is at
 * rest. StartReveal launches a burst that reports back to OnEmitterProgress, which shows the label
 * near the burst's end and starts the next step when it is over. Steps without a label or an
 * emitter call OnEmitterProgress directly, so the chain goes on. One fade value drives the opacity
 * of the dialog, buttons and labels, and its return to zero starts the flight out.
 */
#include "game/screens/LevelCompleteWidget.h"

#include <array>
#include <memory>
#include <optional>

#include "engine/base/NumberText.h"
#include "engine/graphics/Graphics.h"
#include "engine/widgets/ButtonWidget.h"
#include "engine/widgets/HyperlinkWidget.h"
#include "fx/EffectHost.h"
#include "fx/ParticleSystem.h"
#include "game/app/DialogId.h"
#include "game/app/UserProfiles.h"
#include "game/screens/ButtonLayout.h"
#include "game/screens/ScreenServices.h"
#include "platform/KeyCodes.h"

namespace Lumo {
namespace {

constexpr float kDialogOpaque = 255.0f;
// 255 / 5.1 makes a full fade last about 50 updates.
constexpr float kDialogFadeStep = 5.1f;
// A label shows when its burst is this far through, just before it ends.
constexpr float kShowProgress = 0.95f;
// Positions in the level result array, whose order the caller must keep.
constexpr int kLevelScore = 3;
constexpr int kTimeBonus = 4;

HyperlinkWidget* FindDialogLabel(const UIDescription_t& description, const char* name) {
  return dynamic_cast<HyperlinkWidget*>(description.FindControl(name));
}

// Without a layout from the two named points the labels stay where the UI file put them.
void Arrange(const UIDescription_t& description, const char* cornerName, const char* sizeName,
             const std::array<HyperlinkWidget*, 4>& labels) {
  std::optional<ButtonLayout_t> layout = ButtonLayout_t::FromPoints(&description, cornerName, sizeName);
  if (!layout) return;
  for (HyperlinkWidget* label : labels) layout->Add(label);
  layout->Arrange(true, true, true, true);
}

}  // namespace

LevelCompleteWidget_t::LevelCompleteWidget_t(const std::string& path, const std::array<int, 5>& levelResult,
                                             const ScreenServices& services)
    : FlyWidget_t(path, DialogId::kLevelComplete, true, services), levelResult_(levelResult) {
  const UIDescription_t& description = *GetUIDescription();
  const int levelScore = levelResult_[kLevelScore];
  const int timeBonus = levelResult_[kTimeBonus];
  const ModeProgress* progress = services_.profiles.CurrentProgress();
  HyperlinkWidget* score = FindDialogLabel(description, "ScoreLblValue");
  HyperlinkWidget* time = FindDialogLabel(description, "TimeLblValue");
  HyperlinkWidget* total = FindDialogLabel(description, "TotalScoreLblValue");
  HyperlinkWidget* gameScore = FindDialogLabel(description, "GameScoreLblValue");
  if (score) score->label = GroupThousands(levelScore);
  if (total) total->label = GroupThousands(levelScore + timeBonus);
  if (time) time->label = GroupThousands(timeBonus);
  // The bonus is added to the profile only at its reveal step, so it is added here for display: a
  // stored 5000 and a bonus of 300 show 5,300. Without progress the stored part counts as 0.
  if (gameScore) gameScore->label = GroupThousands((progress ? progress->gameScore : 0) + timeBonus);
  // The order must match RevealStep, because revealIndex_ indexes this array and is compared with
  // those constants.
  revealOrder_ = {score, time, total, gameScore};
  levelLabel_ = FindDialogLabel(description, "LevelLbl");

  for (HyperlinkWidget* label : revealOrder_) {
    if (!label) continue;
    paintedLabels_.push_back(label);
    // Paint skips labels that are not visible, so each number stays away until ShowCurrentLabel
    // shows it.
    label->SetShown(false);
  }
  const std::array<HyperlinkWidget*, 4> captions = {
      FindDialogLabel(description, "ScoreLbl"), FindDialogLabel(description, "TimeLbl"),
      FindDialogLabel(description, "TotalScoreLbl"), FindDialogLabel(description, "GameScoreLbl")};
  for (HyperlinkWidget* label : captions) {
    if (label) paintedLabels_.push_back(label);
  }
  if (levelLabel_) paintedLabels_.push_back(levelLabel_);
  if (auto* ok = dynamic_cast<ButtonWidget*>(description.FindControl("Ok"))) buttons_.push_back(ok);

  Arrange(description, "ButtonsXY", "ButtonsWH", captions);
  Arrange(description, "Buttons2XY", "Buttons2WH", revealOrder_);

  fade_ = ValueStepper{0.0f, kDialogOpaque, kDialogFadeStep, false};
}

LevelCompleteWidget_t::~LevelCompleteWidget_t() = default;

void LevelCompleteWidget_t::SetFlags(bool campaignComplete) { campaignComplete_ = campaignComplete; }

void LevelCompleteWidget_t::Tick() {
  FlyWidget_t::Tick();
  fade_.Step();
  // The fade has left zero by the time the dialog first rests, so zero here means that the
  // fade-out begun by "Ok" has ended.
  if (state == kShown && fade_.value == 0.0f) {
    answer = kClosedAnswer;
    state = kFlyingOut;
    return;
  }
  if (state == kShown && !revealsStarted_) {
    revealsStarted_ = true;
    StartReveal();
  }
  effects_.Update();
}

void LevelCompleteWidget_t::TickFraction(float fraction) {
  FlyWidget_t::TickFraction(fraction);
  effects_.Advance(fraction);
}

void LevelCompleteWidget_t::Paint(Graphics& graphics) {
  const int opacity = static_cast<int>(fade_.value);
  graphics.SaveState();
  graphics.ResetClip();
  graphics.SetTintImages(true);
  graphics.SetPaintColor(RgbaColor(255, 255, 255, opacity));
  // Buttons take their opacity from their own field, so it is set before the base class paints
  // them.
  for (ButtonWidget* button : buttons_) button->faceAlpha = opacity;
  FlyWidget_t::Paint(graphics);
  for (HyperlinkWidget* label : paintedLabels_) {
    if (!label->visible) continue;
    label->fadeValue = static_cast<float>(opacity);
    // A label paints relative to its own corner, so the origin moves there and back again for the
    // next one.
    graphics.ShiftOrigin(label->x, label->y);
    label->Paint(graphics);
    graphics.ShiftOrigin(-label->x, -label->y);
  }
  // The labels may have left another colour set; the bursts need the dialog's white and opacity
  // again.
  graphics.SetPaintColor(RgbaColor(255, 255, 255, opacity));
  effects_.Draw(graphics);
  graphics.RestoreState();
}

void LevelCompleteWidget_t::OnKeyReleased(int keyCode) {
  FlyWidget_t::OnKeyReleased(keyCode);
  // Enter and Escape close the dialog as "Ok" does: there is nothing else to answer.
  if (keyCode == Platform::kVkEscape || keyCode == Platform::kVkReturn) OnButtonClicked(kOkButtonId);
}

void LevelCompleteWidget_t::OnButtonClicked(int buttonId) {
  services_.effects.PlayCue("MouseDown", true);
  // The fade restarts from full whatever its present value, so a click during the fade-in first
  // jumps to 255.
  if (buttonId == kOkButtonId) fade_ = ValueStepper{kDialogOpaque, 0.0f, -kDialogFadeStep, false};
}

void LevelCompleteWidget_t::OnButtonHover(int buttonId) {
  if (buttonId != -1) services_.effects.PlayCue("MouseEnter", true);
}

// Begins the step at revealIndex_. With no burst to wait for, it calls OnEmitterProgress with 1,
// which shows the label if there is one and calls back here for the next step; the nesting ends at
// the last step.
void LevelCompleteWidget_t::StartReveal() {
  revealed_ = false;
  HyperlinkWidget* label = revealOrder_[revealIndex_];
  if (!label) {
    // Nothing to show here: the step passes at once, the bonus still counting.
    OnEmitterProgress(0, 1.0f);
    return;
  }
  auto burst = std::make_unique<ParticleSystem>(services_.effects);
  burst->LoadFromFile(kBurstFile);
  services_.effects.PlayCue("scorecomplete", true);
  if (burst->emitters.empty()) {
    // No burst would ever report its end: the label shows at once.
    OnEmitterProgress(0, 1.0f);
    return;
  }
  ParticleEmitter& first = *burst->emitters.front();
  // Keys at time 0 size the first emitter to the label, so the burst covers numbers of different
  // widths.
  first.description.width.AddKey(0.0f, static_cast<float>(label->width), true);
  first.description.height.AddKey(0.0f, static_cast<float>(label->height), true);
  // The burst is placed by its centre: a label at x 200 and 100 wide puts it at 250.
  burst->SetPosition(static_cast<float>(label->x) + static_cast<float>(label->width) * 0.5f,
                     static_cast<float>(label->y) + static_cast<float>(label->height) * 0.5f);
  burst->SetListener(this);
  effects_.Add(std::move(burst));
}

void LevelCompleteWidget_t::ShowCurrentLabel() {
  revealed_ = true;
  if (HyperlinkWidget* label = revealOrder_[revealIndex_]) label->SetShown(true);
  // The bonus is credited and saved with its own step, even when its label is missing. The
  // revealed_ flag keeps this to once per step.
  if (revealIndex_ == kTimeBonusStep) {
    UserProfiles& profiles = services_.profiles;
    profiles.AddGameScore(levelResult_[kTimeBonus]);
    profiles.Save();
  }
}

// Showing must come before the index moves, or the wrong label would appear. A jump from 0.9 to
// 1.0 does both in one call; 0.96 only shows the label. The index stops at the last step.
void LevelCompleteWidget_t::OnEmitterProgress(int /*index*/, float progress) {
  if (!revealed_ && progress > kShowProgress) ShowCurrentLabel();
  if (progress == 1.0f && revealIndex_ < kGameScoreStep) {
    ++revealIndex_;
    StartReveal();
  }
}

}  // namespace Lumo
