/*
 * Pins down how sounds load from Sun audio, wave and Ogg files and how decoded samples are kept in
 * a cache file for later loads. The helpers build source files and the expected cache bytes by
 * hand, apart from the engine's own writer. Tests write a source, open it into a manager's slot,
 * and compare what the slot plays or what the cache holds. A cache entry counts only while its
 * stored time equals the source's last write time, so some tests set or restore file times.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "MusicTestSupport.h"
#include "OggVorbisEncoder.h"
#include "SoundFolderFixture.h"
#include "engine/audio/DSoundManager.h"
#include "engine/audio/SoundCache.h"

namespace {

using Lumo::DSoundManager;
using Lumo::kSoundCacheKey;
using Lumo::SoundCachePath;

std::string Be32(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// A Sun audio file: header of 24 bytes, then the samples.
std::string SunAudio(uint32_t encoding, uint32_t rate, uint32_t channels, const std::string& data,
                     uint32_t size = UINT32_MAX - 1) {
  // The default size is a marker for the data's own length. UINT32_MAX itself stays free to be
  // passed as a claimed size.
  return ".snd" + Be32(24) + Be32(size == UINT32_MAX - 1 ? static_cast<uint32_t>(data.size()) : size) + Be32(encoding) +
         Be32(rate) + Be32(channels) + data;
}

// The last write of a file as a Windows file time, by the standard library's clock.
uint64_t FileTimeOf(const std::string& path) {
  const auto written = std::chrono::file_clock::to_sys(std::filesystem::last_write_time(path));
  const auto steps = std::chrono::duration_cast<std::chrono::nanoseconds>(written.time_since_epoch()).count() / 100;
  // Windows file times count steps of 100 nanoseconds from 1601, the system clock counts from
  // 1970; the constant is the distance between the two in such steps.
  return static_cast<uint64_t>(steps) + 116444736000000000ull;
}

// The cache file of a sound decoded from `sourceName`, spelled out field by field.
std::string ExpectedCacheFile(const std::string& sourceName, uint64_t sourceTime, uint16_t channels, uint32_t rate,
                              uint16_t bits, const std::string& pcm, uint8_t key) {
  std::string scrambled = pcm;
  for (char& byte : scrambled) byte = static_cast<char>(byte ^ key);
  const auto n = static_cast<uint32_t>(sourceName.size());
  // The file has 71 + n bytes besides the samples: 12 for the RIFF head, 24 for the format, 18 + n
  // for the source, 9 for the key and 8 for the data head. The RIFF size leaves out the first 8,
  // hence 63 + n. Chunk would not do here: it pads odd bodies, and this layout has no pad bytes.
  return "RIFF" + Le32(63 + n + static_cast<uint32_t>(pcm.size())) + "WAVE" + "fmt " + Le32(16) +
         PcmFormat(channels, rate, bits) + "dep " + Le32(n + 10) + Le16(static_cast<uint16_t>(n)) + sourceName +
         Le32(static_cast<uint32_t>(sourceTime)) + Le32(static_cast<uint32_t>(sourceTime >> 32)) + "xor " + Le32(1) +
         std::string(1, static_cast<char>(key)) + "data" + Le32(static_cast<uint32_t>(pcm.size())) + scrambled;
}

class SoundCacheTest : public SoundFolderFixture {
 protected:
  // Plays the slot and gives the left channel of its first frames.
  std::vector<float> PlaySlot(DSoundManager& manager, int id, uint32_t frames) {
    Lumo::SoundInstance* instance = manager.CreateInstance(id);
    // An empty result never equals the expected samples, so a slot that cannot play fails the
    // comparison instead of crashing on a null instance.
    if (!instance || !instance->Start(false, true)) return {};
    return RenderLeft(frames);
  }

  // Mu-law bytes and what the engine's expansion makes of them.
  const std::string muLaw_ = std::string("\xFF\xF0\x80\x00\x7F", 5);
  // The same five values twice, as the mixer's floats and as the cache's 16-bit bytes, so they
  // must change together. The mu-law string is given its length because it holds a zero byte, at
  // which it would otherwise end.
  const std::vector<float> expanded_ = {0, 120 / 32768.0f, 31616 / 32768.0f, -31616 / 32768.0f, 0};
  const std::string expandedPcm_ = Pcm16Bytes({0, 120, 31616, -31616, 0});
};

TEST_F(SoundCacheTest, ADecodedSoundIsCachedExactlyAsTheLayoutSaysAndReadBackFromThere) {
  folder_.Write("snd/tick.au", SunAudio(1, 44100, 1, muLaw_));
  DSoundManager manager(mixer_, false, clock_);
  ASSERT_TRUE(manager.OpenSoundAt(4, "snd\\tick"));
  EXPECT_EQ(PlaySlot(manager, 4, 5), expanded_);
  // The source name is odd in length: no pad byte follows it.
  EXPECT_EQ(folder_.Read(CachePathOf("snd/tick")),
            ExpectedCacheFile("snd\\tick.au", FileTimeOf("snd/tick.au"), 1, 44100, 16, expandedPcm_, kSoundCacheKey));

  // While the source keeps its time, the cache is what loads, even though the source
  // would no longer read.
  const auto time = std::filesystem::last_write_time("snd/tick.au");
  // Writing the file moves its time, so the old time is put back to keep the cache current.
  folder_.Write("snd/tick.au", "not a sound any more");
  std::filesystem::last_write_time("snd/tick.au", time);
  DSoundManager again(mixer_, false, clock_);
  ASSERT_TRUE(again.OpenSoundAt(0, "snd\\tick"));
  EXPECT_EQ(PlaySlot(again, 0, 5), expanded_);

  // A touched source makes the cache stale.
  std::filesystem::last_write_time("snd/tick.au", time + std::chrono::seconds(1));
  EXPECT_FALSE(again.OpenSoundAt(0, "snd\\tick"));
}

TEST_F(SoundCacheTest, AHandBuiltCacheFileLoadsWithItsOwnKey) {
  folder_.Write("chime.au", "whatever the source holds");
  const auto time = std::filesystem::file_time_type::clock::now() - std::chrono::hours(30);
  std::filesystem::last_write_time("chime.au", time);
  const std::string pcm = Pcm16Bytes({100, -200, 300});
  // The samples are scrambled with 0x33 and the file says so in its xor chunk; they come out right
  // only if the loader takes the key from there.
  folder_.Write(CachePathOf("chime"), ExpectedCacheFile("chime.au", FileTimeOf("chime.au"), 1, 44100, 16, pcm, 0x33));
  DSoundManager manager(mixer_, false, clock_);
  ASSERT_TRUE(manager.OpenSoundAt(1, "chime"));
  EXPECT_EQ(PlaySlot(manager, 1, 3), (std::vector<float>{MixedSample(100), MixedSample(-200), MixedSample(300)}));

  // One hundred nanoseconds off in the stored time: stale, and the source is no sound.
  folder_.Write(CachePathOf("chime"),
                ExpectedCacheFile("chime.au", FileTimeOf("chime.au") + 1, 1, 44100, 16, pcm, 0x33));
  EXPECT_FALSE(manager.OpenSoundAt(1, "chime"));
}

TEST_F(SoundCacheTest, ACorruptCacheEntryIsRebuiltFromItsSource) {
  folder_.Write("tick.au", SunAudio(1, 44100, 1, muLaw_));
  const std::string good =
      ExpectedCacheFile("tick.au", FileTimeOf("tick.au"), 1, 44100, 16, expandedPcm_, kSoundCacheKey);
  // Where the size field of the data chunk starts: with the 7 characters of tick.au and 10 bytes
  // of samples the file has 88 bytes, so 88 - 10 - 4 = 74. The cases below also patch fixed
  // places: 20 is the format tag, 44 the length of the source name.
  const size_t dataSize = good.size() - expandedPcm_.size() - 4;
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"cut short", good.substr(0, good.size() - 3)},
      {"data size beyond the file", good.substr(0, dataSize) + Le32(0x7FFFFFF0) + good.substr(dataSize + 4)},
      {"wrong magic", "RIFX" + good.substr(4)},
      {"not PCM", good.substr(0, 20) + Le16(3) + good.substr(22)},
      {"source name too long", good.substr(0, 44) + Le16(300) + good.substr(46)},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    // The source is left alone between cases, so its time, and with it the expected bytes, holds
    // for the whole loop.
    folder_.Write(CachePathOf("tick"), c.bytes);
    DSoundManager manager(mixer_, false, clock_);
    ASSERT_TRUE(manager.OpenSoundAt(2, "tick")) << c.name;
    EXPECT_EQ(PlaySlot(manager, 2, 5), expanded_) << c.name;
    EXPECT_EQ(folder_.Read(CachePathOf("tick")), good) << c.name;
  }
}

TEST_F(SoundCacheTest, OnlyRelativeNamesOfMoreThanTwoCharactersInsideTheFolderGetACache) {
  const struct {
    const char* name;
    bool cached;
  } cases[] = {
      {"abc", true},     {"ab", false},          {"a", false},     {"/abs/name", false},  {"\\abs\\name", false},
      {"C:name", false}, {"sub/../../x", false}, {"..\\x", false}, {"sounds\\..x", true}, {"sounds/tick", true},
  };
  // An empty path means no cache. The name ..x only begins with two dots and is no step to the
  // parent folder, so it passes.
  for (const auto& c : cases) EXPECT_EQ(!SoundCachePath(c.name).empty(), c.cached) << c.name;
  EXPECT_EQ(SoundCachePath("sounds/tick"), Lumo::GetDataFolder() + "cached\\sounds/tick.wav");

  // A short name loads from its plain file and writes nothing.
  folder_.Write("ab.au", SunAudio(1, 44100, 1, muLaw_));
  DSoundManager manager(mixer_, false, clock_);
  ASSERT_TRUE(manager.OpenSoundAt(0, "ab"));
  EXPECT_FALSE(std::filesystem::exists("data/cached"));
}

TEST_F(SoundCacheTest, WithFmodAnOggSoundIsDecodedAndCachedUnderItsOggName) {
  const std::vector<int16_t> sine = SineSamples(440, 0.5, 2000, 22050, 1);
  folder_.Write("sfx/whoosh.ogg", EncodeOggVorbis(sine, 1, 22050));
  DSoundManager withoutFmod(mixer_, false, clock_);
  // Tried first, while no cache file exists that could supply the samples in place of the Ogg.
  EXPECT_FALSE(withoutFmod.OpenSoundAt(0, "sfx/whoosh"));

  DSoundManager manager(mixer_, true, clock_);
  ASSERT_TRUE(manager.OpenSoundAt(0, "sfx/whoosh"));
  const std::string cache = folder_.Read(CachePathOf("sfx/whoosh"));
  const std::string dep = "dep " + Le32(10 + 14) + Le16(14) + "sfx/whoosh.ogg";
  EXPECT_EQ(cache.substr(36, dep.size()), dep);
  EXPECT_EQ(cache.size(), 71 + 14 + 2000 * 2u);
}

TEST_F(SoundCacheTest, SunAudioSamplesAreExpandedOrMadeUnsigned) {
  DSoundManager manager(mixer_, false, clock_);
  // Signed 8-bit linear: 0x40 is half the full scale up, 0xC0 half down.
  folder_.Write("lin.au", SunAudio(2, 44100, 1, std::string("\x40\xC0\x00\x7F", 4)));
  ASSERT_TRUE(manager.OpenSoundAt(0, "lin"));
  EXPECT_EQ(PlaySlot(manager, 0, 4), (std::vector<float>{0.5f, -0.5f, 0.0f, 127 / 128.0f}));

  // Offset 8 points into the 24-byte header, and size 5 claims one byte more than the 4 that
  // follow.
  const struct {
    const char* name;
    std::string bytes;
  } refused[] = {
      {"16-bit linear", SunAudio(3, 8000, 1, "abcd")},
      {"size beyond the file", SunAudio(1, 8000, 1, "abcd", 5)},
      {"three channels", SunAudio(1, 8000, 3, "abcdef")},
      {"offset inside the header", ".snd" + Be32(8) + Be32(4) + Be32(1) + Be32(8000) + Be32(1) + "abcd"},
      {"wrong magic", ".sne" + SunAudio(1, 8000, 1, "abcd").substr(4)},
  };
  for (const auto& c : refused) {
    folder_.Write("bad.au", c.bytes);
    EXPECT_FALSE(manager.OpenSoundAt(1, "bad")) << c.name;
  }
  // A size with every bit set reads to the end of the file.
  folder_.Write("open.au", SunAudio(1, 44100, 1, muLaw_, UINT32_MAX));
  ASSERT_TRUE(manager.OpenSoundAt(1, "open"));
  EXPECT_EQ(PlaySlot(manager, 1, 5), expanded_);
}

TEST_F(SoundCacheTest, WaveFilesAreReadChunkByChunkWithoutPadBytes) {
  const std::string pcm = Pcm16Bytes({1000, -1000});
  DSoundManager manager(mixer_, false, clock_);
  // The reader steps from chunk to chunk by the stated size alone. After the odd LIST body it
  // takes the pad byte for the start of the next identifier and so never meets the data chunk.
  // Cache files depend on the same rule, as their odd chunks carry no pad.
  const struct {
    const char* name;
    std::string bytes;
    bool loads;
  } cases[] = {
      {"plain", Riff(Chunk("fmt ", PcmFormat(1, 44100, 16)) + Chunk("data", pcm)), true},
      {"an 18-byte format", Riff(Chunk("fmt ", PcmFormat(1, 44100, 16) + Le16(0)) + Chunk("data", pcm)), true},
      {"an even chunk between", Riff(Chunk("fmt ", PcmFormat(1, 44100, 16)) + Chunk("LIST", "ab") + Chunk("data", pcm)),
       true},
      {"an odd chunk with its pad byte",
       Riff(Chunk("fmt ", PcmFormat(1, 44100, 16)) + Chunk("LIST", "abc") + Chunk("data", pcm)), false},
      {"no data", Riff(Chunk("fmt ", PcmFormat(1, 44100, 16))), false},
      {"not PCM", Riff(Chunk("fmt ", Le16(2) + PcmFormat(1, 44100, 16).substr(2)) + Chunk("data", pcm)), false},
      {"not RIFF", "RIFX" + Riff(Chunk("data", pcm)).substr(4), false},
  };
  for (const auto& c : cases) {
    // One character is too short a name for a cache, so each round reads the file just written and
    // not an earlier case's samples.
    folder_.Write("w.wav", c.bytes);
    EXPECT_EQ(manager.OpenSoundAt(0, "w"), c.loads) << c.name;
    if (c.loads) {
      EXPECT_EQ(PlaySlot(manager, 0, 2), (std::vector<float>{MixedSample(1000), MixedSample(-1000)})) << c.name;
    }
  }
  // Before a format chunk a sound is mono, 16 bits, 22050 samples per second: each frame
  // lasts two of the mixer's.
  folder_.Write("w.wav", Riff(Chunk("data", pcm) + Chunk("fmt ", PcmFormat(2, 8000, 8))));
  ASSERT_TRUE(manager.OpenSoundAt(0, "w"));
  // The middle frame lies halfway between the two samples: (1000 - 1000) / 2 = 0. The format chunk
  // comes too late to change anything.
  EXPECT_EQ(PlaySlot(manager, 0, 3), (std::vector<float>{MixedSample(1000), 0.0f, MixedSample(-1000)}));
}

}  // namespace
