// The archive layer: lookups under any spelling, reads of entries, searches, and archives
// that are cut short or lie about their contents.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <random>

#include "TempFolder.h"
#include "lib/files/PakInterface.h"
#include "tools/mkpak/PakWriter.h"

namespace Lumo {
namespace {

// Makes the folder current for the scope.
class InFolder {
 public:
  // The old folder is saved in the initialiser, before the body changes it. The destructor puts it
  // back even when a failed ASSERT leaves the test early, and it runs before the fixture removes
  // the temporary folder.
  explicit InFolder(const std::filesystem::path& folder) : before_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~InFolder() { std::filesystem::current_path(before_); }

 private:
  std::filesystem::path before_;
};

class PakInterfaceTest : public ::testing::Test {
 protected:
  // Packs the files into "main.pak" in the temporary folder and mounts it.
  void Mount(const std::vector<PakSourceFile>& files) {
    std::string archive, error;
    // A failing ASSERT returns from Mount alone; the calling test goes on without a mounted
    // archive.
    ASSERT_TRUE(BuildArchive(files, archive, error)) << error;
    folder_.Write("main.pak", archive);
    ASSERT_TRUE(pak_.MountArchive(folder_ / "main.pak"));
  }

  // A handle's entry is set when the file comes from an archive and null when it comes from the
  // folder. EXPECT is used because ASSERT cannot be used in a function that returns a value. The
  // result can still be null.
  PakFileHandle* OpenEntry(const char* name) {
    PakFileHandle* file = pak_.Open(name, "rb");
    EXPECT_TRUE(file && file->entry) << name << " is not an archive entry";
    return file;
  }

  // Reads from the current position, at most 1024 bytes. With an element size of 1 the returned
  // count is a byte count, so it can be used to trim the string.
  std::string ReadAll(PakFileHandle* file) {
    std::string bytes(1024, '\0');
    bytes.resize(pak_.Read(bytes.data(), 1, bytes.size(), file));
    return bytes;
  }

