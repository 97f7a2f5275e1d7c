#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "AnimationRules.h"
#include "DataRules.h"
#include "MediaRules.h"
#include "TempFolder.h"
#include "engine/resources/ImageLib.h"
#include "game/app/MusicList.h"
#include "lib/files/PakInterface.h"

namespace fs = std::filesystem;

namespace {

using namespace std::string_literals;

const fs::path kAssets = ZENTARIA_ASSETS;
const fs::path kGameFolder = ZENTARIA_GAMEDATA;
const fs::path kBuildFolder = ZENTARIA_BUILD;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string Joined(const std::vector<std::string>& problems) {
  std::string text;
  for (const std::string& problem : problems) text += problem + "\n";
  return text;
}

// Runs the check with the current folder in the game folder given.
class InFolder {
 public:
  explicit InFolder(const fs::path& folder) : previous_(fs::current_path()) { fs::current_path(folder); }
  ~InFolder() { fs::current_path(previous_); }

 private:
  fs::path previous_;
};

// The folder's files but the archive and the game's program, paths relative to it with "/".
std::vector<std::string> FilesBelow(const fs::path& folder) {
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(entry.path(), folder).generic_string();
    if (entry.is_regular_file() && name != "main.pak" && name != "zentaria") files.push_back(name);
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<std::string> ListedFiles(const std::string& list) {
  std::vector<std::string> files;
  std::istringstream lines(ReadFile(kBuildFolder / list));
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty()) files.push_back(line);
  }
  return files;
}

// Every rule over the game folder in the current folder.
std::string GameFolderProblems(const std::vector<std::string>& files) {
  const std::vector<ListedSize> sizes = ListedSizes(ReadFile(kAssets / "README.md"));
  std::vector<std::string> problems = CheckGameData(files);
  for (auto check : {CheckFonts, CheckWaves, CheckSoundDescriptions}) {
    for (std::string& problem : check(files)) problems.push_back(std::move(problem));
  }
  for (std::string& problem : CheckPictures(files, sizes)) problems.push_back(std::move(problem));
  return Joined(problems);
}

// The hand-written sources: ini texts, sound recipes, music scores and sound descriptions.
TEST(SourceDataTest, EveryTextFileKeepsTheIniRules) {
  int checked = 0;
  for (const auto& entry : fs::recursive_directory_iterator(kAssets)) {
    const std::string extension = entry.path().extension().string();
    const std::string name = fs::relative(entry.path(), kAssets).generic_string();
    const bool description = name.starts_with("sounddescr/");
    if (!entry.is_regular_file() ||
        (!description && extension != ".txt" && extension != ".set" && extension != ".ini" && extension != ".sound" &&
         extension != ".score" && extension != ".anim" && extension != ".spr" && extension != ".lay")) {
      continue;
    }
    std::string bytes = ReadFile(entry.path());
    if (extension == ".lay") {
      EXPECT_EQ(Joined(CheckLayoutFile(name, bytes)), "");
      ++checked;
      continue;
    }
    // A description is key=value lines without sections.
    if (description) bytes = "[Description]\r\n" + bytes;
    EXPECT_EQ(Joined(CheckIniText(name, bytes, KeysOf(name))), "");
    ++checked;
  }
  EXPECT_GE(checked, 17);
}

TEST(GameFolderTest, TheLooseFolderKeepsEveryRule) {
  const std::vector<std::string> files = FilesBelow(kGameFolder);
  EXPECT_EQ(files, [] {
    std::vector<std::string> listed = ListedFiles("gamedata-packed.list");
    for (const std::string& file : ListedFiles("gamedata-plain.list")) listed.push_back(file);
    std::sort(listed.begin(), listed.end());
    return listed;
  }()) << "the game folder holds files no rule makes, or lacks some";
  const InFolder inGameFolder(kGameFolder);
  EXPECT_EQ(GameFolderProblems(files), "");
}

// A cue's first channel as numbers from -1 to 1.
std::vector<double> CueSamples(const std::string& file, int* rate) {
  const DecodedWave wave = ReadWave(file);
  EXPECT_EQ(wave.problem, "");
  std::vector<double> samples;
  for (size_t i = 0; i < wave.samples.size(); i += std::max(1, wave.channels))
    samples.push_back(wave.samples[i] / 32768.0);
  *rate = wave.rate;
  return samples;
}

double PeakDb(const std::vector<double>& samples) {
  double peak = 1e-9;
  for (const double sample : samples) peak = std::max(peak, std::abs(sample));
  return 20 * std::log10(peak);
}

