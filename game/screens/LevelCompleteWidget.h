#pragma once

#include <array>
#include <string>
#include <vector>

#include "fx/ObjectsManager.h"
#include "fx/ParticleSystemListener.h"
#include "fx/ValueStepper.h"
#include "game/screens/FlyWidget.h"
#include "game/screens/NumberLabelListener.h"

namespace Lumo {

class ButtonWidget;
class HyperlinkWidget;

// The dialog the play screen opens when a layout has been cleared ("ui/LevelComplete.txt"):
// it flies in while fading in, then reveals the level score, the time bonus, their total and
// the new game score one after the other, each under a particle burst and with a sound, and
// adds the time bonus to the player's game score when its number shows. "Ok" (Enter and
// Escape too) fades it out; faded out, it flies away and reports the answer 1.
//
// The nine labels are not its children: it paints them itself with its fade. A label the
// file lacks is left out and its reveal step passes at once (the time bonus still counts); a
// file that cannot be read gives the default fly-in under the id 15.
class LevelCompleteWidget_t : public FlyWidget_t, public NumberLabelListener, public ParticleSystemListener {
 public:
  static constexpr int kOkButtonId = 0;
  // What the dialog reports once it has flown out.
  static constexpr int kClosedAnswer = 1;
  static constexpr const char* kFile = "ui/LevelComplete.txt";
  static constexpr const char* kBurstFile = "particles/levelcomplete.ini";
  // The reveal steps, in order.
  enum RevealStep : int { kLevelScoreStep, kTimeBonusStep, kTotalStep, kGameScoreStep, kRevealStepCount };

  // The play screen's level result: pickups available, pickups found, pickup score, level
  // score, time bonus.
  LevelCompleteWidget_t(const std::string& path, const std::array<int, 5>& levelResult, const ScreenServices& services);
  ~LevelCompleteWidget_t() override;

  // Stores the campaign-end flag; changes nothing shown.
  void SetFlags(bool campaignComplete);
  bool CampaignComplete() const { return campaignComplete_; }
  // "LevelLbl", null when the file lacks it: the play screen copies its level name into it.
  HyperlinkWidget* LevelLabel() const { return levelLabel_; }
  // The number label of that reveal step; null when the file lacks it.
  HyperlinkWidget* RevealLabel(int step) const { return revealOrder_[step]; }
  // The step being revealed (0 until the first reveal, 3 at most).
  int RevealIndex() const { return revealIndex_; }
  // The opacity everything is drawn with, 0..255.
  float FadeValue() const { return fade_.value; }
  // The bursts over the labels.
  const ObjectsManager& Effects() const { return effects_; }

  void Tick() override;
  // Its tally, reveals and closing follow one another by its timers.
  int PlainUpdates() const override { return 0; }
  void TickFraction(float fraction) override;
  void Paint(Graphics& graphics) override;
  // Enter and Escape act as "Ok".
  void OnKeyReleased(int keyCode) override;
  void OnButtonClicked(int buttonId) override;
  void OnButtonHover(int buttonId) override;
  // A burst's progress: its label shows near the end, and the next burst starts when it
  // has finished.
  void OnEmitterProgress(int index, float progress) override;

 private:
  // The burst over the label of the reveal index.
  void StartReveal();
  void ShowCurrentLabel();

  bool campaignComplete_ = false;
  // The first reveal starts on the first update the dialog is at rest.
  bool revealsStarted_ = false;
  std::array<HyperlinkWidget*, kRevealStepCount> revealOrder_{};
  HyperlinkWidget* levelLabel_ = nullptr;
  // What the dialog paints itself, in painting order.
  std::vector<HyperlinkWidget*> paintedLabels_;
  std::vector<ButtonWidget*> buttons_;
  std::array<int, 5> levelResult_;
  ObjectsManager effects_;
  int revealIndex_ = 0;
  bool revealed_ = false;
  ValueStepper fade_;
};

}  // namespace Lumo
