#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/app/LumoAppBase.h"
#include "game/screens/BaseDialogWidget.h"
#include "game/screens/CuePlayer.h"

namespace Lumo::Testing {

// The application the screens ask for files, pictures and fonts: a display that is never
// opened, software drawing, and font errors recorded instead of shown.
class ScreensTestApp : public LumoAppBase {
 public:
  ScreensTestApp();
  bool HardwareRenderingActive() const override { return false; }
  bool PumpUntilUpdate() override { return false; }
  void ShowSystemCaret(int, int) override {}
  void PlaceSystemCaret(int, int) override {}
  void HideSystemCaret() override {}
  std::unique_ptr<Platform::ScreenPresenter> MakeScreenPresenter() override;
  void ReportFontError(const std::wstring& message) override { fontErrors.push_back(message); }

  std::vector<std::wstring> fontErrors;
};

// The cues asked for, in order, as "name" or "name (base)".
class RecordingCues : public CuePlayer {
 public:
  RecordingCues() { CuePlayer::Install(this); }
  ~RecordingCues() override { CuePlayer::Install(nullptr); }
  int PlayCue(const std::string& name, bool useBase) override {
    played.push_back(useBase ? name + " (base)" : name);
    return 1;
  }

  std::vector<std::string> played;
};

// A screen that records what its controls report, one line per report.
class RecordingScreen : public BaseDialogWidget {
 public:
  RecordingScreen() : BaseDialogWidget(7, false) {}
  void OnButtonClicked(int buttonId) override { reports.push_back("button " + std::to_string(buttonId)); }
  void OnCheckboxToggled(int checkboxId, bool checked) override {
    reports.push_back("checkbox " + std::to_string(checkboxId) + (checked ? " on" : " off"));
  }

  std::vector<std::string> reports;
};

// Each test runs in a temporary game folder of its own (the current folder) with an
// application over it; cues are recorded.
class ScreensTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A text file with CR LF line ends written for "\n".
  void WriteText(const std::string& name, const std::string& text) const;
  // A PNG file of width x height pixels of one 0xAARRGGBB colour.
  void WritePicture(const std::string& name, int width, int height, uint32_t colour) const;

  TempFolder folder_;
  std::unique_ptr<ScreensTestApp> app_;
  std::unique_ptr<RecordingCues> cues_;
  std::vector<std::string> boxes_;

 private:
  std::filesystem::path startFolder_;
};

}  // namespace Lumo::Testing
