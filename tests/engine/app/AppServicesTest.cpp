/*
 * Exercises the services an application offers besides its main loop: message boxes, fatal errors,
 * web pages, text properties and file saving. A test builds a TestApp inside the fixture's
 * temporary home and calls it directly. What would reach the desktop lands in boxes_ and
 * openedUrls_ instead, and the checks compare these records with the application's own state. Both
 * lists grow over the whole test, across several applications too, so an expected size counts
 * everything shown up to that point.
 */
#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>

#include "AppTestFixture.h"
#include "engine/base/Buffer.h"
#include "engine/widgets/WidgetManager.h"
#include "platform/Desktop.h"

namespace fs = std::filesystem;

namespace {

using AppServicesTest = AppTest;

TEST_F(AppServicesTest, MessageBoxesAnswerWithTheBoxesAnswerAndLeaveNothingHeld) {
  TestApp app;
  boxAnswer_ = Platform::kIdNo;
  // The time bank, ctrlHeld and one key entry are set first, so that the zeros checked at the end
  // show what the boxes cleared.
  app.Timing().timeBank = 150.0;
  app.ctrlHeld = true;
  app.widgetManager->keyTable[17] = true;
  EXPECT_EQ(app.ShowMessageBox(L"Gr\u00F6\u00DFe \u20AC?", L"Frage", Platform::kMbYesNo), Platform::kIdNo);
  // Narrow text is read as one byte per character: E9 reaches the handler as the UTF-8 pair C3 A9.
  // The recorder gives boxAnswer_ whatever buttons are asked for, so even this box returns kIdNo.
  EXPECT_EQ(app.ShowMessageBox("caf\xE9", "Menu", Platform::kMbOk), Platform::kIdNo);
  ASSERT_EQ(boxes_.size(), 2u);
  // The literal is split after \x9F because a hex escape takes in every hex digit that follows,
  // and the next letter is an e.
  EXPECT_EQ(boxes_[0].text,
            "Gr\xC3\xB6\xC3\x9F"
            "e \xE2\x82\xAC?");
  EXPECT_EQ(boxes_[0].caption, "Frage");
  EXPECT_EQ(boxes_[0].flags, Platform::kMbYesNo);
  EXPECT_EQ(boxes_[1].text, "caf\xC3\xA9");
  EXPECT_EQ(app.Timing().timeBank, 0.0);
  EXPECT_FALSE(app.ctrlHeld);
  EXPECT_FALSE(app.widgetManager->keyTable[17]);
}

TEST_F(AppServicesTest, FatalErrorsShowTheErrorBoxUnlessShutDownHasBegun) {
  TestApp app;
  app.ShowFatalError("Failed to initialize DirectDraw: ");
  // The first error was shown before this property existed and has the built-in caption; the
  // second takes its caption from here.
  app.SetStringProperty("FATAL_ERROR", L"Schwerer Fehler");
  app.ShowFatalError(L"Kaputt");
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[0].caption, "FATAL ERROR");
  EXPECT_EQ(boxes_[0].flags, Platform::kMbOk | Platform::kMbIconError);
  EXPECT_EQ(boxes_[1].caption, "Schwerer Fehler");
  EXPECT_EQ(boxes_[1].text, "Kaputt");

  app.ShutDownApp();
  app.Timing().timeBank = 80.0;
  app.ShowFatalError("too late");
  EXPECT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(app.Timing().timeBank, 0.0);  // the timing is reset all the same
}

