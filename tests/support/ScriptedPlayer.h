// A scripted player of the assembled game in a real window: it reads the board to choose a
// pair as the board's own rules offer it, and takes it with the mouse (pointer moves and
// clicks on the tiles, at their centres where nothing above hides them, pushed as window
// events), uses each tool tile as soon as it is free, answering the one-pair-left dialog,
// shuffling and taking moves back when the board closes.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>

#include "GameWindowTest.h"
#include "VisibleTilePoint.h"
#include "fx/ObjectsManager.h"
#include "game/app/DialogId.h"
#include "game/board/Layout.h"
#include "game/board/TileCell.h"
#include "game/main/ScreenTransitions.h"
#include "game/play/BoardWidjet.h"
#include "game/play/PlayState.h"
#include "game/screens/FlyWidget.h"
#include "game/screens/TipWidget.h"
#include "game/screens/UIDescription.h"

class ScriptedPlayerTest : public GameWindowTest {
 protected:
  static constexpr int kSwapCollection = 1;

  Lumo::BoardWidjet_t& Play() { return *static_cast<Lumo::BoardWidjet_t*>(app_->Screen(Lumo::kPlayScreen)); }
  Lumo::Layout_t& Board() { return *Play().CurrentLayout(); }

  std::pair<int, int> VisiblePoint(int item) { return VisibleTilePoint(Board(), item); }

  // Left clicks on the tiles, each as near its centre as the tiles above let it show: for each
  // the pointer moves there, then a press and a release, all pushed at once as a quick hand
  // gives them.
  void ClickTiles(std::initializer_list<int> items) {
    for (const int item : items) {
      const auto [x, y] = VisiblePoint(item);
      Lumo::Testing::PushPointerMove(WindowId(), x, y);
      Lumo::Testing::PushLeftButton(WindowId(), x, y, true);
      Lumo::Testing::PushLeftButton(WindowId(), x, y, false);
    }
  }

  // The board takes clicks: playing, no shuffle running and, in the swap mode, no swap or
  // collection on its way.
  bool TakesMoves() {
    return Play().State() == Lumo::PlayState::kPlaying && Board().ShuffleModeNow() == 0 &&
           (Play().GameType() != kSwapCollection ||
            (Play().Effects().RemovalEffects().IsEmpty() && Play().Effects().ScoreEffects().IsEmpty()));
  }

  // The tiles free when the scripted player's round began. It takes pairs among them first,
  // as the deal's backwards game paired them, so that a greedy choice cannot close the way
  // the deal left open.
  void BeginRound() {
    round_.clear();
    for (int i = 0; i < Board().ItemCount(); ++i) {
      if (Board().Item(i).First().present && Board().IsTileFree(i)) round_.insert(i);
    }
  }
  bool InRound(const std::pair<int, int>& pair) const {
    return round_.contains(pair.first) && round_.contains(pair.second);
  }

  // A wait of the scripted player; the first that stalls is named in the failure.
  template <typename Condition>
  bool Await(const char* what, Condition done) {
    if (RunUntil(done, what)) return true;
    if (stuckAt_.empty()) stuckAt_ = what;
    return false;
  }

  Lumo::FlyWidget_t* OnePairLeftDialog() {
    return dynamic_cast<Lumo::FlyWidget_t*>(app_->FindDialog(Lumo::DialogId::kOnePairLeft));
  }

  Lumo::TipWidget* Tip() { return dynamic_cast<Lumo::TipWidget*>(app_->FindDialog(Lumo::TipWidget::kTipDialogId)); }

  // Waits until the board takes a move. The one-pair-left dialog can open while a move's
  // effects still run (a collection in the swap mode ends before the scores have risen); it
  // holds the board, effects and all, until it is answered, so the player answers it. An
  // adventure's tip may lie over the tiles: the player reads it and closes it first.
  bool AwaitMoves() {
    for (int answers = 0; answers < 5; ++answers) {
      if (!Await("the board takes moves", [&] { return TakesMoves() || OnePairLeftDialog() || Tip(); })) return false;
      if (Lumo::TipWidget* tip = Tip()) {
        Settle();
        ClickOn(*tip, tip->OkButton());
        if (!Await("the tip closes", [&] { return !Tip(); })) return false;
        continue;
      }
      Lumo::FlyWidget_t* dialog = OnePairLeftDialog();
      if (!dialog) return true;
      if (!Await("the one-pair-left dialog shows", [&] { return dialog->state == Lumo::kShown; })) return false;
      ClickOn(*dialog, dialog->GetUIDescription()->FindControl("Ok"));
      if (!Await("the one-pair-left dialog closes", [&] { return !OnePairLeftDialog(); })) return false;
    }
    return false;
  }

  static bool IsTool(const TileCell& tile) {
    return tile.type == TileType::kSwapTool || tile.type == TileType::kChangeTool ||
           tile.type == TileType::kGatherTool || tile.type == TileType::kInstantTool;
  }

  // A tool tile of the round the player can take now; -1 when there is none. Those that
  // come free later wait for their round, as the deal's backwards game took them then.
  int FreeTool() {
    for (const int i : round_) {
      const TileCell& tile = Board().Item(i).First();
      if (tile.present && IsTool(tile) && Board().IsTileFree(i)) return i;
    }
    return -1;
  }

