/*
 * Drives BoardEffects over a small real layout and checks what each Show call puts into its lists,
 * and what the effects report back when they end. The layout's tiles give the positions, a
 * recording host and cue context collect the callbacks, and Step plays the part of the play
 * screen's update loop. Several effects carry the game forward: a swap, a gather or a collection
 * move reaches the layout only when its effect arrives, so the tests check the state before as
 * well as after. One test draws the flights and looks for the tiles' colours on the canvas.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../board/ModeTestSupport.h"
#include "FxTestApp.h"
#include "PngFile.h"
#include "TestImages.h"
#include "engine/graphics/DDImage.h"
#include "engine/graphics/Graphics.h"
#include "fx/EffectBonusChange.h"
#include "fx/EffectChange3One.h"
#include "fx/EffectGo.h"
#include "fx/EffectHost.h"
#include "fx/EffectMultiply.h"
#include "fx/EffectRemover.h"
#include "fx/EffectSinus.h"
#include "fx/HintEffect.h"
#include "fx/LineMoveObj.h"
#include "fx/ScoreEffect2.h"
#include "fx/SimpleEffect2.h"
#include "game/app/GameSettings.h"
#include "game/play/BoardEffects.h"

namespace {

using BoardTesting::KindOfType;
using BoardTesting::Place;
using Lumo::BoardEffects;
using Lumo::Layout_t;
using Lumo::ObjectsManager;

// The cues played, by name.
class CueContext : public Lumo::EffectHost {
 public:
  int PlayCue(const std::string& cue, bool /*waveName*/) override {
    cues.push_back(cue);
    return 0;
  }
  std::vector<std::string> cues;
};

// The screen's side of BoardEffects. The effect pointers are kept only so that a test can compare
// addresses; the list may already have deleted the effect by then, so they must not be followed.
class RecordingHost : public Lumo::BoardEffectsHost {
 public:
  Layout_t* CurrentLayout() override { return layout; }
  void OnChangeEffectFinished() override { ++changesFinished; }
  void OnBigPictureFinished(Lumo::EffectGo* effect) override { pictures.push_back(effect); }

  Layout_t* layout = nullptr;
  int changesFinished = 0;
  std::vector<Lumo::EffectGo*> pictures;
};

// Records the moves' arrivals, as the swap-collection mode takes them.
class CollectingLayout : public Layout_t {
 public:
  // Only notes the index and moves no tile, so a test can read the order of arrivals while the
  // layout stays as loaded.
  void CollectionDone(int index) override { collected.push_back(index); }
  std::vector<int> collected;
};

// The present tiles at the moment the gather is reported done.
class GatherWatcher : public BoardTesting::RecordingListener {
 public:
  // Takes its snapshot before passing the call on, so it shows the board as it was when the report
  // came. The layout pointer must be set before a gather ends, as it is used unchecked.
  void OnGatherDone() override {
    presentAtDone.clear();
    for (int i = 0; i < layout->ItemCount(); ++i) {
      if (layout->Item(i).First().present) presentAtDone.push_back(i);
    }
    RecordingListener::OnGatherDone();
  }
  Layout_t* layout = nullptr;
  std::vector<int> presentAtDone;
};

// Throws on an entry of another kind, which GoogleTest reports as a failure. A call whose result
// is dropped is therefore a check of the entry's type. The index must be in range, so the tests
// assert the count first.
template <typename T>
T& At(const ObjectsManager& list, std::size_t index) {
  auto* object = dynamic_cast<T*>(list.ObjectAt(index));
  if (!object) throw std::runtime_error("list entry " + std::to_string(index) + " is of another kind");
  return *object;
}

class BoardEffectsTest : public BoardTesting::ModeTest<CollectingLayout> {
 protected:
  void SetUp() override {
    ModeTest::SetUp();
    host_.layout = layout_.get();
  }
  void TearDown() override {
    // The score, removal and hint lists are emptied before the base tears down, so none of their
    // effects outlives what it releases.
    effects_.ClearForLevelStart();
    ModeTest::TearDown();
  }