TEST_F(AppServicesTest, InScreensaverModeMessagesBecomeLogLines) {
  // Old contents make replacing and appending distinguishable: an application's first message
  // replaces the file and its next one is added, which gives the two lines counted below.
  home_.Write("ScrError.txt", "old contents of an earlier run\n");
  {
    TestApp app;
    app.screensaverMode = true;
    // Nobody is asked in this mode, so even a yes/no question is answered with kIdOk.
    EXPECT_EQ(app.ShowMessageBox("Question?", "Caption", Platform::kMbYesNo), Platform::kIdOk);
    app.ShowFatalError(L"Fatal");
  }
  EXPECT_TRUE(boxes_.empty());
  std::istringstream log(home_.Read("ScrError.txt"));
  std::string line;
  // The time and the number after it differ from run to run, so only their shape is checked.
  const std::regex shape(R"((Question\?|Fatal) \d\d:\d\d:\d\d \d+)");
  std::vector<std::string> lines;
  while (std::getline(log, line)) lines.push_back(line);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(std::regex_match(lines[0], shape)) << lines[0];
  EXPECT_TRUE(std::regex_match(lines[1], shape)) << lines[1];
  EXPECT_EQ(lines[1].rfind("Fatal ", 0), 0u);

  // The first line is each application's own: a later run replaces the log again.
  TestApp later;
  later.screensaverMode = true;
  later.ShowFatalError(L"Again");
  EXPECT_EQ(home_.Read("ScrError.txt").rfind("Again ", 0), 0u);
  const std::string replaced = home_.Read("ScrError.txt");
  // A single newline shows that both lines of the earlier application are gone and that the new
  // line is terminated.
  EXPECT_EQ(std::count(replaced.begin(), replaced.end(), '\n'), 1) << replaced;
}

TEST_F(AppServicesTest, WebPagesOpenOnceWhilePendingAndOnlyOverHttp) {
  TestApp app;
  EXPECT_TRUE(app.OpenWebPage("https://example.org/buy", false));
  // A repeated request for a pending page reports success but launches nothing, so one URL is
  // recorded. The failure report below ends the wait, and the same address is launched again.
  EXPECT_TRUE(app.OpenWebPage("https://example.org/buy", false));
  EXPECT_EQ(openedUrls_.size(), 1u);
  EXPECT_TRUE(app.urlOpenInProgress);
  app.OnUrlOpenFailed("https://example.org/buy");
  EXPECT_TRUE(app.OpenWebPage("https://example.org/buy", false));
  EXPECT_EQ(openedUrls_.size(), 2u);

  // These are another scheme, shell text, an address with a blank in it, and one that does not
  // begin with its scheme. Passing true shows in addition that a refused page does not start the
  // shutdown. No request is left pending either, although a page was launched just before the
  // loop.
  for (const char* refused : {"file:///etc/passwd", "; rm -rf ~", "http://a b", "xdg-open http://x"}) {
    EXPECT_FALSE(app.OpenWebPage(refused, true)) << refused;
    EXPECT_FALSE(app.urlOpenInProgress) << refused;
  }
  EXPECT_EQ(openedUrls_.size(), 2u);
  EXPECT_FALSE(app.shuttingDown);

  // With true, the application is shutting down once OnUrlOpened has reported the page.
  EXPECT_TRUE(app.OpenWebPage("http://example.org/more", true));
  app.OnUrlOpened("http://example.org/more");
  EXPECT_FALSE(app.urlOpenInProgress);
  EXPECT_TRUE(app.shuttingDown);
}

TEST_F(AppServicesTest, TextTablesWithAndWithoutAPropertiesFile) {
  TestApp app;
  // Some texts are built in and answer before any file is loaded. An unknown id gives an empty
  // string, or the fallback with LookupTextOr; a built-in text wins over the fallback.
  EXPECT_EQ(app.LookupText("UP_TO_DATE_TITLE"), L"Up to Date");
  EXPECT_EQ(app.LookupText("NO_SUCH_TEXT"), L"");
  EXPECT_EQ(app.LookupTextOr("NO_SUCH_TEXT", L"fallback"), L"fallback");
  EXPECT_EQ(app.LookupTextOr("DIALOG_BUTTON_OK", L"fallback"), L"OK");

  home_.Write(
      "lang/strings.xml",
      "<Properties>\r\n"
      "  <String id=\"DIALOG_BUTTON_OK\">Gut</String>\r\n"
      "  <String id=\"GREETING\">Gr\xC3\xBC\xC3\x9F Gott</String>\r\n"
      "  <Boolean id=\"Fast\">true</Boolean><Integer id=\"Lives\">3</Integer><Double id=\"Speed\">1.5</Double>\r\n"
      "</Properties>\r\n");
  // The backslash must lead to the file written above with a slash. The second argument makes the
  // file required and the third demands a signature check.
  ASSERT_TRUE(app.LoadPropertiesFile("lang\\strings.xml", true, false));
  EXPECT_TRUE(boxes_.empty());
  // A loaded string takes precedence over the built-in OK, just as values set later replace loaded
  // ones.
  EXPECT_EQ(app.LookupTextOr("DIALOG_BUTTON_OK", L"fallback"), L"Gut");
  EXPECT_EQ(app.LookupText("GREETING"), L"Gr\u00FC\u00DF Gott");
  EXPECT_TRUE(app.properties.booleans.at("Fast"));
  EXPECT_EQ(app.properties.integers.at("Lives"), 3);
  EXPECT_EQ(app.properties.doubles.at("Speed"), 1.5);
  app.SetStringProperty("GREETING", L"Hallo");
  app.SetIntegerProperty("Lives", 5);
  EXPECT_EQ(app.LookupText("GREETING"), L"Hallo");
  EXPECT_EQ(app.properties.integers.at("Lives"), 5);
}

