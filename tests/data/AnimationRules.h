#pragma once

#include <string>
#include <vector>

// The rules the shipped animations (".anim") and sprites (".spr") keep, read from the
// current folder (the game folder, its generated pictures included) through the game's own
// readers: each loads, its picture decodes, its "Frames" name rectangles that lie inside
// the picture, a "StartColor" comes with an even "ColorDelay" of at least 2, every delay is
// at least 1 where scales or angles interpolate, the animations whose rectangle the code
// sets have no "Frames", and "data/Shuffle.anim" shows its middle frame and ends. One line
// per broken rule, naming the file.
std::vector<std::string> CheckAnimations();
