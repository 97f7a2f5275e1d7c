// What the program entry decides before the application runs: the installation's
// settings, the partner check, the window title and the link files it opens.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "TempFolder.h"
#include "game/app/FocusPause.h"
#include "game/main/GameStartUp.h"
#include "game/main/ScreenTransitions.h"

namespace {

// Each setting falls back on its own: an absent partner reads as an empty string and an absent
// locale as "en", so callers get usable values even when the file does not exist.
TEST(InstallSettingsTest, MissingFileKeysOrRandomBytesGiveNoPartnerAndEnglish) {
  TempFolder folder;
  EXPECT_EQ(Lumo::ReadInstallSettings(folder / "none.ini").partner, "");
  EXPECT_EQ(Lumo::ReadInstallSettings(folder / "none.ini").locale, "en");
  // The lines end in CR LF, and the exact comparisons below fail if the carriage return stays on a
  // value, as in "ru\r".
  folder.Write("keys.ini", "[Main]\r\npartner=brin-games-yolt\r\nlocale=ru\r\n");
  EXPECT_EQ(Lumo::ReadInstallSettings(folder / "keys.ini").partner, "brin-games-yolt");
  EXPECT_EQ(Lumo::ReadInstallSettings(folder / "keys.ini").locale, "ru");
  // A section other than [Main], with no locale key at all, must still give the default locale.
  folder.Write("other.ini", "[Other]\r\npartner=x\r\n");
  EXPECT_EQ(Lumo::ReadInstallSettings(folder / "other.ini").locale, "en");
  std::string noise;
  // The noise is the same in every run, so a failure can be repeated. 7919 is odd, so any 256
  // consecutive steps give each byte value once (13, then 252, and so on), and 4096 bytes hold 16
  // such rounds, with zero bytes, brackets and equals signs among them.
  for (int i = 0; i < 4096; ++i) noise += static_cast<char>((i * 7919 + 13) % 256);
  folder.Write("noise.ini", noise);
  const Lumo::InstallSettings settings = Lumo::ReadInstallSettings(folder / "noise.ini");
  EXPECT_EQ(settings.partner, "");
  EXPECT_EQ(settings.locale, "en");
}

// Either file alone is enough. When neither is there the answer names termins.txt, even though
// default.xml would also do, and a main.pak beside the program does not count as having it.
TEST(StartFileCheckTest, TheTextsOrTheEngineTextsInTheirPlaceMustLieLoose) {
  const struct {
    std::set<std::string> files;
    const char* missing;
  } cases[] = {
      {{"termins.txt"}, ""},
      {{"default.xml"}, ""},
      {{"main.pak"}, "termins.txt"},
      {{}, "termins.txt"},
  };
  for (const auto& c : cases) {
    // The check asks about files only through this predicate, so a set of names stands in for the
    // disk.
    const auto exists = [&c](const std::string& path) { return c.files.count(path) > 0; };
    EXPECT_EQ(Lumo::MissingStartFile(exists), c.missing);
  }
  EXPECT_EQ(Lumo::MissingGameFileMessage("termins.txt"),
            "The game's file \"termins.txt\" is missing. Please reinstall the game.");
}

TEST(PartnerCheckTest, OnlyThePartnerThatShipsPlayUrlNeedsIt) {
  struct Case {
    const char* partner;
    bool playUrl;
    bool complete;
  };
  // An empty or unknown partner passes with or without the file. The upper-case row shows that the
  // partner's name is compared with case: it counts as some other partner and needs nothing.
  const Case cases[] = {
      {"", false, true},
      {"", true, true},
      {"brin-games-yolt", true, true},
      {"brin-games-yolt", false, false},
      {"some-other-partner", false, true},
      {"BRIN-GAMES-YOLT", false, true},
  };
  for (const Case& c : cases) {
    // Only the exact path "play.url" is answered with yes, so the complete row for the partner
    // also pins the name that is asked for.
    const auto exists = [&](const std::string& path) { return c.playUrl && path == "play.url"; };
    EXPECT_EQ(Lumo::PartnerFilesComplete(c.partner, exists), c.complete) << c.partner << " " << c.playUrl;
  }
  EXPECT_STREQ(Lumo::kCorruptInstallMessage, "Some files are corrupt. The game may not run. Please reinstall the game");
}

// The Russian title depends on two things at once: the locale "ru" and a GameName among the
// strings. Without GameName both locales get the plain name passed as the first argument.
TEST(WindowTitleTest, GameNameWhenTheStringsHaveItAndTheRussianTitleOnlyThen) {
  struct Case {
    bool hasGameName;
    const char* locale;
    std::wstring title;
  };
  const Case cases[] = {
      {true, "en", L"Mahjong of Zentaria"},
      {true, "ru", L"Зентария Маджонг"},
      {false, "en", L"Zentaria Mahjong"},
      {false, "ru", L"Zentaria Mahjong"},
  };
  for (const Case& c : cases) {
    const auto lookup = [&](const std::string& key) {
      // A key without a text comes back as the key itself, widened character by character, which
      // suffices for ASCII keys. The title code has to take that echo as "no such string" and not
      // show "GameName" in the window.
      return c.hasGameName && key == "GameName" ? std::wstring(L"Mahjong of Zentaria")
                                                : std::wstring(key.begin(), key.end());
    };
    EXPECT_EQ(Lumo::GameWindowTitle("Zentaria Mahjong", lookup, c.locale), c.title) << c.hasGameName << " " << c.locale;
  }
}

TEST(LinkFileTest, OnlyAWebAddressOfAFileOnDiskIsOpened) {
  TempFolder folder;
  folder.Write("web.url", "[InternetShortcut]\r\nURL=https://example.org/zentaria\r\n");
  folder.Write("local.url", "[InternetShortcut]\r\nURL=file:///etc/passwd\r\n");
  folder.Write("program.url", "[InternetShortcut]\r\nURL=fscommand\\zgame.exe\r\n");
  folder.Write("empty.url", "");
  EXPECT_EQ(Lumo::LinkFileAddress(folder / "web.url"), "https://example.org/zentaria");
  // A file: address, a bare program path, an empty file and an absent file all give the same empty
  // address, so a caller needs one check before opening anything.
  for (const char* name : {"local.url", "program.url", "empty.url", "missing.url"}) {
    EXPECT_EQ(Lumo::LinkFileAddress(folder / name), "") << name;
  }
}

TEST(ScreenTransitionTableTest, EachNumberNamesItsPairAndOnlyTheTitlesGoesWithoutTheCurtain) {
  using namespace Lumo;
  // Each pair is the new screen first and the old one second, so number 8 leads from the play
  // screen to the main menu.
  const std::map<int, std::pair<GameScreen, GameScreen>> pairs = {
      {2, {kHighScoresScreen, kMainScreen}},     {3, {kMainScreen, kHighScoresScreen}},
      {4, {kHighScoresScreen, kGameOverScreen}}, {7, {kPlayScreen, kMainScreen}},
      {8, {kMainScreen, kPlayScreen}},           {13, {kMainScreen, kTitleScreen}},
      {14, {kMapScreen, kPlayScreen}},           {15, {kPlayScreen, kMapScreen}},
      {16, {kMainScreen, kMapScreen}},           {17, {kMapScreen, kMainScreen}},
      {18, {kSimpleScreen, kMainScreen}},        {19, {kMainScreen, kSimpleScreen}},
      {20, {kPlayScreen, kSimpleScreen}},        {21, {kSimpleScreen, kPlayScreen}},
      {22, {kClothesScreen, kMainScreen}},       {23, {kClothesScreen, kPlayScreen}},
      {24, {kMapScreen, kClothesScreen}},        {25, {kGameOverScreen, kPlayScreen}},
      {26, {kMainScreen, kGameOverScreen}},      {27, {kComicScreen, kMainScreen}},
      {28, {kMapScreen, kComicScreen}},          {29, {kLastScreen, kPlayScreen}},
  };
  // The range runs past both ends of the table, so the gaps (0, 1, 5, 6, 9 to 12) and the numbers
  // from 30 on are checked to give no transition as well as the known ones to give theirs.
  for (int number = -1; number <= 40; ++number) {
    const std::optional<ScreenTransition> found = FindScreenTransition(number);
    const auto expected = pairs.find(number);
    if (expected == pairs.end()) {
      EXPECT_FALSE(found.has_value()) << number;
      continue;
    }
    ASSERT_TRUE(found.has_value()) << number;
    EXPECT_EQ(found->newScreen, expected->second.first) << number;
    EXPECT_EQ(found->oldScreen, expected->second.second) << number;
    EXPECT_EQ(found->withCurtain, number != 13) << number;
  }
  const std::map<int, int> firstParameters = {{2, 0}, {14, 1}, {17, 0}, {29, 1}};
  for (const auto& [number, value] : firstParameters) {
    // Dereferencing without a check is fine here: the four numbers are all in the table above, and
    // a missing one would have ended the test at the assertion in the first loop.
    const ScreenTransition transition = *FindScreenTransition(number);
    ASSERT_TRUE(transition.parameterScreen.has_value()) << number;
    // The parameter goes to the screen being entered, not the one being left. Of these four, only
    // number 2 also clears the second parameter.
    EXPECT_EQ(*transition.parameterScreen, transition.newScreen) << number;
    EXPECT_EQ(transition.firstParameter, value) << number;
    EXPECT_EQ(transition.clearsSecondParameter, number == 2) << number;
  }
}

TEST(FocusPauseTest, ARunningLevelWithoutTheThreeDialogsPausesAndTheMiniGameStartsAlways) {
  struct Case {
    const char* what;
    FocusLossFacts facts;
    bool pauses;
  };
  // The values are given by position, so reordering the fields of FocusLossFacts would silently
  // change what this baseline means. It must stay a state that pauses, or the rows that switch one
  // fact would prove nothing.
  const FocusLossFacts running{true, false, false, false, false, true, true, 0};
  // Works on a copy of the baseline, so no row sees another row's changes.
  const auto with = [&](auto change) {
    FocusLossFacts facts = running;
    change(facts);
    return facts;
  };
  const Case cases[] = {
      {"a level running", running, true},
      {"the play screen hidden", with([](FocusLossFacts& f) { f.playScreenShown = false; }), false},
      {"hidden, even in a mini-game state", with([](FocusLossFacts& f) {
         f.playScreenShown = false;
         // State 13 pauses by itself in a later row; here the hidden play screen outweighs it.
         f.boardState = 13;
       }),
       false},
      {"the tally done", with([](FocusLossFacts& f) { f.tallyDone = true; }), false},
      {"help open", with([](FocusLossFacts& f) { f.helpOpen = true; }), false},
      {"high scores open", with([](FocusLossFacts& f) { f.highScoresOpen = true; }), false},
      {"lose dialog open", with([](FocusLossFacts& f) { f.loseDialogOpen = true; }), false},
      {"no player", with([](FocusLossFacts& f) { f.hasProgress = false; }), false},
      {"no level in progress", with([](FocusLossFacts& f) { f.levelInProgress = false; }), false},
      {"state 13 with help open", with([](FocusLossFacts& f) {
         // With the play screen shown, state 13 outweighs the open help, which stops the pause in
         // an ordinary level.
         f.boardState = 13;
         f.helpOpen = true;
       }),
       true},
      {"state 14 with no player", with([](FocusLossFacts& f) {
         f.boardState = 14;
         f.hasProgress = false;
       }),
       true},
      {"state 15 is no mini-game start", with([](FocusLossFacts& f) {
         // The finished tally would be ignored in states 13 and 14. That it counts here shows that
         // the exception ends before 15.
         f.boardState = 15;
         f.tallyDone = true;
       }),
       false},
  };
  for (const Case& c : cases) EXPECT_EQ(PausesOnFocusLoss(c.facts), c.pauses) << c.what;
}

}  // namespace