  // A tile for the gather whose matching tiles all lie in the round: taking them is taking
  // pairs the deal paired now. Else a tile of a pair the board offers; -1 without one.
  int GatherTarget() {
    const auto& pairs = Board().AvailablePairs();
    for (const auto& [a, b] : pairs) {
      if (!Pickable(a)) continue;
      bool allInRound = true;
      for (int i = 0; i < Board().ItemCount() && allInRound; ++i) {
        const TileCell& tile = Board().Item(i).First();
        allInRound =
            !tile.present || tile.type != TileType::kPlain || !Board().KindsMatch(a, i, false) || round_.contains(i);
      }
      if (allInRound) return a;
    }
    return pairs.empty() ? -1 : pairs.front().first;
  }

  // An ordinary tile whose picture shows somewhere under the pointer.
  bool Pickable(int item) {
    const TileCell& tile = Board().Item(item).First();
    if (!tile.present || tile.type != TileType::kPlain) return false;
    const auto [x, y] = VisiblePoint(item);
    return Board().TileAt(x, y) == item;
  }

  // Two tiles a swap or a change leaves as the deal made them: a pair the board offers, else
  // two pickable tiles of one kind; {-1, -1} without either.
  std::pair<int, int> TwoAlike() {
    for (const auto& pair : Board().AvailablePairs()) {
      if (Pickable(pair.first) && Pickable(pair.second)) return pair;
    }
    for (int a = 0; a < Board().ItemCount(); ++a) {
      if (!Pickable(a)) continue;
      for (int b = a + 1; b < Board().ItemCount(); ++b) {
        if (Pickable(b) && Board().Item(b).First().kind == Board().Item(a).First().kind) return {a, b};
      }
    }
    return {-1, -1};
  }

  // Takes the tool tile as a player does and uses it so that the deal stays clearable: the
  // swap and the change on two tiles alike, the gather on a kind of the round, the lightning
  // at once. False when the board stops answering.
  bool UseTool(int tool) {
    const int type = Board().Item(tool).First().type;
    ClickTiles({tool});
    if (type == TileType::kInstantTool) {
      return Await("the lightning tool goes", [&] { return !Board().Item(tool).First().present; });
    }
    if (!Await("the tool is taken", [&] { return Board().toolMode != Lumo::Layout_t::kNoTool; })) return false;
    std::pair<int, int> picks = TwoAlike();
    if (type == TileType::kGatherTool) picks = {GatherTarget(), -1};
    if (picks.first < 0) {
      if (stuckAt_.empty()) stuckAt_ = "tiles for the tool";
      return false;
    }
    if (type == TileType::kGatherTool) {
      ClickTiles({picks.first});
    } else {
      ClickTiles({picks.first, picks.second});
    }
    return Await("the tool is used up", [&] {
      return !Board().Item(tool).First().present && Board().toolMode == Lumo::Layout_t::kNoTool && TakesMoves();
    });
  }

  // One move of the scripted player: a tool tile of the round, used; else a pair (or, in the
  // swap mode, the first swap) the board offers, clicked; without one, a shuffle. False when
  // the board stops answering.
  bool PlayOneMove() {
    if (!AwaitMoves()) return false;
    const auto& pairs = Board().AvailablePairs();
    auto inRound = [this](const std::pair<int, int>& pair) { return InRound(pair); };
    if (Play().GameType() != kSwapCollection && FreeTool() < 0 && std::none_of(pairs.begin(), pairs.end(), inRound)) {
      BeginRound();
    }
    if (const int tool = FreeTool(); tool >= 0) return UseTool(tool);
    const int before = Board().TilesPresent();
    if (pairs.empty()) return ShuffleOrTakeBack();
    auto chosen = pairs.begin();
    if (Play().GameType() != kSwapCollection) {
      chosen = std::find_if(pairs.begin(), pairs.end(), inRound);
      if (chosen == pairs.end()) chosen = pairs.begin();
    }
    const auto [a, b] = *chosen;
    ClickTiles({a, b});
    return Await("the clicked pair leaves", [&] { return Board().TilesPresent() < before; });
  }

  // The shuffle deals the tiles anew. Some boards of the swap mode, down to a few tiles, allow
  // no swap however they are dealt: the player then takes moves back, more each time the board
  // closes again.
  bool ShuffleOrTakeBack() {
    ClickOn(Play(), Play().ShuffleButton());
    if (!Await("the shuffle starts", [&] { return Board().ShuffleModeNow() != 0; }) || !AwaitMoves()) return false;
    if (Board().AvailablePairs().empty()) {
      ++takeBacks_;
      for (int undo = 0; undo < 1 + takeBacks_ / 3; ++undo) {
        const int before = Board().TilesPresent();
        ClickOn(Play(), Play().UndoButton());
        if (!Await("undo brings tiles back", [&] { return Board().TilesPresent() > before; }) || !AwaitMoves()) {
          return false;
        }
      }
    }
    BeginRound();
    return true;
  }

  // Plays until the board is cleared or a move changes nothing; the frame after the second
  // move is written as the picture of that name, when one is given.
  void PlayToTheEnd(const std::string& what, const std::string& shot = "") {
    BeginRound();
    int moves = 0;
    while (!Board().IsCleared() && moves < 400) {
      if (!PlayOneMove()) break;
      if (++moves == 2 && !shot.empty()) Shoot(shot);
    }
    EXPECT_TRUE(Board().IsCleared()) << what << ": " << Board().TilesPresent() << " tiles left after " << moves
                                     << " moves, waiting for " << (stuckAt_.empty() ? "nothing" : stuckAt_);
    EXPECT_TRUE(RunUntil([&] { return Play().LevelCleared(); })) << what;
  }

  std::set<int> round_;
  int takeBacks_ = 0;
  std::string stuckAt_;
};
