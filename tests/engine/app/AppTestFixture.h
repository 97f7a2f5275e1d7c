#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "HeadlessApp.h"
#include "ManualClock.h"
#include "ScopedEnvironment.h"
#include "TempFolder.h"
#include "engine/app/LumoAppBase.h"
#include "engine/base/Buffer.h"

// An application with what the frame loop and the window will bring answered by nothing,
// and the button answers it receives recorded.
class TestApp : public Lumo::Testing::HeadlessApp<Lumo::LumoAppBase> {
 public:
  TestApp() = default;
  explicit TestApp(Lumo::Clock& clock) : HeadlessApp(clock) {}

  // The operations the application keeps to itself and its derived classes, reached by the tests.
  using LumoAppBase::ApplyCommandLineOption;
  using LumoAppBase::DeleteRegistryValue;
  using LumoAppBase::DrainInputQueue;
  using LumoAppBase::DrawIfNeeded;
  using LumoAppBase::EnsureDisplay;
  using LumoAppBase::HandlePlaybackKey;
  using LumoAppBase::IsSoundMuted;
  using LumoAppBase::LoadDemoFile;
  using LumoAppBase::MuteSound;
  using LumoAppBase::OnDialogButtonPressed;
  using LumoAppBase::OnUrlOpened;
  using LumoAppBase::OnUrlOpenFailed;
  using LumoAppBase::ProcessSafeDeletes;
  using LumoAppBase::QueuedInputCount;
  using LumoAppBase::ReadCommandLine;
  using LumoAppBase::ReadDemoHeader;
  using LumoAppBase::ReadRegistryBinary;
  using LumoAppBase::ReadRegistryBoolean;
  using LumoAppBase::ReadRegistryInteger;
  using LumoAppBase::ReadRegistryValue;
  using LumoAppBase::RecordResult;
  using LumoAppBase::ReplayDemoRecords;
  using LumoAppBase::SetIntegerProperty;
  using LumoAppBase::SetStringProperty;
  using LumoAppBase::SoundOutputMixer;
  using LumoAppBase::SplitCommandLine;
  using LumoAppBase::TakeRecordedResult;
  using LumoAppBase::TakeScreenshot;
  using LumoAppBase::TakeTextFromClipboard;
  using LumoAppBase::UnmuteSound;
  using LumoAppBase::WriteRegistryValue;
  // The state it keeps to itself and its derived classes, read and set by the tests.
  using LumoAppBase::active;
  using LumoAppBase::additiveSaturation;
  using LumoAppBase::commandLineRead;
  using LumoAppBase::constructionTick;
  using LumoAppBase::ctrlHeld;
  using LumoAppBase::mainThreadId;
  using LumoAppBase::mouseInside;
  using LumoAppBase::overlayKind;
  using LumoAppBase::overlayShown;
  using LumoAppBase::properties;
  using LumoAppBase::randomSeed;
  using LumoAppBase::screensaverMode;
  using LumoAppBase::settingsRead;
  using LumoAppBase::setUpComplete;
  using LumoAppBase::tabletPc;
  using LumoAppBase::urlOpenedTick;
  using LumoAppBase::urlOpenInProgress;

  // Plays the records as a demo being played back, from their first bit.
  void PlayRecords(const Lumo::Buffer& records) {
    Demo().playing = true;
    Demo().stream.records.AssignBytes(records.DataPointer(), static_cast<std::size_t>(records.ByteLength()));
    Demo().stream.StartReading();
  }

  void OnButtonPressed(int id) override { pressed.push_back(id); }
  void OnButtonClicked(int id) override { clicked.push_back(id); }
  void OnModalDialogOpened() override { ++modalOpened; }
  void OnModalDialogClosed() override { ++modalClosed; }

  std::vector<int> pressed;
  std::vector<int> clicked;
  int modalOpened = 0;
  int modalClosed = 0;
};

// Every test runs in a home of its own: config, data and current folders in a temporary
// folder, message boxes answered by a recorder and web pages opened by nothing.
class AppTest : public ::testing::Test {
 protected:
  struct ShownBox {
    std::string text;
    std::string caption;
    unsigned flags;
  };

  void SetUp() override;
  void TearDown() override;

  std::string ConfigFolder() const { return home_ / "config"; }
  std::string DataFolder() const { return home_ / "data"; }
  // The files the config folder holds.
  std::vector<std::string> ConfigFiles() const;
  // A dword value as the settings file of the registry key holds it under `key`, read past the
  // application; nothing when there is none of that type and size.
  static std::optional<std::int32_t> StoredDword(const std::string& registryKey, const std::string& key,
                                                 const std::string& name);

  TempFolder home_;
  std::vector<ShownBox> boxes_;
  int boxAnswer_ = 1;
  std::vector<std::string> openedUrls_;

 private:
  std::filesystem::path startFolder_;
  std::optional<Lumo::Testing::ScopedEnvironment> configHome_;
  std::optional<Lumo::Testing::ScopedEnvironment> dataHome_;
};

// A test of the application's set-up: the single-instance lock and its socket go to the
// test's own home, the run-time folder.
class AppSetUpTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    runtimeHome_.emplace("XDG_RUNTIME_DIR", home_.Path().string());
  }
  void TearDown() override {
    runtimeHome_.reset();
    AppTest::TearDown();
  }

 private:
  std::optional<Lumo::Testing::ScopedEnvironment> runtimeHome_;
};
