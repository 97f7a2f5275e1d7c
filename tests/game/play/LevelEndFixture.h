#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "PlayScreenHarness.h"
#include "engine/widgets/WidgetManager.h"
#include "fx/EffectGo.h"
#include "game/main/GameAppContext.h"
#include "game/play/PlayState.h"
#include "game/screens/FlyWidget.h"
#include "platform/KeyCodes.h"

namespace Lumo::Testing {

// The game's hosts that write down the cues played, the screen switches asked for and the
// shut-downs.
class RecordingContext : public GameAppContext {
 public:
  using GameAppContext::GameAppContext;
  void Forget() {
    cues.clear();
    transitions.clear();
    shutDowns = 0;
  }
  int PlayCue(const std::string& cue, bool waveName) override {
    cues.push_back(cue);
    return GameAppContext::PlayCue(cue, waveName);
  }
  void SwitchScreen(int transition) override {
    transitions.push_back(transition);
    GameAppContext::SwitchScreen(transition);
  }
  void ShutDownApp() override { ++shutDowns; }

  std::vector<std::string> cues;
  std::vector<int> transitions;
  int shutDowns = 0;
};

// The play screen at a level's end: fixture levels of two tiles, the clock set through the
// developer keys, the cues and switches written down.
class LevelEndTest : public PlayScreenTest {
 protected:
  static constexpr int kKeyDeveloper = 192;

  // Levels whose layout is one pair side by side, "Time" minutes each.
  static std::string TwoTileLevels(int count, int minutes) {
    std::string levels;
    for (int level = 1; level <= count; ++level) {
      levels += "[Level0" + std::to_string(level) +
                "]\nName=LevelMorningMist\nLayout=two.lay\nType=0\nTime=" + std::to_string(minutes) + "\n";
    }
    return levels;
  }

  // An adventure campaign of that many stages, each of those levels, and the simple-mode
  // list of one stage of them.
  void UseTwoTileLevels(int stages, int levels, int minutes) {
    OverrideLayout("two.lay", {{0, 0, 0}, {0, 0, 2}});
    std::string list = "[Stages]\n";
    for (int stage = 1; stage <= stages; ++stage) list += "0" + std::to_string(stage) + "=stages/fixture.txt\n";
    OverrideAdventureStage(TwoTileLevels(levels, minutes));
    Override("stages/stages.txt", list);
    Override("stages/stagessimple.txt", "[Stages]\n01=stages/fixture.txt\n");
  }

  // The game in the mode with the developer keys on (debug.txt), its first level in play,
  // the cues written down from the showing of the screen on.
  void Play(int mode, bool developerKeys = true) {
    if (developerKeys) Override("debug.txt", "");
    makeHosts_ = [](GameApp& app) { return std::make_unique<RecordingContext>(app); };
    StartGame(mode);
    context_ = &static_cast<RecordingContext&>(app_->Context());
    context_->Forget();
    OpenPlayScreen();
    PlayToBoard();
    if (developerKeys) Screen().OnKeyReleased(kKeyDeveloper);
  }

  void SetTimeStep(int step) {
    while (Screen().TimeStep() < step) Screen().OnKeyReleased(Platform::kVkUp);
    while (Screen().TimeStep() > step) Screen().OnKeyReleased(Platform::kVkDown);
  }

  // The clock runs to that time and stops there (time step 0).
  void RunClockTo(int target) {
    BoardWidjet_t& screen = Screen();
    const int direction = target > screen.Time() ? 1 : -1;
    constexpr int kFast = 10;
    // A clock that stops (a board no longer in play) fails the test rather than hanging it.
    constexpr int kClockLimit = 20000;
    SetTimeStep(kFast * direction);
    ASSERT_TRUE(StepUntil([&] { return (target - screen.Time()) * direction < kFast; }, kClockLimit));
    SetTimeStep(direction);
    ASSERT_TRUE(StepUntil([&] { return screen.Time() == target; }, kFast));
    SetTimeStep(0);
  }

  void RemovePair() {
    const std::pair<int, int> pair = Board().AvailablePairs().at(0);
    ClickTile(pair.first);
    ClickTile(pair.second);
  }

  // The last pair goes; steps until the end-of-move check has run.
  void ClearBoard() {
    RemovePair();
    ASSERT_TRUE(StepUntil([this] { return Screen().Effects().RemovalEffects().Count() == 0; }, 200));
  }

  // Through the widget manager, to the widget that has the focus.
  void PressKey(int keyCode) {
    app_->widgetManager->KeyPressed(keyCode);
    app_->widgetManager->KeyReleased(keyCode);
  }

  int CueCount(const std::string& cue) const {
    return static_cast<int>(std::count(context_->cues.begin(), context_->cues.end(), cue));
  }

  // The big picture of that table image in the score list, or null.
  const EffectGo* BigPicture(const char* imageName) {
    const MemoryImage* picture = app_->Context().TableImage(imageName);
    ObjectsManager& list = Screen().Effects().ScoreEffects();
    for (std::size_t i = 0; i < list.Count(); ++i) {
      const auto* effect = dynamic_cast<const EffectGo*>(list.ObjectAt(i));
      if (effect && effect->picture == picture) return effect;
    }
    return nullptr;
  }

  template <class DialogType = FlyWidget_t>
  DialogType* Open(int dialogId) const {
    return dynamic_cast<DialogType*>(app_->FindDialog(dialogId));
  }

  Widget* Control(const FlyWidget_t& dialog, const char* name) const {
    return dialog.GetUIDescription() ? dialog.GetUIDescription()->FindControl(name) : nullptr;
  }

  // A left click on the dialog's control, at its place in the window.
  void ClickControl(const FlyWidget_t& dialog, const char* name) {
    const Widget* control = Control(dialog, name);
    ASSERT_NE(control, nullptr) << name;
    ClickAt(dialog.x + control->x + control->width / 2, dialog.y + control->y + control->height / 2, 1);
  }

  // Steps until the dialog has flown in and rests.
  void WaitShown(int dialogId) {
    ASSERT_TRUE(StepUntil([&] { return Open(dialogId) && Open(dialogId)->state == kShown; }, 300)) << dialogId;
  }

  // Steps until the dialog has reported its answer and the screen has closed it.
  void WaitClosed(int dialogId) {
    ASSERT_TRUE(StepUntil([&] { return Open(dialogId) == nullptr; }, 600)) << dialogId;
  }

  // The application's own hosts.
  RecordingContext* context_ = nullptr;
};

}  // namespace Lumo::Testing
