/*
 * Builds fault records by hand and checks the crash report text made from them, line by line.
 * MakeFault fills a record with known register values, FaultReport renders it into a fixed buffer,
 * and Lines cuts the result at its CR LF ends so that the tests can address lines by index. The
 * two probe functions supply real code addresses, one that the loader can name and one that it
 * cannot. The later tests cover the lines an application appends, the short title and the cutting
 * of a module path to its file name.
 */
#include <gtest/gtest.h>

#include <sys/utsname.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "ManualClock.h"
#include "engine/app/CrashReport.h"
#include "engine/app/LumoAppBase.h"

// Exported to the loader (the test links as the programs do), so a report names it.
namespace CrashReportProbe {
__attribute__((noinline)) int ExportedProbe(int value) { return value * 3 + 1; }
}  // namespace CrashReportProbe

namespace {

// The unnamed namespace gives this function internal linkage, so the loader has no name for it and
// the report must fall back to a module offset. Being noinline keeps a body whose address can be
// taken as a frame.
__attribute__((noinline)) int HiddenProbe(int value) { return value * 5 + 2; }

std::uintptr_t AddressOf(int (*function)(int)) { return reinterpret_cast<std::uintptr_t>(function); }

// The record points into the frames, which must outlive it.
Platform::FaultRecord MakeFault(std::uint32_t code, const std::vector<std::uintptr_t>& frames) {
  // Value-initialized, so whatever is not set below is zero.
  Platform::FaultRecord fault{};
  fault.exceptionCode = code;
  fault.address = 0x10;  // in no module
  fault.threadId = 0x1A2B;
  // The order is RAX, RBX, RCX, RDX, RSI, RDI, RBP, RSP, R8 to R15, RIP, flags, CS, SS, FS, GS.
  // The sixteen general registers all differ, so two of them swapped in the report would show.
  fault.registers = {0x0123456789ABCDEF,
                     0x2,
                     0x3,
                     0x4,
                     0x5,
                     0x6,
                     0x7FFC0000AAAA,
                     0x7FFC0000BBBB,
                     0x8,
                     0x9,
                     0xA,
                     0xB,
                     0xC,
                     0xD,
                     0xE,
                     0xF,
                     0x10,
                     0x246,
                     0x33,
                     0x2B,
                     0,
                     0};
  fault.frames = frames.data();
  fault.frameCount = static_cast<int>(frames.size());
  return fault;
}

// The text is written into the local storage, so it is copied into a string before that storage is
// freed.
std::string FaultReport(const Platform::FaultRecord& fault, Lumo::SymbolNames names) {
  std::vector<char> storage(64 * 1024);
  Lumo::FixedText out(storage.data(), storage.size());
  Lumo::WriteFaultReport(fault, names, out);
  return std::string(out.View());
}

// Splits at CR LF and drops the separators; two in a row give an empty line, so "a\r\n\r\n"
// becomes "a" and "". Text after the last CR LF is left out of the result and fails the
// expectation at the end.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  EXPECT_EQ(start, text.size()) << "every line ends in CR LF";
  return lines;
}

std::string Hex16(std::uintptr_t value) {
  // Sixteen digits and the terminating zero.
  char text[17];
  std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(value));
  return text;
}

TEST(CrashReportTest, TheHeadLineNamesTheExceptionOrCallsItUnknown) {
  const struct {
    std::uint32_t code;
    const char* headLine;
  } cases[] = {
      {0xC0000005, "Exception: Access Violation (code 0xc0000005) at address 0000000000000010 in thread 1A2B"},
      {0xC0000094, "Exception: Integer Divide by Zero (code 0xc0000094) at address 0000000000000010 in thread 1A2B"},
      {0x00000000, "Exception: Wait 0 (code 0x0) at address 0000000000000010 in thread 1A2B"},
      {0xE06D7363, "Unknown exception: (code 0xe06d7363) at address 0000000000000010 in thread 1A2B"},
  };
  const std::vector<std::uintptr_t> noFrames;
  for (const auto& c : cases) {
    const std::vector<std::string> lines = Lines(FaultReport(MakeFault(c.code, noFrames), Lumo::SymbolNames::kStored));
    // Stops the test before the indexing below could run past a short report.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], c.headLine);
    EXPECT_EQ(lines[1], "Module: ") << "an address outside every module";
    EXPECT_EQ(lines[2], "Logical Address: 0000:00000000");
    EXPECT_EQ(lines[3], "");
  }
}

