// A first run recorded over a data folder whose files are damaged, and played back by the
// shipped program over a copy of that folder (see RecordedRunTest.h): a "users.dat" cut short
// and a "scoretable.dat" of random bytes. The game starts with its defaults, keeps each damaged
// file beside its new one and writes whole files over them.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "RecordedRunTest.h"
#include "game/app/HighScoreTable.h"
#include "game/app/UserProfiles.h"
#include "game/screens/MainScreen.h"
#include "game/screens/RadioButton.h"
#include "game/screens/SimpleWidget.h"

namespace {

// The file formats' pieces by hand: an int is four bytes, least significant first; a text
// two length bytes, least significant first, then its characters.
std::string Int(std::uint32_t value) {
  std::string bytes;
  for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(value >> shift & 0xFF);
  return bytes;
}
std::string Text(const std::string& text) {
  return static_cast<char>(text.size() & 0xFF) + std::string(1, static_cast<char>(text.size() >> 8)) + text;
}

// A list of two players, the second current, cut off in the second name.
const std::string kCutPlayerList = (Int(2) + Int(1) + Text("Zoe") + Text("Max")).substr(0, 8 + 5 + 3);

// Random bytes of a fixed seed; the engine's outputs are the same on every library.
std::string RandomBytes(std::size_t count) {
  std::mt19937 engine(38);
  std::string bytes;
  while (bytes.size() < count) bytes += static_cast<char>(engine() & 0xFF);
  return bytes;
}

class BadInputRun : public RecordedRunTest {
 protected:
  Lumo::MainScreen& Main() { return *static_cast<Lumo::MainScreen*>(app_->Screen(Lumo::kMainScreen)); }
  Lumo::SimpleWidget_t& Browser() { return *static_cast<Lumo::SimpleWidget_t*>(app_->Screen(Lumo::kSimpleScreen)); }
};

// The first run over the damaged folder: no player is taken from the cut list, so the menu
// asks for a first name; the high-score table is the made-up one. "Ann", the single levels'
// browser, its first level cleared, the level-complete dialog back to the browser, the main
// menu and the window closed. Both runs leave the same files: the damaged ones kept as
// ".bad" copies and whole files in their place.
TEST_F(BadInputRun, FirstRunOverDamagedFilesStartsWithDefaults) {
  const std::string scoreBytes = RandomBytes(1000);
  SeedDataFolder({{"users.dat", kCutPlayerList}, {"scoretable.dat", scoreBytes}});
  ASSERT_NO_FATAL_FAILURE(StartRecording());
  ASSERT_TRUE(RunUntil([&] {
    const auto* dialog = dynamic_cast<Lumo::FlyWidget_t*>(app_->FindDialog(Lumo::DialogId::kUserName));
    return dialog && dialog->state == Lumo::kShown;
  })) << "the main menu asks for a first name";
  Shoot("e2e-damaged-files-name-dialog");
  ASSERT_NO_FATAL_FAILURE(NameFirstPlayer("Ann"));
  EXPECT_EQ(app_->Profiles().UserCount(), 1) << "Ann alone: nobody was taken from the cut list";
  for (int rank = 0; rank < HighScoreTable::kEntryCount; ++rank) {
    const HighScoreEntry* entry = app_->HighScores().EntryAt(rank);
    ASSERT_NE(entry, nullptr) << rank;
    EXPECT_EQ(entry->score, 10000 - 1000 * rank) << "the made-up table, rank " << rank;
  }
  Settle();

  ClickOn(Main(), Main().Description()->FindControl("Game_Simple"));
  ASSERT_TRUE(AwaitScreen(Lumo::kSimpleScreen, "the single levels' browser"));
  ClickOn(Browser(), Browser().LevelButton(0));
  ClickOn(Browser(), Browser().Description()->FindControl("Play"));
  ASSERT_TRUE(RunUntil([&] { return Play().visible && TakesMoves(); })) << "the first level plays";
  PlayToTheEnd("the first single level over damaged files");
  ASSERT_NO_FATAL_FAILURE(AnswerLevelComplete(Tally::kSkipped));
  ASSERT_TRUE(AwaitScreen(Lumo::kSimpleScreen, "back in the browser"));
  ClickOn(Browser(), Browser().Description()->FindControl("Back"));
  ASSERT_TRUE(AwaitScreen(Lumo::kMainScreen, "the main menu"));
  ASSERT_NO_FATAL_FAILURE(EndRecording());

  EXPECT_EQ(RecordedFile("users.dat"), Int(1) + Int(0) + Text("Ann")) << "Ann alone, and current";
  EXPECT_EQ(RecordedFile("users.dat.bad"), kCutPlayerList);
  EXPECT_EQ(RecordedFile("scoretable.dat.bad"), scoreBytes);
  // The made-up table written whole: ten entries of score, stage, level and name.
  const std::string& table = RecordedFile("scoretable.dat");
  std::size_t at = 0;
  for (int rank = 0; rank < HighScoreTable::kEntryCount; ++rank) {
    ASSERT_LE(at + 14, table.size()) << rank;
    EXPECT_EQ(StoredInt(table, at), 10000 - 1000 * rank) << rank;
    at += 12;
    at += 2 + (static_cast<unsigned char>(table[at]) | static_cast<unsigned char>(table[at + 1]) << 8);
  }
  EXPECT_EQ(at, table.size()) << "nothing after the tenth entry";
  ExpectPlaybackEndsAsRecorded();
}

}  // namespace
