/*
 * Checks an animation that is read from a text file and stepped one update at a time: its frames,
 * colours, scale and angle, the pictures it draws, and who owns its sprite. The fixture writes a
 * strip picture and an .anim text for each case, and the tests then follow the order the class
 * needs: load, Reset, Update. An animation is dead until Reset, so skipping that step leaves
 * nothing to observe. Most tests compare a row of states after successive updates with values
 * worked out by hand from the keys.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "FxTestSupport.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/HslColor.h"
#include "engine/graphics/MemoryImage.h"
#include "fx/AnimObject2.h"
#include "fx/SpriteDesc.h"

namespace {

using Lumo::AnimObject2;
using Lumo::RgbaColor;

class AnimObject2Test : public Lumo::Testing::FxTest {
 protected:
  // The strip is three 8 x 8 cells side by side, matching the Rects and ColCount that Load writes.
  // It must exist before an .anim file naming it is loaded.
  void SetUp() override {
    FxTest::SetUp();
    WriteQuarters("images/strip.png", 24, 8);
  }

  // An animation over a three-frame strip (8 x 8 frames) with these keys of "Main".
  void Load(AnimObject2& anim, const std::string& mainKeys, const std::string& path = "data/a.anim") {
    // The keys are pasted in front of the "[Strip]" header, so each must end with a newline or the
    // header would run into the last key. The sprite section never varies, so a sprite cached
    // under the path still fits when a later case rewrites the file with other keys.
    WriteText(path, "[Main]\nSprite=Strip\n" + mainKeys +
                        "[Strip]\nImageFile=images/strip.png\nRects=0,0,8,8\nColCount=3\nRowCount=1\n");
    // A fatal assertion in a helper leaves only the helper; the calling test goes on with an
    // animation that did not load.
    ASSERT_TRUE(anim.LoadFromFile(path));
  }

  // "frame" after Reset, then after each update ("x" once dead).
  std::string Frames(AnimObject2& anim, int updates) {
    // Reset revives the animation and puts it on its start frame, so the first number is the state
    // before any update.
    anim.Reset();
    std::string seen = std::to_string(anim.frame) + " |";
    for (int i = 0; i < updates; ++i) {
      anim.Update();
      seen += " " + (anim.IsDead() ? std::string("x") : std::to_string(anim.frame));
    }
    return seen;
  }
};

TEST_F(AnimObject2Test, FrameStepsDelaysEndsAndStartFrames) {
  struct Case {
    const char* name;
    const char* keys;
    int updates;
    const char* expected;
  };
  // With a delay of 2, Reset shows frame 0, update 1 still shows it, and updates 2 and 4 move to
  // frames 1 and 2; update 6 would leave the last frame, so a non-looping animation dies there.
  // With delays 1 and 3, frame 0 lasts one update and frame 1 three, hence 1 1 1 before the 0
  // returns. Starting on frame 2 of three, the first step already ends it.
  const Case cases[] = {
      {"3 frames, delays 2, not looping: 0 1 1 2 2, dead on the 6th", "Frames=0,1,2\nFrameDelay=2\nNeverEnding=0\n", 6,
       "0 | 0 1 1 2 2 x"},
      {"looping by default", "Frames=0,1,2\nFrameDelay=1\n", 4, "0 | 1 2 0 1"},
      {"a delay of 0 shows each frame for one update", "Frames=0,1,2\nFrameDelay=0\n", 4, "0 | 1 2 0 1"},
      {"a delay list, one per frame", "Frames=0,1\nFrameDelays=1,3\n", 5, "0 | 1 1 1 0 1"},
      {"stay-on-last holds the last frame and never dies", "Frames=0,1\nFrameDelay=1\nStayOnLast=1\nNeverEnding=0\n", 5,
       "0 | 1 1 1 1 1"},
      {"a start frame", "Frames=0,1,2\nFrameDelay=1\nStartFrame=2\nNeverEnding=0\n", 2, "2 | x x"},
      {"a start frame below the frames starts at 0", "Frames=0,1,2\nFrameDelay=1\nStartFrame=-5\n", 1, "0 | 1"},
      {"a start frame beyond the frames starts at 0", "Frames=0,1,2\nFrameDelay=1\nStartFrame=3\n", 1, "0 | 1"},
      {"without frames nothing moves", "FrameDelay=1\n", 3, "0 | 0 0 0"},
  };
  for (const Case& c : cases) {
    // A fresh object for each case keeps keys that are absent from one text from surviving from
    // the case before.
    AnimObject2 anim(effects_);
    Load(anim, c.keys);
    EXPECT_EQ(Frames(anim, c.updates), c.expected) << c.name;
  }
}

TEST_F(AnimObject2Test, AHeldLastFrameEndsOnlyByKill) {
  AnimObject2 anim(effects_);
  Load(anim, "Frames=0,1\nFrameDelay=1\nStayOnLast=1\n");
  EXPECT_TRUE(anim.IsDead());  // until Reset
  EXPECT_TRUE(anim.IsPaused());
  anim.Reset();
  // Two frames of one update each are over almost at once; the remaining updates show that holding
  // has no time limit.
  for (int i = 0; i < 500; ++i) anim.Update();
  EXPECT_TRUE(anim.held);
  // Held is not paused and not dead, so code that waits for such an animation to finish must call
  // Kill.
  EXPECT_TRUE(anim.IsPlaying());
  anim.Kill();
  EXPECT_TRUE(anim.IsDead());
  EXPECT_FALSE(anim.IsPlaying());
}

// The hue of the current colour, 0..255 (red 0, green 85, blue 170).
int HueOf(const RgbaColor& color) {
  // The packed HSL value keeps the hue in its lowest byte.
  return static_cast<int>(Lumo::RgbToPackedHsl(color.red, color.green, color.blue) & 0xFF);
}

// One colour cycle is 100 updates: 50 toward the end colour and 50 back. The frames loop every 21
// updates here, so the test also shows that the colour does not follow the frame changes.
TEST_F(AnimObject2Test, AColourDelayOf100RisesBelow50AndFallsFrom50ThroughHsl) {
  AnimObject2 anim(effects_);
  Load(anim, "Frames=0,1,2\nFrameDelay=7\nStartColor=80FF0000\nEndColor=FF0000FF\nColorDelay=100\n");
  anim.Reset();
  // The unused first element makes the index equal to the number of updates.
  std::vector<RgbaColor> seen(1);  // seen[t]: after t updates
  for (int i = 0; i < 200; ++i) {
    // The first cycle is only recorded; the exact checks are made on the second, from update 100
    // to 200.
    anim.Update();
    seen.push_back(anim.currentColor);
  }
  // By the HSL steps, full red comes back as (254, 0, 0) and full blue as (0, 2, 254); the
  // middle of each half, hue 85 at full saturation and lightness 127, is (0, 254, 0): red to
  // blue goes through green, with no wrap-around. Alpha runs 128 to 255 and back.
  EXPECT_EQ(seen[100], RgbaColor(254, 0, 0, 128));
  EXPECT_EQ(seen[200], RgbaColor(254, 0, 0, 128));
  EXPECT_EQ(seen[150], RgbaColor(0, 2, 254, 255));
  EXPECT_EQ(seen[125], RgbaColor(0, 254, 0, 191));
  // Alpha differs by one between the two halves because half of the 127 steps, 63.5, is cut to 63:
  // rising gives 128 + 63 = 191, falling gives 255 - 63 = 192.
  EXPECT_EQ(seen[175], RgbaColor(0, 254, 0, 192));
  // Each sample is compared with the one ten updates earlier, so a hue that went the short way
  // round from red to blue would fail.
  for (int t : {110, 120, 130, 140, 149}) EXPECT_GT(HueOf(seen[t]), HueOf(seen[t - 10])) << t;
  for (int t : {160, 170, 180, 190, 199}) EXPECT_LT(HueOf(seen[t]), HueOf(seen[t - 10])) << t;
  // One update before the turn the hue has covered 49/50 of the way to 170, about 166; one update
  // before the cycle ends it is down to about 3.
  EXPECT_GT(HueOf(seen[149]), 160);
  EXPECT_LT(HueOf(seen[199]), 10);
}

TEST_F(AnimObject2Test, ColourListsAndPingPongLimits) {
  struct Case {
    const char* name;
    const char* keys;
    std::vector<RgbaColor> expected;  // after 1, 2, 3 ... updates
  };
  const RgbaColor red(255, 0, 0);
  const RgbaColor blue(0, 0, 255);
  const RgbaColor black(0, 0, 0);
  // Colours that pass through the HSL steps come back slightly off, while colours taken straight
  // from the keys stay exact. The last case expects both reds, so the two must not be merged.
  const RgbaColor hslRed(254, 0, 0);
  const RgbaColor hslBlue(0, 2, 254);
  // Colours are read after the frame has moved on, so with a delay of 1 the first entry belongs to
  // frame 1, not frame 0. When the ping-pong is off, the list is start, end, start: frames 1, 2, 0
  // give blue, red, red. With a colour delay of 3 the half is 1, so update 1 is already at the end
  // colour, update 2 rests on the exact start colour and update 3 begins again through HSL.
  const Case cases[] = {
      {"one colour per frame; fewer colours than frames leave black",
       "Frames=0,1,2\nFrameDelay=1\nColors=0xFF0000,255\n",
       {blue, black, red, blue}},
      {"\"Color\" for every frame", "Frames=0,1\nFrameDelay=1\nColor=80FF0000\n", {{255, 0, 0, 128}, {255, 0, 0, 128}}},
      {"a colour delay of 1 turns the ping-pong off: frames take the three colours",
       "Frames=0,1,2\nFrameDelay=1\nStartColor=FF0000\nEndColor=0000FF\nColorDelay=1\n",
       {blue, red, red, blue}},
      {"an odd colour delay rests on the start colour in its last update",
       "Frames=0,1,2\nFrameDelay=9\nStartColor=FF0000\nEndColor=0000FF\nColorDelay=3\n",
       {hslBlue, red, hslRed, hslBlue, red}},
  };
  for (const Case& c : cases) {
    AnimObject2 anim(effects_);
    Load(anim, c.keys);
    anim.Reset();
    for (size_t i = 0; i < c.expected.size(); ++i) {
      anim.Update();
      EXPECT_EQ(anim.currentColor, c.expected[i]) << c.name << " after " << i + 1;
    }
  }

  // A black start turns the ping-pong off and leaves three colours: a fourth frame keeps
  // the colour it has.
  AnimObject2 anim(effects_);
  Load(anim, "Frames=0,1,2,3\nFrameDelay=1\nStartColor=000000\nEndColor=0000FF\nColorDelay=10\n");
  anim.Reset();
  // Placed on frame 2 by hand, one update reaches frame 3, the first without a colour in the list
  // of three.
  anim.frame = 2;
  // Red is neither the start nor the end colour, so any write to the current colour would show.
  anim.currentColor = red;
  anim.Update();
  EXPECT_EQ(anim.frame, 3);
  EXPECT_EQ(anim.currentColor, red);
}

TEST_F(AnimObject2Test, ScalesAndAnglesInterpolateAndOneFrameIgnoresThem) {
  AnimObject2 single(effects_);
  Load(single, "Frames=0\nScale=2\nAngle=90\nFrameDelay=4\n");
  single.Reset();
  // Five updates run past the delay of 4, so the keys are ignored across the wrap to the same
  // frame as well.
  for (int i = 0; i < 5; ++i) single.Update();
  EXPECT_EQ(single.scale, 1.0f);
  EXPECT_EQ(single.angle, 0.0f);
  EXPECT_FALSE(single.transform.IsScaled());
  EXPECT_FALSE(single.transform.IsRotated());

  AnimObject2 anim(effects_);
  // Two of frame 0's four updates give a share of one half: 1 + (2 - 1) / 2 = 1.5 for the scale
  // and 0 + 90 / 2 = 45 degrees for the angle. The keys are in degrees and the field in radians,
  // hence the factor.
  Load(anim, "Frames=0,1,2\nFrameDelay=4\nScales=1,2,3\nAngles=0,90,180\n");
  anim.Reset();
  anim.Update();
  anim.Update();
  // Halfway through frame 0: the scale toward frame 1's, the angle toward frame 1's.
  EXPECT_FLOAT_EQ(anim.scale, 1.5f);
  EXPECT_FLOAT_EQ(anim.angle, 45.0f * 0.017453292f);
  // Six updates in total: four for frame 0 and two into frame 1, so the angle is 90 + 45 = 135
  // degrees while the scale stays at 2.
  for (int i = 0; i < 4; ++i) anim.Update();
  // Frame 1 of 3 is among the last two: it holds its own scale; its angle still turns.
  EXPECT_EQ(anim.frame, 1);
  EXPECT_FLOAT_EQ(anim.scale, 2.0f);
  EXPECT_FLOAT_EQ(anim.angle, 135.0f * 0.017453292f);
}

TEST_F(AnimObject2Test, TheDeltaAngleSpinAddsItsQuotientOnEveryTransformUpdate) {
  AnimObject2 anim(effects_);
  Load(anim, "Frames=0,1,2,3\nFrameDelay=10\nUseDeltaAngle=-1\nAngle=30\n");
  // 360 / 4 frames / 10 updates / 1, taken as radians, once per transform update.
  anim.Reset();
  // Reset itself updates the transform, so one step is already taken. The step is 360 / 4 / 10 = 9
  // with the sign of UseDeltaAngle, and the 30 of "Angle" is not part of it.
  EXPECT_FLOAT_EQ(anim.angle, -9.0f);
  anim.SetPosition(5, 6);
  // Merely moving the animation turns it as well, so the number of SetPosition calls affects the
  // spin.
  EXPECT_FLOAT_EQ(anim.angle, -18.0f);
  anim.Update();
  EXPECT_FLOAT_EQ(anim.angle, -27.0f);
  // The list runs from "Angle" round by a quarter turn per frame, in radians.
  ASSERT_EQ(anim.angles.size(), 4u);
  // The key's sign sets the direction: 30 - 90 = -60 degrees for the second frame.
  EXPECT_FLOAT_EQ(anim.angles[1], -60.0f * 0.017453292f);
}

// The frame loop sleeps through the updates an animation says leave its picture: each value
// is worked out from the keys, and every update it counts draws the picture it drew before.
TEST_F(AnimObject2Test, QuietUpdatesCountTheUpdatesItsDrawnPictureHolds) {
  struct Case {
    const char* name;
    const char* keys;
    int updates;
    const char* expected;  // after Reset, then after each update; "F" for good
  };
  // A count excludes the update that changes the picture: a frame of four updates starts at 3 and
  // reaches 0 just before the change. In the growing-scale case frame 0 says 0 throughout, since
  // each update resizes it, while frames 1 and 2 keep their scale and say 1, then 0. In the
  // colour-list case Reset says 0 because the first update brings the frame's colour.
  const Case cases[] = {
      {"frames of 4 updates: those before the next frame", "Frames=0,1,2\nFrameDelay=4\n", 9, "3 | 2 1 0 3 2 1 0 3 2"},
      {"a delay list", "Frames=0,1\nFrameDelays=1,3\n", 5, "0 | 2 1 0 0 2"},
      {"a delay of 0 changes the frame at every update", "Frames=0,1\nFrameDelay=0\n", 2, "0 | 0 0"},
      {"a scale growing toward the next frame's; the last two frames hold their own",
       "Frames=0,1,2\nFrameDelay=2\nScales=1,2,3\n", 6, "0 | 0 1 0 1 0 0"},
      {"equal scales hold", "Frames=0,1,2\nFrameDelay=3\nScales=2,2,2\n", 3, "2 | 1 0 2"},
      {"an angle turning toward the next frame's", "Frames=0,1\nFrameDelay=3\nAngles=0,90\n", 3, "0 | 0 0 0"},
      {"the delta-angle spin", "Frames=0,1\nFrameDelay=3\nUseDeltaAngle=1\nAngle=30\n", 2, "0 | 0 0"},
      {"a colour ping-pong", "Frames=0,1\nFrameDelay=9\nStartColor=FF0000\nEndColor=0000FF\nColorDelay=10\n", 2,
       "0 | 0 0"},
      {"one colour per frame, taken at the first update and then with the frame",
       "Frames=0,1\nFrameDelay=2\nColors=0xFF0000,255\n", 3, "0 | 0 1 0"},
      {"a held last frame holds for good", "Frames=0,1\nFrameDelay=2\nStayOnLast=1\n", 5, "1 | 0 1 0 F F"},
      {"an animation dead at its end holds for good", "Frames=0,1\nFrameDelay=1\nNeverEnding=0\n", 2, "0 | 0 F"},
  };
  const auto said = [](const AnimObject2& anim) {
    const int quiet = anim.QuietUpdates();
    return quiet == AnimObject2::kQuietForever ? std::string("F") : std::to_string(quiet);
  };
  // Every call draws on a new blank canvas, so two results can be compared without traces of the
  // earlier drawing.
  const auto picture = [](AnimObject2& anim) {
    Lumo::MemoryImage target;
    target.MakeBlank(48, 48);
    Lumo::Graphics graphics(&target);
    anim.DrawTransformed(graphics);
    return std::vector<uint32_t>(target.AccessPixels(), target.AccessPixels() + 48 * 48);
  };
  for (const Case& c : cases) {
    AnimObject2 anim(effects_);
    Load(anim, c.keys);
    EXPECT_EQ(said(anim), "F") << c.name << ": dead until Reset";
    // The middle of the 48 x 48 canvas keeps the largest picture, 8 x 8 scaled three times, wholly
    // inside, so no change is lost to clipping.
    anim.SetPosition(24, 24);
    anim.Reset();
    std::string seen = said(anim) + " |";
    for (int update = 1; update <= c.updates; ++update) {
      // The count and the picture are both taken before the update they speak about.
      const int quiet = anim.QuietUpdates();
      const std::vector<uint32_t> before = picture(anim);
      anim.Update();
      // Only a count above zero is a promise. Zero may also come before an update that changes
      // nothing, as when the last frame goes over to being held.
      if (quiet > 0) {
        EXPECT_EQ(picture(anim), before) << c.name << ": update " << update << " was said to hold";
      }
      seen += " " + said(anim);
    }
    EXPECT_EQ(seen, c.expected) << c.name;
  }
  AnimObject2 paused(effects_);
  Load(paused, "Frames=0,1\nFrameDelay=1\n");
  paused.Reset();
  // Set after Reset, so the F comes from the pause and not from the animation being dead.
  paused.paused = true;
  EXPECT_EQ(said(paused), "F") << "a paused animation is not updated";
}

TEST_F(AnimObject2Test, AnInlineSpriteIsCachedUnderTheAnimPathAndShared) {
  AnimObject2 first(effects_);
  AnimObject2 second(effects_);
  Load(first, "Frames=0,1\n", "data/inline.anim");
  // The second animation reads the same path and must find the first one's sprite instead of
  // building another.
  ASSERT_TRUE(second.LoadFromFile("data/inline.anim"));
  // Fatal, because the lines below dereference the sprite.
  ASSERT_NE(first.Sprite(), nullptr);
  EXPECT_EQ(first.Sprite(), second.Sprite());
  EXPECT_EQ(first.Sprite()->name, "data/inline.anim");
  EXPECT_NE(first.Sprite()->image, nullptr);
  // The count comes from the strip's columns and rows, not from the two frames the animation
  // plays.
  EXPECT_EQ(first.Sprite()->frames.size(), 3u);
}

TEST_F(AnimObject2Test, AMissingFileLeavesAnAnimationThatDrawsNothing) {
  AnimObject2 anim(effects_);
  EXPECT_FALSE(anim.LoadFromFile("data/missing.anim"));
  anim.Reset();
  anim.Update();
  // Without a loaded animation, Update does not even advance the tick, so callers may keep
  // updating it after a failed load.
  EXPECT_EQ(anim.tick, 0);
  Lumo::MemoryImage target;
  target.MakeBlank(16, 16);
  Lumo::Graphics graphics(&target);
  anim.Draw(graphics);
  anim.DrawTransformed(graphics);
  for (int i = 0; i < 256; ++i) EXPECT_EQ(target.AccessPixels()[i], 0u);
}

TEST_F(AnimObject2Test, CopyFromTakesTheStateButTotalAngleColourDeltaAndHeld) {
  AnimObject2 source(effects_);
  Load(source,
       "Frames=0,1,2\nFrameDelays=3,4,5\nScales=1,2,3\nAngles=0,10,20\nDrawAdditive=1\n"
       "StartColor=FF0000\nEndColor=00FF00\nColorDelay=40\nStartFrame=1\nStayOnLast=1\nNeverEnding=0\n");
  source.Reset();
  // Starting on frame 1, four updates use up its delay and two more go into frame 2, so tick and
  // frame differ from those of a fresh target and a missed copy would show.
  for (int i = 0; i < 6; ++i) source.Update();
  source.SetPosition(7, 8);
  source.ownerFlag = 5;
  source.centred = false;
  source.deltaAngle = 3;
  source.held = true;
  source.paused = true;

  Lumo::SpriteDesc own;
  own.frames = {{0, 0, 1, 1}};
  AnimObject2 target(effects_);
  // The target owns a private sprite beforehand, so the test also covers replacing an owned sprite
  // by the source's.
  target.SetSpriteCopy(own);
  // The five members that CopyFrom leaves alone get values here that differ from the source's, so
  // an accidental copy of one of them would be noticed.
  target.total = 99;
  target.angle = 0.25f;
  target.currentColor = RgbaColor(1, 2, 3, 4);
  target.deltaAngle = -7;
  target.held = false;
  target.CopyFrom(source);

  struct Field {
    const char* name;
    bool copied;
    bool same;
  };
  // Each "same" is worked out as the table is built, so the table has to come after CopyFrom. It
  // is true when the member behaved as expected; "copied" only picks the word in the failure
  // message. A new member of the class needs a row here.
  const Field fields[] = {
      {"dead", true, target.dead == source.dead},
      {"paused", true, target.paused == source.paused},
      {"sprite", true, target.Sprite() == source.Sprite()},
      {"position", true, target.x == 7 && target.y == 8},
      {"tick", true, target.tick == source.tick},
      {"frame", true, target.frame == source.frame},
      {"lists", true,
       target.colors == source.colors && target.frames == source.frames && target.delays == source.delays &&
           target.scales == source.scales && target.angles == source.angles},
      {"additive", true, target.additive},
      {"frame count", true, target.frameCount == 3},
      {"owner flag", true, target.ownerFlag == 5},
      {"colours and delay", true,
       target.startColor == source.startColor && target.endColor == source.endColor && target.colorDelay == 40},
      {"start frame", true, target.startFrame == 1},
      {"stay-on-last, never-ending, centred", true, target.stayOnLast && !target.neverEnding && !target.centred},
      {"total", false, target.total == 99},
      {"angle", false, target.angle == 0.25f},
      {"current colour", false, target.currentColor == RgbaColor(1, 2, 3, 4)},
      {"delta-angle", false, target.deltaAngle == -7},
      {"held", false, !target.held},
  };
  for (const Field& field : fields) EXPECT_TRUE(field.same) << field.name << (field.copied ? " copied" : " kept");
}

TEST_F(AnimObject2Test, AMovedAnimationKeepsItsSpriteCopy) {
  // Declared before the animations, so it outlives them; the first one ends up pointing at it.
  Lumo::SpriteDesc shared;
  shared.frames = {{1, 2, 3, 4}};
  std::vector<AnimObject2> animations;
  animations.emplace_back(effects_);
  animations[0].SetSpriteCopy(shared);
  const Lumo::SpriteDesc* copy = animations[0].Sprite();
  ASSERT_NE(copy, &shared);
  // Growing the array relocates the first animation; its copy goes with it.
  for (int i = 0; i < 40; ++i) animations.emplace_back(effects_);
  // The same address shows that ownership of the copy was handed over, not that the sprite was
  // copied again.
  ASSERT_EQ(animations[0].Sprite(), copy);
  EXPECT_EQ(animations[0].Sprite()->frames, shared.frames);

  // Handing an animation its own copy keeps it; another sprite frees it.
  animations[0].SetSprite(animations[0].Sprite());
  // SetSprite must notice that it is given what it already owns; freeing the old copy first would
  // leave the pointer dangling.
  EXPECT_EQ(animations[0].Sprite()->frames, shared.frames);
  animations[0].SetSprite(&shared);
  EXPECT_EQ(animations[0].Sprite(), &shared);
}

}  // namespace
