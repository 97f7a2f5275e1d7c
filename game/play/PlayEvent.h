#pragma once

#include <array>
#include <string>
#include <variant>

namespace Lumo {

// The centred pictures of a level's end.
enum class BigPicture { kLevelComplete, kTimeIsOver };

// What a play session reports: what happened, for the screen to show. Each is told when it
// happens, in order; the session's own numbers (state, clock, score) have changed before.
namespace PlayEvent {

// The level is announced (its name dialog): the session waits for it to close.
struct LevelAnnounced {
  bool operator==(const LevelAnnounced&) const = default;
};
// The tiles begin to fade in.
struct TilesAppearing {
  bool operator==(const TilesAppearing&) const = default;
};
// The time label shows this time (updates).
struct TimeShown {
  int time = 0;
  bool operator==(const TimeShown&) const = default;
};
// The board is cleared: the level-complete picture follows.
struct BoardCleared {
  bool operator==(const BoardCleared&) const = default;
};
// The clock ran out while the level was under way: the time-is-over picture follows.
struct TimeRanOut {
  bool operator==(const TimeRanOut&) const = default;
};
// The level-complete picture has gone: the time label drains and the bonus rises.
struct TallyStarted {
  int timeBonus = 0;
  bool operator==(const TallyStarted&) const = default;
};
// The tally is counted: the level-complete dialog with the level's result (pickups
// available, pickups found, pickup score, level score, time bonus).
struct LevelCompleteDialogOpened {
  std::array<int, 5> result{};
  bool campaignComplete = false;
  bool operator==(const LevelCompleteDialogOpened&) const = default;
};
struct LoseDialogOpened {
  bool newBoardOffered = false;
  bool operator==(const LoseDialogOpened&) const = default;
};
// The board has no pair left and the player has not turned the question off.
struct OnePairLeftAsked {
  bool operator==(const OnePairLeftAsked&) const = default;
};
// A passing message of the localised key under that dialog id, over a veil.
struct FlyMessageShown {
  std::string key;
  int dialogId = 0;
  bool operator==(const FlyMessageShown&) const = default;
};
struct PauseDialogOpened {
  bool operator==(const PauseDialogOpened&) const = default;
};
// A veil over the window that rises to that alpha (the old one goes).
struct ShadowRaised {
  int alpha = 0;
  bool operator==(const ShadowRaised&) const = default;
};
struct ShadowFaded {
  bool operator==(const ShadowFaded&) const = default;
};
// The tiles fade out (paused, under the menu) or back in.
struct BoardFaded {
  bool out = false;
  bool operator==(const BoardFaded&) const = default;
};
// The screen leaves through that transition, the music fading out.
struct ScreenLeft {
  int transition = 0;
  bool operator==(const ScreenLeft&) const = default;
};
// The level could not be played: its error is shown and the screen leaves for the main menu.
struct LeftAfterBadLevel {
  bool operator==(const LeftAfterBadLevel&) const = default;
};
struct CuePlayed {
  std::string cue;
  bool operator==(const CuePlayed&) const = default;
};
struct EffectSoundsFaded {
  bool operator==(const EffectSoundsFaded&) const = default;
};
struct TipClosed {
  bool operator==(const TipClosed&) const = default;
};
struct HelpPageClosed {
  bool operator==(const HelpPageClosed&) const = default;
};
// The answered dialog is closed before the answer's step goes on.
struct DialogClosed {
  int dialogId = 0;
  bool operator==(const DialogClosed&) const = default;
};
// The in-game menu has closed: the tools and the pointer come back.
struct MenuLeft {
  bool operator==(const MenuLeft&) const = default;
};
// The level the progress names now (the same again, or the next) is to start afresh; the
// session announces it once it has started.
struct LevelStartAsked {
  bool operator==(const LevelStartAsked&) const = default;
};
// The high-score screen is to show (or not) the player's new entry.
struct HighScoreFlagSet {
  bool entered = false;
  bool operator==(const HighScoreFlagSet&) const = default;
};
// The high-score table over the screen with the entry of that rank.
struct HighScoresOpened {
  int rank = 0;
  bool operator==(const HighScoresOpened&) const = default;
};
// A removal scored, by the pair score (or a collection's amount on each tile).
struct PairScored {
  int pairScore = 0;
  bool operator==(const PairScored&) const = default;
};
struct CollectionScored {
  int amountPerTile = 0;
  bool operator==(const CollectionScored&) const = default;
};
struct ComboScored {
  bool operator==(const ComboScored&) const = default;
};
// The mini-game's ways: the window dims before it; it starts (after the dimming or at once);
// it ends, with the dimming to come or without; the dimming clears; the board returns.
struct MiniGameDimming {
  bool operator==(const MiniGameDimming&) const = default;
};
struct MiniGameStarted {
  bool afterDimming = false;
  bool operator==(const MiniGameStarted&) const = default;
};
struct MiniGameEnded {
  bool dimming = false;
  bool operator==(const MiniGameEnded&) const = default;
};
struct DimmingCleared {
  bool operator==(const DimmingCleared&) const = default;
};
struct BoardReturned {
  bool operator==(const BoardReturned&) const = default;
};
// The intro pages of a mini-game are told: the "SkipDialog" button shows.
struct IntroPagesShown {
  bool operator==(const IntroPagesShown&) const = default;
};

}  // namespace PlayEvent

using PlayEventVariant =
    std::variant<PlayEvent::LevelAnnounced, PlayEvent::TilesAppearing, PlayEvent::TimeShown, PlayEvent::BoardCleared,
                 PlayEvent::TimeRanOut, PlayEvent::TallyStarted, PlayEvent::LevelCompleteDialogOpened,
                 PlayEvent::LoseDialogOpened, PlayEvent::OnePairLeftAsked, PlayEvent::FlyMessageShown,
                 PlayEvent::PauseDialogOpened, PlayEvent::ShadowRaised, PlayEvent::ShadowFaded, PlayEvent::BoardFaded,
                 PlayEvent::ScreenLeft, PlayEvent::LeftAfterBadLevel, PlayEvent::CuePlayed,
                 PlayEvent::EffectSoundsFaded, PlayEvent::TipClosed, PlayEvent::HelpPageClosed,
                 PlayEvent::DialogClosed, PlayEvent::MenuLeft, PlayEvent::LevelStartAsked,
                 PlayEvent::HighScoreFlagSet, PlayEvent::HighScoresOpened, PlayEvent::PairScored,
                 PlayEvent::CollectionScored, PlayEvent::ComboScored, PlayEvent::MiniGameDimming,
                 PlayEvent::MiniGameStarted, PlayEvent::MiniGameEnded, PlayEvent::DimmingCleared,
                 PlayEvent::BoardReturned, PlayEvent::IntroPagesShown>;

// Where a session's events go: the screen that shows them, or a test's record.
class PlayEventSink {
 public:
  virtual ~PlayEventSink() = default;
  virtual void OnPlayEvent(const PlayEventVariant& event) = 0;
};

}  // namespace Lumo
