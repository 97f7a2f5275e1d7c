/*
 * Runs the file and folder calls against a real temporary tree and checks the outcome on disk with
 * std::filesystem. Each test starts with a fresh tree holding Keep/precious.txt, which doubles as
 * the witness that refused or link-following operations did no harm. Many paths are deliberately
 * spelled in another case or with backslashes, so the calls are tested together with the resolving
 * of names.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>

#include "TempFolder.h"
#include "platform/FileSystem.h"
#include "platform/Folders.h"

namespace fs = std::filesystem;

namespace {

using namespace Platform;

class FileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_.Write("Keep/precious.txt", "keep me"); }
  // The working folder belongs to the whole process, so a test that moves it must not leave it
  // moved for the next one.
  void TearDown() override { fs::current_path(startFolder_); }
  std::string Path(const std::string& relative) const { return folder_ / relative; }
  // The names the folder holds, sorted.
  std::vector<std::string> Names(const std::string& relative) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Path(relative))) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  TempFolder folder_;
  // Members are initialised in the order declared, so this has to stay below the folder it is
  // taken from.
  const fs::path root_ = folder_.Path();
  const fs::path startFolder_ = fs::current_path();
};

TEST_F(FileSystemTest, TellsFilesFromFoldersAndLinks) {
  // A link to nothing separates two questions: EntryExists looks at the link itself, while IsFile
  // asks about what it leads to and finds nothing.
  fs::create_symlink(root_ / "nowhere", root_ / "dangling");
  EXPECT_TRUE(IsFolder(Path("KEEP")));
  EXPECT_FALSE(IsFolder(Path("keep/precious.txt")));
  EXPECT_TRUE(IsFile(Path("keep\\PRECIOUS.TXT")));
  EXPECT_FALSE(IsFile(Path("keep")));
  EXPECT_TRUE(EntryExists(Path("dangling")));
  EXPECT_FALSE(IsFile(Path("dangling")));
  EXPECT_FALSE(EntryExists(Path("missing")));
  EXPECT_FALSE(ModifiedTime(Path("missing")));

  folder_.Write("Keep/Sub/x", "");
  auto entries = ListFolder(Path("keep"));
  ASSERT_TRUE(entries);
  // Folder entries come in no fixed order, so they are sorted first; by byte value the capital "S"
  // of "Sub" comes before the "p" of "precious.txt".
  std::sort(entries->begin(), entries->end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  ASSERT_EQ(entries->size(), 2u);
  EXPECT_EQ((*entries)[0].name, "Sub");
  EXPECT_TRUE((*entries)[0].isFolder);
  EXPECT_EQ((*entries)[1].name, "precious.txt");
  EXPECT_FALSE((*entries)[1].isFolder);
  EXPECT_FALSE(ListFolder(Path("keep/precious.txt")));
}

TEST_F(FileSystemTest, APathHoldingANulByteNamesNothing) {
  // Cut at the NUL, each of these would name the folder itself or a file in it.
  const std::string keep = Path("Keep");
  // The lengths are given because a string built from a bare literal would end at its first NUL.
  // The last one counts 13 bytes for "/precious.txt", one for the NUL and 4 for ".bak", which
  // makes 18.
  const std::string cut[] = {keep + std::string("\0/x", 3), keep + std::string("/\0", 2),
                             keep + std::string("/precious.txt\0.bak", 18)};
  for (const std::string& path : cut) {
    EXPECT_FALSE(EntryExists(path));
    EXPECT_FALSE(IsFolder(path));
    EXPECT_FALSE(ListFolder(path));
    EXPECT_FALSE(RemoveFile(path));
    EXPECT_FALSE(RemoveFolder(path));
    EXPECT_FALSE(DeleteTree(path));
    EXPECT_FALSE(File::OpenForReading(path));
    EXPECT_FALSE(File::OpenForReplacing(path));
  }
  EXPECT_EQ(folder_.Read("Keep/precious.txt"), "keep me");
}

TEST_F(FileSystemTest, AReplacingFileTakesTheTargetsPlaceOnlyAtItsClose) {
  auto file = File::OpenForReplacing(Path("keep/PRECIOUS.TXT"));
  ASSERT_TRUE(file);
  EXPECT_TRUE(file->Write("new bytes", 9));
  // A replacing file is for writing, so even a read of zero bytes into null reports an error.
  EXPECT_EQ(file->Read(nullptr, 0), -1);
  EXPECT_EQ(file->Size(), 9u);
  // The target still has its old content although nine bytes were accepted, because they went to a
  // separate new file.
  EXPECT_EQ(folder_.Read("Keep/precious.txt"), "keep me");
  EXPECT_TRUE(file->Close());
  // The first close ended the file, so a second one reports failure and leaves the finished target
  // alone.
  EXPECT_FALSE(file->Close());
  EXPECT_EQ(folder_.Read("Keep/precious.txt"), "new bytes");
  struct stat info;
  ASSERT_EQ(::stat(Path("Keep/precious.txt").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
  EXPECT_EQ(Names("Keep"), std::vector<std::string>{"precious.txt"});

  auto abandoned = File::OpenForReplacing(Path("Keep/precious.txt"));
  ASSERT_TRUE(abandoned);
  EXPECT_TRUE(abandoned->Write("lost", 4));
  // Destroying the object without a close gives the replacement up: the target keeps its content
  // and the new file is gone from the folder.
  abandoned.reset();
  EXPECT_EQ(folder_.Read("Keep/precious.txt"), "new bytes");
  EXPECT_EQ(Names("Keep"), std::vector<std::string>{"precious.txt"});

  // Refused in turn are a name ending in a separator, an existing folder found in another case,
  // and a target whose parent folder does not exist.
  EXPECT_FALSE(File::OpenForReplacing(Path("Keep/")));
  EXPECT_FALSE(File::OpenForReplacing(Path("keep")));
  EXPECT_FALSE(File::OpenForReplacing(Path("missing/new.txt")));
}

// What a killed process leaves is found by the name of a replacing file's new file.
TEST_F(FileSystemTest, TheNewFileOfAReplacementIsKnownByItsNameAsItsTargets) {
  // The file is held open while the names are listed, since its new file stands beside the target
  // only until the close or the destruction.
  auto file = File::OpenForReplacing(Path("Keep/precious.txt"));
  ASSERT_TRUE(file);
  std::vector<std::string> names = Names("Keep");
  names.erase(std::find(names.begin(), names.end(), "precious.txt"));
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(ReplacedTargetName(names[0]), "precious.txt");

  struct Case {
    const char* name;
    std::optional<std::string> target;
  };
  // The mark is a dot and exactly six letters or digits after a name that is not empty. So
  // "x.Q1w2E3" gives "x", while five characters, a dash among them, a missing dot or nothing
  // before the dot give no target.
  const Case cases[] = {
      {"users.dat.aZ09yQ", "users.dat"},  {"x.Q1w2E3", "x"},
      {"users.dat", std::nullopt},        {"users.dat.aZ09y", std::nullopt},
      {"users.dat.aZ09y-", std::nullopt}, {"users.datxaZ09yQ", std::nullopt},
      {".aZ09yQ", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ReplacedTargetName(c.name), c.target) << c.name;
}

TEST_F(FileSystemTest, AReplacingFileThatCannotBeMadeLeavesTheReasonInErrno) {
  struct Case {
    std::string path;
    int error;
  };
  const Case cases[] = {
      {Path("keep"), EISDIR},
      {Path("Keep/precious.txt/new.txt"), ENOTDIR},
      {Path("missing/new.txt"), ENOENT},
  };
  for (const Case& c : cases) {
    // Cleared first, so that a value left by an earlier call cannot pass for the reason of this
    // failure.
    errno = 0;
    EXPECT_FALSE(File::OpenForReplacing(c.path)) << c.path;
    EXPECT_EQ(errno, c.error) << c.path;
  }
}

TEST_F(FileSystemTest, AFileReadsSeeksAndTellsItsSize) {
  EXPECT_FALSE(File::OpenForReading(Path("Keep")));
  EXPECT_FALSE(File::OpenForReading(Path("missing")));
  auto file = File::OpenForReading(Path("KEEP/precious.txt"));
  ASSERT_TRUE(file);
  EXPECT_EQ(file->Size(), 7u);
  // The file holds the 7 bytes "keep me", so two back from the end is offset 5. The read then asks
  // for 8 bytes and gets the 2 that are left, and the next one gets 0 for the end.
  EXPECT_EQ(file->Seek(-2, File::Origin::kEnd), 5u);
  char buffer[8] = {};
  EXPECT_EQ(file->Read(buffer, sizeof buffer), 2);
  EXPECT_EQ(std::string(buffer, 2), "me");
  EXPECT_EQ(file->Read(buffer, sizeof buffer), 0);
  EXPECT_FALSE(file->Seek(-1, File::Origin::kStart));
  EXPECT_EQ(file->Seek(0, File::Origin::kStart), 0u);
  // Unlike Read, this fails when fewer bytes remain than asked for: 8 wanted, 7 there.
  EXPECT_FALSE(file->ReadExactly(buffer, 8));
  EXPECT_FALSE(file->Write("x", 1));
  EXPECT_TRUE(file->Close());
}

TEST_F(FileSystemTest, DeleteTreeRemovesLinksButNotWhatTheyPointTo) {
  fs::create_directories(root_ / "Doomed" / "sub" / "deeper");
  std::ofstream(root_ / "Doomed" / "a.txt") << "a";
  std::ofstream(root_ / "Doomed" / "sub" / "deeper" / "b.txt") << "b";
  // These links lead out of the doomed tree into Keep. Following either while deleting would
  // destroy the precious file.
  fs::create_directory_symlink(root_ / "Keep", root_ / "Doomed" / "folder_link");
  fs::create_symlink(root_ / "Keep" / "precious.txt", root_ / "Doomed" / "sub" / "file_link");
  fs::create_symlink(root_ / "nowhere", root_ / "Doomed" / "dangling");

  EXPECT_TRUE(DeleteTree(Path("doomed\\")));  // spelled the Windows way, other case

  // The status of the name itself is asked, so that even a leftover link there would be noticed.
  EXPECT_FALSE(fs::exists(fs::symlink_status(root_ / "Doomed")));
  EXPECT_TRUE(fs::exists(root_ / "Keep" / "precious.txt"));
}

TEST_F(FileSystemTest, DeleteTreeRefusesWhatIsNoFolder) {
  // The link leads to a real folder, yet it is refused as the starting point, just as links inside
  // a tree are not followed.
  fs::create_directory_symlink(root_ / "Keep", root_ / "link");
  EXPECT_FALSE(DeleteTree(Path("link")));
  EXPECT_FALSE(DeleteTree(Path("missing")));
  EXPECT_FALSE(DeleteTree(Path("Keep/precious.txt")));
  EXPECT_FALSE(DeleteTree("/"));
  EXPECT_TRUE(fs::exists(root_ / "Keep" / "precious.txt"));
}

TEST_F(FileSystemTest, MakeDirectoriesAcceptsBothSeparatorsAndExistingLevels) {
  EXPECT_TRUE(MakeDirectories(Path("a\\b/c")));
  EXPECT_TRUE(fs::is_directory(root_ / "a" / "b" / "c"));
  MakeDirectories(Path("KEEP/new/"));  // an existing level in another case is reused
  EXPECT_TRUE(fs::is_directory(root_ / "Keep" / "new"));
  EXPECT_FALSE(fs::exists(root_ / "KEEP"));
  // An existing folder counts as made, whereas a file of that name is a failure.
  EXPECT_TRUE(MakeFolder(Path("keep")));
  EXPECT_FALSE(MakeFolder(Path("keep/precious.txt")));
  EXPECT_TRUE(RemoveFolder(Path("KEEP/NEW")));
  EXPECT_FALSE(RemoveFolder(Path("keep")));  // not empty
  EXPECT_TRUE(RemoveFile(Path("keep/precious.TXT")));
  EXPECT_FALSE(RemoveFile(Path("keep/precious.txt")));
}

// A level that cannot be made fails the whole path with its own reason, whatever the levels
// below it then meet: a file or a link to nothing in a folder's place is not a folder.
TEST_F(FileSystemTest, MakeDirectoriesTellsWhyTheFirstLevelCouldNotBeMade) {
  fs::create_directory_symlink(root_ / "nothing", root_ / "link");
  for (const char* path : {"Keep/precious.txt/a/b", "link/a/b"}) {
    errno = 0;
    const bool made = MakeDirectories(Path(path));
    // Saved at once, because the checks and their messages may make calls that change errno.
    const int error = errno;
    EXPECT_FALSE(made) << path;
    EXPECT_EQ(error, ENOTDIR) << path;
  }
  // The missing folder must not have been created by way of the link that points to it.
  EXPECT_FALSE(fs::exists(root_ / "nothing"));
}

TEST_F(FileSystemTest, CurrentDirectoryHasNoLengthLimitAndIsAlwaysUsable) {
  // Levels are added until the path has at least 400 characters, so that a short fixed buffer
  // could not hold it.
  fs::path deep = root_;
  while (deep.string().size() < 400) deep /= "a_rather_long_folder_name";
  fs::create_directories(deep);
  fs::current_path(deep);
  EXPECT_EQ(CurrentDirectory(), deep.string());

  fs::create_directory(root_ / "gone");
  fs::current_path(root_ / "gone");
  // The process now stands in a folder that has no path any more, so the system cannot name it and
  // "." is given instead.
  fs::remove(root_ / "gone");
  EXPECT_EQ(CurrentDirectory(), ".");
}

}  // namespace
