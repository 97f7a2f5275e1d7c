/*
 * Tests the archive packer from both ends: BuildArchive is called in the process, where its bytes
 * and error text can be compared directly, and the mkpak program is run on files in a temporary
 * folder. Archives made by the program are mounted with PakInterface and read back, so writer and
 * reader are held to the same format. The hand-made archive pins that format independently of
 * both.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "RunProgram.h"
#include "TempFolder.h"
#include "lib/files/PakInterface.h"
#include "tools/mkpak/PakWriter.h"

namespace Lumo {
namespace {

// The archive format spelled out byte by byte (before scrambling with 0xF7), for one entry
// "Data\a.txt" holding "xyz" with file time 0x0000000200000001.
std::string HandMadeArchive() {
  const unsigned char plain[] = {
      0xC0, 0x4A, 0xC0, 0xBA,                                         // magic 0xBAC04AC0
      0x00, 0x00, 0x00, 0x00,                                         // version 0
      0x00,                                                           // flags: a record follows
      10,   'D',  'a',  't',  'a',  '\\', 'a',  '.',  't', 'x', 't',  // name length, name
      0x03, 0x00, 0x00, 0x00,                                         // size 3
      0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00,                 // file time, low then high
      0x80,                                                           // end of directory
      'x',  'y',  'z',                                                // the data
  };
  std::string scrambled;
  // The scrambling covers directory and data alike: the first magic byte 0xC0 becomes 0x37, a zero
  // byte 0xF7, and the end mark 0x80 becomes 0x77.
  for (unsigned char byte : plain) scrambled += static_cast<char>(byte ^ 0xF7);
  return scrambled;
}

int RunMkpak(const std::vector<std::string>& arguments) { return RunProgram(MKPAK_PROGRAM, arguments); }

int RunMkpak(const std::string& folder, const std::string& archive) { return RunMkpak({folder, archive}); }

TEST(MkpakTest, WritesTheFormatByteForByte) {
  std::string archive, error;
  // The two halves of the file time differ, so writing the high half first would show up in the
  // comparison.
  ASSERT_TRUE(BuildArchive({{"Data\\a.txt", "xyz", 0x0000000200000001ULL}}, archive, error)) << error;
  EXPECT_EQ(archive, HandMadeArchive());
}

TEST(MkpakTest, RefusesNamesAnArchiveCannotHold) {
  std::string archive, error;
  // The name length is stored in one byte: 255 is the largest that fits, and 256 would wrap to 0.
  EXPECT_FALSE(BuildArchive({{std::string(256, 'n'), "x", 0}}, archive, error));
  EXPECT_NE(error.find("255"), std::string::npos);
  EXPECT_TRUE(BuildArchive({{std::string(255, 'n'), "x", 0}}, archive, error)) << error;
}

TEST(MkpakTest, PacksAFolderThatReadsBackUnderAnyCaseAndSeparator) {
  TempFolder folder;
  // Content that careless handling would damage: line ends that a text mode may translate, and a
  // zero byte followed by "end", which is lost if the data is treated as a C string. The length 8
  // plus 3000, 1 and 3 makes 3012 bytes.
  const std::string tile = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(3000, '\x5A') + '\0' + "end";
  folder.Write("data/Images/Tile.png", tile);
  folder.Write("data/readme.txt", "line one\r\nline two\r\n");
  folder.Write("data/empty.bin", "");
  ASSERT_EQ(RunMkpak(folder / "data", folder / "main.pak"), 0);

  PakInterface pak;
  ASSERT_TRUE(pak.MountArchive(folder / "main.pak"));
  EXPECT_EQ(pak.EntryCount(), 4u) << "three files and the archive itself";
  for (const char* name : {"images/tile.png", "IMAGES\\TILE.PNG", "Images//Tile.png", "other\\..\\images\\tile.png"}) {
    Lumo::PakFileHandle* file = pak.Open(name, "rb");
    ASSERT_NE(file, nullptr) << name;
    ASSERT_NE(file->entry, nullptr) << name << " comes from the archive";
    // Asks for ten bytes more than the file holds, so that an entry read past its end gives a
    // longer string and fails the comparison.
    std::string read(tile.size() + 10, '\0');
    read.resize(pak.Read(read.data(), 1, read.size(), file));
    EXPECT_EQ(read, tile) << name;
    pak.Close(file);
  }
  Lumo::PakFileHandle* empty = pak.Open("empty.bin", "r");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(pak.ReadChar(empty), -1);
  EXPECT_TRUE(pak.IsAtEnd(empty));
  pak.Close(empty);
}

// The game folder's archive: only the listed files, every entry with the given time, so that
// files written again at another time give the same archive.
TEST(MkpakTest, AListAndAFileTimeGiveTheSameArchiveForTheSameFiles) {
  TempFolder folder;
  folder.Write("data/a.txt", "alpha");
  folder.Write("data/sub/b.txt", "beta");
  folder.Write("data/plain.ini", "left out");
  folder.Write("list", "sub/b.txt\r\na.txt\r\n");
  const std::vector<std::string> arguments = {"--list",    folder / "list", "--file-time",
                                              "946684800", folder / "data", folder / "first.pak"};
  ASSERT_EQ(RunMkpak(arguments), 0);

  // Moves only the file's own time; if that time reached the archive, the two outputs would
  // differ.
  std::filesystem::last_write_time(folder / "data/a.txt",
                                   std::filesystem::file_time_type::clock::now() + std::chrono::hours(1));
  std::vector<std::string> again = arguments;
  // Relies on the archive path being the last argument.
  again.back() = folder / "second.pak";
  ASSERT_EQ(RunMkpak(again), 0);
  EXPECT_EQ(folder.Read("first.pak"), folder.Read("second.pak"));

  PakInterface pak;
  ASSERT_TRUE(pak.MountArchive(folder / "first.pak"));
  EXPECT_EQ(pak.EntryCount(), 3u) << "the two listed files and the archive itself";
  Lumo::PakFileHandle* file = pak.Open("sub/b.txt", "rb");
  ASSERT_NE(file, nullptr);
  // File times count 100-nanosecond steps from 1601: the first number is the distance to 1970, and
  // the seconds are multiplied by ten million, giving 125911584000000000.
  EXPECT_EQ(file->entry->fileTime, 116444736000000000ULL + 946684800ULL * 10000000ULL) << "2000-01-01";
  pak.Close(file);

  // The arguments name the list by its path, so rewriting the file is enough to change what the
  // next run packs.
  folder.Write("list", "a.txt\r\nmissing.txt\r\n");
  EXPECT_NE(RunMkpak(arguments), 0) << "a listed file that is not there";
}

TEST(MkpakTest, AMissingFolderFails) {
  TempFolder folder;
  EXPECT_NE(RunMkpak(folder / "nothing", folder / "main.pak"), 0);
  EXPECT_FALSE(std::filesystem::exists(folder / "main.pak"));
}

}  // namespace
}  // namespace Lumo
