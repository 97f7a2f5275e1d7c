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
// folder): both stage lists and their stage files, the tilesets, the music list, the game
// settings and the strings. Files this data names that later data sets provide (layouts,
// pictures, music tracks) are checked for the spelling they must have: lower case, "/"
// between folders, and the extension their reader expects.
std::vector<std::string> CheckGameData();