  // Points at the layout's own cell rather than a copy, so a later read sees what the layout has
  // changed since.
  TileCell* Tile(int item) { return &layout_->Item(item).First(); }
  // Whole updates as the play screen runs them: one update, then a full fraction.
  void Step(int updates) {
    for (int i = 0; i < updates; ++i) {
      effects_.Update();
      effects_.Advance(1.0f);
    }
  }
  // Steps until the removal list is empty; fails after a long bound.
  void RunRemovalsOut() {
    // The bound turns an effect that never ends into a failure instead of a hang. A failing ASSERT
    // leaves only this helper, and the calling test goes on.
    for (int i = 0; i < 2000 && !effects_.RemovalEffects().IsEmpty(); ++i) Step(1);
    ASSERT_TRUE(effects_.RemovalEffects().IsEmpty());
  }

  CueContext context_;
  RecordingHost host_;
  // Stays the last member: it is built from the host and the context above, and is destroyed
  // before them.
  BoardEffects effects_{host_, context_};
};

void ExpectAt(const Lumo::SimpleEffect2& copy, const TileCell* tile, const std::string& what) {
  // Fading copies sit at the tile's centre with the fraction cut off: a centre of 100.5 gives 100.
  // Hint markers and EffectMultiply keep the fraction, so their checks compare the centre
  // directly.
  EXPECT_EQ(copy.picture.x, static_cast<float>(static_cast<int>(tile->centreX))) << what;
  EXPECT_EQ(copy.picture.y, static_cast<float>(static_cast<int>(tile->centreY))) << what;
}

TEST_F(BoardEffectsTest, APairLeavesTwoFadingCopiesTwoBurstsAndTwoNumbersSecondTileFirst) {
  LoadTiles({{0, 0, 0}, {0, 4, 10}});
  // Marked first so that the check below has a hint to see cleared.
  effects_.MarkTile(Tile(0));
  effects_.ShowPairEffects(400, Tile(0), Tile(1));

  EXPECT_TRUE(effects_.HintMarkers().IsEmpty()) << "a removal clears the hint";
  ObjectsManager& removal = effects_.RemovalEffects();
  ASSERT_EQ(removal.Count(), 4u);
  ExpectAt(At<Lumo::SimpleEffect2>(removal, 0), Tile(0), "first copy");
  ExpectAt(At<Lumo::SimpleEffect2>(removal, 1), Tile(1), "second copy");
  EXPECT_EQ(At<Lumo::SimpleEffect2>(removal, 0).startDelay, 0);
  // A full 255 taken away over 20 updates is 12.75 an update.
  EXPECT_FLOAT_EQ(At<Lumo::SimpleEffect2>(removal, 0).picture.step, -255.0f / 20.0f);
  EXPECT_EQ(At<Lumo::EffectMultiply>(removal, 2).x, Tile(0)->centreX);
  EXPECT_EQ(At<Lumo::EffectMultiply>(removal, 3).y, Tile(1)->centreY);

  ObjectsManager& score = effects_.ScoreEffects();
  ASSERT_EQ(score.Count(), 2u);
  // The numbers are listed second tile first, while the fading copies above keep the order of the
  // arguments.
  const TileCell* order[] = {Tile(1), Tile(0)};
  for (std::size_t i = 0; i < 2; ++i) {
    const auto& number = At<Lumo::ScoreEffect2>(score, i);
    EXPECT_EQ(number.amount, 400);
    EXPECT_EQ(number.x, static_cast<float>(static_cast<int>(order[i]->centreX))) << "number " << i;
    EXPECT_EQ(number.y, static_cast<float>(static_cast<int>(order[i]->centreY))) << "number " << i;
  }
}

