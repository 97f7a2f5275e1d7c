#pragma once

#include <optional>
#include <variant>
#include <vector>

#include "game/app/GameSettings.h"
#include "game/play/PlayEvent.h"

namespace Lumo {

// What a play session knows of the level it plays.
struct LevelFacts {
  bool adventure = false;
  // The played level's "Time".
  int minutes = 0;
  // The level's "ClothesCount" + "BonusCount".
  int pickupsAvailable = 0;
  // The running number of the level across the stages, and how many levels there are.
  int globalLevelIndex = 0;
  int totalLevels = 0;
  BonusValues bonuses;
};

// Where the in-game menu sends the player when it closes.
enum class MenuExit { kStay, kMainMenu, kSimpleScreen };

// What reaches a play session: the screen's showing, each update, the board's reports, the
// player's answers and the dialogs the screen opened.
namespace PlayInput {

// The screen is shown afresh: the intro, then the level.
struct ScreenShown {};
struct Update {};
// The level is set up: its layout loaded and dealt.
struct LevelStarted {
  LevelFacts level;
  bool resetLevel = false;
};
// The level the progress names cannot be played.
struct LevelUnplayable {};
// The level is to be announced now.
struct Announce {};
struct LevelNameClosed {};
struct TilesAppeared {};
// The end-of-move check, with the board as it stands.
struct BoardChecked {
  bool cleared = false;
  bool pairAvailable = false;
};
// The board counts as cleared as it stands (a developer key): the clock stops first.
struct BoardClearedByKey {};
// The level is cleared, the clock as it stands.
struct LevelCleared {};
// The layout reports no move left (the layouts never do).
struct NoMoreMoves {};
struct PictureFinished {
  BigPicture picture = BigPicture::kLevelComplete;
};
// An answer of a dialog the session listens to, by the dialog's id.
struct DialogAnswered {
  int dialogId = 0;
  int buttonId = 0;
};
// The in-game menu's answer (dialog 55) and where it sends the player.
struct MenuClosed {
  int buttonId = 0;
  MenuExit exit = MenuExit::kStay;
};
// The last-pair question's answer (dialog 102) with its "do not show again" box when found.
struct OnePairLeftClosed {
  std::optional<bool> turnedOff;
};
struct PauseAsked {
  bool paused = false;
};
// Dialogs the screen opened that hold the board.
struct MenuOpened {};
struct HelpPageOpened {};
struct OnePairLeftOpened {};
// A notice of the application's stands over the screen (a save that failed), and is answered.
struct NoticeShown {};
struct NoticeAnswered {};
// The last-pair question is asked for (the board has no pair, or a developer key).
struct OnePairLeftWanted {};
// The lose dialog is to open.
struct LoseWanted {};
// Scores: a removed pair of that tile group (none for a tile without a tileset entry), a
// collection of that many tiles, the combo, an undone step, a pickup, a razlet.
struct PairRemoved {
  std::optional<int> group;
};
struct CollectionRemoved {
  int tileCount = 0;
};
struct ComboBonus {};
struct Undone {
  int gameType = 0;
  // The tile group of each undone record whose tile has a tileset entry.
  std::vector<int> groups;
  int recordCount = 0;
};
struct PickupTaken {
  bool scores = false;
  int score = 0;
};
struct RazletScored {
  int group = 0;
};
// The tools: the show-partners tile (mode 4) selected or put back.
struct ToolSelected {
  int mode = 0;
};
struct ToolCancelled {
  int mode = 0;
};
// The add-layout bonus: its layout drops onto the board, and has landed.
struct AddLayoutStarted {};
struct AddLayoutLanded {};
// Developer keys: the clock's step changed by the delta; the stage skipped to the map.
struct TimeStepChanged {
  int delta = 0;
};
struct StageSkipped {};
// Mini-games: the intro pages are over (with the level's mini-game, with or without the
// dimmed transition); the intro has faded in; the window's dimming has run its course; the
// mini-game has ended.
struct PagesFinished {
  bool miniGame = false;
  bool dimmed = false;
};
struct IntroFaded {};
struct DimmingFinished {};
struct MiniGameEnded {
  bool dimmed = false;
};

}  // namespace PlayInput

using PlayInputVariant =
    std::variant<PlayInput::ScreenShown, PlayInput::Update, PlayInput::LevelStarted, PlayInput::LevelUnplayable,
                 PlayInput::Announce, PlayInput::LevelNameClosed, PlayInput::TilesAppeared, PlayInput::BoardChecked,
                 PlayInput::BoardClearedByKey, PlayInput::LevelCleared, PlayInput::NoMoreMoves, PlayInput::PictureFinished,
                 PlayInput::DialogAnswered, PlayInput::MenuClosed, PlayInput::OnePairLeftClosed,
                 PlayInput::PauseAsked, PlayInput::MenuOpened, PlayInput::HelpPageOpened,
                 PlayInput::OnePairLeftOpened, PlayInput::NoticeShown, PlayInput::NoticeAnswered,
                 PlayInput::OnePairLeftWanted, PlayInput::LoseWanted,
                 PlayInput::PairRemoved, PlayInput::CollectionRemoved, PlayInput::ComboBonus, PlayInput::Undone,
                 PlayInput::PickupTaken, PlayInput::RazletScored, PlayInput::ToolSelected, PlayInput::ToolCancelled,
                 PlayInput::AddLayoutStarted, PlayInput::AddLayoutLanded, PlayInput::TimeStepChanged,
                 PlayInput::StageSkipped, PlayInput::PagesFinished, PlayInput::IntroFaded,
                 PlayInput::DimmingFinished, PlayInput::MiniGameEnded>;

}  // namespace Lumo
