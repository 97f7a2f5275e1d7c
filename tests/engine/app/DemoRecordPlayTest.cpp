#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "AppTestFixture.h"
#include "engine/base/Buffer.h"
#include "engine/base/FormatText.h"
#include "engine/base/MersenneTwister.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/WidgetManager.h"
#include "lib/CRandom.h"
#include "platform/KeyCodes.h"

namespace {

using namespace Lumo;
using namespace Platform;

class DemoRunApp;

// Writes down what reaches the widgets and what the program's demo-aware questions answer,
// each with the update it came at.
class LogWidget : public Widget {
 public:
  LogWidget(DemoRunApp& app, std::string notePath) : app_(app), notePath_(std::move(notePath)) {}

  void Tick() override;
  void OnKeyPressed(int key) override { Log(FormatText("key down %d", key)); }
  void OnKeyReleased(int key) override { Log(FormatText("key up %d", key)); }
  void OnChar(wchar_t character) override { Log(FormatText("char %d", static_cast<int>(character))); }
  void OnPointerMove(int px, int py) override { Log(FormatText("move %d,%d", px, py)); }
  void OnPointerEnter() override { Log("enter"); }
  void OnPointerLeave() override { Log("leave"); }
  void OnButtonDown(int px, int py, int button, int clicks) override {
    Log(FormatText("down %d,%d %d %d", px, py, button, clicks));
  }
  void OnButtonUp(int px, int py, int button, int clicks) override {
    Log(FormatText("up %d,%d %d %d", px, py, button, clicks));
  }
  void OnWheel(int delta) override { Log(FormatText("wheel %d", delta)); }

  void Log(const std::string& line);

 private:
  DemoRunApp& app_;
  std::string notePath_;
};

// The application headless, on a clock of the test's own, writing down its run.
class DemoRunApp : public TestApp {
 public:
  DemoRunApp(ManualClock& clock, const std::string& notePath) : TestApp(clock), clock_(clock), widget(*this, notePath) {
    companyName = "Zentaria";
    productName = "DemoRecordTest";
    registryKey = "Zentaria\\DemoRecordTest";
    productVersion = "1.0";
  }

  bool HandleStartDirectory(const std::string&) override { return true; }
  void OnInitialised() override {
    widget.SetBounds(0, 0, ScreenModeState().width, ScreenModeState().height);
    widgetManager->AttachChild(&widget);
    widgetManager->MoveFocusTo(&widget);
  }
  void OnShuttingDown() override { widgetManager->DetachChild(&widget); }
  void OnLoadingFinished() override { widget.Log("loading finished"); }

  // Runs the loop for that long of the test's time; steps that neither sleep nor present
  // take a millisecond for every twenty.
  void RunFor(std::uint32_t milliseconds) {
    const std::uint32_t end = clock_.now + milliseconds;
    bool updated = false;
    int idleSteps = 0;
    while (!shuttingDown && static_cast<std::int32_t>(end - clock_.now) > 0) {
      const std::uint32_t before = clock_.now;
      if (!PumpStep(updated)) break;
      idleSteps = clock_.now == before ? idleSteps + 1 : 0;
      if (idleSteps == 20) {
        ++clock_.now;
        idleSteps = 0;
      }
    }
  }
  void Send(std::uint32_t message, uintptr_t wParam, intptr_t lParam) { MainWindowProc({message, wParam, lParam}); }

