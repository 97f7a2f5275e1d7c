// The shipped game killed (SIGKILL) while its destructor saves the players and the score
// table: at each step of each file's save (the new file made, first written, closed, renamed
// into place) and at twenty further moments spread over each save. Whatever the kill cut,
// every player file is found whole as it was before that save or as it is after, the game's
// readers take it, and the new files a save left behind are never read and are gone after
// the next start.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <mutex>
#include <thread>

#include "GameRun.h"
#include "PlayerFilesReader.h"
#include "platform/FileSystem.h"

namespace {

using namespace std::string_literals;
using Clock = GameRun::Clock;
using Files = GameRun::Files;
using Change = DataFolderWatch::Change;

const std::string kProgram = ZENTARIA_GAMEDATA "/zentaria";
// Kill runs at once, one for each of the three processors the tests' CTest entries reserve:
// each keeps one busy, starting the game and, in the played runs, playing the first run's
// recording to its end as fast as the machine goes (twelve times, in four rounds).
constexpr unsigned kParallelRuns = 3;
constexpr int kFurtherMoments = 20;

std::string Int(std::uint32_t value) {
  std::string bytes;
  for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((value >> shift) & 0xFF);
  return bytes;
}

std::string Text(const std::string& text) { return static_cast<char>(text.size()) + "\0"s + text; }

std::string ScoreEntry(std::uint32_t score, std::uint32_t stage, std::uint32_t level, const std::string& name) {
  return Int(score) + Int(stage) + Int(level) + Text(name);
}

// The data folder before the game starts, written by hand: a list naming Ann twice (the game
// keeps one Ann and saves a list of one), no record of Ann yet (the game saves her first), and
// a score table of three results (the game reads the other seven as empty and saves all ten).
const Files kBefore = {
    {"users.dat", Int(2) + Int(1) + Text("Ann") + Text("ann")},
    {"scoretable.dat", ScoreEntry(9000, 1, 2, "Bob") + ScoreEntry(500, 0, 1, "Cy") + ScoreEntry(20, 0, 0, "Dee")},
};
const std::vector<std::string> kPlayerFiles = {"users.dat", "Ann.dat", "scoretable.dat"};
// The destructor's two saves: the players' (the list, then the current player's record) and
// the score table's.
const std::vector<std::vector<std::string>> kSaves = {{"users.dat", "Ann.dat"}, {"scoretable.dat"}};

bool IsNewFileOf(const std::string& name, const std::string& file) {
  return Platform::ReplacedTargetName(name) == file;
}

// A step of one file's save as the data folder shows it.
struct Step {
  const char* label;
  std::uint32_t mask;
};
const Step kSteps[] = {
    {"made", IN_CREATE}, {"first written", IN_MODIFY}, {"closed", IN_CLOSE_WRITE}, {"renamed", IN_MOVED_TO}};

bool IsStep(const Change& change, const Step& step, const std::string& file) {
  if (change.mask != step.mask) return false;
  return step.mask == IN_MOVED_TO ? change.name == file : IsNewFileOf(change.name, file);
}

struct Moment {
  std::string label;
  GameRun::KillRule rule;
};

Moment AtStep(const Step& step, const std::string& file) {
  return {file + " " + step.label,
          [step, file](const Change& change, std::optional<Clock::time_point>&) { return IsStep(change, step, file); }};
}

// A time after the save's first new file was made.
Moment AfterSaveStart(const std::string& firstFile, std::chrono::microseconds delay) {
  return {firstFile + " save +" + std::to_string(delay.count()) + " us",
          [firstFile, delay](const Change& change, std::optional<Clock::time_point>& at) {
            if (!at && IsStep(change, kSteps[0], firstFile)) at = change.seen + delay;
            return false;
          }};
}

std::optional<Clock::time_point> SeenAt(const std::vector<Change>& changes, const Step& step, const std::string& file) {
  for (const Change& change : changes) {
    if (IsStep(change, step, file)) return change.seen;
  }
  return std::nullopt;
}

struct KillRun {
  Moment moment;
  std::unique_ptr<GameRun> run;
  GameRun::Outcome outcome;
};

// Each moment's run, a few at a time, from the data folder as it is before the game starts.
template <typename Play>
std::vector<KillRun> PlayKilled(const std::vector<Moment>& moments, const Play& play, const Files& before = {}) {
  std::vector<KillRun> runs;
  for (const Moment& moment : moments) runs.push_back({moment, std::make_unique<GameRun>(kProgram, before), {}});
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> players;
  for (unsigned i = 0; i < kParallelRuns; ++i) {
    players.emplace_back([&] {
      for (std::size_t run = next++; run < runs.size(); run = next++) {
        runs[run].outcome = play(*runs[run].run, runs[run].moment);
      }
    });
  }
  for (std::thread& player : players) player.join();
  return runs;
}

class SavesUnderKill : public ::testing::Test {
 protected:
  // The game played to its end without a kill, once for the suite: the data folder after its
  // saves, and the changes that showed them.
  static void SetUpTestSuite() {
    GameRun run(kProgram, kBefore);
    reference_ = run.Play([](const Change&, std::optional<Clock::time_point>&) { return false; });
    after_ = run.FilesNow();
  }

