#pragma once

#include <array>

#include "game/play/PlayEvent.h"
#include "game/play/PlayInput.h"
#include "game/play/PlayState.h"

namespace Lumo {

class PlayProgress;
class PlayRecords;

// The rules of play of one level after another, apart from any window: the state machine,
// the clock, the score and its bonuses, which aids the player may use, when a level ends
// and how, the reasons that hold the board paused, and the answers of the dialogs of a
// level's end. The play screen feeds it what happens (PlayInput) and shows what it reports
// (PlayEvent); the player's progress and records are reached through the ports it is given.
//
// States (PlayState): shown -> 4 -> (150 updates) the level name, 0 -> (its dialog closed)
// the tiles appear, 1 -> (all there) playing, 3 -> (cleared, after the level-complete picture)
// the tally, 8 -> (its dialog answered) the next level 9, the map 11, the campaign's end 10,
// or the simple-mode screen; the time running out leads to the lose dialog, whose answers
// replay the level or leave.
class PlaySession {
 public:
  // The intro lasts this long before the level's name; leaving for the map, this long.
  static constexpr int kLevelNameAtUpdate = 150;
  static constexpr int kLeaveForMapAtUpdate = 100;
  // The progress keeps the clock's time once a second.
  static constexpr int kSaveTimeEvery = 100;
  static constexpr int kShowPartnersUpdates = 3000;
  // In adventure mode the time label fills by this much per update while the tiles appear.
  static constexpr int kTimeFillStep = 2000;
  static constexpr int kComboBonus = 100;
  // The tally drains the time label by this much per update, then waits this long.
  static constexpr int kTallyDrainStep = 1000;
  static constexpr int kTallyWaitUpdates = 100;
  // The veils behind the pause and the messages, and behind the level-complete dialog.
  static constexpr int kPauseShadowAlpha = 140;
  static constexpr int kMessageShadowAlpha = 140;
  static constexpr int kTallyShadowAlpha = 160;
  // The show-partners tool tile.
  static constexpr int kInstantToolMode = 4;
  // The lose dialog's buttons.
  static constexpr int kLoseReplayButtonId = 1;
  static constexpr int kLoseNewBoardButtonId = 2;
  static constexpr int kLoseMainMenuButtonId = 3;
  // The in-game menu's replay button.
  static constexpr int kMenuReplayButtonId = 5;
  // Answers the session knows without their dialogs: 11 asks the player to try again, 14
  // needs nothing.
  static constexpr int kTryMoreAnswerId = 11;
  static constexpr int kQuietAnswerId = 14;

  PlaySession(PlayProgress& progress, PlayRecords& records, PlayEventSink& sink);

  // The one transition: what the input does in the state the session is in.
  void Handle(const PlayInputVariant& input);

  PlayState State() const { return state_; }
  int Counter() const { return counter_; }
  int Time() const { return time_; }
  int TimeStep() const { return timeStep_; }
  int DisplayedTime() const { return displayedTime_; }
  bool TimerFrozen() const { return timerFrozen_; }
  int PauseCount() const { return pauseCount_; }
  bool LevelCleared() const { return levelCleared_; }
  bool TallyDone() const { return tallyDone_; }
  bool TimeUp() const { return timeUp_; }
  int AdvanceResult() const { return advanceResult_; }
  const std::array<int, 5>& LevelResult() const { return levelResult_; }
  // The bonus of the last removal's group.
  int PairScore() const { return pairScore_; }
  int ShowPartnersCountdown() const { return showPartnersCountdown_; }
  bool AddLayoutRunning() const { return addLayoutRunning_; }
  bool Adventure() const { return level_.adventure; }
  const LevelFacts& Level() const { return level_; }

  // The aids: shuffle while playing without a tool, when no full re-deal runs and a tile
  // that is not a goal is left; undo while playing without a tool; the hint recharges while
  // the level is played, not cleared and not paused.
  bool ShuffleAvailable(bool toolIdle, bool fullShuffleRunning, int nonGoalTiles) const;
  bool UndoAvailable(bool toolIdle) const;
  bool HintRecharging() const;
  // The bonus the time on the clock earns now, by the mode's rule.
  int TimeBonusNow() const;

