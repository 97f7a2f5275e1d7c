#include "engine/audio/SoundDescr.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "engine/audio/OpenStgFile.h"
#include "engine/audio/SoundStorages.h"
#include "engine/audio/WaveOggFile.h"
#include "engine/audio/WaveWavFile.h"
#include "lib/Stg.h"
#include "lib/StrParser.h"
#include "lib/StrUtils.h"

namespace Sound {

namespace {

constexpr std::pair<const char*, uint32_t> kFlagKeys[] = {
    {"Is3D", kFlagIs3D},
    {"IsStreamed", kFlagIsStreamed},
    {"IsLoop", kFlagIsLoop},
    {"PlayOnStart", kFlagPlayOnStart},
    {"PlayIfPlay", kFlagPlayIfPlay},
    {"LoadOnStart", kFlagLoadOnStart},
    {"DelAfterPlay", kFlagDelAfterPlay},
    {"MuteAfterMaxDistance", kFlagMuteAfterMaxDistance},
};

constexpr const char* kGroupNames[] = {"Dialog", "Effect", "World", "Music", "Interf"};

// Decoded Ogg data is collected in steps of this size.
constexpr uint32_t kDecodeStepBytes = 64 * 1024;

bool SameText(std::string_view a, std::string_view b) {
  const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return fold(x) == fold(y); });
}

// An integer as the files were always read: leading blanks, a sign, the digits up to the
// first other character, 0 without digits, the 32-bit limit for anything beyond it.
int32_t ParseInteger(const char* text) {
  const long value = std::strtol(text, nullptr, 10);
  return static_cast<int32_t>(std::clamp<long>(value, INT32_MIN, INT32_MAX));
}

// A volume beyond the whole span of a group's attenuation either way gives the device what
// the limit gives: the floor or full. Limited to it, the sum of the two fits an int.
constexpr int32_t kLargestVolume = 10000;

float ParseDecimal(const char* text) { return static_cast<float>(std::strtod(text, nullptr)); }

// Up to three numbers separated by ","; empty pieces do not count, missing ones keep
// their value.
void ParseTriple(const char* text, Lumo::SoundVector& vector) {
  std::vector<std::string> pieces;
  SplitTrimmed(text, ',', pieces);
  float* const coordinates[] = {&vector.x, &vector.y, &vector.z};
  for (size_t i = 0; i < pieces.size() && i < 3; ++i) *coordinates[i] = ParseDecimal(pieces[i].c_str());
}

}  // namespace

int ParseSoundGroup(char* text) {
  if (!text) return kGroupNone;
  const char* name = TrimSpaces(text);
  for (int group = 0; group < static_cast<int>(std::size(kGroupNames)); ++group) {
    if (SameText(name, kGroupNames[group])) return group;
  }
  return kGroupNone;
}

SoundDescr_t::SoundDescr_t() {
  parameters.insideConeAngle = 0;
  parameters.outsideConeAngle = 360;
  parameters.coneOrientation = {0, 1, 0};
  parameters.minDistance = 0.1f;
  parameters.maxDistance = 15.0f;
}

bool SoundDescr_t::Load(FileDescr_t* file) {
  fileName.clear();
  waveName.clear();
  ReleaseWaveData();

  const uint32_t size = StgSize(file);
  std::vector<char> text(size);
  uint32_t count = 0;
  StgRead(file, text.data(), size, &count);
  com_string::StrParser_t parser(text.data(), std::min(count, size));
  group = kGroupNone;
  std::string line;
  while (const char* next = parser.NextLine()) {
    line = next;
    ApplyLine(line.data());
  }

  fileName = file->name;
  if (flags & kFlagLoadOnStart) LoadWaveData();
  return group != kGroupNone;
}

