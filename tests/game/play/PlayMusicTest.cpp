/*
 * Checks which track comes next when the groups of a music list are played in rotation. A level
 * position picks the group, NextTrack returns a path and moves the rotation on, and the caller
 * then reports whether that track opened, which decides when a group is given up. StartLevel and
 * Restart both forgive failures, but only Restart also sends the rotation back to the first track.
 */
#include <gtest/gtest.h>

#include <string>

#include "TempFolder.h"
#include "game/app/MusicList.h"
#include "game/play/PlayMusic.h"

namespace Lumo {
namespace {

// Groups in key order: 0 "a" three tracks, 1 "b" one track, 2 "c" none.
class PlayMusicTest : public ::testing::Test {
 protected:
  PlayMusicTest() {
    folder.Write("music.txt", "[Play]\r\na=one,two,three\r\nb=solo\r\nc=\r\n");
    list.Load(folder / "music.txt");
  }

  TempFolder folder;
  MusicList list;
  PlayMusic music;
};

std::string Track(const std::string& name) { return "sounds/music/" + name + ".ogg"; }

TEST_F(PlayMusicTest, TracksTakeTurnsInTheGroupOfTheLevelPosition) {
  ASSERT_EQ(list.GroupCount(), 3);
  const struct {
    int levelPosition;
    // The position is taken modulo the three groups: 3 falls on group 0 and goes on with its
    // rotation at "three", and 4 falls on group 1.
    const char* track;
  } picks[] = {{0, "one"}, {0, "two"}, {3, "three"}, {0, "one"}, {1, "solo"}, {4, "solo"}};
  music.Restart();
  for (const auto& pick : picks) EXPECT_EQ(music.NextTrack(list, pick.levelPosition), Track(pick.track));

  music.NextTrack(list, 0);
  music.Restart();
  EXPECT_EQ(music.NextTrack(list, 0), Track("one")) << "a shown screen starts the group over";
}

TEST_F(PlayMusicTest, EmptyGroupOrListPlaysNothing) {
  music.Restart();
  // Positions 2 and 5 both fall on the empty group, since 5 mod 3 is 2.
  EXPECT_EQ(music.NextTrack(list, 2), "");
  EXPECT_EQ(music.NextTrack(list, 5), "");
  EXPECT_EQ(music.NextTrack(MusicList(), 0), "");
  EXPECT_EQ(music.NextTrack(list, 0), Track("one")) << "nothing chosen moved the rotation";
}

TEST_F(PlayMusicTest, GroupWhoseTracksAllFailStopsUntilTheNextLevel) {
  music.Restart();
  EXPECT_EQ(music.NextTrack(list, 0), Track("one"));
  music.MarkFailed();
  EXPECT_EQ(music.NextTrack(list, 0), Track("two")) << "a bad track moves on";
  // An opened track ends the run of failures. Without this the failure of "one" would still count,
  // and the group would stop one track earlier than expected below.
  music.MarkOpened();
  EXPECT_EQ(music.NextTrack(list, 0), Track("three"));
  music.MarkFailed();
  EXPECT_EQ(music.NextTrack(list, 0), Track("one"));
  music.MarkFailed();
  EXPECT_EQ(music.NextTrack(list, 0), Track("two")) << "two failures in a row of three tracks";
  music.MarkFailed();
  EXPECT_EQ(music.NextTrack(list, 0), "") << "every track failed in a row";
  EXPECT_EQ(music.NextTrack(list, 0), "");

  music.StartLevel();
  EXPECT_EQ(music.NextTrack(list, 0), Track("three")) << "a new level tries again where the rotation was";
  music.MarkFailed();
  music.Restart();
  // A group of one track stops after a single failure, so getting "solo" here also shows that
  // Restart dropped the failure reported just before it.
  EXPECT_EQ(music.NextTrack(list, 1), Track("solo"));
  music.MarkFailed();
  EXPECT_EQ(music.NextTrack(list, 1), "");
  music.Restart();
  EXPECT_EQ(music.NextTrack(list, 1), Track("solo")) << "a shown screen tries again";
}

}  // namespace
}  // namespace Lumo
