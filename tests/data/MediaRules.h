#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The rules the game folder's pictures, fonts and sounds keep, checked through the game's
// own readers in the current folder (the game folder, loose or as main.pak beside its plain
// files). `files` lists the folder's files, paths relative to it with "/" between folders.
// Each check answers the broken rules, one line each, naming the file and the rule.

// A picture's size as assets/README.md lists it; a "*" in the path stands for any name.
struct ListedSize {
  std::string pattern;
  int width = 0;
  int height = 0;
};
// The rows of the README's picture tables: "| <path> | ... | <width> × <height> | ...".
std::vector<ListedSize> ListedSizes(std::string_view readme);

// Every picture (.png, .jpg) outside fonts/ decodes at the size listed for it.
std::vector<std::string> CheckPictures(const std::vector<std::string>& files, const std::vector<ListedSize>& sizes);

// Every font description (a file of fonts/ without an extension) loads without an error
// (the reader refuses a glyph outside its sheet), every layer has its sheet, and a line of
// text draws.
std::vector<std::string> CheckFonts(const std::vector<std::string>& files);

// A wave under sounds/ (.ogg, .wav) decoded by the sound library's readers: its 16-bit
// samples (channels interleaved), or the problem that kept it from decoding.
struct DecodedWave {
  std::vector<int16_t> samples;
  int channels = 0;
  int rate = 0;
  std::string problem;
};
DecodedWave ReadWave(const std::string& file);

// Every wave under sounds/ (.ogg, .wav) decodes as 16-bit PCM, is not silent, reaches no
// higher than -3 dBFS (a full-scale sample is clipped) and lasts no longer than its limit:
// 10 s for a cue, 10 minutes for music (sounds/music/).
std::vector<std::string> CheckWaves(const std::vector<std::string>& files);

// Every sound description (sounddescr/) is accepted by the sound library's reader and
// names a wave that exists under sounds/ in exactly that case.
std::vector<std::string> CheckSoundDescriptions(const std::vector<std::string>& files);
