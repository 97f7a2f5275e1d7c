#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "MusicTestSupport.h"
#include "OggVorbisEncoder.h"
#include "SoundFolderFixture.h"
#include "engine/audio/BassMusicInterface.h"

namespace {

using Lumo::BassMusicInterface;

constexpr double kHalfScale = 0.5;  // the level of the constant song at full volume

class BassMusicInterfaceTest : public SoundFolderFixture {
 protected:
  BassMusicInterfaceTest() {
    // A constant of half the full scale, so the mix shows the song's volume directly.
    folder_.Write("music/flat.wav", WaveFile16(1, 44100, std::vector<int16_t>(4410, 16384)));
  }

  // The song's level as the mix shows it, relative to full volume, once the last change of
  // its volume has glided in and what a stop left to fade out of the mix has faded.
  double HeardVolume() { return SettledFrame(*mixer_)[0] / kHalfScale; }

  // Steps song 0's fade as the player foretells it, to its end: the ticks it says go unheard
  // leave the level heard and the song's playing as they are, and the tick after them changes
  // one of them. How many such changes came.
  int StepThroughFade() {
    int changes = 0;
    for (int unheard = player_.UnheardFadeTicks(); unheard != Lumo::MusicInterface::kForever && changes <= 1000;
         unheard = player_.UnheardFadeTicks()) {
      const double heard = HeardVolume();
      const bool playing = player_.IsSongPlaying(0);
      for (int tick = 0; tick < unheard; ++tick) {
        player_.TickFades();
        EXPECT_EQ(HeardVolume(), heard) << "change " << changes << ", tick " << tick;
        EXPECT_EQ(player_.IsSongPlaying(0), playing) << "change " << changes << ", tick " << tick;
      }
      player_.TickFades();
      EXPECT_TRUE(HeardVolume() != heard || player_.IsSongPlaying(0) != playing) << "change " << changes;
      ++changes;
    }
    return changes;
  }

