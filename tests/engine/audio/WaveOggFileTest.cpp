#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "AudioTestSupport.h"
#include "OggVorbisEncoder.h"
#include "RiffBytes.h"
#include "TempFolder.h"
#include "engine/audio/WaveOggFile.h"
#include "lib/FileStg.h"

namespace {

using Sound::WaveOggFile_t;

constexpr int kRate = 44100;
constexpr int kFrames = 22050;  // half a second

// Half a second of a 1 kHz sine at half scale on both channels, encoded once for all tests.
const std::vector<int16_t>& SourceSamples() {
  static const std::vector<int16_t> samples = SineSamples(1000, 0.5, kFrames, kRate, 2);
  return samples;
}

const std::string& StereoOgg() {
  static const std::string ogg = EncodeOggVorbis(SourceSamples(), 2, kRate);
  return ogg;
}

void OpenMemory(WaveOggFile_t& wave, const std::string& bytes) {
  wave.OpenMemory(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

// Every frame the decoder gives, read in pieces of the given byte size.
std::vector<int16_t> DecodeAll(WaveOggFile_t& wave, uint32_t pieceBytes = 8192) {
  std::vector<int16_t> all;
  std::vector<int16_t> piece(pieceBytes / 2);
  for (;;) {
    uint32_t count = 0;
    wave.Read(piece.data(), pieceBytes, &count);
    if (count == 0) return all;
    all.insert(all.end(), piece.begin(), piece.begin() + count / 2);
  }
}

TEST(WaveOggFileTest, AStreamDecodesToSixteenBitPcmCloseToItsSource) {
  WaveOggFile_t wave;
  OpenMemory(wave, StereoOgg());
  const Sound::WaveFormat& format = wave.Format();
  EXPECT_EQ(format.formatTag, 1);
  EXPECT_EQ(format.channels, 2);
  EXPECT_EQ(format.samplesPerSecond, 44100u);
  EXPECT_EQ(format.avgBytesPerSecond, 176400u);
  EXPECT_EQ(format.blockAlign, 4);
  EXPECT_EQ(format.bitsPerSample, 16);
  EXPECT_EQ(format.extraSize, 18);
  EXPECT_EQ(wave.DataSize(), kFrames * 4u);
  EXPECT_EQ(wave.LengthMs(), 500);

  const std::vector<int16_t> decoded = DecodeAll(wave);
  const std::vector<int16_t>& source = SourceSamples();
  ASSERT_EQ(decoded.size(), source.size());
  // A lossy codec: the waveform matches closely rather than exactly.
  double product = 0, sourceEnergy = 0, decodedEnergy = 0;
  for (size_t i = 0; i < source.size(); ++i) {
    product += static_cast<double>(source[i]) * decoded[i];
    sourceEnergy += static_cast<double>(source[i]) * source[i];
    decodedEnergy += static_cast<double>(decoded[i]) * decoded[i];
  }
  EXPECT_GT(product / std::sqrt(sourceEnergy * decodedEnergy), 0.99);
  EXPECT_NEAR(std::sqrt(decodedEnergy / sourceEnergy), 1.0, 0.05);
}

TEST(WaveOggFileTest, ReadsWholeFramesAndRewindsToTheFirstSample) {
  WaveOggFile_t wave;
  OpenMemory(wave, StereoOgg());
  std::vector<char> buffer(1001);
  uint32_t count = 0;
  EXPECT_EQ(wave.Read(buffer.data(), 1001, &count), 250);  // frames, of 4 bytes each
  EXPECT_EQ(count, 1000u);
  const std::vector<char> first(buffer.begin(), buffer.begin() + 1000);

  wave.Rewind();
  std::vector<char> again(1000);
  EXPECT_EQ(wave.ReadFrames(250, again.data()), 250u);
  EXPECT_EQ(again, first);
}

TEST(WaveOggFileTest, MonoStreamsKeepTheirRate) {
  const std::string ogg = EncodeOggVorbis(SineSamples(440, 0.3, 2205, 22050, 1), 1, 22050);
  WaveOggFile_t wave;
  OpenMemory(wave, ogg);
  EXPECT_EQ(wave.Format().channels, 1);
  EXPECT_EQ(wave.Format().samplesPerSecond, 22050u);
  EXPECT_EQ(wave.Format().avgBytesPerSecond, 44100u);
  EXPECT_EQ(wave.Format().blockAlign, 2);
  EXPECT_EQ(wave.DataSize(), 2205u * 2);
  EXPECT_EQ(DecodeAll(wave, 1000).size(), 2205u);
}

TEST(WaveOggFileTest, WhatIsNoOggVorbisIsABadFileFormat) {
  const std::string& ogg = StereoOgg();
  std::string damagedHeader = ogg;
  damagedHeader[30] ^= 0x5A;  // inside the identification header
  struct Row {
    const char* name;
    std::string file;
  };
  const Row rows[] = {
      {"empty", ""},
      {"random bytes", RandomBytes(16384, 18)},
      {"a capture pattern and then random bytes", "OggS" + RandomBytes(8192, 20)},
      {"a RIFF wave", Riff(Chunk("fmt ", PcmFormat(2, 44100, 16)) + Chunk("data", "abcd"))},
      {"the first 40 bytes", ogg.substr(0, 40)},
      {"a damaged identification header", damagedHeader},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    WaveOggFile_t wave;
    EXPECT_EQ(SoundErrorCodeOf([&] { OpenMemory(wave, row.file); }), kSndErrBadFileFormat);
    char frame[4];
    EXPECT_EQ(wave.ReadFrames(1, frame), 0u);
    EXPECT_EQ(wave.DataSize(), 0u);
  }
}

// The granule position (frames complete at its end) of the last page that starts before
// the offset and ends a packet.
uint64_t GranuleBefore(const std::string& ogg, size_t offset) {
  for (size_t page = ogg.rfind("OggS", offset - 1); page != std::string::npos && page > 0;
       page = ogg.rfind("OggS", page - 1)) {
    uint64_t granule = 0;
    for (int i = 7; i >= 0; --i) granule = granule << 8 | static_cast<uint8_t>(ogg[page + 6 + i]);
    if (granule != UINT64_MAX) return granule;
  }
  return 0;
}

TEST(WaveOggFileTest, DamagedAudioEndsTheStreamEarlyInsteadOfLooping) {
  constexpr int kLongFrames = 3 * kRate;
  const std::string ogg = EncodeOggVorbis(SineSamples(1000, 0.5, kLongFrames, kRate, 2), 2, kRate);
  // A page in the middle lost, or damaged: the decoder meets a hole there and the stream
  // ends with the frames complete before it.
  const size_t middle = ogg.find("OggS", ogg.size() / 2);
  ASSERT_NE(middle, std::string::npos);
  const size_t next = ogg.find("OggS", middle + 4);
  ASSERT_NE(next, std::string::npos);
  std::string damaged = ogg;
  for (size_t i = middle + 30; i < middle + 60; ++i) damaged[i] = static_cast<char>(~damaged[i]);
  const std::string lost = ogg.substr(0, middle) + ogg.substr(next);
  const uint64_t framesBefore = GranuleBefore(ogg, middle);
  ASSERT_GT(framesBefore, 0u);
  ASSERT_LT(framesBefore, uint64_t{kLongFrames});
  const std::string* const files[] = {&lost, &damaged};
  for (const std::string* file : files) {
    WaveOggFile_t wave;
    OpenMemory(wave, *file);
    const size_t frames = DecodeAll(wave).size() / 2;
    EXPECT_GT(frames, 0u);
    EXPECT_LE(frames, framesBefore);  // nothing after the hole
    wave.Rewind();                    // from the start again, up to the hole again
    EXPECT_EQ(DecodeAll(wave).size() / 2, frames);
  }

  // Cut inside the last page: what the complete pages hold is decoded, and no more.
  const size_t lastPage = ogg.rfind("OggS");
  const std::string truncated = ogg.substr(0, (lastPage + ogg.size()) / 2);
  WaveOggFile_t cut;
  OpenMemory(cut, truncated);
  EXPECT_EQ(DecodeAll(cut).size() / 2, GranuleBefore(ogg, lastPage));
}

TEST(WaveOggFileTest, StorageFilesAreReadAndClosedThroughTheDecoder) {
  TempFolder folder;
  folder.Write("Sounds/Theme.OGG", StereoOgg());
  folder.Write("Sounds/Noise.ogg", RandomBytes(1000, 7));
  ReleasedStg storage(OpenStgString(folder / "Sounds", 0));
  {
    WaveOggFile_t wave;
    wave.Open(storage->OpenFile("theme.ogg", false));
    EXPECT_EQ(DecodeAll(wave).size(), SourceSamples().size());
  }
  WaveOggFile_t noise;
  EXPECT_EQ(SoundErrorCodeOf([&] { noise.Open(storage->OpenFile("noise.ogg", false)); }), kSndErrBadFileFormat);
  // Both files were closed through the storage; the leak checker would see them otherwise.
}

}  // namespace