TEST(CrashReportTest, StackRegistersAndSystemFollowTheHead) {
  // Offsets inside the functions, as real frames have: the report must find the function that
  // contains the address and print the distance, here "+3".
  const std::uintptr_t exported = AddressOf(CrashReportProbe::ExportedProbe) + 3;
  const std::uintptr_t hidden = AddressOf(HiddenProbe) + 1;
  const std::vector<std::uintptr_t> frames = {exported, hidden, 0x10};
  const Platform::FaultRecord fault = MakeFault(0xC0000005, frames);
  utsname system{};
  ASSERT_EQ(::uname(&system), 0);

  const std::vector<std::string> stored = Lines(FaultReport(fault, Lumo::SymbolNames::kStored));
  const std::vector<std::string> readable = Lines(FaultReport(fault, Lumo::SymbolNames::kReadable));
  // Four head lines with the blank one, three frames, a blank line, seven register lines, a blank
  // line and the system line: 4 + 3 + 1 + 7 + 1 + 1 = 17.
  ASSERT_EQ(stored.size(), 17u);
  ASSERT_EQ(readable.size(), 17u);
  // The stored name is the mangled one, where 16 and 13 are the lengths of the two names that
  // follow them and "i" is the int parameter.
  EXPECT_EQ(stored[4], Hex16(exported) + " _ZN16CrashReportProbe13ExportedProbeEi+3");
  EXPECT_EQ(readable[4], Hex16(exported) + " CrashReportProbe::ExportedProbe(int)+3");
  // Without a symbol: section 1 of the module, the offset from its load address, its file name.
  EXPECT_TRUE(std::regex_match(stored[5], std::regex(Hex16(hidden) + " 0001:[0-9A-F]{8,} test_crash"))) << stored[5];
  // A frame outside every module keeps its line, with a zero section and offset and an empty name
  // after the last space.
  EXPECT_EQ(stored[6], "0000000000000010 0000:00000000 ");
  EXPECT_EQ(stored[7], "");
  const std::vector<std::string> registersAndSystem(readable.begin() + 8, readable.end());
  const std::vector<std::string> expected = {
      "RAX:0123456789ABCDEF RBX:0000000000000002 RCX:0000000000000003 RDX:0000000000000004",
      "RSI:0000000000000005 RDI:0000000000000006 R8:0000000000000008 R9:0000000000000009",
      "R10:000000000000000A R11:000000000000000B R12:000000000000000C R13:000000000000000D",
      "R14:000000000000000E R15:000000000000000F",
      "RIP:0000000000000010 RSP:00007FFC0000BBBB  RBP:00007FFC0000AAAA",
      "CS:0033 SS:002B FS:0000 GS:0000",
      "Flags:00000246",
      "",
      std::string("System: ") + system.sysname + " " + system.release + " " + system.version + " " + system.machine,
  };
  EXPECT_EQ(registersAndSystem, expected);
}

TEST(CrashReportTest, TheApplicationAddsItsLinesAfterTheFault) {
  ManualClock clock;
  Lumo::LumoAppBase app(clock);
  app.productName = "Zentaria";
  app.productVersion = "1.0";
  // Moved after the application is built, so this is its running time: 3723 seconds and 999
  // milliseconds. The report shows 01:02:03, with the fraction dropped and not rounded up.
  clock.now += ((1 * 60 + 2) * 60 + 3) * 1000 + 999;

  char primary[32];
  // On Linux the main thread's id equals the process id, which is why getpid gives the expected
  // number.
  std::snprintf(primary, sizeof primary, "%X", static_cast<unsigned>(::getpid()));
  const std::string appText = std::string("Product: Zentaria\r\nVersion: 1.0\r\nTime Loaded: 01:02:03\r\n") +
                              "Fullscreen: No\r\nPrimary ThreadId: " + primary + "\r\n";
  EXPECT_EQ(app.CrashReportText(), appText);
  app.ScreenModeState().windowed = false;
  EXPECT_NE(app.CrashReportText().find("\r\nFullscreen: Yes\r\n"), std::string::npos);
  // Put back because the whole report below is compared with appText, which says "Fullscreen: No".
  app.ScreenModeState().windowed = true;

  const std::vector<std::uintptr_t> frames = {0x10};
  const Platform::FaultRecord fault = MakeFault(0xC0000005, frames);
  // One empty line parts the fault from the application's text; with a null application both are
  // left out.
  EXPECT_EQ(Lumo::BuildCrashReport(fault, &app), FaultReport(fault, Lumo::SymbolNames::kReadable) + "\r\n" + appText);
  EXPECT_EQ(Lumo::BuildCrashReport(fault, nullptr), FaultReport(fault, Lumo::SymbolNames::kReadable));
  EXPECT_EQ(Lumo::CrashReportTitle(fault), "Exception at 0000:00000000");
}

// The last separator of either kind counts, so "a\\b/c" gives "c"; a name without one comes back
// whole.
TEST(CrashReportTest, ModuleFileNamePartFollowsEitherSeparator) {
  EXPECT_EQ(Lumo::ModuleFileNamePart("/usr/lib/libc.so.6"), "libc.so.6");
  EXPECT_EQ(Lumo::ModuleFileNamePart("C:\\Games\\zentaria.exe"), "zentaria.exe");
  EXPECT_EQ(Lumo::ModuleFileNamePart("a\\b/c"), "c");
  EXPECT_EQ(Lumo::ModuleFileNamePart("lumo-demo"), "lumo-demo");
}

}  // namespace