// The centre of the magnitude spectrum of the whole cue (Hann window, a plain DFT up to
// 11 kHz): how bright it sounds.
double SpectralCentroidHz(const std::vector<double>& samples, int rate) {
  const size_t n = samples.size();
  const double pi = std::acos(-1.0);
  std::vector<double> windowed(n);
  for (size_t i = 0; i < n; ++i) windowed[i] = samples[i] * (0.5 - 0.5 * std::cos(2 * pi * i / n));
  double weighted = 0;
  double total = 0;
  const size_t highest = n * 11025 / static_cast<size_t>(rate);
  for (size_t bin = 1; bin < highest; ++bin) {
    double re = 0;
    double im = 0;
    const double step = 2 * pi * bin / n;
    for (size_t i = 0; i < n; ++i) {
      re += windowed[i] * std::cos(step * i);
      im -= windowed[i] * std::sin(step * i);
    }
    const double magnitude = std::hypot(re, im);
    weighted += magnitude * bin * rate / n;
    total += magnitude;
  }
  return total > 0 ? weighted / total : 0;
}

// The interface cues as the art direction asks: the hover cue a soft, woody tap (its
// spectrum centred low, nothing of a bright tick; quieter than the click; short), and a
// fly-in dialog's breath about as loud as a click, not far under it.
TEST(GameFolderTest, TheInterfaceCuesAreSoftAndEvenlyLoud) {
  const InFolder inGameFolder(kGameFolder);
  int rate = 0;
  const std::vector<double> enter = CueSamples("sounds/MouseEnter.ogg", &rate);
  ASSERT_GT(rate, 0);
  ASSERT_FALSE(enter.empty());
  EXPECT_LT(SpectralCentroidHz(enter, rate), 1500.0) << "MouseEnter sounds bright, not woody";
  EXPECT_LE(enter.size(), static_cast<size_t>(rate) / 8) << "MouseEnter lasts longer than a tap";
  const std::vector<double> click = CueSamples("sounds/MouseDown.ogg", &rate);
  const std::vector<double> fly = CueSamples("sounds/flywindow.ogg", &rate);
  EXPECT_LT(PeakDb(enter), PeakDb(click)) << "the hover is quieter than the click";
  EXPECT_NEAR(PeakDb(fly), PeakDb(click), 3.0) << "flywindow's peak against the click's";
}

// The play screen's cues come often while a board is played: each is short, ends on silence
// (no click as it is cut), and sits within a few decibels of the button click, so none
// startles and none is lost; the clock's warning is a low tock rather than a bright tick.
TEST(GameFolderTest, ThePlayScreensCuesAreShortEvenAndEndOnSilence) {
  const InFolder inGameFolder(kGameFolder);
  int rate = 0;
  const double click = PeakDb(CueSamples("sounds/MouseDown.ogg", &rate));
  for (const char* cue : {"SelectColl", "RemoveColl", "Shuffle", "hint", "undo", "swap", "change", "swapbonus",
                          "SwapDone", "changebonus", "ChangeDone", "remover", "timeending"}) {
    SCOPED_TRACE(cue);
    const std::vector<double> samples = CueSamples("sounds/"s + cue + ".ogg", &rate);
    ASSERT_GT(rate, 0);
    ASSERT_FALSE(samples.empty());
    EXPECT_LE(samples.size(), static_cast<size_t>(rate)) << "longer than a second";
    EXPECT_LT(std::abs(samples.back()), 0.01) << "cut off, not faded out";
    EXPECT_NEAR(PeakDb(samples), click, 4.0) << "its peak against the click's";
  }
  const std::vector<double> tock = CueSamples("sounds/timeending.ogg", &rate);
  EXPECT_LT(SpectralCentroidHz(tock, rate), 1500.0) << "timeending sounds bright, not woody";
}