TEST_F(BoardEffectsTest, ASixTileCollectionShowsTheTileAmountOnEachTile) {
  std::vector<Place> row;
  for (int i = 0; i < 7; ++i) row.push_back({0, 0, 2 * i});
  LoadTiles(row);
  std::vector<TileCell*> six;
  for (int i = 1; i <= 6; ++i) six.push_back(Tile(i));
  // Six tiles make three pairs, so each tile shows three times the simple pair's value: 3 x 150 =
  // 450, the amount expected below.
  const int perTile = BonusValues{}.simplePair * (6 / 2);

  struct Case {
    const char* name;
    TileCell* given;
    std::size_t copies;
  };
  // The given tile adds a seventh fading copy, placed first, but no number of its own: the score
  // list holds six either way.
  for (const Case& c : {Case{"with a tile", Tile(0), 7u}, Case{"without", nullptr, 6u}}) {
    effects_.ClearForLevelStart();
    effects_.ShowCollectionScored(six, c.given, perTile);
    ObjectsManager& removal = effects_.RemovalEffects();
    ASSERT_EQ(removal.Count(), c.copies) << c.name;
    for (std::size_t i = 0; i < c.copies; ++i) At<Lumo::SimpleEffect2>(removal, i);
    if (c.given) ExpectAt(At<Lumo::SimpleEffect2>(removal, 0), c.given, "the given tile first");
    ObjectsManager& score = effects_.ScoreEffects();
    ASSERT_EQ(score.Count(), 6u) << c.name;
    for (std::size_t i = 0; i < 6; ++i) {
      EXPECT_EQ(At<Lumo::ScoreEffect2>(score, i).amount, 450) << c.name;
      EXPECT_EQ(At<Lumo::ScoreEffect2>(score, i).x, six[i]->centreX) << c.name;
    }
  }
}

TEST_F(BoardEffectsTest, TheComboPictureIsCentredAndReportsItsEndToTheScreen) {
  effects_.ShowComboBonus();
  ASSERT_EQ(effects_.ScoreEffects().Count(), 1u);
  auto& picture = At<Lumo::EffectGo>(effects_.ScoreEffects(), 0);
  EXPECT_EQ(picture.x, 512.0f);
  EXPECT_EQ(picture.y, 384.0f);
  EXPECT_EQ(picture.holdLength, 100);
  EXPECT_EQ(picture.vanishUpdates, 100.0f);
  for (int i = 0; i < 1000 && !effects_.ScoreEffects().IsEmpty(); ++i) Step(1);
  // Comparing the whole list also proves that the end was reported once only. The picture has left
  // its list by now, so just its address is used.
  EXPECT_EQ(host_.pictures, (std::vector<Lumo::EffectGo*>{&picture}));
}

TEST_F(BoardEffectsTest, HintMarkersSitRightAndAboveTheCentreAndTakeTheLayoutsFade) {
  LoadTiles({{0, 0, 0}, {1, 2, 6}});
  effects_.MarkTile(Tile(0));
  effects_.MarkTile(Tile(1));
  // A null tile adds no marker, so the count stays at two.
  effects_.MarkTile(nullptr);
  ASSERT_EQ(effects_.HintMarkers().Count(), 2u);
  // The second value shows that the fade is set outright: after 40 the markers go straight to 255,
  // with nothing multiplied or added up.
  for (const float fade : {40.0f, 255.0f}) {
    effects_.FadeHintMarkers(fade);
    for (std::size_t i = 0; i < 2; ++i) {
      const auto& marker = At<Lumo::HintEffect>(effects_.HintMarkers(), i);
      const TileCell* tile = Tile(static_cast<int>(i));
      EXPECT_EQ(marker.marker.x, tile->centreX + 5.0f);
      EXPECT_EQ(marker.marker.y, tile->centreY - 5.0f);
      EXPECT_EQ(marker.alpha, fade);
    }
  }
  effects_.ClearHintMarkers();
  EXPECT_TRUE(effects_.HintMarkers().IsEmpty());
}

TEST_F(BoardEffectsTest, AToolTileGetsItsCueAndCursorOrTheInstantToolAFadingCopy) {
  LoadTiles({{0, 0, 0}, {2, 4, 8}});
  struct Case {
    int mode;
    std::vector<std::string> cues;
    bool cursor;
    std::size_t copies;
  };
  // Modes 1 to 3 wait for further clicks with a cursor on the tile, and 1 and 3 share a cue. Mode
  // 4 leaves only a fading copy, with neither cue nor cursor.
  const Case cases[] = {{1, {"swap"}, true, 0}, {2, {"change"}, true, 0}, {3, {"swap"}, true, 0}, {4, {}, false, 1}};
  for (const Case& c : cases) {
    effects_.ClearForLevelStart();
    context_.cues.clear();
    effects_.ShowToolSelected(c.mode, Tile(1));
    EXPECT_EQ(context_.cues, c.cues) << "mode " << c.mode;
    EXPECT_EQ(effects_.RemovalEffects().Count(), c.copies) << "mode " << c.mode;
    if (c.copies) ExpectAt(At<Lumo::SimpleEffect2>(effects_.RemovalEffects(), 0), Tile(1), "the instant tool");
    auto* cursor = dynamic_cast<Lumo::EffectChange3One*>(effects_.ToolCursor());
    ASSERT_EQ(cursor != nullptr, c.cursor) << "mode " << c.mode;
    if (!cursor) continue;
    // The centre loses its fraction before the offset is added, unlike a hint marker's: a centre
    // of 100.5 puts the cursor at 105 and a marker at 105.5.
    EXPECT_EQ(cursor->x, static_cast<float>(static_cast<int>(Tile(1)->centreX) + 5));
    EXPECT_EQ(cursor->y, static_cast<float>(static_cast<int>(Tile(1)->centreY) - 5));
    EXPECT_EQ(cursor->layer, 2);
    EXPECT_TRUE(cursor->additive);
    for (int i = 0; i < 500; ++i) EXPECT_FALSE(effects_.StepToolCursor()) << "it repeats without end";
    effects_.DeleteToolCursor();
    EXPECT_EQ(effects_.ToolCursor(), nullptr);
  }
}

