#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/resources/PakInterface.h"
#include "tools/mkpak/PakWriter.h"

extern char** environ;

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
  for (unsigned char byte : plain) scrambled += static_cast<char>(byte ^ 0xF7);
  return scrambled;
}

int RunMkpak(const std::string& folder, const std::string& archive) {
  std::vector<char*> argv = {const_cast<char*>(MKPAK_PROGRAM), const_cast<char*>(folder.c_str()),
                             const_cast<char*>(archive.c_str()), nullptr};
  pid_t child;
  if (::posix_spawn(&child, MKPAK_PROGRAM, nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(MkpakTest, WritesTheFormatByteForByte) {
  std::string archive, error;
  ASSERT_TRUE(BuildArchive({{"Data\\a.txt", "xyz", 0x0000000200000001ULL}}, archive, error)) << error;
  EXPECT_EQ(archive, HandMadeArchive());
}

TEST(MkpakTest, RefusesNamesAnArchiveCannotHold) {
  std::string archive, error;
  EXPECT_FALSE(BuildArchive({{std::string(256, 'n'), "x", 0}}, archive, error));
  EXPECT_NE(error.find("255"), std::string::npos);
  EXPECT_TRUE(BuildArchive({{std::string(255, 'n'), "x", 0}}, archive, error)) << error;
}

TEST(MkpakTest, PacksAFolderThatReadsBackUnderAnyCaseAndSeparator) {
  TempFolder folder;
  const std::string tile = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(3000, '\x5A') + '\0' + "end";
  folder.Write("data/Images/Tile.png", tile);
  folder.Write("data/readme.txt", "line one\r\nline two\r\n");
  folder.Write("data/empty.bin", "");
  ASSERT_EQ(RunMkpak(folder / "data", folder / "main.pak"), 0);

  PakInterface pak;
  ASSERT_TRUE(pak.MountArchive(folder / "main.pak"));
  EXPECT_EQ(pak.EntryCount(), 4u) << "three files and the archive itself";
  for (const char* name : {"images/tile.png", "IMAGES\\TILE.PNG", "Images//Tile.png", "other\\..\\images\\tile.png"}) {
    Platform::PakFileHandle* file = pak.Open(name, "rb");
    ASSERT_NE(file, nullptr) << name;
    ASSERT_NE(file->entry, nullptr) << name << " comes from the archive";
    std::string read(tile.size() + 10, '\0');
    read.resize(pak.Read(read.data(), 1, read.size(), file));
    EXPECT_EQ(read, tile) << name;
    pak.Close(file);
  }
  Platform::PakFileHandle* empty = pak.Open("empty.bin", "r");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(pak.ReadChar(empty), -1);
  EXPECT_TRUE(pak.IsAtEnd(empty));
  pak.Close(empty);
}

TEST(MkpakTest, AMissingFolderFails) {
  TempFolder folder;
  EXPECT_NE(RunMkpak(folder / "nothing", folder / "main.pak"), 0);
  EXPECT_FALSE(std::filesystem::exists(folder / "main.pak"));
}

}  // namespace
}  // namespace Lumo
