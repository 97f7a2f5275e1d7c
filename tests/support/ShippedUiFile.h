// The positions the game's shipped UI files give their controls, read as the game reads
// them, for the tests that click the running program where a player would.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "lib/IniFile.h"

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int CentreX() const { return x + width / 2; }
  int CentreY() const { return y + height / 2; }
};

// A UI file of a game folder as the game reads it.
class UiFile {
 public:
  UiFile(const std::filesystem::path& gameFolder, const std::string& name) {
    std::ifstream in(gameFolder / name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    EXPECT_FALSE(text.empty()) << name;
    file_.Parse(text.data(), text.size(), true);
  }

  Rect Control(const char* section) {
    std::string position;
    file_.Section(section).GetString("Position", "", position);
    Rect rect;
    EXPECT_EQ(std::sscanf(position.c_str(), "%d,%d,%d,%d", &rect.x, &rect.y, &rect.width, &rect.height), 4) << section;
    return rect;
  }

  // Where a fly-in dialog comes to rest: its "Position" names the centre it flies to.
  Rect RestingDialog() {
    const Rect main = Control("Main");
    return {main.x - main.width / 2, main.y - main.height / 2, main.width, main.height};
  }

  // A control of a dialog at rest, in window pixels.
  Rect DialogControl(const char* section) {
    const Rect dialog = RestingDialog();
    const Rect control = Control(section);
    return {dialog.x + control.x, dialog.y + control.y, control.width, control.height};
  }

  int PointValue(const char* section, const char* key) { return file_.Section(section).GetInt(key, 0); }

 private:
  IniFile_t file_;
};