TEST_F(BoardEffectsTest, TheSwapAppliesWhenTheReturningArcArrives) {
  LoadTiles({{0, 0, 0, TileType::kSwapTool}, {0, 0, 4}, {0, 0, 12}});
  SetKinds({KindOfType(TileType::kSwapTool), 3, 7});
  ClickAt(0);
  ClickAt(1);
  ASSERT_TRUE(ClickAt(2));
  // The note names the two tiles and then the tool. Reading it also empties the notes, so the
  // later comparison sees only what the arrival adds.
  ASSERT_NE(listener_.Take().find("SwapUsed 1 2 0"), std::string::npos);
  context_.cues.clear();

  effects_.ShowSwap(Tile(1), Tile(2), Tile(0));
  EXPECT_EQ(context_.cues, (std::vector<std::string>{"swapbonus"}));
  ObjectsManager& removal = effects_.RemovalEffects();
  ASSERT_EQ(removal.Count(), 3u);
  ExpectAt(At<Lumo::SimpleEffect2>(removal, 0), Tile(0), "the used tool");
  At<Lumo::EffectSinus>(removal, 1);
  At<Lumo::EffectSinus>(removal, 2);
  // Until the arc arrives the layout keeps the old kinds; game code that reads the board during
  // the flight still finds 3 on tile 1 and 7 on tile 2.
  EXPECT_EQ(layout_->Item(1).First().kind, 3) << "not before the arrival";

  RunRemovalsOut();
  EXPECT_EQ(context_.cues, (std::vector<std::string>{"swapbonus", "SwapDone"}));
  EXPECT_EQ(listener_.Take(), "SwapDone");
  EXPECT_EQ(layout_->Item(1).First().kind, 7);
  EXPECT_EQ(layout_->Item(2).First().kind, 3);
}

TEST_F(BoardEffectsTest, TheGatherRemovesEachTileAsItsSparkArrivesThenEndsTheTool) {
  GatherWatcher watcher;
  watcher.layout = layout_.get();
  layout_->listener = &watcher;
  LoadTiles({{0, 0, 0, TileType::kGatherTool}, {0, 0, 4}, {0, 0, 8}, {0, 0, 12}, {0, 0, 16}});
  SetKinds({KindOfType(TileType::kGatherTool), 28, 29, 7, 30});
  ClickAt(0);
  ASSERT_TRUE(ClickAt(1));
  // A click on kind 28 also gathers 29 and 30, which count as the same group here, but not kind 7
  // on tile 3.
  ASSERT_EQ(layout_->gatherList, (std::vector<int>{1, 2, 4}));
  watcher.notes.clear();
  context_.cues.clear();

  effects_.ShowGather({Tile(1), Tile(2), Tile(4)}, Tile(0));
  EXPECT_EQ(context_.cues, (std::vector<std::string>{"remover"}));
  ObjectsManager& removal = effects_.RemovalEffects();
  ASSERT_EQ(removal.Count(), 2u);
  ExpectAt(At<Lumo::SimpleEffect2>(removal, 0), Tile(0), "the used tool");
  At<Lumo::EffectRemover>(removal, 1);

  // The loop is written out instead of using RunRemovalsOut because it needs the longest the list
  // gets, read after each update.
  std::size_t mostEffects = 0;
  for (int i = 0; i < 2000 && !removal.IsEmpty(); ++i) {
    Step(1);
    mostEffects = std::max(mostEffects, removal.Count());
  }
  // Tile 3 alone is left: the three gathered tiles and the used tool tile are gone before the
  // report.
  EXPECT_EQ(watcher.presentAtDone, (std::vector<int>{3})) << "every gathered tile went before the end";
  EXPECT_EQ(watcher.Take(), "GatherDone");
  EXPECT_EQ(layout_->toolMode, Layout_t::kNoTool);
  // The remover itself is one entry, and each of the three gathered tiles adds two, so the list
  // must reach at least 7.
  EXPECT_GE(mostEffects, 1u + 3u * 2u) << "a fading copy and a ring per gathered tile";
  // One Undo brings back all five tiles. Had the removals been recorded as steps of their own, it
  // would restore only the last of them.
  layout_->Undo();
  EXPECT_EQ(PresentTiles(), (std::vector<int>{0, 1, 2, 3, 4})) << "the removals went into the tool's step";

  // A gather with nothing to take ends the tool at once instead of leaving it open.
  ClickAt(0);
  ASSERT_TRUE(ClickAt(3));
  watcher.notes.clear();
  effects_.ShowGather({}, Tile(0));
  // No Step comes in between: with no spark to wait for, the report is made inside ShowGather
  // itself.
  EXPECT_EQ(watcher.Take(), "GatherDone");
  EXPECT_EQ(layout_->toolMode, Layout_t::kNoTool);
}

