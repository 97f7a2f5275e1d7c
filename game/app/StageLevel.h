#pragma once

#include <string>

// One level of a stage file's "Level" section.
struct StageLevel {
  int mapX = 0;
  int mapY = 0;
  std::string name;  // a localisation key
  std::string layout;
  int clothesCount = 3;
  int bonusCount = 5;
  int type = 0;  // the game mode, 0 to 6
  int timeMinutes = 20;
};
