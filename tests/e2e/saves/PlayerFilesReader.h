#pragma once

#include <string>
#include <vector>

// What the game's start makes of a data folder: it removes what saves cut short left there,
// then reads the player list, the current player's record and the score table with the game's
// own readers. Runs in this process, through an application context of its own.
struct PlayerFilesAsRead {
  bool listRead = false;    // the list was read whole
  bool recordRead = false;  // the current player's record was read whole
  std::vector<std::wstring> players;
  std::vector<std::wstring> scoreNames;  // the table's ten names, best first
  std::vector<int> scores;
};

PlayerFilesAsRead ReadPlayerFilesAsTheGameStarts(const std::string& dataFolder);