TEST_F(BoardEffectsTest, AChangeIsReportedFinishedOnlyInTheSwapCollectionModeAndNotWhenCutOff) {
  LoadTiles({{0, 0, 0}, {0, 0, 4}, {0, 0, 8}});
  struct Case {
    const char* name;
    bool swapCollectionMode;
    bool cutOff;
    int finished;
  };
  // The end of a change matters only when the mode waits for it. Clearing the lists drops the
  // effect without a report or a "ChangeDone" cue, so a level start cannot set off the old level's
  // next step.
  const Case cases[] = {{"classic", false, false, 0}, {"swap collections", true, false, 1}, {"cut off", true, true, 0}};
  for (const Case& c : cases) {
    host_.changesFinished = 0;
    context_.cues.clear();
    effects_.ShowChange({Tile(1), Tile(2)}, Tile(0), c.swapCollectionMode);
    ASSERT_EQ(effects_.RemovalEffects().Count(), 2u) << c.name;
    At<Lumo::EffectBonusChange>(effects_.RemovalEffects(), 1);
    if (c.cutOff) {
      effects_.ClearForLevelStart();
    } else {
      RunRemovalsOut();
    }
    EXPECT_EQ(host_.changesFinished, c.finished) << c.name;
    std::vector<std::string> cues{"changebonus"};
    if (c.finished) cues.push_back("ChangeDone");
    EXPECT_EQ(context_.cues, cues) << c.name;
  }
  effects_.ShowChange({}, nullptr, true);
  EXPECT_TRUE(effects_.RemovalEffects().IsEmpty()) << "nothing changed, nothing shown";
}

