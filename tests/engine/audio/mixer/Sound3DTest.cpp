/*
 * Checks the left and right gains that PlaceSound3D works out from a source and a listener, and
 * which parameter blocks count as valid. The expected gains are worked out by hand from distance,
 * cone and side, and most setups hold two of these neutral so that the third shows alone. Nothing
 * is mixed here: the functions are called directly with plain values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/mixer/Sound3D.h"

namespace {

using Lumo::PlaceSound3D;
using Lumo::Sound3DParameters;
using Lumo::SoundListener;

// Amplitude falls tenfold per 20 dB, which is 2000 hundredths: -2000 gives 0.1 and -1000 about
// 0.316.
double GainOf(int hundredthsDb) { return std::pow(10.0, hundredthsDb / 2000.0); }

TEST(Sound3DTest, DistanceConeAndSideGiveTheGains) {
  struct Row {
    const char* name;
    Sound3DParameters source;
    SoundListener listener;
    bool mute;
    double left;
    double right;
  };
  Sound3DParameters ahead;
  ahead.position = {0, 0, 1};
  Sound3DParameters twiceAway = ahead;
  twiceAway.position = {0, 0, 2};
  Sound3DParameters far = ahead;
  // The distance of 100 is held at the maximum of 10, so the gain is 1 / 10; with muting asked
  // for, it is 0 instead.
  far.position = {0, 0, 100};
  far.maxDistance = 10;
  SoundListener noRolloff;
  noRolloff.rolloffFactor = 0;
  Sound3DParameters right = ahead;
  right.position = {3, 0, 0};
  // Equal to the distance, so the level stays full and only the side matters.
  right.minDistance = 3;
  Sound3DParameters left = right;
  left.position = {-3, 0, 0};
  // Copied from the far source and tested with muting on: if the mode were ignored, the result
  // would be silence rather than full level.
  Sound3DParameters disabled = far;
  disabled.mode = Lumo::kSound3DDisabled;
  SoundListener elsewhere;
  elsewhere.position = {50, 50, 50};
  Sound3DParameters headRight = right;
  headRight.mode = Lumo::kSound3DHeadRelative;
  SoundListener turned;  // facing +x: what lies at +z is now on its left
  turned.front = {1, 0, 0};
  Sound3DParameters atZ = ahead;
  atZ.position = {0, 0, 1};

  // A cone pointing along +z from the origin, heard from behind, from the front, and from
  // halfway between the inner and outer edges (67.5 degrees off its axis).
  Sound3DParameters cone;
  cone.insideConeAngle = 90;
  cone.outsideConeAngle = 180;
  cone.coneOutsideVolume = -2000;
  // Keeps the listeners, one unit away, inside the minimum distance, so only the cone changes the
  // level.
  cone.minDistance = 10;
  SoundListener behind;
  behind.position = {0, 0, -1};
  SoundListener inFront;
  inFront.position = {0, 0, 1};
  inFront.front = {0, 0, -1};
  SoundListener between;
  // The cone angles are full widths, so the edges lie 45 and 90 degrees off the axis and 67.5 is
  // midway. The loss is shared out in decibels: half of -2000 is -1000. The offset is in y and z
  // only, which keeps both sides equal.
  const double halfway = 67.5 * M_PI / 180;
  between.position = {0, static_cast<float>(std::sin(halfway)), static_cast<float>(std::cos(halfway))};

  // What the sound library starts with: a listener 10000 units below a sound at the origin
  // whose distances are 0.1 and 15.
  Sound3DParameters library;
  // The distance of 10000 is held at 15, which leaves 0.1 / 15, about 0.0067, on both sides.
  library.minDistance = 0.1f;
  library.maxDistance = 15;
  library.coneOrientation = {0, 1, 0};
  library.insideConeAngle = 0;
  SoundListener libraryListener;
  libraryListener.position = {0, -10000, 0};
  libraryListener.front = {0, 0, -1};

  const Row rows[] = {
      {"at the minimum distance ahead", ahead, {}, false, 1, 1},
      {"twice the minimum distance", twiceAway, {}, false, 0.5, 0.5},
      {"beyond the maximum: no further fall", far, {}, false, 0.1, 0.1},
      {"beyond the maximum, muted", far, {}, true, 0, 0},
      {"no rolloff", far, noRolloff, false, 1, 1},
      {"right-hand side", right, {}, false, 0, 1},
      {"left-hand side", left, {}, false, 1, 0},
      {"disabled: full level in the middle", disabled, elsewhere, true, 1, 1},
      {"head-relative ignores the listener's place", headRight, elsewhere, false, 0, 1},
      {"the listener's orientation turns the sides", atZ, turned, false, 1, 0},
      {"behind the cone", cone, behind, false, GainOf(-2000), GainOf(-2000)},
      {"in front of the cone", cone, inFront, false, 1, 1},
      {"between the cone's edges", cone, between, false, GainOf(-1000), GainOf(-1000)},
      {"the sound library's own defaults", library, libraryListener, false, 0.1 / 15, 0.1 / 15},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Lumo::SoundPlacement placement = PlaceSound3D(row.source, row.listener, row.mute);
    EXPECT_NEAR(placement.left, row.left, 1e-5);
    EXPECT_NEAR(placement.right, row.right, 1e-5);
  }
}

TEST(Sound3DTest, HalfwayToOneSideTheFarChannelFollowsTheCosineLaw) {
  Sound3DParameters source;
  source.position = {1, 0, 1};  // 45 degrees to the right: lateral sqrt(1/2)
  // The distance is about 1.41, within the minimum of 2, so the near side stays at 1. The far side
  // comes to about 0.322; the same formula gives 1 straight ahead and 0 fully to the side.
  source.minDistance = 2;
  const Lumo::SoundPlacement placement = PlaceSound3D(source, {}, false);
  EXPECT_NEAR(placement.right, 1, 1e-6);
  EXPECT_NEAR(placement.left, std::sqrt(2.0) * std::cos(M_PI / 4 * (1 + std::sqrt(0.5))), 1e-6);
}

TEST(Sound3DTest, ABlockIsValidOnlyWhenEveryValueIs) {
  Sound3DParameters valid;
  EXPECT_TRUE(Lumo::IsValidSound3DParameters(valid));
  // Each case starts again from the valid block and breaks one rule, so a refusal can only come
  // from that rule.
  Sound3DParameters p = valid;
  p.minDistance = 20;
  p.maxDistance = 15;
  EXPECT_FALSE(Lumo::IsValidSound3DParameters(p));
  p = valid;
  p.insideConeAngle = 200;
  p.outsideConeAngle = 100;
  EXPECT_FALSE(Lumo::IsValidSound3DParameters(p));
  p = valid;
  p.outsideConeAngle = 361;
  EXPECT_FALSE(Lumo::IsValidSound3DParameters(p));
  p = valid;
  p.coneOutsideVolume = 1;
  EXPECT_FALSE(Lumo::IsValidSound3DParameters(p));
  p = valid;
  p.mode = 3;
  EXPECT_FALSE(Lumo::IsValidSound3DParameters(p));
  p = valid;
  // Comparisons with NaN are false, so a plain range check written to reject values outside its
  // limits would let it through.
  p.position.x = NAN;
  EXPECT_FALSE(Lumo::IsValidSound3DParameters(p));
  p = valid;
  p.minDistance = 0;
  EXPECT_FALSE(Lumo::IsValidSound3DParameters(p));
}

}  // namespace
