/*
 * Follows a command line from its text to the application state: splitting it into names and
 * values, applying the options, and choosing the number of a demo recording. SplitRecorder stands
 * in where the splitter hands over each pair, so the first tests see the pairs without their
 * effects. The later tests apply options directly and read Demo() and other members. Numbered
 * recordings depend on the files in the data folder, so these must be in place before the option
 * is applied.
 */
#include <climits>
#include <cstdio>
#include <filesystem>

#include "AppTestFixture.h"
#include "engine/app/DemoFileNumber.h"
#include "engine/base/DataFolder.h"
#include "platform/Desktop.h"

namespace fs = std::filesystem;

namespace {

// Records the options as the splitter hands them over.
struct SplitRecorder : TestApp {
  // The base version is not called, so a recorded option has no effect on the application.
  void ApplyCommandLineOption(const std::string& name, const std::string& value) override {
    options.emplace_back(name, value);
  }
  std::vector<std::pair<std::string, std::string>> options;
};

using CommandLineTest = AppTest;

TEST_F(CommandLineTest, TheSplitterFindsNamesAndValues) {
  using Options = std::vector<std::pair<std::string, std::string>>;
  // Quotes may enclose the value or the whole option; they are removed and the blanks between them
  // kept. An option without an equals sign gets an empty value.
  const struct {
    const char* text;
    Options options;
  } cases[] = {
      {"-play -record", {{"-play", ""}, {"-record", ""}}},
      {"-demofile=\"my demo.dmo\" -play", {{"-demofile", "my demo.dmo"}, {"-play", ""}}},
      {"\"-changedir=C:\\Program Files\\Game\"", {{"-changedir", "C:\\Program Files\\Game"}}},
      {"-recnum=3", {{"-recnum", "3"}}},
      {"  -play   ", {{"-play", ""}}},
      {"\"-a\"-b", {{"-a", ""}, {"-b", ""}}},  // a closing quote ends the option
      {"=x -play", {{"-play", ""}}},           // an option without a name is skipped
      {"", {}},
  };
  for (const auto& c : cases) {
    // options grows with each call, so every case needs a new recorder.
    SplitRecorder app;
    app.SplitCommandLine(c.text);
    EXPECT_EQ(app.options, c.options) << c.text;
  }
}

TEST_F(CommandLineTest, ArgumentsWithBlanksKeepTheirBlanks) {
  SplitRecorder app;
  // The blank in the second argument has no quotes around it, yet the value must arrive whole, so
  // the boundaries between arguments have to survive. The program name and the empty last argument
  // give no option.
  const char* argv[] = {"/opt/game/zentaria", "-demofile=my demo.dmo", "-screensaver", ""};
  app.SetCommandLine(4, argv);
  app.ReadCommandLine();
  EXPECT_TRUE(app.commandLineRead);
  using Options = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(app.options, (Options{{"-demofile", "my demo.dmo"}, {"-screensaver", ""}}));

  SplitRecorder bare;
  // With a count of 1 only the program name is valid, and the remaining entries of argv must be
  // left alone.
  bare.SetCommandLine(1, argv);
  bare.ReadCommandLine();
  EXPECT_TRUE(bare.commandLineRead);
  EXPECT_TRUE(bare.options.empty());
}

TEST_F(CommandLineTest, OptionsSetTheDemoChoiceScreensaverAndStartFolder) {
  const std::string data = Lumo::GetDataFolder();
  TestApp app;
  app.ApplyCommandLineOption("-record", "");
  EXPECT_TRUE(app.Demo().recording);
  // Playing and recording exclude each other, and the later option wins.
  app.ApplyCommandLineOption("-play", "");
  EXPECT_TRUE(app.Demo().playing);
  EXPECT_FALSE(app.Demo().recording);
  // A relative name is placed in the data folder, while a path starting with a slash or a drive
  // letter is kept unchanged.
  app.ApplyCommandLineOption("-demofile", "my demo.dmo");
  EXPECT_EQ(app.Demo().fileName, data + "my demo.dmo");
  app.ApplyCommandLineOption("-demofile", "/var/demos/a.dmo");
  EXPECT_EQ(app.Demo().fileName, "/var/demos/a.dmo");
  app.ApplyCommandLineOption("-demofile", "C:\\demos\\a.dmo");
  EXPECT_EQ(app.Demo().fileName, "C:\\demos\\a.dmo");
  app.ApplyCommandLineOption("-screensaver", "");
  EXPECT_TRUE(app.screensaverMode);
  app.ApplyCommandLineOption("-changedir", "/srv/game data");
  EXPECT_EQ(app.startFolder, "/srv/game data");
}

TEST_F(CommandLineTest, NumberedRecordingsLiveInTheDataFolder) {
  // other5.dmo has another prefix and must not raise the highest number.
  for (const char* name : {"lumoapp1.dmo", "lumoapp2.dmo", "lumoapp3.dmo", "other5.dmo"}) {
    home_.Write("data/" + std::string(name), "demo");
  }
  home_.Write("lumoapp9.dmo", "not a recording of ours: it lies in the current folder");
  const std::string data = Lumo::GetDataFolder();

  TestApp app;
  // The highest number is 3, so the new recording is 4. It counts among the 3 to keep, which
  // leaves 2, 3 and 4 and deletes 1.
  app.ApplyCommandLineOption("-recnum", "3");
  EXPECT_TRUE(app.Demo().recording);
  EXPECT_FALSE(app.Demo().playing);
  EXPECT_EQ(app.Demo().fileName, data + "lumoapp4.dmo");
  EXPECT_FALSE(fs::exists(DataFolder() + "/lumoapp1.dmo"));  // the oldest made room
  EXPECT_TRUE(fs::exists(DataFolder() + "/lumoapp2.dmo"));
  EXPECT_TRUE(fs::exists(home_.Path() / "lumoapp9.dmo"));

  // Counts back from the newest file: 1 means lumoapp3, 2 means lumoapp2, and an empty value acts
  // as 1. lumoapp4 was only chosen as a name and never written, so 3 is still the highest.
  app.ApplyCommandLineOption("-playnum", "1");
  EXPECT_TRUE(app.Demo().playing);
  EXPECT_FALSE(app.Demo().recording);
  EXPECT_EQ(app.Demo().fileName, data + "lumoapp3.dmo");
  app.ApplyCommandLineOption("-playnum", "2");
  EXPECT_EQ(app.Demo().fileName, data + "lumoapp2.dmo");
  app.ApplyCommandLineOption("-playnum", "");
  EXPECT_EQ(app.Demo().fileName, data + "lumoapp3.dmo");
  EXPECT_TRUE(fs::exists(DataFolder() + "/lumoapp2.dmo"));  // playing deletes nothing

  app.ApplyCommandLineOption("-recnum", "");  // 5 kept: nothing deleted
  EXPECT_EQ(app.Demo().fileName, data + "lumoapp4.dmo");
  EXPECT_TRUE(fs::exists(DataFolder() + "/lumoapp2.dmo"));
}

TEST_F(CommandLineTest, DemoFileNumbersFollowTheNumberedNames) {
  // The coming recording 8 counts among those kept. Keeping 2 leaves 7 and 8, so 3 is deleted;
  // keeping 3 has room for it. Without deleteOldest even a count of 1 deletes nothing, and with
  // INT_MIN the newest file still survives.
  const struct {
    int keep;
    bool deleteOldest;
    int last;
    bool threeKept;
  } cases[] = {{2, true, 7, false}, {3, true, 7, true}, {1, false, 7, true}, {INT_MIN, true, 7, false}};
  for (const auto& c : cases) {
    // Written again in each round because the one before may have deleted it. The two names
    // without a number must not influence the result.
    home_.Write("data/lumoapp3.dmo", "");
    home_.Write("data/lumoapp7.dmo", "");
    home_.Write("data/lumoapp.dmo", "");
    home_.Write("data/lumoappX.dmo", "");
    EXPECT_EQ(Lumo::NextDemoFileNumber(Lumo::GetDataFolder(), "lumoapp", c.keep, c.deleteOldest), c.last);
    EXPECT_EQ(fs::exists(DataFolder() + "/lumoapp3.dmo"), c.threeKept) << c.keep;
    EXPECT_TRUE(fs::exists(DataFolder() + "/lumoapp7.dmo"));
  }
  // A missing data folder gives 0, the same as having no recordings, rather than an error.
  fs::remove_all(DataFolder());
  EXPECT_EQ(Lumo::NextDemoFileNumber(Lumo::GetDataFolder(), "lumoapp", 5, true), 0);
}

// Counts far outside the int range, and numbered files at its ends, give the names the
// arithmetic gives without wrapping.
TEST_F(CommandLineTest, CountsAndFileNumbersAtTheIntLimitsDoNotOverflow) {
  const std::string data = Lumo::GetDataFolder();
  // A recording gets last + 1 and playback last - count + 1. So 2147483647 + 1 gives 2147483648,
  // and -2147483648 - 2 + 1 gives -2147483649, both beyond int. Without a file the huge negative
  // count still gives 0.
  const struct {
    const char* file;  // the one numbered file in the data folder, or none
    const char* option;
    const char* value;
    const char* demo;
  } cases[] = {
      {nullptr, "-playnum", "-9999999999", "lumoapp0.dmo"},
      {"lumoapp2147483647.dmo", "-recnum", "", "lumoapp2147483648.dmo"},
      {"lumoapp-2147483648.dmo", "-playnum", "2", "lumoapp-2147483649.dmo"},
  };
  for (const auto& c : cases) {
    // Emptied so that only the file of this case determines the last number.
    fs::remove_all(DataFolder());
    fs::create_directories(DataFolder());
    if (c.file) home_.Write("data/" + std::string(c.file), "demo");
    TestApp app;
    app.ApplyCommandLineOption(c.option, c.value);
    EXPECT_EQ(app.Demo().fileName, data + c.demo) << c.option << "=" << c.value;
  }
}

TEST_F(CommandLineTest, AnUnknownOptionEndsTheProgramWithTheInvalidParameterMessage) {
  // In this style the test program is started anew for each death test and runs this test again up
  // to the EXPECT_EXIT, so the handler has to be installed before it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Takes the place of the fixture's recorder: boxes_ would be filled in the child process and
  // lost, whereas EXPECT_EXIT can match what is written to stderr.
  Platform::SetMessageBoxHandler([](const std::string& text, const std::string& caption, unsigned) {
    std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
    return 1;
  });
  // Names must match whole and in case: capitals, a number attached without an equals sign and a
  // second dash are all unknown options.
  for (const char* option : {"-PLAY", "-recnum3", "--play"}) {
    TestApp app;
    // The expected output is a regular expression, hence the escaped brackets. The program ends
    // with code 0 even though the option was invalid.
    EXPECT_EXIT(app.ApplyCommandLineOption(option, ""), ::testing::ExitedWithCode(0),
                "\\[FATAL ERROR\\] Invalid command line parameter: " + std::string(option));
  }
}

}  // namespace
