#pragma once

#include <string>
#include <string_view>
#include <vector>

// The rules the shipped data files keep. Each check answers the broken rules, one line each,
// naming the file (and line) and the rule.

// The ini text rules: CR LF line ends, UTF-8 without a byte-order mark, every line a
// comment, a "[Section]" or "key=value" with no blank around the key, the "=" or the value,
// and names that order things (a common stem ending in digits) padded to one width.
// Layout files name their tiles "0" to "n - 1", and the help pages their texts and pictures
// "Text0", "Image0" onwards: both are read by number, not in name order, so their keys need
// no padding.
enum class IniKeys { kOrderedByName, kNumbered };
IniKeys KeysOf(const std::string& file);
std::vector<std::string> CheckIniText(const std::string& file, std::string_view bytes,
                                      IniKeys keys = IniKeys::kOrderedByName);

// A layout file: the ini rules with numbered keys, and a layout the game can play: within
// the grid of 10 layers, 24 rows and 40 columns of half-cells and at most 500 tiles; each of
// the tiles "0" to ITEMSCOUNT - 1 a line of five numbers (layer, row, column, type + 1 from
// 1 to 7, extra value) inside the counts the file gives; no two tiles on one half-cell;
// every tile above the bottom layer lying at least partly on a tile; no tile beyond the draw
// order's reach (a row at most COLCOUNT + 1 below its column); and an even number of
// ordinary tiles, or the last one could never go.
std::vector<std::string> CheckLayoutFile(const std::string& file, std::string_view bytes);

// The game data as the game's readers see it, read from the current folder (the game
// folder, loose or as main.pak beside its plain files; `files` lists its files, paths
// relative to it with "/"): the ini rules of every text file, both stage lists and their
// stage files, the tilesets and their pictures (58 x 69), the music list, the game settings
// and the strings. Every file the data names exists in exactly that spelling; pictures and
// music tracks that later data sets draw (stage pictures, tiles, tracks) are checked for
// their spelling (lower case, "/" between folders, the extension their reader expects) and
// their case when present. Every level's layout exists, and every layout file under
// "Layouts/" keeps the layout rules (CheckLayoutFile).
std::vector<std::string> CheckGameData(const std::vector<std::string>& files);
