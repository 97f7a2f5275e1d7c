#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "AnimationRules.h"
#include "DataRules.h"
#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {

using namespace std::string_literals;

const fs::path kAssets = ZENTARIA_ASSETS;
const fs::path kGeneratedData = LUMO_GAMEDATA_DIR;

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

TEST(ShippedDataTest, EveryTextFileKeepsTheIniRules) {
  int checked = 0;
  for (const auto& entry : fs::recursive_directory_iterator(kAssets)) {
    const std::string extension = entry.path().extension().string();
    const bool iniText = extension == ".txt" || extension == ".set" || extension == ".ini" || extension == ".anim" ||
                         extension == ".spr";
    if (!entry.is_regular_file() || !iniText) continue;
    const std::string name = fs::relative(entry.path(), kAssets).string();
    EXPECT_EQ(Joined(CheckIniText(name, ReadFile(entry.path()))), "");
    ++checked;
  }
  EXPECT_GE(checked, 14);
}

TEST(ShippedDataTest, TheGameDataLoadsAndHangsTogether) {
  const InFolder inAssets(kAssets);
  EXPECT_EQ(Joined(CheckGameData()), "");
}

// The game folder as the game sees it: the hand-written files and the generated ones.
void AssembleGameFolder(const TempFolder& folder) {
  fs::copy(kAssets, folder.Path(), fs::copy_options::recursive);
  fs::copy(kGeneratedData, folder.Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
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

// The shipped data copied and broken in one place: the check names what broke.
TEST(GameDataRulesTest, DataBrokenInOnePlaceIsNamed) {
  struct Case {
    std::string file;
    std::string from;
    std::string to;
    std::string problem;
  };
  const Case cases[] = {
      {"stages/stages.txt", "02=stages/stage02.txt", "02=stages/Stage02.txt",
       "stages/stages.txt: stage file \"stages/Stage02.txt\" does not exist"},
      {"stages/stage01.txt", "Layout=fan.lay", "Layout=Fan.lay",
       "stages/stages.txt stage 1 level 2: layout \"Fan.lay\" is not a lower-case name ending .lay"},
      {"stages/stage02.txt", ";590,280", "",
       "stages/stages.txt stage 2: \"MapPos\" does not give one position per level"},
      {"stages/simple01.txt", "Type=6", "Type=7", "stages/stagessimple.txt stage 1 level 7: no such game mode"},
      {"stages/simple02.txt", "Day=images/stages/lotuslake_day.jpg", "Day=images\\stages\\lotuslake_day.jpg",
       "stages/stagessimple.txt stage 2: picture \"images\\stages\\lotuslake_day.jpg\" is not"},
      {"termins.txt", "LevelKoiPond=Koi Pond\r\n", "",
       "stages/stagessimple.txt stage 1 level 3: the name \"LevelKoiPond\" has no text"},
      {"termins.txt", "User3=Chen\r\n", "", "termins.txt: no text for \"User3\""},
      {"tilesets/classic.txt", "[Tile49]", "", "tilesets/tilesets.set tileset 0: no level preview entry 49"},
      {"tilesets/classic.txt", "[Tile28]\r\ngroup=1", "[Tile28]\r\ngroup=0",
       "tilesets/tilesets.set tileset 0: entries 27 to 30 are not group 1"},
      {"tilesets/pairs.txt", "[Tile35]\r\ngroup=0\r\ntype=0", "[Tile35]\r\ngroup=0\r\ntype=3",
       "tilesets/tilesets.set last tileset: its ordinary pictures are not pairs listed first"},
      {"tilesets/tilesets.set", "1=tilesets/pairs.txt", "1=tilesets/Pairs.txt",
       "tilesets/tilesets.set: tileset file \"tilesets/Pairs.txt\" does not exist"},
      {"sounds/music/music.txt", "river_song", "River Song", "track \"River Song\" is not lower-case"},
      {"data/settings.txt", "BonusGold=500", "BonusGold=0",
       "data/settings.txt: \"BonusGold\" is not a positive number"},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    fs::copy(kAssets, folder.Path(), fs::copy_options::recursive);
    std::string text = folder.Read(c.file);
    const std::size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.file << ": " << c.from;
    // An empty replacement of a section header cuts the file there.
    text = c.to.empty() && c.from.starts_with('[') ? text.substr(0, at) : text.replace(at, c.from.size(), c.to);
    folder.Write(c.file, text);

    const InFolder inCopy(folder.Path());
    const std::string problems = Joined(CheckGameData());
    EXPECT_NE(problems.find(c.problem), std::string::npos) << "expected: " << c.problem << "\ngot:\n" << problems;
  }
}

}  // namespace