 private:
  // The input handlers, one per kind of input.
  void On(const PlayInput::ScreenShown& input);
  void On(const PlayInput::Update& input);
  void On(const PlayInput::LevelStarted& input);
  void On(const PlayInput::LevelUnplayable& input);
  void On(const PlayInput::Announce& input);
  void On(const PlayInput::LevelNameClosed& input);
  void On(const PlayInput::TilesAppeared& input);
  void On(const PlayInput::BoardChecked& input);
  void On(const PlayInput::BoardClearedByKey& input);
  void On(const PlayInput::LevelCleared& input);
  void On(const PlayInput::NoMoreMoves& input);
  void On(const PlayInput::PictureFinished& input);
  void On(const PlayInput::DialogAnswered& input);
  void On(const PlayInput::MenuClosed& input);
  void On(const PlayInput::OnePairLeftClosed& input);
  void On(const PlayInput::PauseAsked& input);
  void On(const PlayInput::MenuOpened& input);
  void On(const PlayInput::HelpPageOpened& input);
  void On(const PlayInput::OnePairLeftOpened& input);
  void On(const PlayInput::NoticeShown& input);
  void On(const PlayInput::NoticeAnswered& input);
  void On(const PlayInput::OnePairLeftWanted& input);
  void On(const PlayInput::LoseWanted& input);
  void On(const PlayInput::PairRemoved& input);
  void On(const PlayInput::CollectionRemoved& input);
  void On(const PlayInput::ComboBonus& input);
  void On(const PlayInput::Undone& input);
  void On(const PlayInput::PickupTaken& input);
  void On(const PlayInput::RazletScored& input);
  void On(const PlayInput::ToolSelected& input);
  void On(const PlayInput::ToolCancelled& input);
  void On(const PlayInput::AddLayoutStarted& input);
  void On(const PlayInput::AddLayoutLanded& input);
  void On(const PlayInput::TimeStepChanged& input);
  void On(const PlayInput::StageSkipped& input);
  void On(const PlayInput::PagesFinished& input);
  void On(const PlayInput::IntroFaded& input);
  void On(const PlayInput::DimmingFinished& input);
  void On(const PlayInput::MiniGameEnded& input);

  void Enter(PlayState state);
  void Tell(const PlayEventVariant& event) { sink_.OnPlayEvent(event); }
  void StepPlaying();
  void StepTally();
  void ClearLevel();
  void RecordSimpleLevel(int timeBonus);
  void OnLevelCompleteAnswered();
  void OnLoseAnswered(int buttonId);
  void OnHighScoreEntry();
  void ShowFlyMessage(const char* key, int dialogId);
  void ReleasePauseHold();
  // Idle, the counter at 0, the screen leaving through the transition.
  void LeaveFor(int transition);

  PlayProgress& progress_;
  PlayRecords& records_;
  PlayEventSink& sink_;
  LevelFacts level_;

  PlayState state_ = PlayState::kIdle;
  int counter_ = 0;
  int tickStep_ = 1;
  int time_ = 180000;
  int timeStep_ = -1;
  int displayedTime_ = 0;
  bool timerFrozen_ = false;
  int pauseCount_ = 0;
  bool levelCleared_ = false;
  bool tallyDone_ = false;
  bool timeUp_ = false;
  bool addLayoutRunning_ = false;
  // The level could not start: the screen leaves for the main menu at the next update (this
  // one may be the switch's own).
  bool leaveForMenu_ = false;
  int advanceResult_ = 0;
  int pairScore_ = 0;
  int showPartnersCountdown_ = 0;
  // Pickups available, found, pickup score, level score, time bonus.
  std::array<int, 5> levelResult_{};
};

}  // namespace Lumo
