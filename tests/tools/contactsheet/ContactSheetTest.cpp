#include <gtest/gtest.h>

#include <filesystem>

#include "TempFolder.h"
#include "engine/resources/ImageLib.h"
#include "tests/support/GoldenPicture.h"
#include "tools/contactsheet/ContactSheet.h"

namespace fs = std::filesystem;

namespace {

// A tile of the board's shape: the jade body showing along the left and bottom, the ivory
// face at the top right, a coloured mark in its middle.
std::string TilePng(uint32_t mark) {
  Lumo::ImageLib::Image tile(58, 69);
  const auto fill = [&](int x0, int y0, int x1, int y1, uint32_t colour) {
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) tile.At(x, y) = colour;
    }
  };
  fill(0, 5, 54, 67, 0xFF1E5A41);
  fill(6, 0, 54, 62, 0xFFF4EBD9);
  fill(22, 20, 38, 42, mark);
  TempFolder scratch;
  EXPECT_TRUE(Lumo::ImageLib::SaveAsPng(scratch / "t.png", tile));
  return scratch.Read("t.png");
}

class InFolder {
 public:
  explicit InFolder(const fs::path& folder) : previous_(fs::current_path()) { fs::current_path(folder); }
  ~InFolder() { fs::current_path(previous_); }

 private:
  fs::path previous_;
};

// Two tilesets, the first with a picture that is missing: every entry shows with its number,
// group and type, the missing one as an empty frame.
TEST(ContactSheetTest, EveryEntryWithItsNumberGroupAndType) {
  TempFolder folder;
  for (const char* font : {"fonts/default", "fonts/default.png"}) {
    fs::create_directories(folder.Path() / "fonts");
    fs::copy_file(fs::path(LUMO_GAMEDATA_DIR) / font, folder.Path() / font);
  }
  folder.Write("tilesets/tilesets.set", "[Tilesets]\r\n0=tilesets/a.txt\r\n1=tilesets/b.txt\r\n");
  folder.Write("tilesets/a.txt",
               "[Tile00]\r\ngroup=0\r\ntype=0\r\nsprite=images/red.png\r\n"
               "[Tile01]\r\ngroup=1\r\ntype=0\r\nsprite=images/blue.png\r\n"
               "[Tile02]\r\ngroup=2\r\ntype=3\r\nsprite=images/missing.png\r\n");
  folder.Write("tilesets/b.txt", "[Tile00]\r\ngroup=0\r\ntype=6\r\nsprite=images/blue.png\r\n");
  folder.Write("images/red.png", TilePng(0xFFB3322D));
  folder.Write("images/blue.png", TilePng(0xFF2B5C9E));

  const InFolder inFolder(folder.Path());
  std::string error;
  const auto sheet = ContactSheet::Draw(error);
  ASSERT_TRUE(sheet) << error;
  Lumo::Testing::ExpectMatchesGolden(std::string(LUMO_GOLDEN_DIR) + "/contactsheet.png",
                                     {sheet->width, sheet->height, sheet->pixels});
}

TEST(ContactSheetTest, WithoutItsLabelFontItSaysSo) {
  TempFolder folder;
  const InFolder inFolder(folder.Path());
  std::string error;
  EXPECT_FALSE(ContactSheet::Draw(error));
  EXPECT_NE(error.find("fonts/default"), std::string::npos) << error;
}

}  // namespace
