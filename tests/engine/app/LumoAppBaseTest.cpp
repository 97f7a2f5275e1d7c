#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "AppTestFixture.h"
#include "ThreadSleeps.h"
#include "engine/widgets/Dialog.h"
#include "engine/widgets/WidgetManager.h"
#include "lib/CRandom.h"
#include "platform/Desktop.h"
#include "platform/Folders.h"

namespace {

using Lumo::gAppInstance;

using LumoAppBaseTest = AppTest;

TEST_F(LumoAppBaseTest, ConstructionSetsTheEngineDefaults) {
  TestApp app;
  EXPECT_EQ(gAppInstance, &app);
  EXPECT_EQ(app.ScreenModeState().width, 640);
  EXPECT_EQ(app.ScreenModeState().height, 480);
  EXPECT_TRUE(app.ScreenModeState().windowed);
  EXPECT_EQ(app.ScreenModeState().fullScreenBitDepth, 16);
  EXPECT_EQ(app.Timing().frameTime, 10);
  EXPECT_EQ(app.Volumes().musicVolume, 0.85);
  EXPECT_EQ(app.Volumes().effectsVolume, 0.85);
  EXPECT_EQ(app.ScreenModeState().preferredX, -1);
  EXPECT_EQ(app.ScreenModeState().preferredY, -1);
  EXPECT_EQ(app.productName, "Product");
  EXPECT_EQ(app.windowTitle, L"LumoApp");
  EXPECT_TRUE(app.registryKey.empty());
  EXPECT_TRUE(app.companyName.empty());
  EXPECT_EQ(app.startFolder, Platform::ExecutableFolder());
  EXPECT_TRUE(app.productVersion.empty());
  EXPECT_EQ(app.Demo().fileName, "lumoapp.dmo");
  EXPECT_FALSE(app.Demo().recording || app.Demo().playing || app.tabletPc || app.screensaverMode);
  EXPECT_TRUE(app.ScreenModeState().pageFlip && app.loadingAutoStart && app.singleInstance && app.Timing().softVSync);
  EXPECT_NE(app.widgetManager, nullptr);
  EXPECT_EQ(app.musicInterface, nullptr);  // set-up makes the players
  EXPECT_EQ(app.soundManager, nullptr);
  for (int i = 0; i < 512; ++i) EXPECT_EQ(app.additiveSaturation[i], i < 256 ? i : 255) << i;
  EXPECT_EQ(app.LookupText("DIALOG_BUTTON_CANCEL"), L"CANCEL");
  EXPECT_EQ(app.LookupText("NEW_VERSION_BODY"),
            L"There is an update available for this product.  Would you like to visit the web site to download it?");
  EXPECT_EQ(app.properties.strings.size(), 8u);
}

// Set-up that ended early leaves a half-built object: a loading thread still busy, dialogs
// open, no window, no players. Destruction waits for the thread, then releases what exists.
TEST_F(LumoAppBaseTest, DestructionAfterAnEarlyEndWaitsForLoadingAndReleasesWhatExists) {
  static std::atomic<bool> started;
  static std::atomic<bool> finished;
  static std::string owner;
  owner = Lumo::Testing::ThisThreadEntry();
  struct LoadingApp : TestApp {
    void RunLoadingThread() override {
      started = true;
      // Busy until the destruction has begun and waits for this thread to end: a wait whose
      // value is this thread's id, as a join's is. After a destruction that does not wait, the
      // test finds the loading unfinished.
      const auto self = static_cast<unsigned long>(::gettid());
      for (;;) {
        const auto wait = Lumo::Testing::FutexWaitOf(owner);
        if (wait && wait->expected == self) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      // Still inside the object: the widget manager and the tables must be there.
      widgetManager->keyTable[0] = false;
      SetStringProperty("Loaded", L"yes");
      finished = true;
    }
  };
  started = false;
  finished = false;
  {
    auto app = std::make_unique<LoadingApp>();
    app->ShowDialog(1, true, L"A", L"", L"", Lumo::Dialog::kYesNoButtons);
    app->ShowDialog(2, false, L"B", L"", L"", Lumo::Dialog::kNoButtons);
    app->BeginBackgroundLoading();
    app->BeginBackgroundLoading();  // one thread only
    while (!started) std::this_thread::yield();
    app.reset();
  }
  EXPECT_TRUE(finished);
  EXPECT_EQ(gAppInstance, nullptr);
  EXPECT_TRUE(ConfigFiles().empty());  // settings never read, so never saved
}

TEST_F(LumoAppBaseTest, ShutDownSavesTheSettingsOnceAndOnlyWhenTheyWereRead) {
  TestApp app;
  app.registryKey = "Zentaria\\Mahjong";
  app.ShutDownApp();
  EXPECT_TRUE(ConfigFiles().empty());

  TestApp reading;
  reading.registryKey = "Zentaria\\Mahjong";
  reading.LoadSettings();
  reading.ShutDownApp();
  EXPECT_TRUE(reading.shuttingDown);
  std::int32_t inProgress = -1;
  ASSERT_TRUE(reading.ReadRegistryInteger("InProgress", inProgress));
  EXPECT_EQ(inProgress, 0);
  reading.Volumes().musicVolume = 0.1;
  reading.ShutDownApp();
  std::int32_t volume = 0;
  ASSERT_TRUE(reading.ReadRegistryInteger("MusicVolume", volume));
  EXPECT_EQ(volume, 85);
}

// Construction, the timing reset after a message box, the web-page watch, the screensaver
// log and the random seeds all read the one clock the application runs on.
TEST_F(LumoAppBaseTest, EveryTickOfTheRunComesFromTheApplicationsClock) {
  ManualClock clock;
  clock.now = 0xFEED0000u;
  TestApp app(clock);
  EXPECT_EQ(app.constructionTick, 0xFEED0000u);
  EXPECT_EQ(app.Timing().lastPresentTick, 0xFEED0000u);
  EXPECT_EQ(app.Timing().nextDrawTick, 0xFEED0000u);

  clock.now += 250;
  app.ShowMessageBox("Question?", "Caption", Platform::kMbOk);
  EXPECT_EQ(app.Timing().lastTimingTick, 0xFEED00FAu);
  app.OpenWebPage("https://example.org/", false);
  EXPECT_EQ(app.urlOpenedTick, 0xFEED00FAu);
  app.screensaverMode = true;
  app.ShowFatalError("logged");
  EXPECT_NE(home_.Read("ScrError.txt").find(" " + std::to_string(0xFEED00FAu) + "\n"), std::string::npos)
      << home_.Read("ScrError.txt");
  app.screensaverMode = false;

  ::setenv("XDG_RUNTIME_DIR", home_.Path().c_str(), 1);
  app.SetUpApplication();
  ::unsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(app.randomSeed, 0xFEED00FAu);
  // The C library's generator, seeded with the same tick: seed * 214013 + 2531011.
  const std::uint32_t next = 0xFEED00FAu * 214013u + 2531011u;
  EXPECT_EQ(crt::rand(), static_cast<int>((next >> 16) & 0x7FFF));
}

TEST_F(LumoAppBaseTest, LoadingProgressStaysWithinZeroAndOne) {
  TestApp app;
  EXPECT_EQ(app.LoadingProgress(), 0.0);
  app.BeginBackgroundLoading();
  app.WaitForLoadingThread();
  EXPECT_TRUE(app.loadingFinished);
  EXPECT_EQ(app.LoadingProgress(), 0.0);  // no total yet
  app.progressTotal = 4;
  app.progressDone = 1;
  EXPECT_EQ(app.LoadingProgress(), 0.25);
  app.progressDone = 9;
  EXPECT_EQ(app.LoadingProgress(), 1.0);
}

}  // namespace
