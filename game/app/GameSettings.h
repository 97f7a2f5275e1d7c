#pragma once

#include <string>

#include "lib/IniFile.h"

// The score bonuses of the game settings file's "Bonuses" section.
struct BonusValues {
  int timeBonus = 1000;  // per minute left
  int simplePair = 150;  // a pair of tile group 0
  int seasonPair = 400;  // a pair of tile group 2
  int flowerPair = 350;  // a pair of tile group 1
  int goldPair = 500;    // a pair of any other group
};

// The game settings file, kept loaded for the whole run, and the bonuses read from it.
// Missing keys keep their defaults.
class GameSettings {
 public:
  void Load(const std::string& path);

  const BonusValues& Bonuses() const { return bonuses_; }
  IniFile_t& File() { return file_; }

 private:
  IniFile_t file_;
  BonusValues bonuses_;
};
