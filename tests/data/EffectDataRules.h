#pragma once

#include <string>
#include <vector>

// The rules the game effects' data keeps, read from the current folder (the game folder)
// through the effects' own readers: "data/hint.anim" loads, its picture decodes and it
// loops with pictures, scales or angles to play, its picture changing only with its frame;
// every XML animation under "data/" parses, holds its element ("fire" in "data/fire.xml",
// the main screen's torch), a "time" that parses as a positive number, and items whose
// pictures decode; the main screen's four scrolling layers load and copy a picture of some
// size. One line per broken rule, naming the file.
std::vector<std::string> CheckEffectData();
