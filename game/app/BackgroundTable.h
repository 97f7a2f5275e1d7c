#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/graphics/IntPoint.h"
#include "lib/IniFile.h"

// The backgrounds named by the background file: per section an image file and a list of
// points. No screen looks them up yet.
class BackgroundTable {
 public:
  struct Background {
    std::string imageFile;
    std::vector<Lumo::IntPoint> points;
  };
  using Backgrounds = std::map<std::string, Background, IniNameLess>;

  // Adds one background per section: "Image", and "Points" as "x,y" pieces between ";".
  void Load(const std::string& path);
  const Backgrounds& All() const { return backgrounds_; }

 private:
  Backgrounds backgrounds_;
};
