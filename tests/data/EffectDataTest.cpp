/*
 * Runs the effect data check on throwaway copies of the game folder, first as shipped and then
 * with one file broken at a time. GameFolderCopy builds the copy and makes it the current folder,
 * which CheckEffectData reads from, so a copy must exist before each call. The current folder
 * belongs to the whole process, so these tests cannot share a process with others running at the
 * same time.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "EffectDataRules.h"
#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {

// No problems give an empty string, so comparing with "" makes a failing test print the broken
// rules themselves.
std::string Joined(const std::vector<std::string>& problems) {
  std::string text;
  for (const std::string& problem : problems) text += problem + "\n";
  return text;
}

// The hand-written data with the built pictures over it, as the current folder.
class GameFolderCopy {
 public:
  GameFolderCopy() : previous_(fs::current_path()) {
    fs::copy(ZENTARIA_ASSETS, folder_.Path(), fs::copy_options::recursive);
    // Both trees may hold the same path. Without overwrite_existing the copy would throw on the
    // first such file; with it the second tree wins.
    fs::copy(ZENTARIA_GAMEDATA, folder_.Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::current_path(folder_.Path());
  }
  // The destructor body runs before the members are destroyed, so the process has left the
  // temporary folder by the time folder_ goes.
  ~GameFolderCopy() { fs::current_path(previous_); }
  GameFolderCopy(const GameFolderCopy&) = delete;
  GameFolderCopy& operator=(const GameFolderCopy&) = delete;

  void Write(const std::string& name, const std::string& text) const { folder_.Write(name, text); }
  void Remove(const std::string& name) const { fs::remove(folder_.Path() / name); }

 private:
  TempFolder folder_;
  fs::path previous_;
};

TEST(ShippedDataTest, TheEffectsDataKeepsItsRules) {
  const GameFolderCopy game;
  EXPECT_EQ(Joined(CheckEffectData()), "");
}

constexpr const char* kGoodFire =
    "<anims>\r\n<fire time=\"0.1\" x=\"10\" y=\"20\">\r\n<item name=\"images/hint.png\"/>\r\n</fire>\r\n</anims>\r\n";

// Effect data broken in one place: the check names what broke.
TEST(EffectDataRulesTest, DataBrokenInOnePlaceIsNamed) {
  struct Case {
    const char* file;
    std::string text;  // empty: the file is removed
    const char* problem;
  };
  // The hint cases differ in small ways. With "Frames=0,0" and no scales, nothing varies and there
  // is nothing to play. With "Scales=1,1.2,1" over three equal frames the scales do vary, so that
  // rule holds, but the size changes inside a frame and breaks the next one.
  const Case cases[] = {
      {"data/hint.anim", "", "data/hint.anim: missing"},
      {"data/hint.anim", "[Main]\r\nSprite=H\r\nFrames=0\r\nFrameDelay=5\r\n[H]\r\nImageFile=images/none.png\r\n",
       "data/hint.anim: its picture does not decode"},
      {"data/hint.anim",
       "[Main]\r\nSprite=H\r\nFrames=0,0\r\nFrameDelay=5\r\nNeverEnding=0\r\nScales=1,2\r\n[H]\r\n"
       "ImageFile=images/hint.png\r\nRects=0,0,48,48\r\n",
       "data/hint.anim: does not loop"},
      {"data/hint.anim",
       "[Main]\r\nSprite=H\r\nFrames=0,0\r\nFrameDelay=5\r\n[H]\r\nImageFile=images/hint.png\r\nRects=0,0,48,48\r\n",
       "data/hint.anim: no pictures, scales or angles to play"},
      {"data/hint.anim",
       "[Main]\r\nSprite=H\r\nFrames=0,0,0\r\nFrameDelay=5\r\nScales=1,1.2,1\r\n[H]\r\nImageFile=images/hint.png\r\n"
       "Rects=0,0,48,48\r\n",
       "data/hint.anim: its picture moves between frames"},
      {"data/fire.xml", "<anims><fire>", "data/fire.xml: does not parse"},
      {"data/fire.xml", "<anims><torch><item name=\"images/hint.png\"/></torch></anims>",
       "data/fire.xml: no element \"fire\""},
      {"data/fire.xml", "<anims><fire time=\"soon\"><item name=\"images/hint.png\"/></fire></anims>",
       "data/fire.xml: \"time\" soon is not a positive number"},
      {"data/fire.xml", "<anims><fire></fire></anims>", "data/fire.xml: no items"},
      {"data/fire.xml", "<anims><fire><item name=\"images/hint.png\"/><item x=\"3\"/></fire></anims>",
       "data/fire.xml: item 2 has no \"name\""},
      {"data/fire.xml", "<anims><fire><item name=\"images/fire/none.png\"/></fire></anims>",
       "data/fire.xml: picture \"images/fire/none.png\" does not decode"},
      {"data/waves.anim", "", "data/waves.anim: missing"},
      {"data/clouds1.anim",
       "[Main]\r\nSprite=C\r\nWidth=1024\r\nHeight=200\r\n[C]\r\nImageFile=images/hint.png\r\nRects=0,0,0,0\r\n",
       "data/clouds1.anim: its first rectangle is empty"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case keeps one broken file from reaching the next. It is destroyed at
    // the end of the pass, which restores the previous folder before another copy is made.
    const GameFolderCopy game;
    if (c.text.empty()) {
      game.Remove(c.file);
    } else {
      game.Write(c.file, c.text);
    }
    const std::string problems = Joined(CheckEffectData());
    // The expected line is searched for, not compared with the whole text, because one broken file
    // may break more than one rule.
    EXPECT_NE(problems.find(c.problem), std::string::npos) << "expected: " << c.problem << "\ngot:\n" << problems;
  }
  // A well-made torch and cloud layer pass.
  const GameFolderCopy game;
  game.Write("data/fire.xml", kGoodFire);
  game.Write("data/clouds1.anim",
             "[Main]\r\nSprite=C\r\nWidth=1024\r\nHeight=200\r\nSpeedX=0.2\r\n[C]\r\nImageFile=images/hint.png\r\n"
             "Rects=0,0,48,48\r\n");
  // Here the whole text must be empty, so the files left untouched in the copy have to pass as
  // well.
  EXPECT_EQ(Joined(CheckEffectData()), "");
}

}  // namespace
