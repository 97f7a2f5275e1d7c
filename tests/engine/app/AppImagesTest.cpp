#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "AppTestFixture.h"
#include "ThreadSleeps.h"
#include "engine/audio/DSoundManager.h"
#include "engine/audio/MusicInterface.h"
#include "engine/graphics/DDImage.h"

namespace {

using Lumo::ImageHandle;

class AppImagesTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    app_.EnsureDisplay();
    app_.imageFileDecoder = [this](const std::string& path, TestApp::DecodedImage& decoded) {
      ++decodes_;
      // Decoding on another thread until the asking one sleeps: waiting for this image, or,
      // where the cache lets it go on, for the thread that decodes to end.
      if (!asker_.empty() && Lumo::Testing::ThisThreadEntry() != asker_) {
        while (!Lumo::Testing::WaitsForACondition(asker_)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      if (failNext_.exchange(false)) return false;
      decoded.width = 2;
      decoded.height = 1;
      decoded.pixels = {0xFF112233, static_cast<uint32_t>(path.size())};
      return true;
    };
  }

  TestApp app_;
  std::atomic<int> decodes_{0};
  std::atomic<bool> failNext_{false};
  std::string asker_;  // the entry of a thread that asks for an image while it is decoded
};

TEST_F(AppImagesTest, PathsDifferingInCaseShareOneImageUntilTheUpdateAfterTheLastHandle) {
  bool isNew = false;
  ImageHandle first = app_.AcquireSharedImage("images/Tile.png", "", &isNew);
  EXPECT_TRUE(isNew);
  ImageHandle second = app_.AcquireSharedImage("IMAGES/tile.PNG", "", &isNew);
  EXPECT_FALSE(isNew);
  ASSERT_NE(first.AsDDImage(), nullptr);
  EXPECT_EQ(first.AsDDImage(), second.AsDDImage());
  EXPECT_EQ(decodes_, 1);

  first.Drop();
  second.Drop();
  EXPECT_EQ(app_.Images().SharedCount(), 1u);  // kept until the update
  app_.ReleaseUnusedSharedImages();
  EXPECT_EQ(app_.Images().SharedCount(), 0u);
}

TEST_F(AppImagesTest, ABangPathIsAnEmptyImageNeverLoaded) {
  ImageHandle handle = app_.AcquireSharedImage("!scratch", "", nullptr);
  ASSERT_NE(handle.AsDDImage(), nullptr);
  EXPECT_EQ(handle.AsDDImage()->PixelWidth(), 0);
  EXPECT_EQ(decodes_, 0);
}

TEST_F(AppImagesTest, AFailedLoadIsTriedAgainByTheNextAcquisition) {
  failNext_ = true;
  bool isNew = false;
  ImageHandle failed = app_.AcquireSharedImage("a.png", "", &isNew);
  EXPECT_TRUE(isNew);
  EXPECT_EQ(failed.AsDDImage(), nullptr);
  ImageHandle retried = app_.AcquireSharedImage("a.png", "", &isNew);
  EXPECT_TRUE(isNew);
  ASSERT_NE(retried.AsDDImage(), nullptr);
  EXPECT_EQ(failed.AsDDImage(), retried.AsDDImage());  // the earlier holder sees it too
  EXPECT_EQ(decodes_, 2);
}

// The loading thread's pictures are decoded while the logos run: the load then takes those
// pixels, and only once; a decoding that failed, or one nobody took, costs nothing later.
TEST_F(AppImagesTest, AFileDecodedAheadServesOneLoadAndIsDroppedWhenNoneTakesIt) {
  app_.DecodeAhead("images/Back.png");
  app_.DecodeAhead("images/unused.png");
  failNext_ = true;
  app_.DecodeAhead("images/broken.png");
  EXPECT_EQ(decodes_, 3);

  // The shared images hand the upper-cased path to the load.
  ImageHandle back = app_.AcquireSharedImage("images/back.PNG", "", nullptr);
  ASSERT_NE(back.AsDDImage(), nullptr);
  EXPECT_EQ(back.AsDDImage()->PixelWidth(), 2);
  EXPECT_EQ(decodes_, 3) << "the load took the pixels decoded ahead";
  ImageHandle again = app_.AcquireSharedImage("images/back.png", "other variant", nullptr);
  ASSERT_NE(again.AsDDImage(), nullptr);
  EXPECT_EQ(decodes_, 4) << "a second load of the file decodes it itself";
  ImageHandle broken = app_.AcquireSharedImage("images/broken.png", "", nullptr);
  EXPECT_NE(broken.AsDDImage(), nullptr) << "the failed decoding ahead is tried again by the load";
  EXPECT_EQ(decodes_, 5);

  app_.DropDecodedAhead();
  ImageHandle unused = app_.AcquireSharedImage("images/unused.png", "", nullptr);
  ASSERT_NE(unused.AsDDImage(), nullptr);
  EXPECT_EQ(decodes_, 6) << "dropped, the file is decoded by its load";
}

TEST_F(AppImagesTest, AnImageBeingLoadedIsHandedToAnotherThreadOnlyWhenWhole) {
  asker_ = Lumo::Testing::ThisThreadEntry();
  Lumo::DDImage* seenByLoader = nullptr;
  std::thread loader([&] { seenByLoader = app_.AcquireSharedImage("big.png", "", nullptr).AsDDImage(); });
  while (decodes_ == 0) std::this_thread::yield();
  bool isNew = true;
  ImageHandle waited = app_.AcquireSharedImage("BIG.PNG", "", &isNew);
  loader.join();
  EXPECT_FALSE(isNew);
  ASSERT_NE(waited.AsDDImage(), nullptr);
  EXPECT_EQ(waited.AsDDImage(), seenByLoader);
  EXPECT_EQ(waited.AsDDImage()->PixelWidth(), 2);
  EXPECT_EQ(decodes_, 1);
}

// A music player that remembers the level it was given.
struct LevelRecorder : Lumo::MusicInterface {
  void SetMasterLevel(double volume) override { level = volume; }
  double level = -1;
};

// A picture prepared ahead of its first draw gets the software display's copy of its pixels;
// drawn in 3-D it is uploaded from its own pixels, so nothing is built.
TEST_F(AppImagesTest, APreparedImageHasItsDisplayCopyOnlyWhenDrawnInSoftware) {
  class DrawingIn3D : public TestApp {
    bool HardwareRenderingActive() const override { return true; }
  };
  const auto image = app_.LoadImageFile("picture.png", true);
  ASSERT_NE(image, nullptr);
  DrawingIn3D hardware;
  hardware.EnsureDisplay();
  hardware.PrepareImageForDrawing(*image);
  EXPECT_FALSE(image->HasNativeCopy());
  app_.PrepareImageForDrawing(*image);
  EXPECT_TRUE(image->HasNativeCopy());
}

// Every so many updates a round looks at every picture once and packs the pixels nobody read
// since its last look; a round's packing is spread over updates, a step's work at a time, so
// two pictures of a step's size each take two steps.
TEST_F(AppImagesTest, IdleRoundsPackPicturesAStepsWorkAtATime) {
  constexpr int kWidth = 512;
  constexpr int kHeight = 512;
  static_assert(kWidth * kHeight * 4 >= Lumo::SharedImageCache::kReleasedBytesPerStep);
  app_.imageFileDecoder = [](const std::string& path, TestApp::DecodedImage& decoded) {
    decoded.width = kWidth;
    decoded.height = kHeight;
    decoded.pixels.resize(kWidth * kHeight);
    for (size_t i = 0; i < decoded.pixels.size(); ++i) decoded.pixels[i] = static_cast<uint32_t>(i * path.size());
    return true;
  };
  const auto first = app_.LoadImageFile("first.png", true);
  const auto second = app_.LoadImageFile("second picture.png", true);
  ASSERT_TRUE(first && second);
  Lumo::SharedImageCache& images = app_.Images();
  for (int update = 1; update < Lumo::SharedImageCache::kUpdatesPerRound; ++update) images.ReleaseIdleMemoryStep();
  EXPECT_TRUE(first->HasPixels() && second->HasPixels()) << "no round has begun";

  images.ReleaseIdleMemoryStep();
  EXPECT_FALSE(first->HasPackedPixels() && second->HasPackedPixels()) << "one step packs one of them at most";
  for (int update = 0; update < 4; ++update) images.ReleaseIdleMemoryStep();
  EXPECT_TRUE(first->HasPackedPixels() && second->HasPackedPixels());
  EXPECT_LT(first->PackedSize() + second->PackedSize(), first->PixelCount() * 4);

  const uint32_t* pixels = second->AccessPixels();
  for (size_t i = 0; i < second->PixelCount(); ++i) ASSERT_EQ(pixels[i], static_cast<uint32_t>(i * 18)) << i;
}

// While another thread makes and fills pictures the rounds are held: no step packs or drops
// anything, however many pass; let go, the rounds come again.
TEST_F(AppImagesTest, HeldIdleRoundsPackNothingUntilLetGo) {
  const auto picture = app_.LoadImageFile("picture.png", true);
  ASSERT_TRUE(picture);
  Lumo::SharedImageCache& images = app_.Images();
  images.HoldIdleRelease(true);
  for (int update = 0; update < 4 * Lumo::SharedImageCache::kUpdatesPerRound; ++update) images.ReleaseIdleMemoryStep();
  EXPECT_TRUE(picture->HasPixels());
  EXPECT_FALSE(picture->HasPackedPixels());
  images.HoldIdleRelease(false);
  for (int update = 0; update < 2 * Lumo::SharedImageCache::kUpdatesPerRound; ++update) images.ReleaseIdleMemoryStep();
  EXPECT_TRUE(picture->HasPackedPixels());
}

TEST_F(AppImagesTest, MutingKeepsTheStoredVolumesAndSilencesThePlayers) {
  auto music = std::make_unique<LevelRecorder>();
  LevelRecorder* recorder = music.get();
  app_.musicInterface = std::move(music);
  app_.soundManager = std::make_unique<Lumo::DSoundManager>(nullptr, false, app_.AppClock());
  auto* sound = static_cast<Lumo::DSoundManager*>(app_.soundManager.get());

  app_.MuteSound(false);
  app_.MuteSound(true);
  app_.UnmuteSound(true);
  EXPECT_TRUE(app_.IsSoundMuted());
  app_.ChangeMusicVolume(0.5);
  EXPECT_EQ(app_.MusicVolume(), 0.5);
  EXPECT_EQ(recorder->level, 0.0);
  EXPECT_EQ(sound->OverallVolume(), 0.0);
  app_.UnmuteSound(false);
  EXPECT_EQ(recorder->level, 0.5);
  EXPECT_DOUBLE_EQ(sound->OverallVolume(), 0.85);
  app_.UnmuteSound(false);  // at 0: only re-applies
  EXPECT_EQ(app_.Volumes().muteCount, 0);
  EXPECT_EQ(app_.Volumes().automaticMuteCount, 0);
}

}  // namespace