TEST_F(BoardEffectsTest, CollectionMovesArriveAfterThirtyUpdatesWithTheirIndex) {
  LoadTiles({{0, 0, 0}, {0, 0, 10}, {1, 4, 20}});
  // Moves of many lengths and directions: a flight that adds up thirty steps of a thirtieth
  // in floating point can fall a hair short and arrive an update late.
  std::vector<CollectMove> moves;
  // Three layers, seven rows and eight columns give 168 starting places, shared between tiles 1
  // and 2 by the parity of row plus column.
  for (int layer = 0; layer < 3; ++layer) {
    for (int row = 0; row < 20; row += 3) {
      for (int column = 0; column < 36; column += 5) {
        CollectMove move;
        move.item = 1 + (row + column) % 2;
        move.oldLayer = static_cast<float>(layer);
        move.oldRow = static_cast<float>(row);
        move.oldColumn = static_cast<float>(column);
        const TileCell* tile = Tile(move.item);
        // A move that starts on its own tile's place would have no distance to fly, so it is left
        // out.
        if (tile->layer != layer || tile->row != row || tile->column != column) moves.push_back(move);
      }
    }
  }
  effects_.ShowCollectMoves(moves);
  ObjectsManager& score = effects_.ScoreEffects();
  ASSERT_EQ(score.Count(), moves.size());
  const auto& first = At<Lumo::LineMoveObj>(score, 0);
  // The first move starts from layer, row and column 0. The flight begins at that place's screen
  // position plus (29, 34) and ends at the tile's centre without its fraction.
  const Lumo::IntRect start = Layout_t::ScreenPosition(0, 0, 0);
  EXPECT_EQ(first.startX, static_cast<float>(start.x + 29));
  EXPECT_EQ(first.startY, static_cast<float>(start.y + 34));
  EXPECT_EQ(first.endX, static_cast<float>(static_cast<int>(Tile(1)->centreX)));
  EXPECT_EQ(first.endY, static_cast<float>(static_cast<int>(Tile(1)->centreY)));

  Step(29);
  EXPECT_TRUE(mode().collected.empty());
  // This is update 30. All the moves must arrive in it together, and in the order of the list,
  // since each passes its own index.
  Step(1);
  std::vector<int> everyIndex(moves.size());
  for (std::size_t i = 0; i < moves.size(); ++i) everyIndex[i] = static_cast<int>(i);
  EXPECT_EQ(mode().collected, everyIndex);
  Step(1);
  EXPECT_TRUE(score.IsEmpty()) << "the next update deletes the arrived moves";
}

