/*
 * Runs pictures, fonts, waves and sound descriptions through the engine's own readers and gathers
 * a line of text for each rule a file breaks. A failed file adds its line and the loop goes on, so
 * one bad file does not hide the next. The parsed README rows are the input of the picture check,
 * and the wave check works on the samples the decoding function returns. The checks share no
 * mutable state and can run in any order, but relative paths resolve against the current folder,
 * so that must be set first.
 */
#include "MediaRules.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>

#include "engine/audio/OpenStgFile.h"
#include "engine/audio/SoundDescr.h"
#include "engine/audio/WaveOggFile.h"
#include "engine/audio/WaveWavFile.h"
#include "engine/base/TextConversion.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/resources/FontData.h"
#include "engine/resources/FontHost.h"
#include "engine/resources/ImageFont.h"
#include "engine/resources/ImageLib.h"
#include "lib/Errors.h"
#include "lib/FileStg.h"

namespace fs = std::filesystem;

namespace {

// Peaks are fractions of the 16-bit full scale, 32768: 10^(-3/20) is 0.7079, or about 23196, and
// 10^(-40/20) is 0.01, or about 328.
constexpr double kLoudestPeak = 0.7079;  // -3 dBFS
constexpr double kSilentPeak = 0.01;     // -40 dBFS
constexpr double kLongestCueSeconds = 10;
constexpr double kLongestMusicSeconds = 600;
const std::wstring kSampleLine = L"Zentaria Mahjong 0123456789 Съешь же ещё";

// The comparison is case-sensitive, so "A.PNG" does not count as ".png".
bool HasExtension(const std::string& file, std::initializer_list<const char*> extensions) {
  return std::any_of(extensions.begin(), extensions.end(),
                     [&](const char* extension) { return file.ends_with(extension); });
}

std::string Size(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

// "*" stands for any run of characters without "/".
bool Matches(const std::string& pattern, const std::string& file) {
  std::string expression;
  for (const char c : pattern) {
    if (c == '*') {
      expression += "[^/]*";
    } else {
      // Escaped, the dot of ".png" stands for itself and not for any character.
      if (std::string_view(".^$|()[]{}+?\\").find(c) != std::string_view::npos) expression += '\\';
      expression += c;
    }
  }
  return std::regex_match(file, std::regex(expression));
}

// Layer images come through the image library, and so through the archive.
class CheckingFontHost : public Lumo::FontHost {
 public:
  std::unique_ptr<Lumo::MemoryImage> LoadFontImage(const std::string& path) override {
    const std::unique_ptr<Lumo::ImageLib::Image> picture = Lumo::ImageLib::ReadImageFile(path, true);
    // A null image leaves the layer without a sheet, which the font check reports by itself.
    if (!picture) return nullptr;
    auto image = std::make_unique<Lumo::MemoryImage>();
    image->SetPath(path);
    image->LoadPixels(picture->pixels.data(), picture->width, picture->height, true);
    return image;
  }
  void ReportFontError(const std::wstring& message) override { errors.push_back(Lumo::NarrowString(message)); }

  // The font check makes a new host for each font, so these messages belong to one file.
  std::vector<std::string> errors;
};

// Binary mode keeps the bytes of a wave unchanged on Windows. A file that cannot be opened gives
// an empty string, not an error.
std::string ReadPlainFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace

std::vector<ListedSize> ListedSizes(std::string_view readme) {
  static const std::regex kRow(R"(^\|\s*`?([a-z0-9_/*]+\.(png|jpg))`?\s*\|.*\|\s*(\d+)\s*×\s*(\d+)\s*\|.*$)");
  std::vector<ListedSize> sizes;
  std::istringstream lines{std::string(readme)};
  for (std::string line; std::getline(lines, line);) {
    // getline cuts at the line feed only, and "." in the expression does not match a carriage
    // return, so a row with a CRLF ending would be missed.
    if (line.ends_with('\r')) line.pop_back();
    std::smatch match;
    if (std::regex_match(line, match, kRow)) {
      sizes.push_back({match[1].str(), std::stoi(match[3].str()), std::stoi(match[4].str())});
    }
  }
  return sizes;
}

std::vector<std::string> CheckPictures(const std::vector<std::string>& files, const std::vector<ListedSize>& sizes) {
  std::vector<std::string> problems;
  for (const std::string& file : files) {
    if (!HasExtension(file, {".png", ".jpg"}) || file.starts_with("fonts/")) continue;
    // The first matching row wins, so a row for a single picture must stand above a "*" row that
    // also covers it.
    const auto listed =
        std::find_if(sizes.begin(), sizes.end(), [&](const ListedSize& size) { return Matches(size.pattern, file); });
    const std::unique_ptr<Lumo::ImageLib::Image> picture = Lumo::ImageLib::ReadImageFile(file, false);
    // The order matters: each branch relies on the ones before it, and the sizes are compared only
    // when both the picture and its row exist. A picture gets at most one line.
    if (!picture) {
      problems.push_back(file + ": does not decode");
    } else if (listed == sizes.end()) {
      problems.push_back(file + ": its size is not listed in assets/README.md");
    } else if (picture->width != listed->width || picture->height != listed->height) {
      problems.push_back(file + ": is " + Size(picture->width, picture->height) + ", listed as " +
                         Size(listed->width, listed->height));
    }
  }
  return problems;
}

std::vector<std::string> CheckFonts(const std::vector<std::string>& files) {
  std::vector<std::string> problems;
  for (const std::string& file : files) {
    // Any dot inside the file name counts as an extension, so "fonts/arial.12" would be skipped.
    if (!file.starts_with("fonts/") || fs::path(file).has_extension()) continue;
    // Declared before the font, the host is destroyed after it, so the pointer handed over stays
    // valid for the font's whole life.
    CheckingFontHost host;
    Lumo::ImageFont font(&host, file);
    for (std::string error : host.errors) {
      // One line per problem: the reader's message spans several.
      error = std::regex_replace(error, std::regex("[\r\n]+"), " ");
      problems.push_back(file + ": " + error);
    }
    if (!font.Data().Initialised()) {
      problems.push_back(file + ": the description does not load");
      continue;
    }
    for (const auto& layer : font.Data().Layers()) {
      if (!layer->image) problems.push_back(file + ": a layer has no sheet");
    }
    // A line drawn in white on black must leave light pixels.
    const int width = std::max(1, font.MeasureTextW(kSampleLine));
    // At least one pixel each way keeps the canvas from being empty when a font measures zero.
    const int height = std::max(1, font.LineSpacing());
    const std::vector<uint32_t> black(static_cast<size_t>(width) * height, 0xFF000000);
    Lumo::MemoryImage canvas;
    canvas.LoadPixels(black.data(), width, height, true);
    Lumo::Graphics graphics(&canvas);
    font.RenderTextW(graphics, 0, font.Ascent(), kSampleLine, Lumo::RgbaColor(255, 255, 255), graphics.clip);
    const uint32_t* pixels = canvas.AccessPixels();
    // The mask drops the alpha byte, which is 0xFF on the untouched background too; a single pixel
    // with any colour is enough to pass.
    const bool drawn = std::any_of(pixels, pixels + static_cast<size_t>(width) * height,
                                   [](uint32_t pixel) { return (pixel & 0xFFFFFF) != 0; });
    if (!drawn) problems.push_back(file + ": draws nothing");
  }
  return problems;
}

// A failure is returned in the problem field, so callers must test that before using the samples.
DecodedWave ReadWave(const std::string& file) {
  DecodedWave decoded;
  const std::string bytes = ReadPlainFile(file);
  std::unique_ptr<Sound::WaveFile_t> wave;
  if (file.ends_with(".ogg")) {
    wave = std::make_unique<Sound::WaveOggFile_t>();
  } else {
    wave = std::make_unique<Sound::WaveWavFile_t>();
  }
  try {
    wave->OpenMemory(bytes.data(), static_cast<uint32_t>(bytes.size()));
    // The bytes are read straight into int16_t values, and the wave check divides by the channel
    // count, so other formats stop here.
    if (wave->Format().bitsPerSample != 16 || wave->Format().channels == 0) {
      decoded.problem = file + ": not 16-bit PCM";
      return decoded;
    }
    decoded.channels = wave->Format().channels;
    decoded.rate = static_cast<int>(wave->Format().samplesPerSecond);
    // DataSize counts bytes, two to a sample: 1000 bytes make room for 500 samples.
    decoded.samples.resize(wave->DataSize() / 2);
    uint32_t count = 0;
    wave->Read(decoded.samples.data(), static_cast<uint32_t>(decoded.samples.size() * 2), &count);
    // Cut to what was really read; leftover zeros would make the wave seem longer than it is.
    decoded.samples.resize(count / 2);
  } catch (const err_e&) {
    decoded.problem = file + ": does not decode";
  }
  return decoded;
}

std::vector<std::string> CheckWaves(const std::vector<std::string>& files) {
  std::vector<std::string> problems;
  for (const std::string& file : files) {
    if (!file.starts_with("sounds/") || !HasExtension(file, {".ogg", ".wav"})) continue;
    const DecodedWave wave = ReadWave(file);
    if (!wave.problem.empty()) {
      problems.push_back(wave.problem);
      continue;
    }
    const std::vector<int16_t>& samples = wave.samples;
    int peak = 0;
    // Widened to int first, since the magnitude of -32768 does not fit in 16 bits.
    for (const int16_t sample : samples) peak = std::max(peak, std::abs(static_cast<int>(sample)));
    // Samples are interleaved, so 441000 of them in stereo at 44100 Hz last 5 seconds. The lower
    // bound of 1 keeps a rate of zero from dividing by zero.
    const double seconds = static_cast<double>(samples.size()) / wave.channels / std::max(1, wave.rate);
    const double limit = file.starts_with("sounds/music/") ? kLongestMusicSeconds : kLongestCueSeconds;
    // A wave with no samples has a peak of 0 and is reported here as silent.
    if (peak < kSilentPeak * 32768) problems.push_back(file + ": silent (peak below -40 dBFS)");
    // Full scale is tested first, so a clipped wave is not also reported as too loud.
    if (peak >= 32767) {
      problems.push_back(file + ": clipped (full-scale samples)");
    } else if (peak > kLoudestPeak * 32768) {
      problems.push_back(file + ": louder than -3 dBFS");
    }
    if (seconds > limit) {
      problems.push_back(file + ": lasts " + std::to_string(static_cast<int>(seconds)) + " s, longer than " +
                         std::to_string(static_cast<int>(limit)) + " s");
    }
  }
  return problems;
}

std::vector<std::string> CheckSoundDescriptions(const std::vector<std::string>& files) {
  std::vector<std::string> problems;
  Stg_t* storage = nullptr;
  for (const std::string& file : files) {
    if (!file.starts_with("sounddescr/")) continue;
    // Opened at the first description and shared by the rest; with no descriptions it stays null
    // and nothing is released.
    if (!storage) storage = OpenStgString(fs::absolute("sounddescr").string(), 0);
    Sound::SoundDescr_t description;
    bool accepted = false;
    try {
      // The storage is opened on the folder itself, so the name is given without "sounddescr/".
      const Sound::OpenStgFile opened(storage, fs::path(file).filename().string());
      accepted = description.Load(opened.Get());
    } catch (const err_e&) {
      problems.push_back(file + ": cannot be read");
      continue;
    }
    // No skip here: the flags and the wave name are still checked, so one description can give
    // several lines.
    if (!accepted) problems.push_back(file + ": names no sound group");
    // The sound list keeps a stopped sound without the mark until the game ends: a cue played
    // through such a description would hold one more sound, wave and all, at every play.
    if ((description.flags & (Sound::kFlagIsLoop | Sound::kFlagDelAfterPlay)) == 0) {
      problems.push_back(file + ": plays once but lacks \"DelAfterPlay=1\"");
    }
    // The names are compared with the file list exactly, so "Hint" is not satisfied by
    // "sounds/hint.ogg".
    const std::string ogg = "sounds/" + description.waveName + ".ogg";
    const std::string wav = "sounds/" + description.waveName + ".wav";
    if (description.waveName.empty() || std::find_if(files.begin(), files.end(), [&](const std::string& f) {
                                          return f == ogg || f == wav;
                                        }) == files.end()) {
      problems.push_back(file + ": its wave \"" + description.waveName + "\" is not under sounds/ as .ogg or .wav");
    }
  }
  if (storage) storage->Release();
  return problems;
}
