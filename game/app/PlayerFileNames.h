#pragma once

#include <string>
#include <string_view>

// A player's name as the game's files hold it: one byte per character. A character above
// 255 has no byte and is stored as "?".
std::string StoredPlayerName(std::wstring_view name);

// The name of a player's record file in the data folder, from the stored name. A name of
// plain letters and digits keeps "<name>.dat". Any other name, and the names of the game's
// own files ("users", "scoretable" in any case), are spelled in hexadecimal behind a prefix
// no plain name has, so a record never leaves the data folder and never replaces another
// file there.
std::string PlayerRecordFileName(std::string_view storedName);
