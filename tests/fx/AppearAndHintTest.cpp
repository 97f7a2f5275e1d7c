/*
 * Tests the effect that fades a board's tiles in and the hint marker that shows for a fixed time.
 * The board effect is given a small fake board, builds one fader for each shown tile, and is then
 * updated by hand while a recorder counts its reports and fake services collect its sound cues.
 * The hint reads its marker from an .anim file, so the fixture writes picture and text before any
 * hint is made. It is then run alone or inside an effect list, which draws it and removes it when
 * it dies.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "EffectsTestServices.h"
#include "FxTestSupport.h"
#include "engine/graphics/Graphics.h"
#include "fx/BoardAppearEffect2.h"
#include "fx/BoardAppearEffect2Listener.h"
#include "fx/BoardTileView.h"
#include "fx/HintEffect.h"
#include "fx/ImageObject.h"
#include "fx/ObjectsManager.h"
#include "tests/support/TestImages.h"

namespace {

using Lumo::BoardAppearEffect2;
using Lumo::BoardTileView;

// A board of layers of tiles given by the test, each with its own picture record.
class FixtureBoard : public BoardTileView {
 public:
  // The defaults describe a shown tile, so an empty brace pair in a layer stands for one, and
  // clearing any single flag hides it.
  struct FixtureTile {
    bool present = true;
    bool visible = true;
    bool hasImage = true;
  };
  using Layers = std::vector<std::vector<FixtureTile>>;
  // One layer of that many shown tiles.
  static Layers OneLayer(int count) { return {std::vector<FixtureTile>(static_cast<std::size_t>(count))}; }

  // A record is made for every tile, even an absent or pictureless one, so that RecordOf can count
  // positions without looking at the flags. The places are distinct: tile 2 of layer 1 is at (22,
  // 12).
  explicit FixtureBoard(const Layers& layers) : layers_(layers) {
    for (std::size_t layer = 0; layer < layers.size(); ++layer) {
      for (std::size_t index = 0; index < layers[layer].size(); ++index) {
        auto record = std::make_unique<Lumo::ImageObject>(noApplication_);
        pictures_.push_back(Lumo::Testing::FilledImage(4, 4, 0xFFFFFFFF));
        // The record gets a plain pointer; pictures_ keeps the image alive.
        record->SetImage(pictures_.back().get());
        record->x = static_cast<float>(10 * index + 2);
        record->y = static_cast<float>(10 * layer + 2);
        record->centred = true;
        records_.push_back(std::move(record));
      }
    }
  }
  int LayerCount() const override { return static_cast<int>(layers_.size()); }
  int TileCount(int layer) const override { return static_cast<int>(layers_[layer].size()); }
  Tile TileAt(int layer, int index) const override {
    const FixtureTile& tile = layers_[layer][index];
    // A tile without a picture is reported by a null record, although one exists in records_.
    return {tile.present, tile.visible, tile.hasImage ? RecordOf(layer, index) : nullptr};
  }
  Lumo::ImageObject* RecordOf(int layer, int index) const {
    // Records lie in one row, layer after layer: with layers of 3 and 2 tiles, tile 1 of layer 1
    // is at 3 + 1 = 4.
    int flat = index;
    for (int below = 0; below < layer; ++below) flat += TileCount(below);
    return records_[flat].get();
  }

 private:
  // The order of members matters: the records are destroyed first, before the pictures they point
  // to and the host they were built with.
  const Lumo::EffectHost noApplication_;
  std::vector<std::vector<FixtureTile>> layers_;
  std::vector<std::unique_ptr<Lumo::MemoryImage>> pictures_;
  std::vector<std::unique_ptr<Lumo::ImageObject>> records_;
};

struct AppearRecorder : Lumo::BoardAppearEffect2Listener {
  void OnAllAppeared() override { ++reports; }
  int reports = 0;
};

TEST(BoardAppearEffect2Test, NoShownTilesReportAllAppearedAtOnceAndOnEveryUpdate) {
  Lumo::Testing::EffectsTestServices services;
  // Each tile of the first layer fails a different one of the three conditions, and the second
  // layer is empty.
  const FixtureBoard board({{{false, true, true}, {true, false, true}, {true, true, false}}, {}});
  AppearRecorder recorder;
  BoardAppearEffect2 effect(services, board, &recorder);
  EXPECT_TRUE(effect.Faders().empty()) << "absent, hidden and pictureless tiles are not shown";
  effect.Update();
  EXPECT_EQ(recorder.reports, 1);
  effect.Update();
  // The report is repeated on each update for as long as the effect is kept, so a listener must
  // cope with hearing it more than once.
  EXPECT_EQ(recorder.reports, 2);
  EXPECT_TRUE(services.cues.empty());
}

TEST(BoardAppearEffect2Test, FadersFollowTheDrawOrderLayerByLayer) {
  Lumo::Testing::EffectsTestServices services;
  const FixtureBoard board({{{}, {false, true, true}, {}}, {{}, {}}});
  BoardAppearEffect2 effect(services, board, nullptr);
  // The absent middle tile of layer 0 gets no fader, so a fader's index is not its tile's index.
  const std::vector<Lumo::ImageObject*> expected = {board.RecordOf(0, 0), board.RecordOf(0, 2), board.RecordOf(1, 0),
                                                    board.RecordOf(1, 1)};
  ASSERT_EQ(effect.Faders().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Lumo::AlphaStaticImage& fader = *effect.Faders()[i];
    EXPECT_EQ(fader.Image(), expected[i]->Image()) << i;
    EXPECT_EQ(fader.x, expected[i]->GetCenterX()) << i;
    EXPECT_EQ(fader.y, expected[i]->GetCenterY()) << i;
    EXPECT_TRUE(fader.centred);
    EXPECT_EQ(fader.alpha, 0.0f);
    // The step is 255 / 25, a fade of about 25 updates.
    EXPECT_EQ(fader.step, 10.2f);
    // Only the range of the delay is checked here; tests that need exact timing set the delay
    // themselves.
    EXPECT_GE(fader.delay, 0);
    EXPECT_LE(fader.delay, 200) << "two seconds at most";
  }
}

TEST(BoardAppearEffect2Test, ATileWithoutDelayIsFullOnTheTwentySixthUpdateWithoutACue) {
  Lumo::Testing::EffectsTestServices services;
  const FixtureBoard board(FixtureBoard::OneLayer(1));
  AppearRecorder recorder;
  BoardAppearEffect2 effect(services, board, &recorder);
  // Replaces the delay chosen by the constructor, so the fade starts with the first update.
  effect.Faders()[0]->delay = 0;
  for (int update = 1; update <= 25; ++update) effect.Update();
  // On paper 25 steps of 10.2 make 255, but the float sum falls just short, so a 26th update is
  // needed to reach the limit.
  EXPECT_LT(effect.Faders()[0]->alpha, 255.0f);
  EXPECT_GT(effect.Faders()[0]->alpha, 254.0f);
  effect.Update();
  EXPECT_EQ(effect.Faders()[0]->alpha, 255.0f);
  // The update that fills the last tile does not report yet; the next one finds nothing left to
  // fade and does.
  EXPECT_EQ(recorder.reports, 0);
  effect.Update();
  EXPECT_EQ(recorder.reports, 1);
  EXPECT_TRUE(services.cues.empty());
}

TEST(BoardAppearEffect2Test, OneAppearCueSoundsAtATime) {
  Lumo::Testing::EffectsTestServices services;
  const FixtureBoard board(FixtureBoard::OneLayer(3));
  BoardAppearEffect2 effect(services, board, nullptr);
  // Two delays end on update 3 and one on update 5, so the test sees both a clash and a later,
  // separate cue.
  effect.Faders()[0]->delay = 3;
  effect.Faders()[1]->delay = 3;
  effect.Faders()[2]->delay = 5;
  services.playing = {1};  // the first cue played is still playing
  for (int update = 1; update <= 3; ++update) effect.Update();
  ASSERT_EQ(services.cues.size(), 1u) << "two delays ending together";
  EXPECT_EQ(services.cues[0].name, "collappear");
  EXPECT_TRUE(services.cues[0].waveName);
  // With nothing playing any more, the third tile's delay ending on the fifth update may sound its
  // own cue.
  services.playing.clear();
  effect.Update();
  effect.Update();
  EXPECT_EQ(services.cues.size(), 2u) << "once the first has ended";
}

class HintEffectTest : public Lumo::Testing::FxTest {
 protected:
  void SetUp() override {
    FxTest::SetUp();
    WritePicture("images/marker.png", 8, 8, std::vector<uint32_t>(64, 0xFFFFFFFF));
    // The same cell is listed twice because AnimObject2 ignores scales when there is only one
    // frame; with two, the scale of 3 applies and the picture still never changes.
    WriteText("data/hint.anim",
              "[Main]\nSprite=Marker\nFrames=0,0\nFrameDelay=10\nScales=3,3\n[Marker]\n"
              "ImageFile=images/marker.png\nRects=0,0,8,8\n");
  }
};

TEST_F(HintEffectTest, DiesOnItsFiveHundredAndSecondUpdate) {
  Lumo::HintEffect hint(effects_, 40.0f, 30.0f);
  // The marker's scale lives in its transform, so a list drawing it in another mode would show it
  // at its plain size.
  EXPECT_EQ(hint.drawMode, Lumo::DrawObject::kDrawTransformed);
  for (int update = 1; update <= 501; ++update) {
    hint.Update();
    ASSERT_FALSE(hint.IsDead()) << update;
  }
  hint.Update();
  EXPECT_TRUE(hint.IsDead());
}

// A marker of two pictures shown ten updates each, in the effect list that draws it as the
// board's does: its picture changes every tenth update, at its frames' own pace, and vanishes
// on the update it dies on; before each update it says whether that update changes it, and
// for how many of the coming updates it holds.
TEST_F(HintEffectTest, ItsPictureChangesOnlyAtItsFramesPaceAndItSaysHowLongItHolds) {
  std::vector<uint32_t> cells(16 * 8, 0xFFFFFFFF);
  for (int y = 0; y < 8; ++y) {
    // The left cell stays white and the right one becomes red, so each frame change alters pixels.
    for (int x = 8; x < 16; ++x) cells[static_cast<size_t>(y) * 16 + x] = 0xFFFF0000;
  }
  WritePicture("images/cells.png", 16, 8, cells);
  // Replaces the fixture's marker and has to come before the hint is constructed, as the hint
  // takes no path and loads this file itself.
  WriteText("data/hint.anim",
            "[Main]\nSprite=Marker\nFrames=0,1\nFrameDelay=10\n[Marker]\n"
            "ImageFile=images/cells.png\nRects=0,0,8,8\nColCount=2\nRowCount=1\n");
  Lumo::ObjectsManager list;
  list.Add(std::make_unique<Lumo::HintEffect>(effects_, 20.0f, 20.0f));
  // The list owns the hint and drops it when it dies, so this reference is valid only up to the
  // 502nd update.
  const auto& hint = static_cast<const Lumo::HintEffect&>(*list.ObjectAt(0));
  const auto picture = [&list] {
    const auto canvas = Lumo::Testing::FilledImage(40, 40, 0xFF000000);
    Lumo::Graphics graphics(canvas.get());
    list.Draw(graphics);
    return std::vector<uint32_t>(canvas->AccessPixels(), canvas->AccessPixels() + 40 * 40);
  };
  std::string early = std::to_string(hint.QuietUpdates());
  std::string late;
  for (int update = 1; update <= 502; ++update) {
    const int quiet = hint.QuietUpdates();
    const std::vector<uint32_t> before = picture();
    list.Update();
    const bool changed = picture() != before;
    // The 502nd update counts as a change because the marker vanishes then.
    ASSERT_EQ(changed, update % 10 == 0 || update == 502) << "update " << update;
    // Stricter than a one-way promise: zero has to come before each change and nowhere else.
    ASSERT_EQ(quiet == 0, changed) << "update " << update;
    // Leaves before the hint is read again, since the list has just destroyed it.
    if (update == 502) break;
    if (update <= 11) early += " " + std::to_string(hint.QuietUpdates());
    if (update >= 495) late += " " + std::to_string(hint.QuietUpdates());
  }
  // Twelve values, for 0 to 11 updates: the count falls from 9 to 0 and starts anew when the tenth
  // update changes the frame.
  EXPECT_EQ(early, "9 8 7 6 5 4 3 2 1 0 9 8");
  // After 495 updates four quiet ones remain before the change at 500. The new frame would hold
  // for nine, but death at 502 cuts that to one, the 501st.
  EXPECT_EQ(late, " 4 3 2 1 0 1 0") << "it dies before its last frame's time is up";
  EXPECT_TRUE(list.IsEmpty()) << "dead on its 502nd update";
}

TEST_F(HintEffectTest, AnEffectListDrawsItThroughTheMarkersTransform) {
  Lumo::ObjectsManager list;
  list.Add(std::make_unique<Lumo::HintEffect>(effects_, 20.0f, 20.0f));
  constexpr uint32_t kBack = 0xFF000000;
  const auto canvas = Lumo::Testing::FilledImage(40, 40, kBack);
  Lumo::Graphics graphics(canvas.get());
  // No update comes first, so a hint must be drawable with its scale in place as soon as it is
  // made.
  list.Draw(graphics);
  // Scaled three times, the 8 x 8 marker covers 24 x 24 around the point (white, tinted
  // by its alpha of 255 to within a step).
  EXPECT_GE(Lumo::Testing::PixelAt(*canvas, 9, 20), 0xFFFEFEFEu);
  EXPECT_GE(Lumo::Testing::PixelAt(*canvas, 30, 30), 0xFFFEFEFEu);
  // The scaled marker spans 8 to 32 on each axis, so x 6 is just outside, while 9 and 30 lie
  // inside only because of the scaling.
  EXPECT_EQ(Lumo::Testing::PixelAt(*canvas, 6, 20), kBack);
}

}  // namespace