  ManualClock& clock_;
  LogWidget widget;
  std::vector<std::string> log;
};

void LogWidget::Log(const std::string& line) {
  app_.log.push_back(FormatText("@%d ", app_.Timing().updateCount) + line);
}

void LogWidget::Tick() {
  Widget::Tick();
  Buffer buffer;
  switch (app_.Timing().updateCount) {
    case 3: {
      std::int32_t answer = 0;
      const bool found = app_.ReadRegistryInteger("Answer", answer);
      Log(FormatText("registry %d %d", found, answer));
      break;
    }
    case 4: {
      const bool loaded = app_.LoadFileIntoBuffer(notePath_, buffer);
      Log(FormatText("load %d ", loaded) + std::string(buffer.Bytes().begin(), buffer.Bytes().end()));
      break;
    }
    case 5:
      Log(FormatText("exists %d %d", app_.CheckFileExists(notePath_), app_.CheckFileExists(notePath_ + ".absent")));
      break;
    case 6:
      Log(FormatText("store %d", app_.StoreRegistryText("Written", "yes")));
      break;
    case 7:
      Log(FormatText("save %d", app_.SaveBytesToFile(notePath_ + ".saved", "xyz", 3)));
      break;
    case 8: {
      bool flag = !app_.Demo().playing;
      app_.DemoSyncFlag(flag);
      std::string text = app_.Demo().playing ? "played" : "recorded";
      app_.DemoSyncText(text);
      Log(FormatText("synced %d ", flag) + text);
      break;
    }
    case 9:
      Log(FormatText("random %d %d", GlobalRandomValue(), crt::rand()));
      break;
    case 10:
      Log(FormatText("delete %d", app_.DeleteRegistryKey(L"NoSuchKey")));
      break;
    case 11:
      Log("clipboard " + app_.TakeTextFromClipboard());
      break;
    default:
      break;
  }
}

class DemoRecordPlayTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    ::setenv("XDG_RUNTIME_DIR", home_.Path().c_str(), 1);
    home_.Write("note.txt", "recorded note");
  }
  void TearDown() override {
    ::unsetenv("XDG_RUNTIME_DIR");
    AppTest::TearDown();
  }
  std::string Note() const { return home_ / "note.txt"; }
  void Start(DemoRunApp& app, const char* option) {
    const char* arguments[] = {"program", option};
    app.SetCommandLine(2, arguments);
    app.SetUpApplication();
  }
};

TEST_F(DemoRecordPlayTest, APlayedDemoRepeatsTheRecordedRunWithoutAskingTheWorld) {
  std::vector<std::string> recorded;
  int recordedUpdates = 0;
  {
    ManualClock clock;
    DemoRunApp app(clock, Note());
    const std::int32_t answer = 42;
    app.WriteRegistryValue("Answer", SettingType::kDword, &answer, sizeof(answer));
    Start(app, "-record");
    ASSERT_TRUE(app.Demo().recording);
    app.RunFor(200);
    app.Send(kWmMouseMove, 0, PackPoint(100, 100));
    app.RunFor(50);
    app.Send(kWmMouseMove, 0, PackPoint(110, 95));
    app.Send(kWmLButtonDown, kMkLButton, PackPoint(110, 95));
    app.RunFor(20);
    app.Send(kWmLButtonUp, 0, PackPoint(112, 97));
    app.RunFor(300);
    app.Send(kWmKeyDown, 'K', 0);
    app.Send(kWmChar, 'k', 0);
    app.Send(kWmKeyUp, 'K', 0);
    app.RunFor(30);
    app.loadingFinished = true;  // the loading thread's end, as the loop notices it
    app.Send(kWmMouseWheel, static_cast<uintptr_t>(static_cast<std::uint16_t>(-240)) << 16, PackPoint(112, 97));
    app.RunFor(400);
    app.Send(kWmMouseMove, 0, PackPoint(700, 20));
    app.RunFor(10);
    app.Send(kWmClose, 0, 0);
    app.RunFor(100);
    ASSERT_TRUE(app.shuttingDown);
    recorded = app.log;
    recordedUpdates = app.Timing().updateCount;
  }
  ASSERT_GT(recordedUpdates, 90);
  ASSERT_GT(recorded.size(), 15u);

  // The world changes: none of it may reach the played run.
  std::filesystem::remove_all(ConfigFolder());
  std::filesystem::create_directories(ConfigFolder());
  home_.Write("note.txt", "another note");
  std::filesystem::remove(home_ / "note.txt.saved");

  ManualClock clock;
  clock.now = 90000;  // another start time, so another seed unless the demo's is taken
  DemoRunApp app(clock, Note());
  Start(app, "-play");
  ASSERT_TRUE(app.Demo().playing);
  app.loadingFinished = true;  // here loading ends at once; the demo holds it back
  app.RunFor(200);
  app.Send(kWmKeyDown, 'Z', 0);  // the viewer's own input does not reach the widgets
  app.Send(kWmChar, 'z', 0);
  app.RunFor(5000);
  EXPECT_TRUE(app.shuttingDown);
  EXPECT_EQ(app.Timing().updateCount, recordedUpdates);
  EXPECT_EQ(app.log, recorded);
  // The played run makes its writes, so it leaves the files the recorded one left.
  EXPECT_EQ(home_.Read("note.txt.saved"), "xyz");
  app.Demo().playing = false;
  char written[8];
  SettingType type{};
  std::uint32_t size = sizeof(written);
  EXPECT_FALSE(app.ReadRegistryValue("Written", type, written, size));  // never written by the played run
}