  BassMusicInterface player_{mixer_};
};

TEST_F(BassMusicInterfaceTest, AFadeInRisesByItsStepPerTickAndEndsAtTheCeiling) {
  ASSERT_TRUE(player_.OpenSong(0, "music/flat.wav"));
  player_.FadeSongIn(0, 0, 0.002, false);
  EXPECT_TRUE(player_.IsSongPlaying(0));
  EXPECT_EQ(HeardVolume(), 0.0);  // the fade starts from the opened song's 0
  int tick = 0;
  double volume = 0;  // added up in double arithmetic, held at the ceiling
  for (const int until : {1, 100, 250, 499, 500, 501, 600}) {
    for (; tick < until; ++tick) {
      player_.TickFades();
      volume = std::min(volume + 0.002, 1.0);
    }
    // The volume reaches the library as a percentage truncated to a whole number.
    const double expected = std::trunc(volume * 100) / 100;
    EXPECT_NEAR(HeardVolume(), expected, expected * 0.001) << until;
  }
  // The 500th tick passed 1.0 for the first time and ended the fade there.
  player_.SetSongLevel(0, 0.3);
  player_.TickFades();
  EXPECT_NEAR(HeardVolume(), 0.3, 0.001);
}

TEST_F(BassMusicInterfaceTest, AFadeOutReachesSilenceOnThe51stTickAndStopsTheSongWhenAsked) {
  ASSERT_TRUE(player_.OpenSong(0, "music/flat.wav"));
  ASSERT_TRUE(player_.OpenSong(1, "music/flat.wav"));
  player_.StartSong(0, 0, false);
  player_.StartSong(1, 0, false);
  EXPECT_NEAR(HeardVolume(), 2.0, 0.002);
  player_.FadeSongOut(0, true, 0.02f);  // the game's single-precision step
  player_.FadeSongOut(1, false, 0.02f);
  for (int tick = 0; tick < 50; ++tick) player_.TickFades();
  EXPECT_TRUE(player_.IsSongPlaying(0));
  EXPECT_EQ(HeardVolume(), 0.0);  // a volume just above 0 truncates to nothing
  player_.TickFades();
  EXPECT_FALSE(player_.IsSongPlaying(0));
  EXPECT_TRUE(player_.IsSongPlaying(1));  // silent, still playing

  // Fading out a song that is at 0 changes only its stop flag.
  player_.FadeSongOut(1, true, 0.02);
  for (int tick = 0; tick < 10; ++tick) player_.TickFades();
  EXPECT_TRUE(player_.IsSongPlaying(1));
}

TEST_F(BassMusicInterfaceTest, CeilingsMasterLevelAndStartsSetTheVolume) {
  ASSERT_TRUE(player_.OpenSong(0, "music/flat.wav"));
  player_.StartSong(0, 0, false);
  EXPECT_NEAR(HeardVolume(), 1.0, 0.001);  // a start plays at the ceiling
  player_.SetSongLevel(0, 0.8);
  player_.SetSongCeiling(0, 0.5);
  EXPECT_NEAR(HeardVolume(), 0.5, 0.001);  // lowered at once
  player_.SetSongLevel(0, 0.3);
  player_.SetSongCeiling(0, 0.5);
  EXPECT_NEAR(HeardVolume(), 0.3, 0.001);  // left as it was
  player_.FadeSongIn(0, -1, 0.1, false);
  for (int tick = 0; tick < 5; ++tick) player_.TickFades();
  EXPECT_NEAR(HeardVolume(), 0.5, 0.001);  // the fade stopped at the ceiling

  player_.SetMasterLevel(0.5);
  EXPECT_NEAR(HeardVolume(), 0.25, 0.001);
  player_.SetMasterLevel(0.0);
  EXPECT_EQ(HeardVolume(), 0.0);
  player_.SetMasterLevel(1.0);
  player_.StartSong(0, 0, false);
  EXPECT_NEAR(HeardVolume(), 0.5, 0.001);
}

TEST_F(BassMusicInterfaceTest, OnlyStreamsOpenAndTheExtensionDecidesWhatIsAStream) {
  folder_.Write("music/FLAT.OGG", EncodeOggVorbis(SineSamples(440, 0.5, 4410, 44100, 1), 1, 44100));
  folder_.Write("music/tune.xm", "Extended Module: tune" + std::string(400, '\0'));
  folder_.Write("music/flat", folder_.Read("music/flat.wav"));
  folder_.Write("music/song.mp3", "ID3\x03" + std::string(600, '\x01'));
  const struct {
    const char* name;
    bool opens;
  } cases[] = {
      {"music/flat.wav", true}, {"music/FLAT.OGG", true},  {"music/tune.xm", false},
      {"music/flat", false},    {"music/song.mp3", false}, {"music/missing.ogg", false},
  };
  int id = 0;
  for (const auto& c : cases) EXPECT_EQ(player_.OpenSong(id++, c.name), c.opens) << c.name;
  EXPECT_FALSE(BassMusicInterface(nullptr).OpenSong(0, "music/flat.wav"));
}

TEST_F(BassMusicInterfaceTest, AShortSongPlayedOnceEndsAndReportsNotPlaying) {
  folder_.Write("music/short.ogg", EncodeOggVorbis(SineSamples(440, 0.5, 8820, 44100, 2), 2, 44100));
  ASSERT_TRUE(player_.OpenSong(0, "music/short.ogg"));
  player_.StartSong(0, 0, true);
  int rendered = 0;
  double loudest = 0;
  while (player_.IsSongPlaying(0) && rendered < 44100) {
    for (const float value : RenderLeft(441)) loudest = std::max(loudest, std::abs(double{value}));
    rendered += 441;
  }
  EXPECT_FALSE(player_.IsSongPlaying(0));
  EXPECT_EQ(rendered, 8820);
  EXPECT_NEAR(loudest, 0.5, 0.05);
  // Started again it plays from the beginning.
  player_.FadeSongIn(0, 0, 0.01, true);
  EXPECT_TRUE(player_.IsSongPlaying(0));
}

TEST_F(BassMusicInterfaceTest, SuspendingAndContinuingAllTouchOnlyPlayingAndPausedSongs) {
  for (int id : {0, 1, 2}) ASSERT_TRUE(player_.OpenSong(id, "music/flat.wav"));
  player_.StartSong(0, 0, false);
  player_.StartSong(1, 0, false);
  player_.SuspendSong(1);
  player_.SuspendAllSongs();
  EXPECT_FALSE(player_.IsSongPlaying(0));
  EXPECT_EQ(HeardVolume(), 0.0);
  player_.ContinueAllSongs();
  EXPECT_TRUE(player_.IsSongPlaying(0));
  EXPECT_TRUE(player_.IsSongPlaying(1));
  EXPECT_FALSE(player_.IsSongPlaying(2));  // never started: stays so
  player_.HaltAllSongs();
  EXPECT_FALSE(player_.IsSongPlaying(0));
  player_.CloseSong(0);
  EXPECT_FALSE(player_.IsSongPlaying(0));
  player_.StartSong(0, 0, false);  // closed: nothing
  player_.HaltSong(7);             // never opened: nothing
  EXPECT_FALSE(player_.IsSongPlaying(7));
  player_.CloseAllSongs();
  player_.ContinueAllSongs();
  EXPECT_EQ(HeardVolume(), 0.0);
}

TEST_F(BassMusicInterfaceTest, AFadeForetellsTheTicksThatChangeNothingHeard) {
  ASSERT_TRUE(player_.OpenSong(0, "music/flat.wav"));
  player_.StartSong(0, 0, false);
  EXPECT_EQ(player_.UnheardFadeTicks(), Lumo::MusicInterface::kForever) << "nothing fades";
  player_.SetSongLevel(0, 0.0);
  player_.FadeSongIn(0, -1, 0.002, false);
  // Heard in whole percents: a hundred steps up to the ceiling, then nothing more.
  EXPECT_EQ(StepThroughFade(), 100);
  EXPECT_NEAR(HeardVolume(), 1.0, 0.001);
  // Down by two percent a tick to silence on the 50th tick, and the song stops on the 51st.
  player_.FadeSongOut(0, true, 0.02f);
  EXPECT_EQ(StepThroughFade(), 51);
  EXPECT_FALSE(player_.IsSongPlaying(0));
}

TEST_F(BassMusicInterfaceTest, ASongPlayedOnceGoesOnPlayingAtLeastAsLongAsItSays) {
  folder_.Write("music/short.wav", WaveFile16(1, 44100, std::vector<int16_t>(13230, 16384)));  // 300 ms
  ASSERT_TRUE(player_.OpenSong(0, "music/short.wav"));
  EXPECT_EQ(player_.MillisecondsBeforeASongMayEnd(), Lumo::MusicInterface::kForever) << "not started";
  player_.StartSong(0, 0, false);
  RenderLeft(441);
  EXPECT_EQ(player_.MillisecondsBeforeASongMayEnd(), Lumo::MusicInterface::kForever) << "it loops";

  player_.StartSong(0, 0, true);
  struct Said {
    int atFrame;
    int milliseconds;
  };
  std::vector<Said> said;
  int rendered = 0;
  while (player_.IsSongPlaying(0) && rendered < 44100) {
    said.push_back({rendered, player_.MillisecondsBeforeASongMayEnd()});
    RenderLeft(441);  // 10 ms
    rendered += 441;
  }
  ASSERT_FALSE(player_.IsSongPlaying(0));
  // Never past the end the mixer reached, and short of it by no more than the mixer's lead of a
  // tenth of a second and a render.
  for (const Said& promise : said) {
    const int promisedEnd = promise.atFrame + promise.milliseconds * 441 / 10;
    EXPECT_LE(promisedEnd, rendered) << "at frame " << promise.atFrame;
    EXPECT_GE(promisedEnd, rendered - (100 + 10) * 441 / 10) << "at frame " << promise.atFrame;
  }
}

}  // namespace