  void SetUp() override {
    ASSERT_TRUE(reference_.started) << "the game read its player files";
    ASSERT_EQ(reference_.exitCode, 0);
  }

  // The twenty-four moments of each save, the further ones spread over the time the save took
  // in the run without a kill.
  std::vector<Moment> Moments() const {
    std::vector<Moment> moments;
    for (const std::vector<std::string>& save : kSaves) {
      for (const std::string& file : save) {
        for (const Step& step : kSteps) moments.push_back(AtStep(step, file));
      }
      const auto begin = SeenAt(reference_.changes, kSteps[0], save.front());
      const auto end = SeenAt(reference_.changes, kSteps[3], save.back());
      const auto span = std::chrono::duration_cast<std::chrono::microseconds>(*end - *begin);
      for (int i = 0; i < kFurtherMoments; ++i) {
        moments.push_back(AfterSaveStart(save.front(), span * (2 * i + 1) / (2 * kFurtherMoments)));
      }
    }
    return moments;
  }

  // The player files as the game's start reads them: Ann the one player (her record read when
  // it is there) and the hand-made table's three results on top of seven empty ones.
  static void ExpectReadAsWritten(const PlayerFilesAsRead& read, bool recordThere, const std::string& label) {
    EXPECT_TRUE(read.listRead) << label;
    EXPECT_EQ(read.players, std::vector<std::wstring>{L"Ann"}) << label;
    EXPECT_EQ(read.recordRead, recordThere) << label;
    const std::vector<int> scores = {9000, 500, 20, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(read.scores, scores) << label;
    ASSERT_EQ(read.scoreNames.size(), 10u) << label;
    EXPECT_EQ(std::vector<std::wstring>(read.scoreNames.begin(), read.scoreNames.begin() + 3),
              (std::vector<std::wstring>{L"Bob", L"Cy", L"Dee"}))
        << label;
  }

  static GameRun::Outcome reference_;
  static Files after_;
};

GameRun::Outcome SavesUnderKill::reference_;
Files SavesUnderKill::after_;

TEST_F(SavesUnderKill, EveryPlayerFileIsWholeBeforeOrAfterItsSaveWhereverAKillLands) {
  // The saves changed every file, each through the four steps of a replacement, in order.
  for (const std::string& file : kPlayerFiles) {
    ASSERT_TRUE(after_.count(file)) << file;
    EXPECT_NE(after_[file], kBefore.count(file) ? kBefore.at(file) : "") << file;
    std::optional<Clock::time_point> previous;
    for (const Step& step : kSteps) {
      const auto seen = SeenAt(reference_.changes, step, file);
      ASSERT_TRUE(seen) << file << " " << step.label;
      if (previous) {
        EXPECT_LE(*previous, *seen) << file << " " << step.label;
      }
      previous = seen;
    }
  }
  ASSERT_EQ(after_.size(), kPlayerFiles.size());

  std::vector<KillRun> runs = PlayKilled(
      Moments(), [](GameRun& run, const Moment& moment) { return run.Play(moment.rule); }, kBefore);

  // How the kills fell: per file, before or after its save, and the new files left.
  std::map<std::string, int> tally;
  for (KillRun& killed : runs) {
    const std::string& label = killed.moment.label;
    ASSERT_TRUE(killed.outcome.started) << label;
    const Files found = killed.run->FilesNow();
    for (const std::string& file : kPlayerFiles) {
      const bool there = found.count(file) > 0;
      const bool asBefore = there ? kBefore.count(file) && kBefore.at(file) == found.at(file) : !kBefore.count(file);
      const bool asAfter = there && after_.at(file) == found.at(file);
      EXPECT_TRUE(asBefore || asAfter) << label << ": " << file << " is neither before nor after its save";
      ++tally[file + (asAfter ? " after" : " before")];
    }
    for (const auto& [name, bytes] : found) {
      if (std::find(kPlayerFiles.begin(), kPlayerFiles.end(), name) != kPlayerFiles.end()) continue;
      const bool newFile = std::any_of(kPlayerFiles.begin(), kPlayerFiles.end(),
                                       [&, &name = name](const std::string& file) { return IsNewFileOf(name, file); });
      EXPECT_TRUE(newFile) << label << ": " << name << " in the data folder";
      ++tally["new file left"];
    }

    const PlayerFilesAsRead read = ReadPlayerFilesAsTheGameStarts(killed.run->DataFolder());
    ExpectReadAsWritten(read, found.count("Ann.dat") > 0, label);
    Files left = killed.run->FilesNow();
    for (const std::string& file : kPlayerFiles) left.erase(file);
    EXPECT_TRUE(left.empty()) << label << ": " << left.begin()->first << " stays after the start";
  }
  for (const auto& [what, count] : tally) std::cout << "[ kill runs ] " << what << ": " << count << "\n";
}

TEST_F(SavesUnderKill, NewFilesASaveLeftAreNotReadAndAreGoneAfterTheNextStart) {
  // New files as a kill leaves them, each holding what the game would take for a stranger's
  // data were it read: Mallory's list and table, and half a record.
  Files before = kBefore;
  before["users.dat.Zz9Zz9"] = Int(1) + Int(0) + Text("Mallory");
  before["scoretable.dat.Aa1Aa1"] = ScoreEntry(99999, 3, 3, "Mallory");
  before["Ann.dat.Qq0Qq0"] = Text("Ann") + Int(50);
  GameRun run(kProgram, before);
  const GameRun::Outcome outcome = run.Play([](const Change&, std::optional<Clock::time_point>&) { return false; });
  ASSERT_TRUE(outcome.started);
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(run.FilesNow(), after_);
  // Each went before the list was opened, and none was ever opened.
  const auto listOpened =
      std::find_if(outcome.startChanges.begin(), outcome.startChanges.end(),
                   [](const Change& change) { return change.mask == IN_OPEN && change.name == "users.dat"; });
  for (const auto& [name, bytes] : before) {
    if (kBefore.count(name)) continue;
    const auto removed = std::find_if(outcome.startChanges.begin(), listOpened, [&, &name = name](const Change& change) {
      return change.mask == IN_DELETE && change.name == name;
    });
    EXPECT_NE(removed, listOpened) << name;
    for (const auto* changes : {&outcome.startChanges, &outcome.changes}) {
      EXPECT_TRUE(std::none_of(changes->begin(), changes->end(), [&, &name = name](const Change& change) {
        return change.mask == IN_OPEN && change.name == name;
      })) << name;
    }
  }
}

// The recording of a first run, made by the end-to-end tests: a player created, a level
// cleared, the window closed.
std::string FirstRunRecording() {
  const char* named = std::getenv("ZENTARIA_RECORDINGS");
  const std::string folder = named && *named ? named : ZENTARIA_RECORDINGS_DEFAULT;
  return folder + "/FirstRunClearsASingleLevel.dmo";
}

// A step of a file's last save in a run: its count-th occurrence.
Moment AtLastSaveStep(const Step& step, const std::string& file, int count) {
  return {file + " " + step.label + " (save " + std::to_string(count) + ")",
          [step, file, count, seen = 0](const Change& change, std::optional<Clock::time_point>&) mutable {
            return IsStep(change, step, file) && ++seen == count;
          }};
}

// The shipped game plays the first run's recording from fresh folders to its end, where its
// destructor saves: a player made, a level cleared, the window closed. Killed at each step of
// each file of that last save, every file is found as that save found it or as it left it,
// and the next start reads them whole and removes what the save left.
TEST(PlayedSavesUnderKill, TheFirstRunsFilesAreWholeBeforeOrAfterItsLastSaveWhereverAKillLands) {
  const std::string recording = FirstRunRecording();
  ASSERT_TRUE(std::filesystem::exists(recording)) << recording;
  // Each file's versions as the run without a kill renames them into place; the last save
  // comes seconds after the one before, so the version before it is read before it lands.
  GameRun reference(kProgram, {});
  std::map<std::string, std::vector<std::string>> versions;
  const GameRun::Outcome played =
      reference.PlayRecording(recording, [&](const Change& change, std::optional<Clock::time_point>&) {
        if (change.mask == IN_MOVED_TO) versions[change.name].push_back(reference.FilesNow()[change.name]);
        return false;
      });
  ASSERT_EQ(played.exitCode, 0);
  const Files after = reference.FilesNow();
  std::vector<Moment> moments;
  for (const std::string& file : kPlayerFiles) {
    ASSERT_TRUE(after.count(file)) << file;
    ASSERT_EQ(versions[file].back(), after.at(file)) << file;
    for (const Step& step : kSteps) moments.push_back(AtLastSaveStep(step, file, versions[file].size()));
  }

  const std::vector<KillRun> runs = PlayKilled(
      moments, [&](GameRun& run, const Moment& moment) { return run.PlayRecording(recording, moment.rule); });
  int newFilesLeft = 0;
  for (const KillRun& killed : runs) {
    const std::string& label = killed.moment.label;
    EXPECT_TRUE(killed.outcome.killed) << label;
    const Files found = killed.run->FilesNow();
    for (const std::string& file : kPlayerFiles) {
      const std::vector<std::string>& saved = versions[file];
      const std::optional<std::string> before =
          saved.size() > 1 ? std::optional<std::string>(saved[saved.size() - 2]) : std::nullopt;
      const std::optional<std::string> now =
          found.count(file) ? std::optional<std::string>(found.at(file)) : std::nullopt;
      EXPECT_TRUE(now == before || now == after.at(file))
          << label << ": " << file << " is neither before nor after its last save";
    }
    for (const auto& [name, bytes] : found) {
      if (std::find(kPlayerFiles.begin(), kPlayerFiles.end(), name) != kPlayerFiles.end()) continue;
      EXPECT_TRUE(std::any_of(kPlayerFiles.begin(), kPlayerFiles.end(),
                              [&, &name = name](const std::string& file) { return IsNewFileOf(name, file); }))
          << label << ": " << name << " in the data folder";
      ++newFilesLeft;
    }
    EXPECT_TRUE(ReadPlayerFilesAsTheGameStarts(killed.run->DataFolder()).listRead) << label;
    Files left = killed.run->FilesNow();
    for (const std::string& file : kPlayerFiles) left.erase(file);
    EXPECT_TRUE(left.empty()) << label << ": " << left.begin()->first << " stays after the start";
  }
  std::cout << "[ kill runs ] new files left: " << newFilesLeft << "\n";
}

}  // namespace