TEST_F(DemoRecordPlayTest, AfterTheWindowClosedThePlayedRunGetsTheClosedAnswersWithoutReading) {
  DemoStream stream;
  stream.WriteHeader(0, false, kDemoFileExists);
  stream.records.PutBits(0, 1);
  TestApp app;
  app.registryKey = "Zentaria\\Closed";
  app.Demo().playing = true;
  app.Demo().stream.records.AssignBytes(stream.records.DataPointer(), 2);
  app.Demo().stream.StartReading();
  app.MainWindowProc({kWmClose, 0, 0});
  app.DrainInputQueue(true);
  ASSERT_TRUE(app.Demo().playbackClosed);

  Buffer buffer;
  std::int32_t value = 7;
  SettingType type{};
  std::uint32_t size = sizeof(value);
  bool flag = true;
  std::string text = "kept";
  EXPECT_TRUE(app.CheckFileExists(Note() + ".absent"));
  EXPECT_FALSE(app.LoadFileIntoBuffer(Note(), buffer));
  EXPECT_TRUE(app.SaveBytesToFile(Note() + ".new", "a", 1));
  EXPECT_TRUE(app.WriteRegistryValue("Value", SettingType::kDword, &value, sizeof(value)));
  EXPECT_FALSE(app.ReadRegistryValue("Value", type, &value, size));
  EXPECT_TRUE(app.DeleteRegistryKey(L"Key"));
  app.DemoSyncFlag(flag);
  app.DemoSyncText(text);
  EXPECT_TRUE(flag);
  EXPECT_EQ(text, "kept");
  EXPECT_EQ(app.Demo().stream.records.ReadPosition(), 0);
  EXPECT_FALSE(std::filesystem::exists(Note() + ".new"));
}

// The loading thread's reads of the game's files cannot be placed at an update: they go to
// the files, recording or playing, and leave the demo's stream to the main thread.
TEST_F(DemoRecordPlayTest, AnotherThreadsFileCallsPassTheDemoBy) {
  DemoStream stream;
  stream.WriteHeader(0, false, kDemoFileExists);
  stream.records.PutBits(0, 1);
  TestApp player;
  player.mainThreadId = std::this_thread::get_id();
  player.Demo().playing = true;
  player.Demo().stream.records.AssignBytes(stream.records.DataPointer(), 2);
  player.Demo().stream.StartReading();
  TestApp recorder;
  recorder.mainThreadId = std::this_thread::get_id();
  recorder.Demo().recording = true;

  for (TestApp* app : {&player, &recorder}) {
    bool exists = false;
    bool loaded = false;
    bool saved = false;
    Buffer buffer;
    std::thread([&] {
      exists = app->CheckFileExists(Note());
      loaded = app->LoadFileIntoBuffer(Note(), buffer);
      saved = app->SaveBytesToFile(Note() + ".other", "b", 1);
    }).join();
    EXPECT_TRUE(exists);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(std::string(buffer.Bytes().begin(), buffer.Bytes().begin() + buffer.ByteLength()), "recorded note");
    EXPECT_TRUE(saved);
  }
  EXPECT_EQ(player.Demo().stream.records.ReadPosition(), 0);
  EXPECT_EQ(recorder.Demo().stream.records.ByteLength(), 0);
  EXPECT_FALSE(player.CheckFileExists(Note())) << "the main thread's call takes the recorded answer";
}

// A screen-mode change made while a replayed click was handled (the options' full-screen box)
// wrote its video record before the record of the next operation asked in that handling (the
// profiles saved): the operation takes its own record, the video record's state on the way.
TEST_F(DemoRecordPlayTest, AVideoRecordBeforeAnOperationsRecordIsTakenOnTheWay) {
  DemoStream stream;
  stream.WriteHeader(0, false, kDemoVideo);
  stream.records.PutFlag(false);
  stream.records.PutByte(75);
  stream.WriteHeader(0, false, kDemoFileRead);
  stream.records.PutBits(1, 1);
  stream.records.PutInt32(5);
  stream.records.PutRawBytes("hello", 5);
  TestApp app;
  app.PlayRecords(stream.records);
  ASSERT_TRUE(app.ScreenModeState().windowed);
  Buffer buffer;
  EXPECT_TRUE(app.LoadFileIntoBuffer(Note(), buffer));
  EXPECT_EQ(std::string(buffer.Bytes().begin(), buffer.Bytes().begin() + buffer.ByteLength()), "hello");
  EXPECT_FALSE(app.ScreenModeState().windowed);
  EXPECT_EQ(app.Timing().vsyncRefreshRate, 75);
}

