#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "StallWatch.h"
#include "TempFolder.h"
#include "engine/app/LumoAppBase.h"
#include "platform/Desktop.h"

// The faults, each in a function of its own that the report can name. The sanitizer checks
// that would stop them first are off here: the point is the fault itself.
namespace CrashProbe {

__attribute__((noinline, no_sanitize("undefined"))) void WriteThroughNullPointer() {
  volatile int* volatile target = nullptr;
  *target = 1;
}

__attribute__((noinline, no_sanitize("undefined"))) void DivideByZero() {
  volatile int numerator = 7;
  volatile int denominator = 0;
  numerator = numerator / denominator;
}

__attribute__((noinline)) void ExecuteIllegalInstruction() { __builtin_trap(); }

__attribute__((noinline)) void Abort() { std::abort(); }

// Reading a mapped page whose file has been cut away.
__attribute__((noinline)) void ReadPastTruncatedMapping() {
  const int fd = ::open("mapped.bin", O_RDWR | O_CREAT | O_TRUNC, 0644);
  if (fd < 0 || ::ftruncate(fd, 4096) != 0) return;
  auto* page = static_cast<volatile char*>(::mmap(nullptr, 4096, PROT_READ, MAP_SHARED, fd, 0));
  if (page == MAP_FAILED || ::ftruncate(fd, 0) != 0) return;
  static_cast<void>(page[0]);
}

}  // namespace CrashProbe

namespace {

// An application whose own report lines fault again.
class FaultingAgainApp : public Lumo::LumoAppBase {
 public:
  std::string CrashReportText() override {
    CrashProbe::WriteThroughNullPointer();
    return "";
  }
};

// Runs the body in a child process with the folder as its current one and its standard error
// in "stderr.txt" there; the crash window's answer goes to "window.txt" ("caption|buttons").
// Returns the child's wait status; a child whose processor time stands still for the stall
// limit before it ends is killed.
int RunInChild(const TempFolder& folder, const std::function<void()>& body) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (::chdir(folder.Path().c_str()) != 0) ::_exit(90);
    const int errors = ::open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(errors, STDERR_FILENO);
    Platform::SetChoiceBoxHandler(
        [](const std::string&, const std::string& caption, const std::vector<std::string>& buttons) {
          std::ofstream window("window.txt");
          window << caption;
          for (const std::string& button : buttons) window << "|" << button;
          return -1;
        });
    body();
    ::_exit(91);  // the fault should have ended the process
  }
  int status = 0;
  Lumo::Testing::StallWatch watch = Lumo::Testing::ProgramWatch(child, "the crashed child's end");
  while (::waitpid(child, &status, WNOHANG) != child) {
    if (!watch.Advancing()) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      ADD_FAILURE() << watch.Stalled();
      return status;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return status;
}

bool EndedNormally(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

TEST(CrashHandlerTest, EachFatalSignalLeavesCrashTxtWithItsException) {
  const struct {
    const char* name;
    void (*fault)();
    const char* head;
  } cases[] = {
      {"null pointer write", CrashProbe::WriteThroughNullPointer, "Exception: Access Violation (code 0xc0000005)"},
      {"integer division by zero", CrashProbe::DivideByZero, "Exception: Integer Divide by Zero (code 0xc0000094)"},
      {"illegal instruction", CrashProbe::ExecuteIllegalInstruction,
       "Exception: Illegal Instruction (code 0xc000001d)"},
      {"abort", CrashProbe::Abort, "Exception: Noncontinuable Exception (code 0xc0000025)"},
      {"bus error", CrashProbe::ReadPastTruncatedMapping, "Exception: In Page Error (code 0xc0000006)"},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    const int status = RunInChild(folder, c.fault);
    EXPECT_FALSE(EndedNormally(status)) << c.name;
    EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 91) << c.name << ": the fault did not happen";
    ASSERT_TRUE(std::filesystem::exists(folder / "crash.txt")) << c.name << "\n" << folder.Read("stderr.txt");
    EXPECT_TRUE(folder.Read("crash.txt").starts_with(c.head)) << c.name << "\n" << folder.Read("crash.txt");
    EXPECT_EQ(folder.Read("window.txt"), "Fatal Error!|Close Now") << c.name;
  }
}

TEST(CrashHandlerTest, TheWholeReportNamesTheFaultingFunctionAndTheApplication) {
  TempFolder folder;
  const int status = RunInChild(folder, [] {
    Lumo::LumoAppBase app;
    app.productName = "CrashProbe";
    app.Demo().recording = true;
    app.Demo().fileName = "probe.dmo";
    CrashProbe::WriteThroughNullPointer();
  });
  EXPECT_FALSE(EndedNormally(status));

  const std::string report = folder.Read("crash.txt");
  ASSERT_TRUE(report.starts_with("Exception: Access Violation (code 0xc0000005) at address ")) << report;
  // The stack starts at the faulting instruction: the head line's address.
  const std::string address = report.substr(report.find(" at address ") + 12, 16);
  const std::size_t stack = report.find("\r\n\r\n") + 4;
  EXPECT_EQ(report.substr(stack, 17), address + " ") << report;
  const std::size_t firstFrameEnd = report.find("\r\n", stack);
  EXPECT_NE(report.substr(stack, firstFrameEnd - stack).find("CrashProbe::WriteThroughNullPointer()"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("\r\n\r\nProduct: CrashProbe\r\nVersion: "), std::string::npos) << report;
  EXPECT_TRUE(report.ends_with("\r\n\n")) << "the report, then one line feed";
  EXPECT_TRUE(folder.Read("probe.dmo").starts_with("\x78\xEF\xBE\x42")) << "the recorded demo was saved";
  EXPECT_EQ(folder.Read("window.txt"), "Fatal Error!|Close Now");
}

TEST(CrashHandlerTest, ASecondFaultEndsTheProcessAtOnceWithTheFirstReportWritten) {
  TempFolder folder;
  const int status = RunInChild(folder, [] {
    FaultingAgainApp app;
    app.productName = "CrashProbe";
    CrashProbe::WriteThroughNullPointer();
  });
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSEGV) << status;
  const std::string report = folder.Read("crash.txt");
  EXPECT_TRUE(report.starts_with("Exception: Access Violation (code 0xc0000005)")) << report;
  EXPECT_EQ(report.find("Product:"), std::string::npos) << "only the first, safe report was written";
  EXPECT_FALSE(std::filesystem::exists(folder / "window.txt"));
}

}  // namespace
