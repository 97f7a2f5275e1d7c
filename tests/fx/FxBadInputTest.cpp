/*
 * Feeds damaged and random animation files to the loader and runs whatever comes out. A test
 * empties the sprite cache, writes the text to one fixed path and calls Play, which loads, updates
 * and draws the animation and checks its numbers after each update. The random test then opens the
 * same file a second time as a sprite description. Crashes, hangs and sanitizer reports show by
 * themselves; the explicit check is for numbers gone bad.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "FxTestSupport.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "fx/AnimObject2.h"
#include "fx/SpriteCache.h"
#include "fx/SpriteDesc.h"

namespace {

using Lumo::AnimObject2;

// Files that are no animations, or animations with absurd values, load, take 1,000 updates
// and draw both ways, with no sanitizer report, no hang and no NaN in a transform.
class FxBadInputTest : public Lumo::Testing::FxTest {
 protected:
  // The picture's 32 by 16 pixels fit the grid in kSprite: four columns and two rows of 8 by 8.
  void SetUp() override {
    FxTest::SetUp();
    WriteQuarters("images/q.png", 32, 16);
    target_.MakeBlank(64, 64);
  }

  // Loads the file as an animation and runs it; the first failure names the update.
  void Play(const std::string& path, const std::string& what) {
    AnimObject2 anim(effects_);
    // The result is not checked: a file that fails to load leaves an animation that must still
    // bear the updates and draws below.
    anim.LoadFromFile(path);
    // Passing the loaded position back in sends odd X and Y values through SetPosition as well.
    anim.SetPosition(anim.x, anim.y);
    anim.Reset();
    Lumo::Graphics graphics(&target_);
    for (int update = 0; update < 1000; ++update) {
      anim.Update();
      anim.Draw(graphics);
      anim.DrawTransformed(graphics);
      // Checked after both draws, so the transform is seen as they left it.
      if (!Sound(anim)) {
        ADD_FAILURE() << what << ": a NaN after update " << update << " (scale " << anim.scale << ", angle "
                      << anim.angle << ")";
        // ADD_FAILURE does not stop the test, so without this return one bad file could report up
        // to 1,000 times.
        return;
      }
      // A finished animation starts over, so that short ones keep working through the rest of the
      // 1,000 updates.
      if (anim.IsDead()) anim.Reset();
    }
  }

  // Scale and angle must be finite, while the matrix need only be free of NaN: a finite scale of
  // 3e38 times 2 is already past float's largest value, about 3.4e38, so an infinity can come out
  // of finite numbers there.
  static bool Sound(const AnimObject2& anim) {
    if (!std::isfinite(anim.scale) || !std::isfinite(anim.angle)) return false;
    const Lumo::Matrix3x3& matrix = anim.transform.Matrix();
    for (const auto& row : matrix.m) {
      for (float value : row) {
        if (std::isnan(value)) return false;
      }
    }
    return true;
  }

  Lumo::MemoryImage target_;
};

// Goes after the case's text, so that text has to end in a newline or the [Pic] heading would join
// its last line. The section gives 4 * 2 = 8 frames.
const char* const kSprite = "[Pic]\nImageFile=images/q.png\nRects=0,0,8,8\nColCount=4\nRowCount=2\n";

TEST_F(FxBadInputTest, AbsurdValuesPlaySafely) {
  struct Case {
    const char* name;
    const char* text;
  };
  // Several values sit where number types give out. -2147483648 has no positive counterpart in
  // int, a grid of 99999 by 99999 is 9,999,800,001 cells, and three of the rectangle values of
  // 10^9 add up past 2,147,483,647. 3e38 is close to the largest float, so doubling it gives
  // infinity. Other cases use indexes outside the list, delays of zero or less, and sprites that
  // lead nowhere or back to their own section.
  const Case cases[] = {
      {"a frame beyond the rectangles", "[Main]\nSprite=Pic\nFrames=0,99999,-3\nFrameDelay=1\n"},
      {"a colour delay of 1", "[Main]\nSprite=Pic\nFrames=0,1\nStartColor=FF0000\nEndColor=FF\nColorDelay=1\n"},
      {"a negative colour delay", "[Main]\nSprite=Pic\nFrames=0,1\nStartColor=FF0000\nColorDelay=-7\n"},
      {"an odd colour delay", "[Main]\nSprite=Pic\nFrames=0,1,2,3,4\nStartColor=FF0000\nColorDelay=5\n"},
      {"a black start colour with many frames",
       "[Main]\nSprite=Pic\nFrames=0,1,2,3,4,5\nFrameDelay=1\nStartColor=0\nColorDelay=4\n"},
      {"a start frame of -5", "[Main]\nSprite=Pic\nFrames=0,1\nStartFrame=-5\n"},
      {"a start frame of 99999", "[Main]\nSprite=Pic\nFrames=0,1\nStartFrame=99999\n"},
      {"a frame delay of 0 with several scales and angles",
       "[Main]\nSprite=Pic\nFrames=0,1,2,3\nFrameDelay=0\nScales=1,5,0.1,2\nAngles=0,90,180,270\n"},
      {"negative delays", "[Main]\nSprite=Pic\nFrames=0,1,2\nFrameDelays=-1,-2147483648,5\nScales=1,2,3\n"},
      {"a delta angle of 0", "[Main]\nSprite=Pic\nFrames=0,1,2\nUseDeltaAngle=0\nAngle=45\n"},
      {"a delta angle of int's low end with delay 0",
       "[Main]\nSprite=Pic\nFrames=0,1,2\nFrameDelay=0\nUseDeltaAngle=-2147483648\n"},
      {"scales and angles at the float range's ends",
       "[Main]\nSprite=Pic\nFrames=0,1,2\nFrameDelay=3\nScales=3e38,-3e38,3e38\nAngles=3e38,-3e38,0\n"},
      {"numbers that are none", "[Main]\nSprite=Pic\nFrames=0,1\nScales=nan,inf\nAngle=-inf\nX=nan\nY=1e300\n"},
      {"angles without frames", "[Main]\nSprite=Pic\nAngles=10,20,30\nScales=1,2\nUseDeltaAngle=3\n"},
      {"rectangles of 10^9",
       "[Main]\nSprite=Big\nFrames=0,1,2,3\nFrameDelay=1\nScale=2\n"
       "[Big]\nImageFile=images/q.png\nRects=1000000000,1000000000,1000000000,1000000000;-1000000000,0,"
       "1000000000,8\nColCount=3\nRowCount=3\nActiveRect=7\n"},
      {"an absurd grid",
       "[Main]\nSprite=Grid\nFrames=0,65535,99999\n[Grid]\nImageFile=images/q.png\nRects=0,0,1,1\n"
       "ColCount=99999\nRowCount=99999\n"},
      {"a sprite naming itself", "[Main]\nSprite=Main\nFrames=0\nImageFile=images/q.png\n"},
      {"a missing sprite file", "[Main]\nSprite=data/none.spr\nFrames=0,1\n"},
      {"colours of every spelling", "[Main]\nSprite=Pic\nFrames=0,1,2\nColors=0x,-1,99999999999,0xFFFFFFFFFF,abc\n"},
  };
  for (const Case& c : cases) {
    // The cases share one path, so a sprite cached from the last text could be served in place of
    // the new one. The order holds because Play's animation is destroyed when Play returns, before
    // the sprites are freed here.
    Lumo::FreeAllCachedSprites();
    WriteText("data/bad.anim", std::string(c.text) + kSprite);
    Play("data/bad.anim", c.name);
  }
}

TEST_F(FxBadInputTest, RandomFilesPlaySafely) {
  // Keys of the main section and of sprite sections share one list, so a key can land in a section
  // where it has no meaning.
  static const char* const kKeys[] = {
      "Frames",      "FrameDelay",  "FrameDelays", "Scale",        "Scales",   "Angle",      "Angles",
      "StartColor",  "EndColor",    "ColorDelay",  "Colors",       "Color",    "StartFrame", "UseDeltaAngle",
      "RandomAngle", "NeverEnding", "StayOnLast",  "DrawAdditive", "X",        "Y",          "Sprite",
      "Rects",       "ColCount",    "RowCount",    "ActiveRect",   "ImageFile"};
  // data/bad.anim is the path the test writes, so a random file can name itself as its sprite.
  static const char* const kValues[] = {"0",
                                        "1",
                                        "-1",
                                        "2",
                                        "3",
                                        "99999",
                                        "-99999",
                                        "2147483647",
                                        "-2147483648",
                                        "1e9",
                                        "1e39",
                                        "nan",
                                        "inf",
                                        "",
                                        "x",
                                        ",",
                                        ";",
                                        "0,1,2,3",
                                        "5,-5,99999",
                                        "1,0,0",
                                        "0x80FF0000",
                                        "FF",
                                        "0,0,8,8;8,0,8,8",
                                        "1000000000,1000000000,1000000000,1000000000",
                                        "Pic",
                                        "images/q.png",
                                        "data/bad.anim"};
  // A fixed seed makes a failing file number come back on the next run. That holds for one
  // toolchain: the C++ standard fixes the generator's numbers but not how uniform_int_distribution
  // uses them.
  std::mt19937 random(20240521);
  // The list is taken by reference so that it stays an array and std::size can count it. The
  // distribution includes its upper bound, hence the minus 1.
  const auto pick = [&random](auto& list) {
    return list[std::uniform_int_distribution<size_t>(0, std::size(list) - 1)(random)];
  };
  for (int file = 0; file < 150; ++file) {
    std::string text;
    // Files 0, 3, 6 and so on, 50 of the 150, are loose bytes; the other 100 have the shape of an
    // ini file with keys and values picked at random.
    if (file % 3 == 0) {
      // Bytes, with the characters that shape an ini file more frequent.
      const int length = std::uniform_int_distribution<int>(0, 600)(random);
      for (int i = 0; i < length; ++i) {
        // Four of the ten kinds are fixed characters; the other six give a random byte, which may
        // be zero, so the text relies on std::string keeping its own length.
        const int kind = std::uniform_int_distribution<int>(0, 9)(random);
        text += kind == 0   ? '\n'
                : kind == 1 ? '='
                : kind == 2 ? '['
                : kind == 3 ? ']'
                            : static_cast<char>(random() & 0xFF);
      }
    } else {
      // The opening lines tie the animation to a sprite and the sprite to a picture; the picked
      // lines follow and may repeat or contradict them.
      for (const char* section : {"[Main]\nSprite=Pic\n", "[Pic]\nImageFile=images/q.png\n"}) {
        text += section;
        const int keys = std::uniform_int_distribution<int>(0, 10)(random);
        for (int i = 0; i < keys; ++i) text += std::string(pick(kKeys)) + "=" + pick(kValues) + "\n";
      }
    }
    Lumo::FreeAllCachedSprites();
    WriteText("data/bad.anim", text);
    Play("data/bad.anim", "random file " + std::to_string(file));
    // The same bytes as a sprite description.
    Lumo::SpriteDesc* sprite = Lumo::GetCachedSprite("data/bad.anim", images_.get(), true, true);
    if (sprite) {
      Lumo::Graphics graphics(&target_);
      for (const Lumo::IntRect& rect : sprite->frames) {
        // Each frame is made the active rectangle in turn, so that odd ones are drawn too and not
        // just the one the file picked.
        sprite->activeRect = rect;
        sprite->Draw(graphics, 10.0f, 10.0f, true, false);
      }
    }
  }
}

}  // namespace