// The cues of a level's end: each ends on silence and sits within a few decibels of the
// button click; the ones that come during play, and the level-complete dialog's reveal, which
// sounds four times in a few seconds, are short; the fanfares of a cleared level and of a
// completed stage ring out longer, the stage's the longer of the two.
TEST(GameFolderTest, TheLevelEndCuesEndOnSilenceAndTheFanfaresRingLonger) {
  const InFolder inGameFolder(kGameFolder);
  int rate = 0;
  const double click = PeakDb(CueSamples("sounds/MouseDown.ogg", &rate));
  std::map<std::string, double> seconds;
  for (const char* cue : {"timeup", "nomoremoves", "invalid", "scorecomplete", "jewelfound", "jewelfoundscore",
                          "AddLayout", "clothesready", "LevelComplete", "StageComplete"}) {
    SCOPED_TRACE(cue);
    const std::vector<double> samples = CueSamples("sounds/"s + cue + ".ogg", &rate);
    ASSERT_GT(rate, 0);
    ASSERT_FALSE(samples.empty());
    EXPECT_LT(std::abs(samples.back()), 0.01) << "cut off, not faded out";
    EXPECT_NEAR(PeakDb(samples), click, 4.0) << "its peak against the click's";
    seconds[cue] = static_cast<double>(samples.size()) / rate;
  }
  for (const char* cue : {"nomoremoves", "invalid", "scorecomplete", "jewelfound", "jewelfoundscore", "clothesready"}) {
    EXPECT_LE(seconds[cue], 1.0) << cue;
  }
  EXPECT_LE(seconds["invalid"], 0.25) << "a refused click is answered at once";
  EXPECT_GT(seconds["LevelComplete"], 1.5);
  EXPECT_GT(seconds["StageComplete"], seconds["LevelComplete"]);
  EXPECT_LE(seconds["StageComplete"], 4.0);
}

// What the main menu loads by name, and the sounds it plays: the looping fire, the thunder
// through the shared description, and its own track, 30 to 60 seconds. A loop's two ends lie
// on silence, so it joins without a click.
TEST(GameFolderTest, TheMainMenuFindsItsSceneAndItsSoundsAndItsLoopsJoinCleanly) {
  const InFolder inGameFolder(kGameFolder);
  for (const char* file :
       {"ui/main.txt", "ui/SelectGame.txt", "data/clouds1.anim", "data/clouds2.anim", "data/waves.anim",
        "data/waves2.anim", "data/fire.xml", "images/main/back.png", "images/main/fakel.png",
        "images/main/lightning.png", "sounddescr/base", "sounddescr/MouseEnter", "sounddescr/fire",
        "sounds/lightning.ogg", "sounds/music/mainmenu.ogg"}) {
    EXPECT_TRUE(fs::exists(file)) << file;
  }
  EXPECT_NE(ReadFile("sounddescr/fire").find("IsLoop=1\r\n"), std::string::npos) << "the fire loops";
  struct Loop {
    const char* file;
    double shortest;
    double longest;
  };
  for (const Loop& loop : {Loop{"sounds/fire.ogg", 1, 10}, Loop{"sounds/music/mainmenu.ogg", 30, 60}}) {
    int rate = 0;
    const std::vector<double> samples = CueSamples(loop.file, &rate);
    ASSERT_GT(rate, 0) << loop.file;
    ASSERT_FALSE(samples.empty()) << loop.file;
    const double seconds = static_cast<double>(samples.size()) / rate;
    EXPECT_GE(seconds, loop.shortest) << loop.file;
    EXPECT_LE(seconds, loop.longest) << loop.file;
    EXPECT_LT(std::abs(samples.front()), 0.01) << loop.file;
    EXPECT_LT(std::abs(samples.back()), 0.01) << loop.file;
  }
}

// The level music: each track of the music list's groups plays for minutes, and without a
// pause of half a second anywhere. A track played once starts from silence by its fade, so
// the fewer tracks a level meets, the fewer gaps it hears; and it ends in a fade of its own,
// its last tenth of a second at least 20 dB under the track, so that the next one follows
// it smoothly rather than after a note cut at full level.
TEST(GameFolderTest, TheLevelMusicPlaysForMinutesWithoutAPauseAndEndsInAFade) {
  const InFolder inGameFolder(kGameFolder);
  MusicList music;
  music.Load("sounds/music/music.txt");
  ASSERT_GT(music.GroupCount(), 0);
  for (int group = 0; group < music.GroupCount(); ++group) {
    for (int track = 0; track < music.TrackCount(group); ++track) {
      const std::string file = "sounds/music/" + music.TrackName(group, track) + ".ogg";
      SCOPED_TRACE(file);
      int rate = 0;
      const std::vector<double> samples = CueSamples(file, &rate);
      ASSERT_GT(rate, 0);
      EXPECT_GE(static_cast<double>(samples.size()) / rate, 300.0) << "five minutes at least";
      // Quiet: no sample of a run of 50 ms windows above -40 dBFS.
      const std::size_t window = static_cast<std::size_t>(rate) / 20;
      int quietWindows = 0;
      int longestQuiet = 0;
      for (std::size_t start = 0; start + window <= samples.size(); start += window) {
        double peak = 0;
        for (std::size_t i = start; i < start + window; ++i) peak = std::max(peak, std::abs(samples[i]));
        quietWindows = peak < 0.01 ? quietWindows + 1 : 0;
        longestQuiet = std::max(longestQuiet, quietWindows);
      }
      EXPECT_LT(longestQuiet, 10) << "a pause of " << longestQuiet * 50 << " ms";
      const std::size_t tenth = static_cast<std::size_t>(rate) / 10;
      ASSERT_GT(samples.size(), tenth);
      const auto rmsDb = [&samples](std::size_t first, std::size_t end) {
        double sum = 0;
        for (std::size_t i = first; i < end; ++i) sum += samples[i] * samples[i];
        return 10 * std::log10(std::max(sum / static_cast<double>(end - first), 1e-12));
      };
      EXPECT_LE(rmsDb(samples.size() - tenth, samples.size()), rmsDb(0, samples.size()) - 20.0)
          << "the last tenth of a second against the whole track";
    }
  }
}

