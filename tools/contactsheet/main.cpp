// contactsheet <game folder> <picture.png>: draws every entry of the game folder's tilesets
// with its number, group and type into one PNG (see ContactSheet.h).
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/resources/ImageLib.h"
#include "tools/contactsheet/ContactSheet.h"

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: contactsheet <game folder> <picture.png>\n");
    return 2;
  }
  const std::string output = std::filesystem::absolute(argv[2]).string();
  std::error_code failed;
  std::filesystem::current_path(argv[1], failed);
  if (failed) {
    std::fprintf(stderr, "contactsheet: cannot enter %s\n", argv[1]);
    return 1;
  }
  std::string error;
  const auto sheet = ContactSheet::Draw(error);
  if (!sheet) {
    std::fprintf(stderr, "contactsheet: %s\n", error.c_str());
    return 1;
  }
  if (!Lumo::ImageLib::SaveAsPng(output, *sheet)) {
    std::fprintf(stderr, "contactsheet: cannot write %s\n", output.c_str());
    return 1;
  }
  return 0;
}
