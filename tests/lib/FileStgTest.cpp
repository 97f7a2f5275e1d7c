/*
 * Runs file storages against real folders made afresh for each test, checking both what the calls
 * return or throw and what then lies on disk. OpenStg hands out counted root storages, which
 * StgRef releases; child storages belong to their parent, and files are opened, written and closed
 * through the storage. Together the tests fix how names are resolved, which names are refused,
 * when folders are created, and that a write replaces the old file only at a successful close.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "StgTestSupport.h"
#include "TempFolder.h"
#include "lib/FileStg.h"

namespace fs = std::filesystem;

namespace {

// A root storage released at the end of the test.
struct StgRef {
  explicit StgRef(Stg_t* opened) : stg(opened) {}
  ~StgRef() {
    if (stg) stg->Release();
  }
  Stg_t* operator->() const { return stg; }
  Stg_t* stg;
};

// Locals of a test body go before the fixture's members, so storages held by StgRef are released
// while folder_ still exists.
class FileStgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.Write("Game/Sounds/Click.WAV", "click");
    folder_.Write("Game/Sounds/Music/Theme.ogg", "theme");
    folder_.Write("Game/Sounds/readme.TXT", "text");
  }
  std::string Root() const { return folder_ / "Game/Sounds"; }
  TempFolder folder_;
};

TEST_F(FileStgTest, TwoSpellingsOfARootShareOneRegisteredStorage) {
  Stg_t* first = OpenStg(Root().c_str(), 0);
  // Differs from Root() in case, in its separators and in the one at the end, and must still lead
  // to the same object.
  std::string other = folder_ / "GAME\\sounds\\";
  Stg_t* second = OpenStg(other.c_str(), 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_EQ(static_cast<FileStg_t*>(first)->refcount, 2);
  // 12 is the length of \Game\Sounds: 5 characters and 7. The stored path uses backslashes and
  // drops the one at the end.
  EXPECT_EQ(first->path.substr(first->path.size() - 12), "\\Game\\Sounds");  // the caller's case is kept
  first->Release();
  // One of two references is gone, so the storage must still work; the next Release drops the
  // last, and reopening starts a new count at 1.
  EXPECT_EQ(ReadStgText(second, "CLICK.wav"), "click");
  second->Release();

  StgRef reopened(OpenStg(Root().c_str(), 0));
  EXPECT_EQ(static_cast<FileStg_t*>(reopened.stg)->refcount, 1);
}

TEST_F(FileStgTest, NamesBelowTheRootResolveWithoutRegardToCase) {
  StgRef stg(OpenStg(Root().c_str(), 0));
  EXPECT_EQ(ReadStgText(stg.stg, "music/THEME.OGG"), "theme");
  EXPECT_TRUE(stg->TestFilePresent("MUSIC\\theme.ogg"));
  EXPECT_FALSE(stg->TestFilePresent("music"));
  EXPECT_TRUE(stg->TestDirPresent("Music/"));
  Stg_t* music = stg->OpenChildStg("MUSIC", 0);
  EXPECT_EQ(music, stg->OpenChildStg("music", 0));
  EXPECT_EQ(ReadStgText(music, "theme.ogg"), "theme");
  music->Release();  // children belong to their parent
  EXPECT_EQ(ReadStgText(music, "theme.ogg"), "theme");
}

TEST_F(FileStgTest, OpeningRootsCreatesOnlyTheFoldersAsked) {
  const std::string deep = folder_ / "New/Deeper";
  StgRef made(OpenStg(deep.c_str(), 0));
  ASSERT_NE(made.stg, nullptr);
  EXPECT_TRUE(fs::is_directory(deep));
  const std::string belowFile = folder_ / "Game/Sounds/Click.WAV/x";
  EXPECT_EQ(OpenStg(belowFile.c_str(), 0), nullptr);

  StgRef stg(OpenStg(Root().c_str(), 0));
  // Inside a storage nothing is made by looking: reading, testing, listing and opening a child
  // leave a missing folder missing. The error names the folder, sub, and not the file. Only the
  // write further down creates it.
  EXPECT_EQ(StgErrorCodeOf([&] { stg->OpenFile("sub\\a.txt", false); }), kStgErrInvalidDirectory);
  EXPECT_EQ(StgErrorOf([&] { stg->OpenFile("sub\\a.txt", false); }).fileName, "sub");
  EXPECT_FALSE(stg->TestDirPresent("sub"));
  EXPECT_FALSE(stg->TestFilePresent("sub/a.txt"));
  std::list<std::string> none;
  stg->List("sub\\*", true, true, none);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(StgErrorCodeOf([&] { stg->OpenChildStg("sub", 0); }), kStgErrInvalidDirectory);
  EXPECT_FALSE(fs::exists(Root() + "/sub"));

  WriteStgText(stg.stg, "sub\\a.txt", "new");
  EXPECT_TRUE(fs::is_regular_file(Root() + "/sub/a.txt"));
}

TEST_F(FileStgTest, NamesThatClimbOutOfTheRootAreRefused) {
  StgRef stg(OpenStg(Root().c_str(), 0));
  folder_.Write("Game/secret.txt", "secret");
  // The last name climbs out and comes back to an existing file. It is refused as well, so the
  // climb itself counts and not where the name ends.
  for (const char* name : {"..\\secret.txt", "music/../../secret.txt", "../Sounds/click.wav"}) {
    EXPECT_EQ(StgErrorCodeOf([&] { stg->OpenFile(name, false); }), kStgErrInvalidArgument) << name;
    EXPECT_EQ(StgErrorCodeOf([&] { stg->OpenFile(name, true); }), kStgErrInvalidArgument) << name;
    EXPECT_EQ(StgErrorCodeOf([&] { stg->DeleteFile(name); }), kStgErrInvalidArgument) << name;
  }
  EXPECT_EQ(StgErrorCodeOf([&] { stg->TestFilePresent(".."); }), kStgErrInvalidArgument);
  EXPECT_EQ(StgErrorCodeOf([&] { stg->CreateChildStg("..\\escape", 0); }), kStgErrInvalidArgument);
  EXPECT_EQ(StgErrorCodeOf([&] { stg->DeleteDir(".."); }), kStgErrInvalidArgument);
  EXPECT_EQ(folder_.Read("Game/secret.txt"), "secret");
  EXPECT_FALSE(fs::exists(folder_ / "escape"));
}

TEST_F(FileStgTest, NamesOfTheRootItselfOrHoldingANulAreRefused) {
  StgRef stg(OpenStg(Root().c_str(), 0));
  folder_.Write("Game/secret.txt", "secret");
  // Each names the storage's own folder once normalised, or once the system cuts it at the NUL.
  const std::string names[] = {"\\",
                               "/",
                               "\\\\",
                               std::string(1, '\0'),
                               std::string("..\0", 3),
                               std::string("music\0", 6),
                               std::string("click.wav\0.bak", 14)};
  const std::function<void(const std::string&)> operations[] = {
      [&](const std::string& name) { stg->DeleteDir(name); },
      [&](const std::string& name) { stg->DeleteFile(name); },
      [&](const std::string& name) { stg->CreateDir(name); },
      [&](const std::string& name) { stg->CreateChildStg(name, 0); },
      [&](const std::string& name) { stg->OpenChildStg(name, 0); },
      [&](const std::string& name) { stg->OpenFile(name, false); },
      [&](const std::string& name) { stg->OpenFile(name, true); },
      [&](const std::string& name) { stg->TestDirPresent(name); },
      [&](const std::string& name) { stg->TestFilePresent(name); },
  };
  for (const std::string& name : names) {
    for (size_t i = 0; i < std::size(operations); ++i) {
      EXPECT_EQ(StgErrorCodeOf([&] { operations[i](name); }), kStgErrInvalidArgument)
          << "operation " << i << " on a name of " << name.size() << " bytes";
    }
    // List is tried just for the names with a NUL, and refuses them by adding nothing to the list
    // and not by throwing.
    if (name.find('\0') == std::string::npos) continue;
    std::list<std::string> listed;
    stg->List(name + "*", true, true, listed);
    EXPECT_TRUE(listed.empty()) << name.size();
  }
  EXPECT_TRUE(fs::is_directory(Root()));
  EXPECT_EQ(folder_.Read("Game/Sounds/Click.WAV"), "click");
  EXPECT_EQ(folder_.Read("Game/secret.txt"), "secret");
}

TEST_F(FileStgTest, AWriterKilledInTheMiddleOfAWriteLeavesTheOldFileWhole) {
  const std::string old = "the old file, every byte of it";
  // The ending .cdf selects the compressed kind, so a plain and a compressed writer are both
  // killed.
  for (const std::string name : {"save.dat", "save.cdf"}) {
    {
      StgRef stg(OpenStg(Root().c_str(), 0));
      WriteStgText(stg.stg, name, old);
    }
    // The child sends one byte once its write has returned, so the kill falls between the write
    // and the close. Its _exit calls keep it from running the parent's checks.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      Stg_t* stg = OpenStg(Root().c_str(), 0);
      FileDescr_t* file = stg->OpenFile(name, true);
      stg->WriteFile(file, "new", 3, nullptr);
      const char written = 1;
      if (::write(ready[1], &written, 1) != 1) ::_exit(1);
      ::pause();  // killed here, before the close
      ::_exit(0);
    }
    ::close(ready[1]);
    char written = 0;
    // The parent has closed its own writing end, so a child that dies early gives 0 here and not
    // an endless wait.
    EXPECT_EQ(::read(ready[0], &written, 1), 1) << name;
    ::close(ready[0]);
    ::kill(writer, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << name;

    StgRef stg(OpenStg(Root().c_str(), 0));
    EXPECT_EQ(ReadStgText(stg.stg, name), old) << name;
  }
}

TEST_F(FileStgTest, AWriteThatFailsLeavesTheOldFileAtTheClose) {
  // A file-size limit makes writes to the disk fail as a full disk would.
  struct FileSizeLimit {
    explicit FileSizeLimit(rlim_t bytes) {
      ::getrlimit(RLIMIT_FSIZE, &saved);
      // By default SIGXFSZ ends the process; ignored, the write that passes the limit fails with
      // an error instead.
      previousHandler = ::signal(SIGXFSZ, SIG_IGN);
      // Only the soft limit is lowered. The hard one stays as it was, so the destructor can raise
      // the soft limit again without privileges.
      rlimit limit = saved;
      limit.rlim_cur = bytes;
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit holds for the whole process, so it is bound to the inner block and the next round
    // can write again.
    ~FileSizeLimit() {
      ::setrlimit(RLIMIT_FSIZE, &saved);
      ::signal(SIGXFSZ, previousHandler);
    }
    rlimit saved{};
    sighandler_t previousHandler;
  };
  StgRef stg(OpenStg(Root().c_str(), 0));
  for (const std::string name : {"save.dat", "save.cdf"}) {
    WriteStgText(stg.stg, name, "old");
    const std::string before = folder_.Read("Game/Sounds/" + name);
    FileDescr_t* file = stg->OpenFile(name, true);
    {
      const FileSizeLimit limit(4);
      const std::string longer(64, 'x');
      // A plain file fails at the write, a compressed one only when its close writes it out.
      StgErrorCodeOf([&] { stg->WriteFile(file, longer.data(), 64, nullptr); });
      // Also for the plain file, whose write has failed already, the close reports kStgErrWrite,
      // so a caller that checks just the close learns of it.
      EXPECT_EQ(StgErrorCodeOf([&] { stg->CloseFile(file); }), kStgErrWrite) << name;
    }
    EXPECT_EQ(folder_.Read("Game/Sounds/" + name), before) << name;
    EXPECT_EQ(ReadStgText(stg.stg, name), "old") << name;
  }
  std::list<std::string> files;
  stg->List("save*", true, false, files);
  EXPECT_EQ(files, (std::list<std::string>{"save.cdf", "save.dat"}));  // no half-written file is left
}

TEST_F(FileStgTest, HandlesRefuseWhatTheirModeDoesNotAllow) {
  StgRef stg(OpenStg(Root().c_str(), 0));
  FileDescr_t* reading = stg->OpenFile("click.wav", false);
  const errStg_e error = StgErrorOf([&] { stg->WriteFile(reading, "x", 1, nullptr); });
  EXPECT_EQ(error.code, kStgErrInvalidFileMode);
  EXPECT_EQ(error.fileName, "");

  uint32_t position = 0;
  stg->SeekFile(reading, 7, 2, &position);  // an unknown origin seeks from the start
  EXPECT_EQ(position, 2u);
  // Origin 2 counts from the end: 5 - 1 = 4 for the five bytes of click. From origin 0 the same
  // offset lies before the start and throws.
  stg->SeekFile(reading, 2, -1, &position);
  EXPECT_EQ(position, 4u);
  EXPECT_EQ(StgErrorCodeOf([&] { stg->SeekFile(reading, 0, -1, &position); }), kStgErrSeek);
  EXPECT_EQ(stg->FileSize(reading), 5u);
  reading->Close();

  EXPECT_EQ(StgErrorCodeOf([&] { stg->ReadFile(nullptr, nullptr, 0, nullptr); }), kStgErrInvalidArgument);
  EXPECT_EQ(StgErrorCodeOf([&] { stg->CloseFile(nullptr); }), kStgErrInvalidArgument);
  EXPECT_EQ(StgErrorCodeOf([&] { stg->OpenFile("", false); }), kStgErrInvalidArgument);
  EXPECT_EQ(StgErrorCodeOf([&] { stg->OpenFile("missing.wav", false); }), kStgErrInvalidArgument);
  EXPECT_EQ(StgErrorCodeOf([&] { stg->OpenFile("music", false); }), kStgErrInvalidArgument);
  EXPECT_EQ(StgErrorCodeOf([&] { stg->OpenFile("music", true); }), kStgErrInvalidArgument);
}

TEST_F(FileStgTest, UnsupportedKindIsRefusedAndTheFileLeftAlone) {
  folder_.Write("Game/Sounds/old.cda", "track");
  StgRef stg(OpenStg(Root().c_str(), 0));
  EXPECT_EQ(StgErrorCodeOf([&] { stg->OpenFile("old.cda", true); }), kStgErrNotRealized);
  // The refusal must come before the file is touched, as opening for writing could otherwise have
  // emptied it.
  EXPECT_EQ(folder_.Read("Game/Sounds/old.cda"), "track");
}

TEST_F(FileStgTest, CompressedKindFollowsTheNameBelowTheRootOnly) {
  // The root's own path holds .cdf, which must not turn on compression for plain.txt.
  const std::string oddRoot = folder_ / "backup.cdf.d";
  StgRef odd(OpenStg(oddRoot.c_str(), 0));
  WriteStgText(odd.stg, "plain.txt", "stays plain");
  EXPECT_EQ(folder_.Read("backup.cdf.d/plain.txt"), "stays plain");

  StgRef stg(OpenStg(Root().c_str(), 0));
  WriteStgText(stg.stg, "pack.cdf/inside.txt", "packed");
  EXPECT_NE(folder_.Read("Game/Sounds/pack.cdf/inside.txt"), "packed");
  EXPECT_EQ(ReadStgText(stg.stg, "pack.cdf/inside.txt"), "packed");

  // The second argument 1 makes this child compress whatever the ending: the 8 bytes of squeezed
  // take 24 on disk.
  Stg_t* compressing = stg->CreateChildStg("Packed", 1);
  WriteStgText(compressing, "any.bin", "squeezed");
  EXPECT_EQ(folder_.Read("Game/Sounds/packed/any.bin").size(), 8u + 16u);
  EXPECT_EQ(ReadStgText(compressing, "any.bin"), "squeezed");
}

TEST_F(FileStgTest, ListGivesLowerCaseNamesOfTheKindAsked) {
  StgRef stg(OpenStg(Root().c_str(), 0));
  std::list<std::string> files;
  stg->List("*.*", true, false, files);
  EXPECT_EQ(files, (std::list<std::string>{"click.wav", "readme.txt"}));
  std::list<std::string> folders;
  stg->List("*", false, true, folders);
  EXPECT_EQ(folders, (std::list<std::string>{"music"}));
  // List adds to what the list already holds, so kept stays in front.
  std::list<std::string> waves = {"kept"};
  stg->List("*.WAV", true, true, waves);
  EXPECT_EQ(waves, (std::list<std::string>{"kept", "click.wav"}));
  std::list<std::string> nested;
  stg->List("Music\\t*", true, false, nested);
  EXPECT_EQ(nested, (std::list<std::string>{"theme.ogg"}));
}

TEST_F(FileStgTest, DeletionsAskBeforeGivingUp) {
  StgRef stg(OpenStg(Root().c_str(), 0));
  int asked = 0;
  std::string caption;
  // The answer false gives up, so the failed deletion asks once and then throws.
  SetStgRetryQuestion([&](const std::string&, const std::string& text) {
    ++asked;
    caption = text;
    return false;
  });
  EXPECT_EQ(StgErrorCodeOf([&] { stg->DeleteDir("music"); }), kStgErrInvalidDirectory);  // not empty
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(caption, "Cannot delete Directory");
  EXPECT_EQ(StgErrorCodeOf([&] { stg->DeleteFile("missing.wav"); }), kStgErrDeleting);
  EXPECT_EQ(asked, 1);  // a missing file fails at once

  stg->CreateDir(".svn\\keep");
  stg->DeleteDir(".svn\\keep");  // version-control folders are never removed
  EXPECT_TRUE(fs::is_directory(Root() + "/.svn/keep"));
  EXPECT_EQ(asked, 1);

  stg->DeleteFile("Click.wav");
  EXPECT_FALSE(fs::exists(Root() + "/Click.WAV"));
  SetStgRetryQuestion(nullptr);
  // The question set above refers to locals of this test, so it must not outlive them. The one
  // left for later tests captures nothing and gives up at once.
  SetStgRetryQuestion([](const std::string&, const std::string&) { return false; });
}

TEST_F(FileStgTest, ClearEmptiesTheFolderAndCopiesSkipTheSamePlace) {
  const std::string copyRoot = folder_ / "Copy";
  StgRef stg(OpenStg(Root().c_str(), 0));
  StgRef copy(OpenStg(copyRoot.c_str(), 0));
  stg->CopyAllTo(copy.stg, nullptr);
  EXPECT_EQ(folder_.Read("Copy/music/theme.ogg"), "theme");
  EXPECT_EQ(folder_.Read("Copy/click.wav"), "click");

  const std::string sameAgain = folder_ / "game/SOUNDS";
  Stg_t* same = OpenStg(sameAgain.c_str(), 0);
  stg->CopyAllTo(same, nullptr);  // the same folder: nothing happens
  same->Release();

  StgRef filtered(OpenStg((folder_ / "Filtered").c_str(), 0));
  // The filter names what to leave out, without regard to case.
  stg->CopyAllTo(filtered.stg, "MUSIC");
  EXPECT_FALSE(fs::exists(folder_ / "Filtered/music"));
  EXPECT_TRUE(fs::exists(folder_ / "Filtered/click.wav"));

  copy->Clear();
  // is_empty would throw for a missing folder, so this also shows that Clear keeps the folder
  // itself.
  EXPECT_TRUE(fs::is_empty(copyRoot));
}

}  // namespace
