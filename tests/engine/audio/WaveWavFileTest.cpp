/*
 * Feeds the wave reader RIFF files built in memory, header-form blocks and files from a storage
 * folder, and checks the format, data size and bytes that come back. A wave is given a source
 * first, then asked for its format and read through a cursor that moves on with each read, so a
 * second pass over the data needs a rewind. ReadAll and ExpectFormat do the comparing for the
 * tests. Failures arrive as raised errors, whose codes SoundErrorCodeOf hands back for comparison.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "AudioTestSupport.h"
#include "RiffBytes.h"
#include "TempFolder.h"
#include "engine/audio/WaveWavFile.h"
#include "lib/FileStg.h"

namespace {

using Sound::WaveFormat;
using Sound::WaveWavFile_t;

// 16-bit stereo at 22050 Hz, two frames: the 44-byte header every tool writes, by hand.
const std::string kHandWrittenWave(
    "RIFF\x2C\x00\x00\x00WAVE"
    "fmt \x10\x00\x00\x00\x01\x00\x02\x00\x22\x56\x00\x00\x88\x58\x01\x00\x04\x00\x10\x00"
    "data\x08\x00\x00\x00\x01\x00\x02\x00\xFF\xFF\xFE\xFF",
    52);

// Takes what is left of the data with a single Read, so it suits only waves with at most 4096
// bytes remaining. The returned count and the one written through the pointer must agree.
std::string ReadAll(WaveWavFile_t& wave) {
  std::string bytes(4096, '\0');
  // Starts at a value no test expects: a Read at the end of the data that returned 0 without
  // writing the count would fail as 0 against 99.
  uint32_t count = 99;
  const int result = wave.Read(bytes.data(), static_cast<uint32_t>(bytes.size()), &count);
  EXPECT_EQ(result, static_cast<int>(count));
  bytes.resize(count);
  return bytes;
}

// The checks are EXPECTs, so one run reports every field that differs, and the caller goes on to
// its data checks.
void ExpectFormat(const WaveFormat& format, uint16_t tag, uint16_t channels, uint32_t rate, uint32_t average,
                  uint16_t align, uint16_t bits, uint16_t extra) {
  EXPECT_EQ(format.formatTag, tag);
  EXPECT_EQ(format.channels, channels);
  EXPECT_EQ(format.samplesPerSecond, rate);
  EXPECT_EQ(format.avgBytesPerSecond, average);
  EXPECT_EQ(format.blockAlign, align);
  EXPECT_EQ(format.bitsPerSample, bits);
  EXPECT_EQ(format.extraSize, extra);
}

TEST(WaveWavFileTest, AHandWrittenFileGivesItsFormatAndSamples) {
  WaveWavFile_t wave;
  wave.OpenMemory(kHandWrittenWave.data(), static_cast<uint32_t>(kHandWrittenWave.size()));
  ExpectFormat(wave.Format(), 1, 2, 22050, 88200, 4, 16, 18);  // PCM gets the extra size 18
  EXPECT_EQ(wave.DataSize(), 8u);
  EXPECT_EQ(wave.LengthMs(), 0);  // 8 * 1000 / 88200

  char first[3];
  uint32_t count = 0;
  // Three bytes end inside the first four-byte frame: reads are not rounded to whole frames, and
  // the next one goes on at the fourth byte.
  EXPECT_EQ(wave.Read(first, 3, &count), 3);
  EXPECT_EQ(std::string(first, 3), std::string("\x01\x00\x02", 3));
  EXPECT_EQ(ReadAll(wave), std::string("\x00\xFF\xFF\xFE\xFF", 5));  // the rest, and no further
  // Reading at the end gives zero bytes, not an error.
  EXPECT_EQ(ReadAll(wave), "");
  wave.Rewind();
  // The samples begin at 44: 12 bytes of RIFF header, 8 + 16 of format chunk and 8 of data chunk
  // header.
  EXPECT_EQ(ReadAll(wave), kHandWrittenWave.substr(44));
}

TEST(WaveWavFileTest, ChunkLayoutsAndFormatsAreRead) {
  const std::string stereo16 = PcmFormat(2, 44100, 16);
  // The length is given because the bytes contain zeros, at which a plain literal would end.
  const std::string pcmSubtype("\x01\x00\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 16);
  // 40 bytes in all: the 18 that the wave reports, ending in the extra size 22, then the 22 bytes
  // that size announces (2 + 4 + 16).
  const std::string extensible = Le16(0xFFFE) + Le16(2) + Le32(48000) + Le32(192000) + Le16(4) + Le16(16) + Le16(22) +
                                 Le16(16) + Le32(3) + pcmSubtype;
  const std::string samples = "\x10\x20\x30\x40\x50\x60\x70\x80";
  struct Row {
    const char* name;
    std::string file;
    WaveFormat format;
    std::string data;
  };
  // The 14-byte format ends before the bits per sample, so 0 is expected there. The last row
  // claims 100000 bytes of data but holds 8, and 8 is the size expected.
  const Row rows[] = {
      {"8-bit mono, odd data with its pad byte",
       Riff(Chunk("fmt ", PcmFormat(1, 11025, 8)) + Chunk("data", "\x80\xFF\x01")),
       {1, 1, 11025, 11025, 1, 8, 18},
       "\x80\xFF\x01"},
      {"8-bit stereo",
       Riff(Chunk("fmt ", PcmFormat(2, 8000, 8)) + Chunk("data", "\x01\x02")),
       {1, 2, 8000, 16000, 2, 8, 18},
       "\x01\x02"},
      {"16-bit mono",
       Riff(Chunk("fmt ", PcmFormat(1, 22050, 16)) + Chunk("data", samples)),
       {1, 1, 22050, 44100, 2, 16, 18},
       samples},
      {"16-bit stereo",
       Riff(Chunk("fmt ", stereo16) + Chunk("data", samples)),
       {1, 2, 44100, 176400, 4, 16, 18},
       samples},
      {"extensible header: its first 18 bytes, the rest skipped",
       Riff(Chunk("fmt ", extensible) + Chunk("data", samples)),
       {0xFFFE, 2, 48000, 192000, 4, 16, 22},
       samples},
      {"an odd LIST chunk before the format",
       Riff(Chunk("LIST", "INFOabc") + Chunk("fmt ", stereo16) + Chunk("data", samples)),
       {1, 2, 44100, 176400, 4, 16, 18},
       samples},
      {"data before the format",
       Riff(Chunk("data", samples) + Chunk("fmt ", stereo16)),
       {1, 2, 44100, 176400, 4, 16, 18},
       samples},
      {"a 14-byte format",
       Riff(Chunk("fmt ", stereo16.substr(0, 14)) + Chunk("data", samples)),
       {1, 2, 44100, 176400, 4, 0, 18},
       samples},
      {"a chunk after the data is not data",
       Riff(Chunk("fmt ", stereo16) + Chunk("data", samples) + Chunk("LIST", "INFOtail")),
       {1, 2, 44100, 176400, 4, 16, 18},
       samples},
      {"data cut short by the end of the file keeps what is there",
       Riff(Chunk("fmt ", stereo16) + Chunk("data", samples, 100000)),
       {1, 2, 44100, 176400, 4, 16, 18},
       samples},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    WaveWavFile_t wave;
    wave.OpenMemory(row.file.data(), static_cast<uint32_t>(row.file.size()));
    const WaveFormat& f = row.format;
    ExpectFormat(wave.Format(), f.formatTag, f.channels, f.samplesPerSecond, f.avgBytesPerSecond, f.blockAlign,
                 f.bitsPerSample, f.extraSize);
    EXPECT_EQ(wave.DataSize(), row.data.size());
    EXPECT_EQ(ReadAll(wave), row.data);
    // Rewinding must lead back to the start of the samples, wherever the chunks put them: byte 20
    // when the data comes before the format (12 + 8).
    wave.Rewind();
    EXPECT_EQ(ReadAll(wave), row.data);
  }
}

// Each file must be refused with the same error, whichever chunk is broken, and the refused open
// must leave nothing to read from.
TEST(WaveWavFileTest, BadFilesAreABadFileFormatAndNeverAHang) {
  const std::string format = Chunk("fmt ", PcmFormat(2, 44100, 16));
  const std::string data = Chunk("data", "abcd");
  struct Row {
    const char* name;
    std::string file;
  };
  // A chunk size that runs past the file is fatal here because a needed chunk lies behind it or
  // the format itself is incomplete. Taken in 32 bits, 0xFFFFFFFF plus its pad byte would be 0,
  // and a reader would go on right behind the chunk header instead of past the end. The last row
  // keeps 10 of the 16 format bytes, which start at byte 20.
  const Row rows[] = {
      {"empty", ""},
      {"random bytes", RandomBytes(4096, 18)},
      {"random chunks after a RIFF header", "RIFF" + Le32(4100) + "WAVE" + RandomBytes(4096, 19)},
      {"a RIFF header cut short", "RIFF\x10"},
      {"another RIFF form", "RIFF" + Le32(4) + "AVI " + format + data},
      {"no data chunk", Riff(format)},
      {"no format chunk", Riff(data)},
      {"a 12-byte format", Riff(Chunk("fmt ", PcmFormat(2, 44100, 16).substr(0, 12)) + data)},
      {"a chunk header cut short", Riff(format + "da")},
      {"a LIST chunk claiming a gigabyte", Riff(Chunk("LIST", "abcd", 1 << 30) + format + data)},
      {"a chunk claiming 4 GB", Riff(Chunk("LIST", "abcd", 0xFFFFFFFF) + format + data)},
      {"a format claiming more than the file", Riff(Chunk("fmt ", PcmFormat(2, 44100, 16), 1000) + data)},
      {"data before the format claiming more than the file", Riff(Chunk("data", "abcd", 100000) + format)},
      {"the hand-written file cut inside its format", kHandWrittenWave.substr(0, 30)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    WaveWavFile_t wave;
    EXPECT_EQ(SoundErrorCodeOf([&] { wave.OpenMemory(row.file.data(), static_cast<uint32_t>(row.file.size())); }),
              kSndErrBadFileFormat);
    // Left without a source, the wave refuses to read.
    char byte;
    EXPECT_EQ(SoundErrorCodeOf([&] { wave.Read(&byte, 1, nullptr); }), kSndErrBadInitialization);
  }
}

TEST(WaveWavFileTest, TheHeaderFormIsReadFromMemory) {
  // Mono 16-bit at 8000 Hz, three samples: format, byte count, PCM.
  const std::string block = PcmFormat(1, 8000, 16) + Le16(18) + Le32(6) + std::string("\x01\x00\x02\x00\x03\x00", 6);
  WaveWavFile_t wave;
  EXPECT_EQ(wave.InitFromHeader(block.data(), static_cast<uint32_t>(block.size())), 22);
  ExpectFormat(wave.Format(), 1, 1, 8000, 16000, 2, 16, 18);
  EXPECT_EQ(wave.DataSize(), 6u);
  EXPECT_EQ(ReadAll(wave), block.substr(22));

  // A count beyond the block counts what the block holds; a block without a whole header
  // is no wave.
  const std::string lying = PcmFormat(1, 8000, 16) + Le16(18) + Le32(1000) + std::string("\x01\x00", 2);
  // The same wave is set up again without a Close between, and the new block replaces the old one.
  // Of the 1000 bytes claimed, 24 - 22 = 2 are there.
  EXPECT_EQ(wave.InitFromHeader(lying.data(), static_cast<uint32_t>(lying.size())), 22);
  EXPECT_EQ(wave.DataSize(), 2u);
  // One byte short of the 22-byte header.
  EXPECT_EQ(SoundErrorCodeOf([&] { wave.InitFromHeader(block.data(), 21); }), kSndErrBadFileFormat);
}

// Covers both ways to have no source: never opened, and closed again after a good open.
TEST(WaveWavFileTest, ReadingWithoutASourceIsABadInitialization) {
  WaveWavFile_t wave;
  char byte;
  EXPECT_EQ(SoundErrorCodeOf([&] { wave.Read(&byte, 1, nullptr); }), kSndErrBadInitialization);
  wave.OpenMemory(kHandWrittenWave.data(), static_cast<uint32_t>(kHandWrittenWave.size()));
  wave.Close();
  EXPECT_EQ(SoundErrorCodeOf([&] { wave.Rewind(); }), kSndErrBadInitialization);
  EXPECT_EQ(SoundErrorCodeOf([&] { wave.Read(&byte, 1, nullptr); }), kSndErrBadInitialization);
}

TEST(WaveWavFileTest, LengthsOfLongWavesDoNotOverflow) {
  // Five million bytes of 44.1 kHz stereo: 28344 ms, which 32-bit arithmetic would wrap.
  std::string block = PcmFormat(2, 44100, 16) + Le16(18) + Le32(5000000);
  // The block must really hold the bytes it claims, since the count is otherwise cut to what is
  // there. The length is 5000000 * 1000 / 176400, rounded down; the product exceeds 32 bits, and
  // wrapped it would give 3996 ms.
  block.resize(22 + 5000000);
  WaveWavFile_t wave;
  wave.InitFromHeader(block.data(), static_cast<uint32_t>(block.size()));
  EXPECT_EQ(wave.LengthMs(), 28344);
}

TEST(WaveWavFileTest, StorageFilesAreReadAndClosedByTheWave) {
  TempFolder folder;
  folder.Write("Sounds/Tone.WAV", kHandWrittenWave);
  folder.Write("Sounds/Broken.wav", "RIFF");
  ReleasedStg storage(OpenStgString(folder / "Sounds", 0));
  {
    // The inner scope destroys the wave, and with it its hold on the file, while the storage still
    // exists.
    WaveWavFile_t wave;
    // The file was written as Tone.WAV, so this also relies on the storage finding names
    // regardless of case.
    wave.Open(storage->OpenFile("tone.wav", false));
    EXPECT_EQ(wave.DataSize(), 8u);
    EXPECT_EQ(ReadAll(wave), kHandWrittenWave.substr(44));
  }
  WaveWavFile_t broken;
  EXPECT_EQ(SoundErrorCodeOf([&] { broken.Open(storage->OpenFile("broken.wav", false)); }), kSndErrBadFileFormat);
  // Both files were closed through the storage; the leak checker would see them otherwise.
}

}  // namespace