void SoundDescr_t::ApplyLine(char* line) {
  char* equals = std::strchr(line, '=');
  if (!equals) return;
  *equals = '\0';
  const std::string_view key = TrimSpaces(line);
  char* value = TrimSpaces(equals + 1);

  const auto is = [&](const char* name) { return SameText(key, name); };
  if (is("Position")) {
    ParseTriple(value, parameters.position);
  } else if (is("InsideConeAngle")) {
    parameters.insideConeAngle = static_cast<uint32_t>(ParseInteger(value));
  } else if (is("OutsideConeAngle")) {
    parameters.outsideConeAngle = static_cast<uint32_t>(ParseInteger(value));
  } else if (is("ConeOrientation")) {
    ParseTriple(value, parameters.coneOrientation);
  } else if (is("ConeOutsideVolume")) {
    parameters.coneOutsideVolume = ParseInteger(value);
  } else if (is("MinDistance")) {
    parameters.minDistance = ParseDecimal(value);
  } else if (is("MaxDistance")) {
    parameters.maxDistance = ParseDecimal(value);
  } else if (is("Mode")) {
    parameters.mode = static_cast<uint32_t>(ParseInteger(value));
  } else if (is("WaveName")) {
    if (*value != '\0') waveName = value;
  } else if (is("Volume")) {
    volume = std::clamp(ParseInteger(value), -kLargestVolume, kLargestVolume);
  } else if (is("Group")) {
    group = ParseSoundGroup(value);
  } else if (is("MinTime")) {
    minTime = ParseInteger(value);
  } else if (is("MaxTime")) {
    maxTime = ParseInteger(value);
  } else {
    for (const auto& [name, bit] : kFlagKeys) {
      // A flag key only ever sets its bit.
      if (is(name) && ParseInteger(value) != 0) flags |= bit;
    }
  }
}

void SoundDescr_t::LoadWaveData() {
  if (LoadedSize() != 0) return;
  // Every group's waves, the Dialog group's included, come from the wave storage.
  Stg_t* storage = WaveStorage();
  if (!storage || waveName.empty()) return;

  std::string name = waveName + ".ogg";
  int kind = kWaveOgg;
  if (!storage->TestFilePresent(name)) {
    name = waveName + ".wav";
    kind = kWaveWav;
    if (!storage->TestFilePresent(name)) return;
  }
  OpenStgFile file(storage, name);
  waveKind = kind;
  ReadWaveFile(file.Get());
  if (kind == kWaveOgg && !(flags & kFlagIsStreamed) && LoadedSize() != 0) DecodeOggData();
}

void SoundDescr_t::DecodeOggData() {
  const auto encoded = loadedData_;  // the decoder reads this block until it is done
  WaveOggFile_t decoder;
  decoder.OpenMemory(encoded->data(), static_cast<uint32_t>(encoded->size()));

  // Takes what the stream really holds, and never more than it claims to hold, so
  // neither a damaged stream nor a false length decides the size on its own.
  const uint32_t claimed = std::min(decoder.DataSize(), UINT32_MAX - kWaveHeaderFormBytes);
  auto block = std::make_shared<std::vector<uint8_t>>(kWaveHeaderFormBytes);
  uint32_t decoded = 0;
  while (decoded < claimed) {
    const uint32_t step = std::min(kDecodeStepBytes, claimed - decoded);
    block->resize(kWaveHeaderFormBytes + size_t{decoded} + step);
    uint32_t count = 0;
    decoder.Read(block->data() + kWaveHeaderFormBytes + decoded, step, &count);
    decoded += count;
    if (count == 0) break;
  }
  block->resize(kWaveHeaderFormBytes + size_t{decoded});
  WriteWaveHeaderForm(decoder.Format(), decoded, block->data());
  loadedData_ = std::move(block);
  decoded_ = true;
}

void SoundDescr_t::ReadWaveFile(FileDescr_t* file) {
  const uint32_t size = file->Size();
  auto block = std::make_shared<std::vector<uint8_t>>(size);
  uint32_t count = 0;
  StgRead(file, block->data(), size, &count);
  block->resize(std::min(count, size));
  loadedData_ = std::move(block);
  decoded_ = false;
}

void SoundDescr_t::ReleaseWaveData() {
  loadedData_.reset();
  decoded_ = false;
}

void SoundDescr_t::SetWaveName(const char* name) {
  if (name && !waveName.empty() && SameText(waveName, name)) return;
  waveName = name ? name : "";
  ReleaseWaveData();
}

}  // namespace Sound
