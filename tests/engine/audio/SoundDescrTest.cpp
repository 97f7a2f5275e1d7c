/*
 * Checks how a sound description is read from its text, how a list gathers descriptions from a
 * storage, and how a description fetches its wave. The first tests feed text straight to Load
 * through a file in memory. The fixture tests then put waves and descriptions into two storages
 * that the Sound code reaches through process-wide pointers, so these must be set before any wave
 * or list is loaded and cleared afterwards. The last test repeats the path over a real folder.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "AudioTestSupport.h"
#include "OggVorbisEncoder.h"
#include "RiffBytes.h"
#include "StgTestSupport.h"
#include "TempFolder.h"
#include "engine/audio/SoundDescr.h"
#include "engine/audio/SoundDescrList.h"
#include "engine/audio/SoundStorages.h"
#include "lib/FileStg.h"
#include "lib/MemStg.h"

namespace {

using Sound::SoundDescr_t;
using Sound::SoundDescrList_t;

// A description read from the given text.
SoundDescr_t Described(const std::string& text) {
  SoundDescr_t description;
  auto file = NewMemoryFileDescr(text.data(), static_cast<uint32_t>(text.size()), false);
  // The result of Load is dropped here, so a refused text still gives back a description; tests
  // that care about acceptance use Accepts.
  description.Load(file.get());
  return description;
}

bool Accepts(const std::string& text) {
  SoundDescr_t description;
  auto file = NewMemoryFileDescr(text.data(), static_cast<uint32_t>(text.size()), false);
  return description.Load(file.get());
}

// Blanks around a name and its case do not count, but the whole word must match: "Effects" is no
// group, and it gets the same 6 as an unknown or empty name.
TEST(SoundDescrTest, GroupNamesInAnyCaseWithBlanks) {
  struct Row {
    const char* text;
    int group;
  };
  const Row rows[] = {
      {"Dialog", 0}, {"effect", 1},  {"  WORLD  ", 2}, {"Music", 3},
      {"interf", 4}, {"Ambient", 6}, {"", 6},          {"Effects", 6},
  };
  for (const Row& row : rows) {
    std::string text = row.text;
    EXPECT_EQ(Sound::ParseSoundGroup(text.data()), row.group) << row.text;
  }
  EXPECT_EQ(Sound::ParseSoundGroup(nullptr), Sound::kGroupNone);

  EXPECT_TRUE(Accepts("Group =  eFFect  \r\n"));
  // The last line counts even when no line end follows it.
  EXPECT_EQ(Described("Group= eFFect ").group, Sound::kGroupEffect);
  // A description is refused unless it names a known group: an unknown name, a missing Group key
  // and an empty text all make Load return false.
  EXPECT_FALSE(Accepts("Group=Ambient\r\n"));
  EXPECT_FALSE(Accepts("WaveName=click\r\n"));
  EXPECT_FALSE(Accepts(""));
}

// One text holds the odd spellings together: keys in any case, tabs and blanks around key and
// value, a line without "=", empty fields, trailing letters and a number too large for its field.
TEST(SoundDescrTest, KeysAndValuesAreReadAsTheFilesMeanThem) {
  const SoundDescr_t d = Described(
      "; a comment line: Volume=5\r\n"
      "Group=Interf\r\n"
      "\tvolume\t=\t-300  \r\n"
      "Volume -500\r\n"  // no "=": ignored
      "WaveName = Click\r\n"
      "WaveName=\r\n"  // empty: the name stays
      "Position=1.5,,2\r\n"
      "ConeOrientation= 0 , -1\r\n"
      "InsideConeAngle=30\r\n"
      "OutsideConeAngle=120abc\r\n"
      "ConeOutsideVolume=-1500\r\n"
      "MinDistance=2.5\r\n"
      "MaxDistance=40\r\n"
      "Mode=1\r\n"
      "MinTime=7\r\n"
      "MaxTime=99999999999\r\n"
      "ConnectToModel=1\r\n"
      "Unknown=3\r\n");
  EXPECT_EQ(d.group, Sound::kGroupInterf);
  EXPECT_EQ(d.volume, -300);
  EXPECT_EQ(d.waveName, "Click");
  EXPECT_EQ(d.parameters.position.x, 1.5f);
  // In "1.5,,2" the empty field is skipped and takes no coordinate, so 2 lands in y and z keeps
  // its 0.
  EXPECT_EQ(d.parameters.position.y, 2.0f);
  EXPECT_EQ(d.parameters.position.z, 0.0f);
  EXPECT_EQ(d.parameters.coneOrientation.x, 0.0f);
  EXPECT_EQ(d.parameters.coneOrientation.y, -1.0f);
  EXPECT_EQ(d.parameters.coneOrientation.z, 0.0f);  // kept from the default (0, 1, 0)
  EXPECT_EQ(d.parameters.insideConeAngle, 30u);
  // "120abc" is read up to the first character that is no digit.
  EXPECT_EQ(d.parameters.outsideConeAngle, 120u);
  EXPECT_EQ(d.parameters.coneOutsideVolume, -1500);
  EXPECT_EQ(d.parameters.minDistance, 2.5f);
  EXPECT_EQ(d.parameters.maxDistance, 40.0f);
  EXPECT_EQ(d.parameters.mode, 1u);
  EXPECT_EQ(d.minTime, 7);
  // 99999999999 does not fit 32 bits and stops at the largest value, 2147483647, instead of
  // wrapping round.
  EXPECT_EQ(d.maxTime, INT32_MAX);
  // ConnectToModel is accepted in the text but sets no flag bit, and the unknown key does no harm.
  EXPECT_EQ(d.flags, 0u);
}

TEST(SoundDescrTest, DefaultsOfADescription) {
  const SoundDescr_t d = Described("Group=Effect");
  EXPECT_EQ(d.waveName, "");
  EXPECT_EQ(d.volume, 0);
  EXPECT_EQ(d.flags, 0u);
  EXPECT_EQ(d.waveKind, Sound::kWaveUnknown);
  EXPECT_EQ(d.parameters.insideConeAngle, 0u);
  EXPECT_EQ(d.parameters.outsideConeAngle, 360u);
  EXPECT_EQ(d.parameters.coneOrientation.y, 1.0f);
  EXPECT_EQ(d.parameters.coneOutsideVolume, 0);
  EXPECT_EQ(d.parameters.minDistance, 0.1f);
  EXPECT_EQ(d.parameters.maxDistance, 15.0f);
  EXPECT_EQ(d.parameters.mode, 0u);
  EXPECT_EQ(d.LoadedSize(), 0u);
}

// A flag key sets its bit for any number other than zero, so both 1 and -2 are tried for each key.
TEST(SoundDescrTest, FlagKeysOnlyEverSetTheirBit) {
  struct Row {
    const char* key;
    uint32_t bit;
  };
  // LoadOnStart's bit shows by its effect, the wave loaded at once (below).
  const Row rows[] = {
      {"Is3D", 0x1},
      {"IsStreamed", 0x2},
      {"IsLoop", 0x4},
      {"PlayOnStart", 0x8},
      {"PlayIfPlay", 0x10},
      {"DelAfterPlay", 0x40},
      {"MuteAfterMaxDistance", 0x80},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Described(std::string("Group=World\n") + row.key + "=1\n").flags, row.bit) << row.key;
    EXPECT_EQ(Described(std::string("Group=World\n") + row.key + "=-2\n").flags, row.bit) << row.key;
  }
  // The later 0 does not clear the bit that the earlier 1 has set.
  EXPECT_EQ(Described("Group=World\nIsLoop=1\nIsLoop=0\n").flags, Sound::kFlagIsLoop);
  // "yes" holds no number, so it counts as zero and the bit stays clear.
  EXPECT_EQ(Described("Group=World\nIsLoop=yes\n").flags, 0u);
  EXPECT_EQ(Described("Group=World\nisloop=1\nIS3D=2\n").flags, Sound::kFlagIsLoop | Sound::kFlagIs3D);
}

// Gives each test two empty storages in memory and makes them the current ones for the Sound code.
class SoundDescrStorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Sound::SetWaveStorage(waves_.get());
    Sound::SetDescrStorage(descriptions_.get());
  }
  void TearDown() override {
    // The Sound code gets bare pointers while the fixture owns the storages, so the pointers are
    // cleared here, before the members are destroyed.
    Sound::SetWaveStorage(nullptr);
    Sound::SetDescrStorage(nullptr);
  }

  // Encoded once and then copied, so every call gives the same bytes and a test can compare sizes
  // with what it stored earlier.
  static std::string StereoOgg() {
    static const std::string ogg = EncodeOggVorbis(SineSamples(500, 0.25, 4410, 22050, 2), 2, 22050);
    return ogg;
  }
  static std::string SmallWave() {
    return Riff(Chunk("fmt ", PcmFormat(1, 11025, 8)) + Chunk("data", "\x80\x90\xA0\xB0"));
  }

  std::unique_ptr<MemStg_t> waves_ = std::make_unique<MemStg_t>(nullptr, "Waves", 0);
  std::unique_ptr<MemStg_t> descriptions_ = std::make_unique<MemStg_t>(nullptr, "Descriptions", 0);
};

// Four descriptions are stored but only two are listed: "ambient" names an unknown group and
// "nogroup" names none, so Load refuses both.
TEST_F(SoundDescrStorageTest, AllDescriptionsAreListedAndFoundWithoutRegardToCase) {
  WriteStgText(descriptions_.get(), "MouseEnter", "Group=Interf\r\nWaveName=enter\r\n");
  WriteStgText(descriptions_.get(), "base", "Group=Effect\r\n");
  WriteStgText(descriptions_.get(), "ambient", "Group=Ambient\r\n");
  WriteStgText(descriptions_.get(), "nogroup", "WaveName=x\r\n");
  SoundDescrList_t list;
  list.LoadAll();
  EXPECT_EQ(list.Count(), 2u);
  SoundDescr_t* enter = list.Find("MouseEnter");
  ASSERT_NE(enter, nullptr);
  EXPECT_EQ(list.Find("MOUSEENTER"), enter);
  EXPECT_EQ(enter->waveName, "enter");
  // The list keeps the name in lower case, whatever the case in the storage.
  EXPECT_EQ(enter->fileName, "mouseenter");
  EXPECT_NE(list.Find("Base"), nullptr);
  EXPECT_EQ(list.Find("ambient"), nullptr);
  EXPECT_EQ(list.Find(nullptr), nullptr);

  // A second description of a name already taken leaves the first in place.
  auto other = std::make_unique<SoundDescr_t>();
  other->volume = -1;
  list.Add("BASE", std::move(other));
  // The default volume 0, not the -1 of the newcomer, shows which of the two is still listed.
  EXPECT_EQ(list.Find("base")->volume, 0);
  list.DeleteAll();
  EXPECT_EQ(list.Find("base"), nullptr);
}

TEST_F(SoundDescrStorageTest, OggIsPreferredAndDecodedIntoTheHeaderForm) {
  WriteStgText(waves_.get(), "click.ogg", StereoOgg());
  WriteStgText(waves_.get(), "click.wav", SmallWave());
  SoundDescr_t d = Described("Group=Effect\nWaveName=click\n");
  d.LoadWaveData();
  EXPECT_EQ(d.waveKind, Sound::kWaveOgg);
  ASSERT_TRUE(d.IsDecoded());
  // 22 bytes of header, then 4410 frames of two 16-bit channels at 4 bytes each: 22 + 17640 =
  // 17662.
  ASSERT_EQ(d.LoadedSize(), 22u + 4410 * 4);
  const std::vector<uint8_t>& block = *d.LoadedData();
  const std::string header(block.begin(), block.begin() + 22);
  // The fields take 2 + 2 + 4 + 4 + 2 + 2 + 2 + 4 = 22 bytes. The byte rate is 22050 * 4 = 88200,
  // and the last field is the size of the samples that follow, 17640.
  EXPECT_EQ(header, Le16(1) + Le16(2) + Le32(22050) + Le32(88200) + Le16(4) + Le16(16) + Le16(18) + Le32(4410 * 4));

  // Loaded once, kept: a second load reads nothing.
  const auto* before = d.LoadedData().get();
  d.LoadWaveData();
  EXPECT_EQ(d.LoadedData().get(), before);
}

TEST_F(SoundDescrStorageTest, AWaveFileIsKeptWholeAndAStreamedOggStaysEncoded) {
  WriteStgText(waves_.get(), "tone.wav", SmallWave());
  SoundDescr_t wave = Described("Group=Effect\nWaveName=tone\n");
  wave.LoadWaveData();
  EXPECT_EQ(wave.waveKind, Sound::kWaveWav);
  EXPECT_FALSE(wave.IsDecoded());
  // The RIFF header stays in the data too, unlike a decoded Ogg, which gets the header form above.
  EXPECT_EQ(std::string(wave.LoadedData()->begin(), wave.LoadedData()->end()), SmallWave());

  WriteStgText(waves_.get(), "theme.ogg", StereoOgg());
  SoundDescr_t streamed = Described("Group=Music\nWaveName=theme\nIsStreamed=1\n");
  streamed.LoadWaveData();
  EXPECT_EQ(streamed.waveKind, Sound::kWaveOgg);
  EXPECT_FALSE(streamed.IsDecoded());
  EXPECT_EQ(streamed.LoadedSize(), StereoOgg().size());

  // A wave that is not in the storage is no error: the load returns normally and leaves the
  // description without data and its kind unknown.
  SoundDescr_t missing = Described("Group=Effect\nWaveName=nowhere\n");
  missing.LoadWaveData();
  EXPECT_EQ(missing.LoadedSize(), 0u);
  EXPECT_EQ(missing.waveKind, Sound::kWaveUnknown);
}

TEST_F(SoundDescrStorageTest, DialogWavesComeFromTheWaveStorage) {
  WriteStgText(waves_.get(), "hello.wav", SmallWave());
  SoundDescr_t d = Described("Group=Dialog\nWaveName=hello\n");
  d.LoadWaveData();
  EXPECT_EQ(d.LoadedSize(), SmallWave().size());
}

TEST_F(SoundDescrStorageTest, LoadOnStartLoadsAtOnceAndABrokenOggIsABadFileFormat) {
  WriteStgText(waves_.get(), "tone.wav", SmallWave());
  // With LoadOnStart, Load fetches the wave itself, so the size is there without a call of
  // LoadWaveData.
  EXPECT_EQ(Described("Group=Effect\nWaveName=tone\nLoadOnStart=1\n").LoadedSize(), SmallWave().size());

  WriteStgText(waves_.get(), "noise.ogg", RandomBytes(2000, 3));
  SoundDescr_t noise = Described("Group=Effect\nWaveName=noise\n");
  EXPECT_EQ(SoundErrorCodeOf([&] { noise.LoadWaveData(); }), kSndErrBadFileFormat);
  const std::string onStart = "Group=Effect\nWaveName=noise\nLoadOnStart=1\n";
  auto file = NewMemoryFileDescr(onStart.data(), static_cast<uint32_t>(onStart.size()), false);
  SoundDescr_t eager;
  // The same error now leaves Load, since the wave is decoded inside it; whoever reads
  // descriptions must expect it there.
  EXPECT_EQ(SoundErrorCodeOf([&] { eager.Load(file.get()); }), kSndErrBadFileFormat);

  // Every file opened along the way was closed again.
  for (const auto& opened : waves_->files) EXPECT_FALSE(opened->memory->open) << opened->name;
}

TEST_F(SoundDescrStorageTest, AnOggThatClaimsMoreThanItHoldsGetsWhatItHolds) {
  std::string lying = StereoOgg();
  // 2^40 frames of 4 bytes would be 2^42 bytes, more than the 32-bit size field can hold, so the
  // claimed length cannot serve as the block's size.
  SetLastGranule(lying, int64_t{1} << 40);
  WriteStgText(waves_.get(), "liar.ogg", lying);
  SoundDescr_t d = Described("Group=Effect\nWaveName=liar\n");
  d.LoadWaveData();
  ASSERT_TRUE(d.IsDecoded());
  // Without its true end the last block is not trimmed, so a little more than the 4410
  // frames encoded comes out: at most one block of 2048 frames, not the trillion claimed.
  const uint32_t pcmBytes = d.LoadedSize() - 22;
  EXPECT_GE(pcmBytes, 4410u * 4);
  EXPECT_LE(pcmBytes, (4410u + 2048) * 4);
  const std::vector<uint8_t>& block = *d.LoadedData();
  // The size field at offset 18 must give the bytes really decoded, not those claimed.
  EXPECT_EQ(std::string(block.begin() + 18, block.begin() + 22), Le32(pcmBytes));
}

// The loaded data is shared: the description drops its own hold when the wave changes, and other
// holders keep the block alive.
TEST_F(SoundDescrStorageTest, ANewWaveNameDropsTheDataAndTheSameInAnotherCaseKeepsIt) {
  WriteStgText(waves_.get(), "one.wav", SmallWave());
  WriteStgText(waves_.get(), "two.wav", SmallWave() + "extra");
  SoundDescr_t d = Described("Group=Effect\nWaveName=one\n");
  d.LoadWaveData();
  const auto kept = d.LoadedData();  // what a sound made from it holds
  d.SetWaveName("ONE");
  EXPECT_EQ(d.LoadedData(), kept);
  d.SetWaveName("two");
  EXPECT_EQ(d.LoadedSize(), 0u);
  EXPECT_EQ(kept->size(), SmallWave().size());  // still whole for whoever holds it
  d.LoadWaveData();
  // The 5 more bytes are the "extra" after the second file's RIFF data, which proves that the new
  // file was read.
  EXPECT_EQ(d.LoadedSize(), SmallWave().size() + 5);
  // A null name acts as an empty one and drops the data as well.
  d.SetWaveName(nullptr);
  EXPECT_EQ(d.waveName, "");
  EXPECT_EQ(d.LoadedSize(), 0u);
}

// The spellings differ at each step: the file is Click.WAV and the text asks for cLiCk, while
// MouseEnter is looked up as mouseenter. The folder storage must match them even where the file
// system tells case apart.
TEST(SoundDescrFolderTest, WaveNamesAreFoundInTheFolderWithoutRegardToCase) {
  TempFolder folder;
  folder.Write("sounds/Click.WAV", Riff(Chunk("fmt ", PcmFormat(1, 8000, 8)) + Chunk("data", "\x80\x81")));
  folder.Write("sounddescr/MouseEnter", "Group=Interf\r\nWaveName=cLiCk\r\n");
  // Declared after the folder, the storages are destroyed before it.
  ReleasedStg waves(OpenStgString(folder / "sounds", 0));
  ReleasedStg descriptions(OpenStgString(folder / "sounddescr", 0));
  Sound::SetWaveStorage(waves.get());
  Sound::SetDescrStorage(descriptions.get());
  SoundDescrList_t list;
  list.LoadAll();
  SoundDescr_t* enter = list.Find("mouseenter");
  ASSERT_NE(enter, nullptr);
  enter->LoadWaveData();
  EXPECT_EQ(enter->waveKind, Sound::kWaveWav);
  EXPECT_GT(enter->LoadedSize(), 0u);
  // No fixture clears the pointers here, so it is done by hand while both storages still live.
  Sound::SetWaveStorage(nullptr);
  Sound::SetDescrStorage(nullptr);
}

}  // namespace