TEST_F(AppServicesTest, PropertiesFilesThatFailAreReported) {
  // Accepts any signature, so the good.xml that TestApp rejects can be loaded; the verdict rests
  // on this one virtual call.
  struct TrustingApp : TestApp {
    bool VerifyBufferSignature(const Lumo::Buffer&, const std::string&) override { return true; }
  };
  home_.Write("good.xml", "<Properties><String id=\"A\">a</String></Properties>");
  home_.Write("bad.xml", "<Properties><Integer id=\"N\">many</Integer></Properties>");
  TestApp app;
  // A missing file counts as success without a box unless it is required.
  EXPECT_TRUE(app.LoadPropertiesFile("missing.xml", false, false));
  EXPECT_TRUE(boxes_.empty());
  EXPECT_FALSE(app.LoadPropertiesFile("missing.xml", true, false));
  EXPECT_FALSE(app.LoadPropertiesFile("good.xml", true, true));
  EXPECT_FALSE(app.LoadPropertiesFile("bad.xml", true, false));
  ASSERT_EQ(boxes_.size(), 3u);
  EXPECT_EQ(boxes_[0].text, "Unable to open properties file missing.xml");
  EXPECT_EQ(boxes_[1].text, "Signature check failed on good.xml");
  EXPECT_NE(boxes_[2].text.find(" on Line 1"), std::string::npos) << boxes_[2].text;
  // good.xml failed its signature check, so none of its strings may have been taken over.
  EXPECT_EQ(app.LookupText("A"), L"");

  TrustingApp trusting;
  EXPECT_TRUE(trusting.LoadPropertiesFile("good.xml", true, true));
  EXPECT_EQ(trusting.LookupText("A"), L"a");
}

TEST_F(AppServicesTest, SavedFilesAreWrittenWholeWithTheirFolders) {
  TestApp app;
  ASSERT_TRUE(app.SaveBytesToFile("saves\\players\\anna.dat", "first", 5));
  Lumo::Buffer buffer;
  buffer.PutText("second");
  // Saves over the first file, now spelled with slashes; loading must give the second text alone.
  ASSERT_TRUE(app.SaveBufferToFile("saves/players/anna.dat", buffer));
  Lumo::Buffer loaded;
  ASSERT_TRUE(app.LoadFileIntoBuffer("saves/players/anna.dat", loaded));
  EXPECT_EQ(loaded.TakeText(), "second");
  // One entry in the folder shows that both spellings named the same file and that writing left no
  // other file beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(home_.Path() / "saves" / "players"), fs::directory_iterator()), 1);

  fs::create_directories(home_.Path() / "taken" / "inside");
  EXPECT_FALSE(app.SaveBytesToFile("taken", "x", 1));  // a folder is in the way
  // The failed save must leave the folder and its contents in place.
  EXPECT_TRUE(fs::exists(home_.Path() / "taken" / "inside"));
  EXPECT_FALSE(app.LoadFileIntoBuffer("no/such/file", loaded));
}

}  // namespace
