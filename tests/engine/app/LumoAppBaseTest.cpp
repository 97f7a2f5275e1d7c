#include <atomic>
#include <chrono>
#include <thread>

#include "AppTestFixture.h"
#include "engine/widgets/Dialog.h"
#include "engine/widgets/WidgetManager.h"
#include "platform/Folders.h"

namespace {

using Lumo::gAppInstance;
using Lumo::gCrashApp;

using LumoAppBaseTest = AppTest;

TEST_F(LumoAppBaseTest, ConstructionSetsTheEngineDefaults) {
  TestApp app;
  EXPECT_EQ(gAppInstance, &app);
  EXPECT_EQ(gCrashApp, &app);
  EXPECT_EQ(Lumo::WidgetHost::Installed(), &app);
  EXPECT_EQ(app.width, 640);
  EXPECT_EQ(app.height, 480);
  EXPECT_TRUE(app.windowed);
  EXPECT_EQ(app.fullScreenBitDepth, 16);
  EXPECT_EQ(app.frameTime, 10);
  EXPECT_EQ(app.musicVolume, 0.85);
  EXPECT_EQ(app.effectsVolume, 0.85);
  EXPECT_EQ(app.preferredX, -1);
  EXPECT_EQ(app.preferredY, -1);
  EXPECT_EQ(app.productName, "Product");
  EXPECT_EQ(app.windowTitle, L"LumoApp");
  EXPECT_TRUE(app.registryKey.empty());
  EXPECT_TRUE(app.companyName.empty());
  EXPECT_EQ(app.startFolder, Platform::ExecutableFolder());
  EXPECT_TRUE(app.productVersion.empty());
  EXPECT_EQ(app.demoFileName, "lumoapp.dmo");
  EXPECT_FALSE(app.recording || app.playing || app.tabletPc || app.screensaverMode);
  EXPECT_TRUE(app.pageFlip && app.loadingAutoStart && app.singleInstance && app.softVSync);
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
  struct LoadingApp : TestApp {
    void RunLoadingThread() override {
      started = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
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
  EXPECT_EQ(gCrashApp, nullptr);
  EXPECT_EQ(Lumo::WidgetHost::Installed(), nullptr);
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
  reading.musicVolume = 0.1;
  reading.ShutDownApp();
  std::int32_t volume = 0;
  ASSERT_TRUE(reading.ReadRegistryInteger("MusicVolume", volume));
  EXPECT_EQ(volume, 85);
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
