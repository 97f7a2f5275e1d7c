/*
 * Drives the music player against files in a test folder and a mixer the tests pull by hand, so
 * what is heard can be compared frame by frame. A test writes its Ogg or wave files, opens songs
 * by names without an extension, starts them by song number and then renders. Songs advance as
 * frames are rendered and fades advance with TickFades, so exact frame counts decide when a song
 * is over.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "MusicTestSupport.h"
#include "OggVorbisEncoder.h"
#include "SoundFolderFixture.h"
#include "engine/audio/FModMusicInterface.h"

namespace {

using Lumo::FModMusicInterface;

class FModMusicInterfaceTest : public SoundFolderFixture {
 protected:
  FModMusicInterface player_{mixer_};
};

TEST_F(FModMusicInterfaceTest, ASampleIsCachedAsAPlainWaveFileThatLaterLoadsWinOverTheOgg) {
  const std::vector<int16_t> sine = SineSamples(440, 0.5, 3000, 22050, 2);
  folder_.Write("music/intro.ogg", EncodeOggVorbis(sine, 2, 22050));
  const auto sample = player_.LoadCachedSample("music/intro");
  ASSERT_TRUE(sample);
  ASSERT_EQ(sample->bytes->size(), 3000u * 4);
  // Named by the bare file name; a 44-byte header and the samples as decoded.
  const std::string cache = folder_.Read("data/cached/intro.wav");
  const std::string header =
      "RIFF" + Le32(36 + 12000) + "WAVE" + "fmt " + Le32(16) + PcmFormat(2, 22050, 16) + "data" + Le32(12000);
  EXPECT_EQ(cache.substr(0, 44), header);
  EXPECT_EQ(cache.substr(44), std::string(sample->bytes->begin(), sample->bytes->end()));

  // The new Ogg is mono and only 100 frames long, so a fresh decode could not be mistaken for the
  // first 12000 bytes.
  folder_.Write("music/intro.ogg", EncodeOggVorbis(SineSamples(440, 0.5, 100, 44100, 1), 1, 44100));
  const auto again = player_.LoadCachedSample("music/intro");
  ASSERT_TRUE(again);
  EXPECT_EQ(*again->bytes, *sample->bytes);  // the cache, however old
  EXPECT_FALSE(player_.LoadCachedSample("music/missing"));
}

TEST_F(FModMusicInterfaceTest, AnIntroLoopSongPlaysTheIntroOnceThenLoopsTheSecondPart) {
  folder_.Write("data/cached/intro.wav", WaveFile16(1, 44100, std::vector<int16_t>(300, 1000)));
  folder_.Write("data/cached/loop.wav", WaveFile16(1, 44100, std::vector<int16_t>(200, -3000)));
  ASSERT_TRUE(player_.OpenIntroLoopSong(3, "intro", "loop", true));
  player_.StartSong(3, 0, false);
  EXPECT_TRUE(player_.IsSongPlaying(3));
  // 300 frames of intro leave 700 for the loop part of 200: three and a half passes, so both the
  // seam after the intro and the wrap of the loop are crossed.
  const std::vector<float> left = RenderLeft(1000);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(left[i], MixedSample(i < 300 ? 1000 : -3000)) << i;

  // Each second part breaks one thing: 8 bits against the intro's 16, 22050 Hz against 44100, or
  // no file.
  folder_.Write("data/cached/mono8.wav",
                Riff(Chunk("fmt ", PcmFormat(1, 44100, 8)) + Chunk("data", std::string(100, '\x90'))));
  folder_.Write("data/cached/slow.wav", WaveFile16(1, 22050, std::vector<int16_t>(100, 5)));
  EXPECT_FALSE(player_.OpenIntroLoopSong(4, "intro", "mono8", true));
  EXPECT_FALSE(player_.OpenIntroLoopSong(4, "intro", "slow", true));
  EXPECT_FALSE(player_.OpenIntroLoopSong(4, "intro", "missing", true));
  EXPECT_FALSE(player_.IsSongPlaying(4));
}

TEST_F(FModMusicInterfaceTest, FadingAllOutFadesTheLowestSongOnlyAndSampleSongsPlayOnceUnlessLooping) {
  folder_.Write("data/cached/flat.wav", WaveFile16(1, 44100, std::vector<int16_t>(441, 16384)));
  ASSERT_TRUE(player_.OpenSampleSong(0, "flat", true));
  ASSERT_TRUE(player_.OpenSampleSong(3, "flat", false));
  player_.StartSong(0, 0, true);  // a sample song loops by its own flag
  player_.StartSong(3, 0, false);
  // Nothing is rendered until the fade is over, so song 3 still has all its 441 frames ahead of
  // it.
  player_.FadeAllSongsOut(true, 0.5);
  player_.TickFades();
  player_.TickFades();
  player_.TickFades();
  EXPECT_FALSE(player_.IsSongPlaying(0));  // faded out and stopped
  RenderLeft(441);
  EXPECT_FALSE(player_.IsSongPlaying(3));  // played its one time through, unfaded
  EXPECT_EQ(RenderLeft(4)[3], 0.0f);

  player_.StartSong(3, 0, false);
  player_.SetMasterLevel(0.5);
  // 16384 is half of full scale: 0.5 times the master level 0.5 gives 0.25, and the song level
  // halves that to 0.125.
  EXPECT_NEAR(SettledFrame(*mixer_)[0], 0.25, 0.001);
  player_.SetSongLevel(3, 0.5);
  EXPECT_NEAR(SettledFrame(*mixer_)[0], 0.125, 0.001);
}

}  // namespace
