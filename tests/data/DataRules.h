#pragma once

#include <string>
#include <string_view>
#include <vector>

// The rules the shipped data files keep. Each check answers the broken rules, one line each,
// naming the file (and line) and the rule.

// The ini text rules: CR LF line ends, UTF-8 without a byte-order mark, every line a
// comment, a "[Section]" or "key=value" with no blank around the key, the "=" or the value,
// and names that order things (a common stem ending in digits) padded to one width.
std::vector<std::string> CheckIniText(const std::string& file, std::string_view bytes);

// The game data as the game's readers see it, read from the current folder (the game
// folder, loose or as main.pak beside its plain files; `files` lists its files, paths
// relative to it with "/"): the ini rules of every text file, both stage lists and their
// stage files, the tilesets and their pictures (58 x 69), the music list, the game settings
// and the strings. Every file the data names exists in exactly that spelling; pictures and
// music tracks that later data sets draw (stage pictures, tiles, tracks) are checked for
// their spelling (lower case, "/" between folders, the extension their reader expects) and
// their case when present, and layouts for their spelling only.
std::vector<std::string> CheckGameData(const std::vector<std::string>& files);