TEST_F(BoardEffectsTest, ALayerClearedFadesTheSecondListAtOnceAndTheFirstLaterAndFaster) {
  LoadTiles({{0, 0, 0}, {0, 0, 4}, {0, 0, 8}});
  effects_.MarkTile(Tile(0));
  effects_.ShowLayerCleared({Tile(0), Tile(1)}, {Tile(2)});
  EXPECT_TRUE(effects_.HintMarkers().IsEmpty());
  struct Expected {
    int item;
    int delay;
    float updates;
  };
  // In the order of the removal list: the second argument's tile comes first and fades over 20
  // updates, 12.75 each. The first argument's tiles wait 5 updates, then fade twice as fast, 25.5
  // each.
  const Expected expected[] = {{2, 0, 20.0f}, {0, 5, 10.0f}, {1, 5, 10.0f}};
  ObjectsManager& removal = effects_.RemovalEffects();
  ASSERT_EQ(removal.Count(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const auto& copy = At<Lumo::SimpleEffect2>(removal, i);
    ExpectAt(copy, Tile(expected[i].item), "copy " + std::to_string(i));
    EXPECT_EQ(copy.startDelay, expected[i].delay);
    EXPECT_FLOAT_EQ(copy.picture.step, -255.0f / expected[i].updates);
  }
}

// Where the colour shows on the canvas: the mean of its pixels' places, and how many there
// are.
struct Spot {
  // With a pixel count of zero the colour was not found, and the place stays (0, 0); check the
  // count before using the place.
  float x = 0.0f;
  float y = 0.0f;
  int pixels = 0;
};
Spot Find(Lumo::MemoryImage& canvas, uint32_t colour) {
  Spot spot;
  for (int y = 0; y < canvas.PixelHeight(); ++y) {
    for (int x = 0; x < canvas.PixelWidth(); ++x) {
      // The top byte, the alpha, is ignored, but the other three must match exactly: a pixel
      // blended with the background does not count.
      if ((Lumo::Testing::PixelAt(canvas, x, y) & 0xFFFFFFu) != (colour & 0xFFFFFFu)) continue;
      spot.x += static_cast<float>(x);
      spot.y += static_cast<float>(y);
      ++spot.pixels;
    }
  }
  if (spot.pixels) {
    spot.x /= static_cast<float>(spot.pixels);
    spot.y /= static_cast<float>(spot.pixels);
  }
  return spot;
}

TEST_F(BoardEffectsTest, TheCarriersShowTheirTilesOwnFacesOnTheWay) {
  constexpr uint32_t kRed = 0xFFFF0000u;
  constexpr uint32_t kBlue = 0xFF0000FFu;
  Lumo::Testing::FxTestApp app;
  LoadTiles({{0, 0, 0, TileType::kSwapTool}, {0, 0, 4}, {0, 0, 24}});
  SetKinds({KindOfType(TileType::kSwapTool), 3, 7});
  for (const auto& [item, colour] : {std::pair{1, kRed}, std::pair{2, kBlue}}) {
    const std::string name = "face" + std::to_string(item) + ".png";
    ASSERT_TRUE(Lumo::Testing::WritePng(name, {10, 10, std::vector<uint32_t>(100, colour)}));
    Tile(item)->entry->spriteImage = app.LoadImageFile(name, true);
    ASSERT_NE(Tile(item)->entry->spriteImage, nullptr);
  }
  const auto canvas = Lumo::Testing::FilledImage(1024, 768, 0xFF000000u);
  Lumo::Graphics graphics(canvas.get());
  // The canvas is blacked out before each drawing; otherwise the earlier places of a flight would
  // remain and pull the mean back toward its start.
  auto drawn = [&] {
    canvas->LoadPixels(std::vector<uint32_t>(1024 * 768, 0xFF000000u).data(), 1024, 768, true);
    effects_.Draw(graphics);
  };

  // The swap: each arc flies its own tile's face toward the other tile.
  ClickAt(0);
  ClickAt(1);
  ASSERT_TRUE(ClickAt(2));
  effects_.ShowSwap(Tile(1), Tile(2), Tile(0));
  const float left = Tile(1)->centreX;
  const float right = Tile(2)->centreX;
  bool redOnTheWay = false;
  bool blueOnTheWay = false;
  for (int i = 0; i < 2000 && !effects_.RemovalEffects().IsEmpty(); ++i) {
    Step(1);
    drawn();
    const Spot red = Find(*canvas, kRed);
    const Spot blue = Find(*canvas, kBlue);
    // A face has 10 x 10 = 100 pixels, and 90 must show in their pure colour. The 20-pixel margins
    // keep out a face still at either end, and one such frame in the whole flight is enough.
    redOnTheWay |= red.pixels >= 90 && red.x > left + 20.0f && red.x < right - 20.0f;
    blueOnTheWay |= blue.pixels >= 90 && blue.x > left + 20.0f && blue.x < right - 20.0f;
  }
  EXPECT_TRUE(redOnTheWay);
  EXPECT_TRUE(blueOnTheWay);

  // A collection move: half way after fifteen of its thirty updates. The swap gave tile 2
  // the red face.
  CollectMove move;
  move.item = 2;
  effects_.ShowCollectMoves({move});
  Step(15);
  drawn();
  const Lumo::IntRect start = Layout_t::ScreenPosition(0, 0, 0);
  const Spot red = Find(*canvas, kRed);
  EXPECT_EQ(red.pixels, 100);
  // The tolerance of 2 pixels covers the fraction cut from the centre and the drawing at whole
  // pixels.
  EXPECT_NEAR(red.x, (static_cast<float>(start.x + 29) + Tile(2)->centreX) / 2.0f, 2.0f);
  EXPECT_NEAR(red.y, (static_cast<float>(start.y + 34) + Tile(2)->centreY) / 2.0f, 2.0f);

  // The pictures belong to the application's display and go before it.
  effects_.ClearForLevelStart();
  // The swap exchanged the faces between the two tiles, so both entries are reset to let go of
  // both pictures. The move above is only half way, which is why the effects are cleared first.
  for (const int item : {1, 2}) Tile(item)->entry->spriteImage.reset();
}

TEST_F(BoardEffectsTest, ALevelStartEmptiesScoreRemovalAndHintsAndDropsTheCursor) {
  LoadTiles({{0, 0, 0}, {0, 0, 4}});
  effects_.ShowPairEffects(150, Tile(0), Tile(1));
  // Marked after the pair effects because those clear the hints; the other way round, the hint
  // list would be empty before the level start is tried.
  effects_.MarkTile(Tile(0));
  effects_.ShowToolSelected(1, Tile(0));
  effects_.PickupEffects().Add(std::make_unique<Lumo::DrawObject>());
  effects_.ClearForLevelStart();
  EXPECT_TRUE(effects_.ScoreEffects().IsEmpty());
  EXPECT_TRUE(effects_.RemovalEffects().IsEmpty());
  EXPECT_TRUE(effects_.HintMarkers().IsEmpty());
  EXPECT_EQ(effects_.ToolCursor(), nullptr);
  EXPECT_EQ(effects_.PickupEffects().Count(), 1u) << "the pickups are the screen's";
}

}  // namespace
