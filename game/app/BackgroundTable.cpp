/*
 * Fills the table from an ini file, splitting each section's point list into coordinate pairs.
 */
#include "game/app/BackgroundTable.h"

#include <cstdio>

#include "game/app/IniLookup.h"
#include "lib/StrUtils.h"

void BackgroundTable::Load(const std::string& path) {
  IniFile_t file;
  file.Load(path, true);
  for (auto section = file.SectionsBegin(); section != file.SectionsEnd(); ++section) {
    Background& background = backgrounds_[section->first];
    background.imageFile = IniText(section->second, "Image");
    std::vector<std::string> pieces;
    SplitTrimmed(IniText(section->second, "Points").c_str(), ';', pieces);
    // A name already in the table reuses its entry, so old points must go first or a repeated load
    // would double them.
    background.points.clear();
    for (const std::string& piece : pieces) {
      Lumo::IntPoint point;
      std::sscanf(piece.c_str(), "%d,%d", &point.x, &point.y);
      background.points.push_back(point);
    }
  }
}