// The game folder as the game sees it: the hand-written files and the generated ones.
void AssembleGameFolder(const TempFolder& folder) {
  fs::copy(kAssets, folder.Path(), fs::copy_options::recursive);
  fs::copy(kGameFolder, folder.Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

TEST(ShippedDataTest, TheAnimationsLoadAndKeepTheirRules) {
  TempFolder folder;
  AssembleGameFolder(folder);
  const InFolder inGame(folder.Path());
  EXPECT_EQ(Joined(CheckAnimations()), "");
}

// The shipped animations copied and broken in one place: the check names what broke.
TEST(AnimationRulesTest, AnAnimationBrokenInOnePlaceIsNamed) {
  struct Case {
    std::string file;
    std::string from;
    std::string to;
    std::string problem;
  };
  const Case cases[] = {
      {"data/over.anim", "ColorDelay=96", "ColorDelay=95", "data/over.anim: \"ColorDelay\" 95 is not even"},
      {"data/over.anim", "ColorDelay=96", "ColorDelay=0",
       "data/over.anim: \"ColorDelay\" 0 is not even and at least 2"},
      {"data/over.anim", "FrameDelay=8", "FrameDelay=0", "data/over.anim: a delay below 1 where scales"},
      {"data/over.anim", "Frames=0,0,0,0,0,0", "Frames=0,0,1,0,0,0", "data/over.anim: frame 2 names rectangle 1 of 1"},
      {"data/over.anim", "Rects=0,0,58,69", "Rects=0,0,58,70",
       "rectangle (0,0,58,70) lies outside the 58 x 69 picture"},
      {"data/over.anim", "ImageFile=images/over.png", "ImageFile=images/Over.jpg",
       "picture \"images/Over.jpg\" does not"},
      {"data/Shuffle.anim", "NeverEnding=0", "NeverEnding=1", "data/Shuffle.anim: does not end"},
      {"data/Shuffle.anim", "Frames=0,1,2,3,4,3,2,1,0", "Frames=0,1,2,3,4,3,2,1,0\r\nStartFrame=5\r\nStayOnLast=1",
       "data/Shuffle.anim: does not end"},
      {"data/Shuffle.anim", "[Main]", "[Mian]", "data/Shuffle.anim: no sprite"},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    AssembleGameFolder(folder);
    std::string text = folder.Read(c.file);
    const std::size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.file << ": " << c.from;
    folder.Write(c.file, text.replace(at, c.from.size(), c.to));
    const InFolder inCopy(folder.Path());
    const std::string problems = Joined(CheckAnimations());
    EXPECT_NE(problems.find(c.problem), std::string::npos) << "expected: " << c.problem << "\ngot:\n" << problems;
  }
  // A file the code gives its rectangle must not bring frames.
  TempFolder folder;
  AssembleGameFolder(folder);
  folder.Write("data/coll.anim",
               "[Main]\r\nSprite=S\r\nFrames=0\r\n[S]\r\nImageFile=images/over.png\r\nRects=0,0,8,8\r\n");
  const InFolder inCopy(folder.Path());
  EXPECT_NE(Joined(CheckAnimations()).find("data/coll.anim: the code sets its rectangle"), std::string::npos);
}

TEST(IniTextRulesTest, EachBrokenRuleIsNamedWithItsLine) {
  struct Case {
    std::string bytes;
    std::string problem;
  };
  const Case cases[] = {
      {"[Main]\r\nName=x\n", "f.txt:2: ends with LF alone"},
      {"[Main]\r\nName=x\ry\r\n", "f.txt:2: holds a CR alone"},
      {"[Main]\r\nName=x", "f.txt: the last line does not end with CR LF"},
      {"[Main]\r\nName= x\r\n", "f.txt:2: a blank around \"=\" or at an end"},
      {"[Main]\r\nName =x\r\n", "f.txt:2: a blank around \"=\" or at an end"},
      {"[Main]\r\nName=x \r\n", "f.txt:2: a blank around \"=\" or at an end"},
      {"[Main]\r\n Name=x\r\n", "f.txt:2: a blank around \"=\" or at an end"},
      {"[Main]\r\nName\r\n", "f.txt:2: neither a comment, a section nor key=value"},
      {"[Main]\r\n\r\n", "f.txt:2: neither a comment, a section nor key=value"},
      {"Name=x\r\n[Main]\r\n", "f.txt:1: a key before any section"},
      {"\xEF\xBB\xBF[Main]\r\n", "f.txt: starts with a byte-order mark"},
      {"[Main]\r\nName=caf\xE9\r\n", "f.txt: not UTF-8"},
      {"[Level1]\r\n[Level2]\r\n[Level10]\r\n", "f.txt: names \"Level<n>\" are not zero-padded to one width"},
      {"[Stages]\r\n1=a\r\n02=b\r\n", "f.txt [Stages]: names \"<n>\" are not zero-padded to one width"},
  };
  for (const Case& c : cases) {
    const std::string problems = Joined(CheckIniText("f.txt", c.bytes));
    EXPECT_NE(problems.find(c.problem), std::string::npos) << "expected: " << c.problem << "\ngot:\n" << problems;
  }
  EXPECT_EQ(Joined(CheckIniText("f.txt", "; note\r\n[Level01]\r\nName=a b\r\nEmpty=\r\n[Level10]\r\n")), "");
}

// Small layouts by hand: a header, then the tile lines "0" onwards.
std::string LayoutText(const std::string& counts, const std::vector<std::string>& tiles) {
  std::string text = "[info]\r\nLAYOUTNAME=Test\r\n" + counts;
  for (std::size_t i = 0; i < tiles.size(); ++i) text += std::to_string(i) + "=" + tiles[i] + "\r\n";
  return text;
}

TEST(LayoutDataRulesTest, EachBrokenRuleIsNamed) {
  const std::string counts = "ITEMSCOUNT=2\r\nLAYERCOUNT=2\r\nROWCOUNT=4\r\nCOLCOUNT=6\r\n";
  struct Case {
    std::string bytes;
    std::string problem;
  };
  const Case cases[] = {
      {LayoutText(counts, {"0;0;0;1;0", "0;0;1;1;0"}), "f.lay tile 1: covers a half-cell of another tile"},
      {LayoutText(counts, {"0;0;0;1;0", "1;2;2;1;0"}), "f.lay: the tile at layer 1, row 2, column 2 lies on nothing"},
      {LayoutText(counts, {"0;0;0;1;0", "0;0;5;1;0"}), "f.lay tile 1: lies outside LAYERCOUNT, ROWCOUNT or COLCOUNT"},
      {LayoutText(counts, {"0;0;0;1;0", "0;3;0;1;0"}), "f.lay tile 1: lies outside LAYERCOUNT, ROWCOUNT or COLCOUNT"},
      {LayoutText(counts, {"0;0;0;1;0", "2;0;2;1;0"}), "f.lay tile 1: lies outside LAYERCOUNT, ROWCOUNT or COLCOUNT"},
      {LayoutText(counts, {"0;0;0;1;0", "0;0;2;1"}),
       "f.lay tile 1: \"0;0;2;1\" is not \"layer;row;column;type;extra\""},
      {LayoutText(counts, {"0;0;0;1;0", "0;-2;2;1;0"}), "f.lay tile 1: \"0;-2;2;1;0\" is not"},
      {LayoutText(counts, {"0;0;0;1;0"}), "f.lay tile 1: \"\" is not"},
      {LayoutText(counts, {"0;0;0;1;0", "0;0;2;8;0"}), "f.lay tile 1: the type is not within 1..7"},
      {LayoutText(counts, {"0;0;0;1;0", "0;0;2;2;0"}), "f.lay: an odd number of ordinary tiles"},
      {LayoutText(counts, {"0;0;0;1;0", "0;0;2;1;0", "0;2;0;1;0"}), "f.lay: key \"2\" is neither a count nor one of"},
      {LayoutText("ITEMSCOUNT=2\r\nLAYERCOUNT=1\r\nROWCOUNT=24\r\nCOLCOUNT=2\r\n", {"0;0;0;1;0", "0;4;0;1;0"}),
       "f.lay tile 1: lies beyond the draw order and is never drawn"},
      {LayoutText("ITEMSCOUNT=501\r\nLAYERCOUNT=1\r\nROWCOUNT=4\r\nCOLCOUNT=4\r\n", {}),
       "f.lay: ITEMSCOUNT is not within 1..500"},
      {LayoutText("ITEMSCOUNT=2\r\nLAYERCOUNT=11\r\nROWCOUNT=4\r\nCOLCOUNT=4\r\n", {}),
       "f.lay: LAYERCOUNT, ROWCOUNT and COLCOUNT do not lie within 10 x 24 x 40"},
      {LayoutText(counts, {"0;0;0;1;0", "0;0;2;1;0"}) + "\n", "f.lay:9: ends with LF alone"},
      {"", "f.lay: cannot be read or holds no section"},
  };
  for (const Case& c : cases) {
    const std::string problems = Joined(CheckLayoutFile("f.lay", c.bytes));
    EXPECT_NE(problems.find(c.problem), std::string::npos) << "expected: " << c.problem << "\ngot:\n" << problems;
  }
  // Tile keys run from "0" without padding; a tile may straddle two below it, and the
  // extra value may be anything.
  EXPECT_EQ(Joined(CheckLayoutFile("f.lay", LayoutText("ITEMSCOUNT=12\r\nLAYERCOUNT=2\r\nROWCOUNT=4\r\nCOLCOUNT=22\r\n",
                                                       {"0;0;0;1;0", "0;0;2;1;0", "0;0;4;1;0", "0;0;6;1;0", "0;0;8;1;0",
                                                        "0;0;10;1;0", "0;0;12;1;0", "0;0;14;1;0", "0;0;16;1;0",
                                                        "0;0;18;1;0", "1;1;1;1;-3", "1;1;17;1;9"}))),
            "");
}

// A 16-bit mono RIFF WAVE file at 44.1 kHz holding the samples.
std::string WaveFile(const std::vector<int16_t>& samples) {
  const auto word = [](uint32_t value, int bytes) {
    std::string text;
    for (int i = 0; i < bytes; ++i) text += static_cast<char>(value >> (8 * i) & 0xFF);
    return text;
  };
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::string file = "RIFF" + word(36 + dataBytes, 4) + "WAVEfmt " + word(16, 4) + word(1, 2) + word(1, 2) +
                     word(44100, 4) + word(88200, 4) + word(2, 2) + word(16, 2) + "data" + word(dataBytes, 4);
  for (const int16_t sample : samples) file += word(static_cast<uint16_t>(sample), 2);
  return file;
}

std::vector<int16_t> Tone(int amplitude) {
  std::vector<int16_t> samples(4410);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(i % 100 < 50 ? amplitude : -amplitude);
  return samples;
}

std::string PngOfSize(int width, int height) {
  TempFolder scratch;
  Lumo::ImageLib::Image image(width, height);
  std::fill(image.pixels.begin(), image.pixels.end(), 0xFFF4EBD9);
  EXPECT_TRUE(Lumo::ImageLib::SaveAsPng(scratch / "p.png", image));
  return scratch.Read("p.png");
}

// UTF-16 little-endian with a byte-order mark, as font descriptions are written.
std::string Utf16(const std::string& ascii) {
  std::string bytes = "\xFF\xFE";
  for (const char c : ascii) bytes += std::string{c, '\0'};
  return bytes;
}

// The game folder copied and broken in one place: the check names the file and the rule.
TEST(GameDataRulesTest, DataBrokenInOnePlaceIsNamed) {
  struct Case {
    std::string file;
    std::string from;
    std::string to;
    std::string problem;
    std::vector<std::pair<std::string, std::string>> added = {};
    // Only the check that the case is about runs: the whole set takes a while per copy.
    std::vector<std::string> (*check)(const std::vector<std::string>&) = CheckGameData;
  };
  const std::string tile = "images/tiles/classic/circle1.png";
  const Case cases[] = {
      {"termins.txt", "GameName=Zentaria Mahjong\r\n", "GameName=Zentaria Mahjong\n",
       "termins.txt:3: ends with LF alone"},
      {"data/settings.txt", "BonusGold=500", "BonusGold= 500",
       "data/settings.txt:7: a blank around \"=\" or at an end"},
      {"stages/stages.txt", "02=stages/stage02.txt", "02=stages/Stage02.txt",
       "stages/stages.txt: stage file \"stages/Stage02.txt\" does not exist"},
      {"stages/stage01.txt", "Layout=fan_tools.lay", "Layout=Fan_tools.lay",
       "stages/stages.txt stage 1 level 2: layout \"Fan_tools.lay\" is not a lower-case name ending .lay"},
      {"stages/stage01.txt", "Layout=fan_tools.lay", "Layout=fans.lay",
       "stages/stages.txt stage 1 level 2: \"Layouts/fans.lay\" does not exist"},
      {"Layouts/fan.lay", "\r\n0=0;4;8;1;0\r\n", "\r\n0=0;4;9;1;0\r\n", "Layouts/fan.lay tile 1: covers a half-cell"},
      {"stages/stage02.txt", ";732,514", "",
       "stages/stages.txt stage 2: \"MapPos\" does not give one position per level"},
      {"stages/stage03.txt", "MapImage=images/map/cloudpeaks.png", "MapImage=images/map/cloudpeak.png",
       "stages/stages.txt stage 3: \"images/map/cloudpeak.png\" does not exist"},
      {"stages/simple01.txt", "Type=6", "Type=7", "stages/stagessimple.txt stage 1 level 7: no such game mode"},
      {"stages/simple01.txt", "Type=6", "Type=0", "stages/stagessimple.txt stage 1: no level of game type 6"},
      {"stages/simple02.txt", "Day=images/stages/lotuslake_day.png", "Day=images\\stages\\lotuslake_day.png",
       "stages/stagessimple.txt stage 2: picture \"images\\stages\\lotuslake_day.png\" is not"},
      {"stages/simple02.txt", "Night=images/stages/lotuslake_night.png", "Night=images/stages/lotuslake_dusk.png",
       "stages/stagessimple.txt stage 2: \"images/stages/lotuslake_dusk.png\" does not exist"},
      {"termins.txt", "LevelKoiPond=Koi Pond\r\n", "",
       "stages/stagessimple.txt stage 1 level 3: the name \"LevelKoiPond\" has no text"},
      {"termins.txt", "User3=Chen\r\n", "", "termins.txt: no text for \"User3\""},
      {"tilesets/classic.txt", "[Tile49]", "", "tilesets/tilesets.set tileset 0: no level preview entry 49"},
      {"tilesets/pairs.txt", "[Tile49]", "", "tilesets/tilesets.set tileset 1: no level preview entry 49"},
      {"tilesets/tilesets.set", "1=TilesetCompanions", "1=TilesetPairs",
       "tilesets/tilesets.set tileset 1: the name \"TilesetPairs\" has no text"},
      {"tilesets/pairs.txt", "[Tile40]\r\ngroup=0\r\ntype=0", "[Tile40]\r\ngroup=0\r\ntype=5",
       "tilesets/tilesets.set tileset 1 entry 40: a kind the deal hands out, of type 5 in place of an ordinary "
       "picture"},
      {"tilesets/classic.txt", "[Tile28]\r\ngroup=1", "[Tile28]\r\ngroup=0",
       "tilesets/tilesets.set tileset 0: entries 27 to 30 are not group 1"},
      {"tilesets/pairs.txt", "[Tile35]\r\ngroup=0\r\ntype=0", "[Tile35]\r\ngroup=0\r\ntype=3",
       "tilesets/tilesets.set last tileset: its ordinary pictures are not pairs listed first"},
      {"tilesets/tilesets.set", "1=tilesets/pairs.txt", "1=tilesets/Pairs.txt",
       "tilesets/tilesets.set: tileset file \"tilesets/Pairs.txt\" does not exist"},
      {"tilesets/classic.txt",
       "sprite=" + tile,
       "sprite=images/tiles/classic/Circle1.png",
       "tilesets/tilesets.set tileset 0 entry 0: \"images/tiles/classic/Circle1.png\" is named in other case than "
       "the file \"images/tiles/classic/circle1.png\"",
       {{tile, PngOfSize(58, 69)}}},
      {"tilesets/classic.txt",
       "",
       "",
       "tilesets/tilesets.set tileset 0 entry 0: \"images/tiles/classic/circle1.png\" is 60 x 70, not a tile of "
       "58 x 69",
       {{tile, PngOfSize(60, 70)}}},
      {"sounds/music/music.txt", "river_song", "River Song", "track \"River Song\" is not lower-case"},
      {"sounds/music/music.txt", "river_song", "river_songs",
       "sounds/music/music.txt: \"sounds/music/river_songs.ogg\" does not exist"},
      {"data/settings.txt", "BonusGold=500", "BonusGold=0",
       "data/settings.txt: \"BonusGold\" is not a positive number"},
      {"termins.txt",
       "",
       "",
       "sounds/hush.wav: silent",
       {{"sounds/hush.wav", WaveFile(std::vector<int16_t>(4410))}},
       CheckWaves},
      {"termins.txt", "", "", "sounds/loud.wav: clipped", {{"sounds/loud.wav", WaveFile(Tone(32767))}}, CheckWaves},
      {"termins.txt",
       "",
       "",
       "sounds/long.wav: lasts 11 s, longer than 10 s",
       {{"sounds/long.wav", WaveFile([] {
           std::vector<int16_t> samples;
           for (int i = 0; i < 111; ++i) {
             const std::vector<int16_t> tenth = Tone(8000);
             samples.insert(samples.end(), tenth.begin(), tenth.end());
           }
           return samples;
         }())}},
       CheckWaves},
      {"sounddescr/prevnext",
       "WaveName=prevnext",
       "WaveName=prevnex",
       "sounddescr/prevnext: its wave \"prevnex\" is not under sounds/",
       {},
       CheckSoundDescriptions},
      {"sounddescr/base",
       "DelAfterPlay=1",
       "DelAfterPlay=0",
       "sounddescr/base: plays once but lacks \"DelAfterPlay=1\"",
       {},
       CheckSoundDescriptions},
      {"termins.txt",
       "",
       "",
       "fonts/cut: Font Descriptor Error in fonts/cut Image rectangle out of bounds on Line 6",
       {{"fonts/cut", Utf16("Define Chars ('A');\r\nCreateLayer Main;\r\nLayerSetImage Main 'cut.png';\r\n"
                            "LayerSetAscent Main 8;\r\nLayerSetCharWidths Main Chars (9);\r\n"
                            "LayerSetImageMap Main Chars ((0, 0, 16, 16));\r\n")},
        {"fonts/cut.png", PngOfSize(8, 8)}},
       CheckFonts},
      {"termins.txt",
       "",
       "",
       "images/ui/stray.png: its size is not listed in assets/README.md",
       {{"images/ui/stray.png", PngOfSize(4, 4)}},
       [](const std::vector<std::string>& files) {
         return CheckPictures(files, ListedSizes(ReadFile(kAssets / "README.md")));
       }},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    fs::copy(kGameFolder, folder.Path(), fs::copy_options::recursive);
    fs::remove(folder.Path() / "main.pak");
    if (!c.from.empty()) {
      std::string text = folder.Read(c.file);
      const std::size_t at = text.find(c.from);
      ASSERT_NE(at, std::string::npos) << c.file << ": " << c.from;
      // An empty replacement of a section header cuts the file there.
      text = c.to.empty() && c.from.starts_with('[') ? text.substr(0, at) : text.replace(at, c.from.size(), c.to);
      folder.Write(c.file, text);
    }
    for (const auto& [name, bytes] : c.added) folder.Write(name, bytes);

    const std::vector<std::string> files = FilesBelow(folder.Path());
    const InFolder inCopy(folder.Path());
    const std::string problems = Joined(c.check(files));
    EXPECT_NE(problems.find(c.problem), std::string::npos) << "expected: " << c.problem << "\\ngot:\\n" << problems;
  }
}

// main.pak with the plain files beside it, and nothing else: every file the game reads
// through the archive comes from the archive. The archive stays mounted for the rest of the
// process, so this test comes last.
TEST(MainPakTest, AloneBesideThePlainFilesKeepsEveryRule) {
  TempFolder folder;
  fs::copy_file(kGameFolder / "main.pak", folder.Path() / "main.pak");
  const std::vector<std::string> plain = ListedFiles("gamedata-plain.list");
  for (const std::string& file : plain) {
    fs::create_directories((folder.Path() / file).parent_path());
    fs::copy_file(kGameFolder / file, folder.Path() / file);
  }
  const InFolder inFolder(folder.Path());
  ASSERT_TRUE(Lumo::PakInterface::Instance().MountArchive("main.pak"));
  std::vector<std::string> files = ListedFiles("gamedata-packed.list");
  files.insert(files.end(), plain.begin(), plain.end());
  ASSERT_GT(files.size(), plain.size());
  EXPECT_EQ(GameFolderProblems(files), "");
}

}  // namespace