  TempFolder folder_;
  PakInterface pak_;
};

TEST(PakNormalizeTest, NamesTakeTheirLookupForm) {
  // Letters become upper case and a run of mixed slashes becomes one backslash. ".." removes the
  // part before it, as in "images/x/../ui", but stays when nothing precedes it. A single "." is
  // kept, so "images/./a.png" and "images/a.png" are different keys.
  const struct {
    const char* name;
    const char* expected;
  } cases[] = {
      {"images/ui/Button.png", "IMAGES\\UI\\BUTTON.PNG"},
      {"IMAGES\\UI\\BUTTON.PNG", "IMAGES\\UI\\BUTTON.PNG"},
      {"images//ui\\/button.png", "IMAGES\\UI\\BUTTON.PNG"},
      {"images/x/../ui/button.png", "IMAGES\\UI\\BUTTON.PNG"},
      {"x/../images/ui/button.png", "IMAGES\\UI\\BUTTON.PNG"},
      {"../images/a.png", "..\\IMAGES\\A.PNG"},
      {"./images/a.png", ".\\IMAGES\\A.PNG"},
      {"images/./a.png", "IMAGES\\.\\A.PNG"},
  };
  for (const auto& row : cases) {
    std::string normalized;
    ASSERT_TRUE(PakInterface::NormalizeName(row.name, normalized)) << row.name;
    EXPECT_EQ(normalized, row.expected) << row.name;
  }
}

TEST(PakNormalizeTest, NamesLongerThanAnArchiveNameAreRefused) {
  std::string normalized;
  // An archive record stores the name length in one byte, so 255 is the longest name that can
  // exist there.
  EXPECT_TRUE(PakInterface::NormalizeName(std::string(255, 'a'), normalized));
  EXPECT_FALSE(PakInterface::NormalizeName(std::string(256, 'a'), normalized));
  EXPECT_FALSE(PakInterface::NormalizeName(std::string(100000, 'a'), normalized));
  // Only the final form counts.
  EXPECT_TRUE(PakInterface::NormalizeName(std::string(300, 'a') + "/../b", normalized));
  // The 300-character part is cancelled by "..", so the length must be checked after the name has
  // been resolved and not on the input.
  EXPECT_EQ(normalized, "B");
}

TEST_F(PakInterfaceTest, ReadsTheHandMadeFormatAndKeepsTheLaterOfTwoSpellings) {
  // A record is a flag byte, the name length, the name, a 4-byte size and an 8-byte time, numbers
  // lowest byte first. The top bit of the flag ends the directory: 0x7F still starts a record,
  // 0xFF does not. The contents follow in record order without offsets of their own.
  const unsigned char plain[] = {
      0xC0, 0x4A, 0xC0, 0xBA, 0,   0,   0,   0,                                   // magic, version
      0x00, 5,    'a',  '.',  't', 'x', 't', 2, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0,  // "a.txt", 2 bytes
      0x7F, 5,    'A',  '.',  'T', 'X', 'T', 3, 0, 0, 0, 7, 0, 0, 0, 1, 0, 0, 0,  // "A.TXT", 3 bytes
      0xFF,                                                                       // end (other bits ignored)
      'o',  'k',  'N',  'E',  'W',
  };
  std::string archive;
  // Each byte of the file is stored XORed with 0xF7, the header and the names included.
  for (unsigned char byte : plain) archive += static_cast<char>(byte ^ 0xF7);
  folder_.Write("hand.pak", archive);
  ASSERT_TRUE(pak_.MountArchive(folder_ / "hand.pak"));

  PakFileHandle* file = OpenEntry("a.txt");
  ASSERT_NE(file, nullptr);
  // Both names normalise to the same key and the later record wins. Its data begins after the two
  // bytes "ok", so a replaced record must still count when offsets are added up.
  EXPECT_EQ(ReadAll(file), "NEW");
  pak_.Close(file);

  Lumo::PakFindData found;
  Lumo::PakSearch* search = pak_.FindFirst("*.txt", &found);
  ASSERT_NE(search, nullptr);
  // The replaced spelling does not appear as a second hit, and the name keeps the case of the
  // later record. The time bytes 7, 0, 0, 0, 1, 0, 0, 0 give 7 in the low half and 1 in the high
  // half.
  EXPECT_EQ(found.fileName, "A.TXT");
  EXPECT_EQ(found.sizeLow, 3u);
  EXPECT_EQ(found.lastWriteTime, 0x0000000100000007ULL);
  EXPECT_EQ(found.attributes, 0u);
  pak_.FindEnd(search);
}

TEST_F(PakInterfaceTest, OnlyReadModesOpenEntries) {
  Mount({{"data\\a.txt", "archived", 0}});
  // The same path exists in the archive and in the folder with different contents, so the bytes
  // read reveal which one was opened.
  folder_.Write("data/a.txt", "plain");
  const InFolder inFolder(folder_.Path());
  for (const char* mode : {"r", "rb", "rt", "RB"}) {
    PakFileHandle* file = pak_.Open("data/a.txt", mode);
    ASSERT_NE(file, nullptr) << mode;
    EXPECT_NE(file->entry, nullptr) << mode;
    pak_.Close(file);
  }
  PakFileHandle* update = pak_.Open("data/a.txt", "r+b");
  ASSERT_NE(update, nullptr);
  EXPECT_EQ(update->entry, nullptr) << "an updating mode goes to the folder";
  EXPECT_EQ(ReadAll(update), "plain");
  pak_.Close(update);
  EXPECT_EQ(pak_.Open("data/missing.txt", "rb"), nullptr);
}

TEST_F(PakInterfaceTest, AnAbsoluteNameInsideTheCurrentFolderFindsTheEntry) {
  Mount({{"data\\a.txt", "archived", 0}});
  const InFolder inFolder(folder_.Path());
  // No "data" folder exists on disk here, so the open can succeed only by finding the archive
  // entry. The prefix comes from current_path() because its spelling can differ from
  // folder_.Path() when a symbolic link lies on the way.
  const std::string absolute = std::filesystem::current_path().string() + "/DATA/a.txt";
  PakFileHandle* file = pak_.Open(absolute.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  EXPECT_NE(file->entry, nullptr);
  EXPECT_EQ(ReadAll(file), "archived");
  pak_.Close(file);
}

TEST_F(PakInterfaceTest, LinesDropCarriageReturnsButReadKeepsThem) {
  Mount({{"text.txt", "one\r\ntwo\r\n", 0}, {"letters.txt", "ABCDEFGH", 0}});
  PakFileHandle* text = OpenEntry("text.txt");
  char line[32];
  // The line keeps its '\n' but loses the '\r', whereas Read below returns the bytes unchanged.
  ASSERT_NE(pak_.ReadLine(line, sizeof line, text), nullptr);
  EXPECT_STREQ(line, "one\n");
  ASSERT_NE(pak_.ReadLine(line, sizeof line, text), nullptr);
  EXPECT_STREQ(line, "two\n");
  EXPECT_EQ(pak_.ReadLine(line, sizeof line, text), nullptr);
  pak_.Seek(text, 0, SEEK_SET);
  EXPECT_EQ(ReadAll(text), "one\r\ntwo\r\n");
  // Offset 3 is the '\r' after "one".
  pak_.Seek(text, 3, SEEK_SET);
  EXPECT_EQ(pak_.ReadChar(text), '\n') << "ReadChar skips the carriage return";
  pak_.Close(text);

  PakFileHandle* letters = OpenEntry("letters.txt");
  // Five bytes hold four characters and the terminator, so eight letters take exactly two calls.
  // The third call returns null instead of an empty line.
  char small[5];
  ASSERT_NE(pak_.ReadLine(small, 5, letters), nullptr);
  EXPECT_STREQ(small, "ABCD");
  ASSERT_NE(pak_.ReadLine(small, 5, letters), nullptr);
  EXPECT_STREQ(small, "EFGH");
  EXPECT_EQ(pak_.ReadLine(small, 5, letters), nullptr);
  pak_.Close(letters);
}

TEST_F(PakInterfaceTest, SeekingStaysInsideTheEntry) {
  Mount({{"ten.bin", "0123456789", 0}});
  PakFileHandle* file = OpenEntry("ten.bin");
  // The rows run in order on one handle, so their order matters: the SEEK_CUR rows start from the
  // position before them, 3 + 2 = 5 and then 5 - 9, held at 0. Targets outside the entry are moved
  // to its nearer end, and Seek returns 0 even then.
  const struct {
    long offset;
    int origin;
    long expected;
  } cases[] = {
      {0, SEEK_END, 10}, {-5, SEEK_SET, 0}, {20, SEEK_SET, 10}, {-4, SEEK_END, 6},
      {3, SEEK_SET, 3},  {2, SEEK_CUR, 5},  {-9, SEEK_CUR, 0},  {4, 7, 0},
  };
  for (const auto& row : cases) {
    EXPECT_EQ(pak_.Seek(file, row.offset, row.origin), 0);
    EXPECT_EQ(pak_.Tell(file), row.expected) << row.offset << " from " << row.origin;
  }
  pak_.Seek(file, 0, SEEK_END);
  EXPECT_TRUE(pak_.IsAtEnd(file)) << "at the end without a failed read first";
  pak_.Seek(file, 0, SEEK_SET);
  // At the start there is nothing to step back over, so the position stays 0 although the
  // character is returned as if it had been accepted.
  EXPECT_EQ(pak_.UnreadChar('x', file), 'x');
  EXPECT_EQ(pak_.Tell(file), 0);
  EXPECT_EQ(pak_.ReadChar(file), '0');
  pak_.UnreadChar('x', file);
  EXPECT_EQ(pak_.ReadChar(file), '0') << "the archive's byte comes back, not the one pushed";

  // Whole elements are counted; a trailing part is still copied.
  pak_.Seek(file, 6, SEEK_SET);
  char four[8] = {};
  // Two elements of 3 bytes are asked for and 4 bytes remain: one whole element is counted, yet
  // all 4 bytes are copied. The zeroed buffer supplies the terminator for the comparison.
  EXPECT_EQ(pak_.Read(four, 3, 2, file), 1u);
  EXPECT_STREQ(four, "6789");
  // An element size of 0 must give 0 elements, so it must not be used as a divisor.
  EXPECT_EQ(pak_.Read(four, 0, 5, file), 0u);
  pak_.Close(file);
}

TEST_F(PakInterfaceTest, AWrongVersionMountsNothingFromTheDirectory) {
  std::string archive, error;
  ASSERT_TRUE(BuildArchive({{"a.txt", "x", 0}}, archive, error));
  // The version follows the four magic bytes, so its lowest byte is at offset 4. Storing 1 ^ 0xF7
  // makes it read as 1, where 0 is expected.
  archive[4] = static_cast<char>(1 ^ 0xF7);
  folder_.Write("v1.pak", archive);
  EXPECT_FALSE(pak_.MountArchive(folder_ / "v1.pak"));
  EXPECT_EQ(pak_.EntryCount(), 1u) << "the archive's own name stays";
  EXPECT_EQ(pak_.Open("a.txt", "rb"), nullptr);
  EXPECT_FALSE(pak_.MountArchive(folder_ / "missing.pak"));
}

TEST_F(PakInterfaceTest, AListingGivesTheArchiveInKeyOrderThenTheFolder) {
  Mount({{"images\\b.png", "b", 0},
         {"images\\sub\\a.png", "a", 0},
         {"images\\c.jpg", "c", 0},
         {"images\\A.PNG", "A", 0},
         {"other\\d.png", "d", 0}});
  folder_.Write("images/z.png", "z");
  folder_.Write("images/y.txt", "y");
  const InFolder inFolder(folder_.Path());
  std::vector<std::string> names;
  Lumo::PakFindData found;
  // The '*' also reaches into subfolders, so "images\\sub\\a.png" matches while "c.jpg" and
  // "other\\d.png" do not.
  Lumo::PakSearch* search = pak_.FindFirst("images/*.png", &found);
  ASSERT_NE(search, nullptr);
  // FindFirst has already filled in the first result, so it is taken before FindNext is called; a
  // plain while loop would lose it.
  do {
    names.push_back(found.fileName);
  } while (pak_.FindNext(search, &found));
  EXPECT_EQ(pak_.FindEnd(search), 1);
  // Order follows the normalised full path, so "A.PNG" comes before "b.png", and the one in "sub"
  // comes after both. The results themselves are bare names in their stored spelling, and the
  // folder's "z.png" follows the archive.
  EXPECT_EQ(names, (std::vector<std::string>{"A.PNG", "b.png", "a.png", "z.png"}));

  EXPECT_EQ(pak_.FindFirst("images/a.png", &found), nullptr) << "no '*': no archive match, no such file";
}

TEST_F(PakInterfaceTest, TruncatedArchivesNeverReadPastTheirEnd) {
  std::string archive, error;
  ASSERT_TRUE(BuildArchive({{"first.txt", "11111", 0}, {"second.txt", "22222", 0}}, archive, error));
  // Tries each possible cut, from an empty file to one byte short. Whether an entry still opens
  // may depend on the cut, but one that does open must have its full content.
  for (std::size_t length = 0; length < archive.size(); ++length) {
    const std::string name = "cut" + std::to_string(length) + ".pak";
    folder_.Write(name, archive.substr(0, length));
    // A new object for each cut keeps entries of an earlier archive from being found. The mount
    // result is ignored, since failing is a valid outcome here.
    PakInterface pak;
    pak.MountArchive(folder_ / name);
    for (const char* entry : {"first.txt", "second.txt"}) {
      PakFileHandle* file = pak.Open(entry, "rb");
      if (!file) continue;
      std::string bytes(16, '\0');
      bytes.resize(pak.Read(bytes.data(), 1, bytes.size(), file));
      EXPECT_EQ(bytes, entry[0] == 'f' ? "11111" : "22222") << "cut at " << length;
      pak.Close(file);
    }
  }
}

TEST_F(PakInterfaceTest, EntriesThatRunPastTheEndAreRefused) {
  std::string archive, error;
  ASSERT_TRUE(BuildArchive({{"good.txt", "good", 0}, {"liar.txt", "1234", 0}}, archive, error));
  // The second record's size claims 4 GiB - 1.
  const std::size_t sizeField = 8 + (1 + 1 + 8 + 4 + 8) + 1 + 1 + 8;
  // 0xFF is XORed like the rest of the archive, so the four size bytes read back as 0xFFFFFFFF.
  for (int i = 0; i < 4; ++i) archive[sizeField + i] = static_cast<char>(0xFF ^ 0xF7);
  folder_.Write("liar.pak", archive);
  ASSERT_TRUE(pak_.MountArchive(folder_ / "liar.pak"));
  // One bad entry does not spoil the archive: "good.txt", whose data comes first and fits, stays
  // readable.
  EXPECT_EQ(pak_.Open("liar.txt", "rb"), nullptr);
  PakFileHandle* good = OpenEntry("good.txt");
  EXPECT_EQ(ReadAll(good), "good");
  pak_.Close(good);
}

TEST_F(PakInterfaceTest, RandomBytesMountSafely) {
  // A fixed seed keeps the rounds repeatable. Nothing is expected of the results; a round passes
  // by mounting and searching without crashing or hanging.
  std::mt19937 random(13);
  for (int round = 0; round < 200; ++round) {
    std::string bytes(random() % 400, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    // Half the rounds start with a valid header so that the directory walk is reached.
    if (round % 2 == 0 && bytes.size() >= 8) {
      // The first four bytes are the magic number and the last four the version 0, which is stored
      // as 0xF7 because of the XOR.
      const unsigned char header[8] = {0xC0 ^ 0xF7, 0x4A ^ 0xF7, 0xC0 ^ 0xF7, 0xBA ^ 0xF7, 0xF7, 0xF7, 0xF7, 0xF7};
      std::memcpy(bytes.data(), header, 8);
    }
    const std::string name = "random" + std::to_string(round) + ".pak";
    folder_.Write(name, bytes);
    PakInterface pak;
    pak.MountArchive(folder_ / name);
    Lumo::PakFindData found;
    Lumo::PakSearch* search = pak.FindFirst("*", &found);
    // The body is empty because walking through the results is itself the check. FindFirst may
    // return null, and then neither FindNext nor FindEnd is called.
    while (search && pak.FindNext(search, &found)) {
    }
    if (search) pak.FindEnd(search);
  }
}

TEST_F(PakInterfaceTest, ThePublishedInterfaceServesTheFileWrappers) {
  Mount({{"wrapped.txt", "through the wrappers", 0}});
  std::string archive, error;
  ASSERT_TRUE(BuildArchive({{"published\\w.txt", "published", 0}}, archive, error));
  folder_.Write("published.pak", archive);
  // The wrappers take no archive object and go through the published pointer, so the archive must
  // be mounted on Instance(). The one mounted on pak_ would not be found through them.
  ASSERT_TRUE(PakInterface::Instance().MountArchive(folder_ / "published.pak"));
  ASSERT_EQ(Lumo::PakInterfacePointer(), &PakInterface::Instance());

  PakFileHandle* file = Lumo::PakFileOpen("PUBLISHED/W.TXT", "rb");
  ASSERT_NE(file, nullptr);
  char bytes[16] = {};
  // Sixteen bytes are asked for and the entry's nine arrive. The buffer starts zeroed, so the text
  // is terminated for the comparison.
  EXPECT_EQ(Lumo::PakFileRead(bytes, 1, sizeof bytes, file), 9u);
  EXPECT_STREQ(bytes, "published");
  EXPECT_TRUE(Lumo::PakFileIsAtEnd(file));
  EXPECT_EQ(Lumo::PakFileClose(file), 0);
}

}  // namespace
}  // namespace Lumo