TEST_F(DemoRecordPlayTest, WithNoDemoTheSyncedValuesComeBackAsGiven) {
  TestApp app;
  bool flag = true;
  std::string text = "as given";
  app.DemoSyncFlag(flag);
  app.DemoSyncText(text);
  EXPECT_TRUE(flag);
  EXPECT_EQ(text, "as given");
  EXPECT_EQ(app.Demo().stream.records.BitLength(), 0);
}

TEST_F(DemoRecordPlayTest, APlayedRegistryValueFillsTheReadersBufferAndNoMore) {
  DemoStream stream;
  stream.WriteHeader(0, false, kDemoRegistryRead);
  stream.records.PutBits(1, 1);
  stream.records.PutInt32(static_cast<std::int32_t>(SettingType::kBinary));
  stream.records.PutInt32(6);
  stream.records.PutRawBytes("abcdef", 6);
  TestApp app;
  app.registryKey = "Zentaria\\Played";
  app.PlayRecords(stream.records);
  char value[4] = {};
  SettingType type{};
  std::uint32_t size = sizeof(value);
  EXPECT_TRUE(app.ReadRegistryValue("Any", type, value, size));
  EXPECT_EQ(type, SettingType::kBinary);
  EXPECT_EQ(std::string(value, 4), "abcd");
}

// A played run asks for the records in the order the recorded run wrote them: one that asks
// for another kind of record, or for one past the end, has left the recorded run, and says so
// once, with the update and both records. The answers stay the stream's.
TEST_F(DemoRecordPlayTest, APlayedRunThatLeavesItsRecordingSaysWhereOnce) {
  struct Case {
    const char* name;
    std::vector<int> recorded;  // the commands of one-bit records at update 0, each answering 1
    std::vector<bool> answers;  // of the file checks asked, three in a row
    std::string told;
  };
  const Case cases[] = {
      {"another kind",
       {kDemoFileExists, kDemoRegistryWrite},
       {true, true, false},
       "The played demo left its recording at update 0: a file check was asked for where the recording holds a "
       "settings write.\n"},
      {"past the end",
       {kDemoFileExists},
       {true, false, false},
       "The played demo left its recording at update 0: a file check was asked for where the recording holds no "
       "record.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DemoStream stream;
    for (const int command : c.recorded) {
      stream.WriteHeader(0, false, command);
      stream.records.PutBits(1, 1);
    }
    TestApp app;
    app.PlayRecords(stream.records);
    std::vector<bool> answers;
    ::testing::internal::CaptureStderr();
    for (int ask = 0; ask < 3; ++ask) answers.push_back(app.CheckFileExists(Note()));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.told);
    EXPECT_EQ(answers, c.answers);
  }
}

// An operation's record that the replay of input meets was not asked for where the recorded
// run asked for it: the played run has left its recording there.
TEST_F(DemoRecordPlayTest, AnOperationsRecordMetByTheReplayIsSaidToBeLeftOver) {
  DemoStream stream;
  stream.WriteHeader(0, false, kDemoKeyDown);
  stream.records.PutBits('K', 8);
  stream.WriteHeader(0, false, kDemoFileWrite);
  stream.records.PutBits(1, 1);
  TestApp app;
  app.PlayRecords(stream.records);
  ::testing::internal::CaptureStderr();
  app.ReplayDemoRecords();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "The played demo left its recording at update 0: the recording holds a file write that the played run "
            "did not ask for.\n");
}

// The result of an HTTP transfer passes through the demo for its own transfer only.
TEST_F(DemoRecordPlayTest, HttpResultsAreRecordedAndTakenByTheirOwnTransferWhenDue) {
  TestApp recorder;
  recorder.Demo().recording = true;
  recorder.RecordResult(7, 2, "");
  recorder.Timing().updateCount = 3;
  recorder.RecordResult(7, 0, "body");

  TestApp player;
  player.PlayRecords(recorder.Demo().stream.records);
  int played = -1;
  std::string playedContent = "untouched";
  EXPECT_FALSE(player.TakeRecordedResult(8, played, playedContent)) << "another transfer's record stays";
  EXPECT_EQ(played, -1);
  ASSERT_TRUE(player.TakeRecordedResult(7, played, playedContent));
  EXPECT_EQ(played, 2);
  EXPECT_EQ(playedContent, "");
  EXPECT_FALSE(player.TakeRecordedResult(7, played, playedContent)) << "the next is for update 3";
  player.Timing().updateCount = 3;
  ASSERT_TRUE(player.TakeRecordedResult(7, played, playedContent));
  EXPECT_EQ(played, 0);
  EXPECT_EQ(playedContent, "body");
}

}  // namespace
