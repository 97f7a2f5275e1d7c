/*
 * Turns a fault record into the text of a crash report. WriteFaultReport appends the sections in a
 * fixed order to a buffer the caller owns, so it can run inside a signal handler when stored names
 * are asked for. BuildCrashReport runs the same code over a heap buffer with readable names and
 * adds the application's text. Code addresses are shown through LogicalAddressOf, in the stack as
 * well as in the title, so the two agree on module and offset.
 */
#include "engine/app/CrashReport.h"

#include <vector>

#include "engine/app/CrashReportSource.h"
#include "engine/base/FormatText.h"

namespace Lumo {
namespace {

struct ExceptionEntry {
  std::uint32_t code;
  const char* name;
};

// Constant data searched from front to back, so a lookup inside a fault needs no allocation or
// set-up. The codes are unique and their order does not matter.
constexpr ExceptionEntry kExceptionNames[] = {
    {0x40000005, "Segment Notification"},
    {0x80000003, "Breakpoint"},
    {0x80000004, "Single step"},
    {0x00000000, "Wait 0"},
    {0x00000080, "Abandoned Wait 0"},
    {0x000000C0, "User APC"},
    {0x00000102, "Timeout"},
    {0x00000103, "Pending"},
    {0x80000001, "Guard Page Violation"},
    {0x80000002, "Data Type Misalignment"},
    {0xC0000005, "Access Violation"},
    {0xC0000006, "In Page Error"},
    {0xC0000017, "No Memory"},
    {0xC000001D, "Illegal Instruction"},
    {0xC0000025, "Noncontinuable Exception"},
    {0xC0000026, "Invalid Disposition"},
    {0xC000008C, "Array Bounds Exceeded"},
    {0xC000008D, "Float Denormal Operand"},
    {0xC000008E, "Divide by Zero"},
    {0xC000008F, "Float Inexact Result"},
    {0xC0000090, "Float Invalid Operation"},
    {0xC0000091, "Float Overflow"},
    {0xC0000092, "Float Stack Check"},
    {0xC0000093, "Float Underflow"},
    {0xC0000094, "Integer Divide by Zero"},
    {0xC0000095, "Integer Overflow"},
    {0xC0000096, "Privileged Instruction"},
    {0xC00000FD, "Stack Overflow"},
    {0xC000013A, "Ctrl+C Exit"},
};

// Enough for the longest report: 64 frames with long C++ names, registers, system line.
constexpr std::size_t kFaultReportCapacity = 64 * 1024;

struct LogicalAddress {
  std::uint32_t section = 0;
  std::uintptr_t offset = 0;
  std::string_view moduleName;
};

// An address outside every module gives section 0, offset 0 and an empty name. Otherwise
// moduleName points into the module path's own characters and copies nothing, so that text must
// outlive the result.
LogicalAddress LogicalAddressOf(const Platform::CodeLocation& where) {
  if (!where.modulePath) return {};
  return {1, where.moduleOffset, ModuleFileNamePart(where.modulePath)};
}

void AppendLogicalAddress(const LogicalAddress& address, FixedText& out) {
  out.AppendHex(address.section, 4);
  out.Append(":");
  out.AppendHex(address.offset, 8);
}

// Both beginnings stop after "(code 0x", so the digits and the rest of the line are shared. Code
// 0xC0000005 starts the line with "Exception: Access Violation (code 0x".
void AppendHeadLine(const Platform::FaultRecord& fault, FixedText& out) {
  if (const char* name = ExceptionName(fault.exceptionCode)) {
    out.Append("Exception: ");
    out.Append(name);
    out.Append(" (code 0x");
  } else {
    out.Append("Unknown exception: (code 0x");
  }
  out.AppendLowerHex(fault.exceptionCode);
  out.Append(") at address ");
  out.AppendHex(fault.address, 16);
  out.Append(" in thread ");
  out.AppendHex(static_cast<std::uint64_t>(fault.threadId), 1);
  out.Append("\r\n");
}

// Writes one line per frame: the address, then the symbol and the distance from its start, or the
// logical address and module name when no symbol was found.
void AppendStack(const Platform::FaultRecord& fault, SymbolNames names, FixedText& out) {
  for (int i = 0; i < fault.frameCount; ++i) {
    const std::uintptr_t pc = fault.frames[i];
    const Platform::CodeLocation where = Platform::LocateCode(pc);
    out.AppendHex(pc, 16);
    out.Append(" ");
    if (where.symbol) {
      // Readable names are made only on request, because demangling allocates and the first report
      // is written where the heap may be broken.
      if (names == SymbolNames::kReadable) {
        out.Append(Platform::ReadableSymbol(where.symbol));
      } else {
        out.Append(where.symbol);
      }
      out.Append("+");
      out.AppendHex(where.symbolOffset, 1);
    } else {
      const LogicalAddress address = LogicalAddressOf(where);
      AppendLogicalAddress(address, out);
      out.Append(" ");
      out.Append(address.moduleName);
    }
    out.Append("\r\n");
  }
}

void AppendRegister(const char* name, std::uint64_t value, int digits, const char* after, FixedText& out) {
  out.Append(name);
  out.Append(":");
  out.AppendHex(value, digits);
  out.Append(after);
}

// The text after each value sets the layout: a space keeps the next register on the same line, CR
// LF starts a new one. A register added here has to fit into that pattern.
void AppendRegisters(const Platform::FaultRegisters& r, FixedText& out) {
  AppendRegister("RAX", r.rax, 16, " ", out);
  AppendRegister("RBX", r.rbx, 16, " ", out);
  AppendRegister("RCX", r.rcx, 16, " ", out);
  AppendRegister("RDX", r.rdx, 16, "\r\n", out);
  AppendRegister("RSI", r.rsi, 16, " ", out);
  AppendRegister("RDI", r.rdi, 16, " ", out);
  AppendRegister("R8", r.r8, 16, " ", out);
  AppendRegister("R9", r.r9, 16, "\r\n", out);
  AppendRegister("R10", r.r10, 16, " ", out);
  AppendRegister("R11", r.r11, 16, " ", out);
  AppendRegister("R12", r.r12, 16, " ", out);
  AppendRegister("R13", r.r13, 16, "\r\n", out);
  AppendRegister("R14", r.r14, 16, " ", out);
  AppendRegister("R15", r.r15, 16, "\r\n", out);
  AppendRegister("RIP", r.rip, 16, " ", out);
  AppendRegister("RSP", r.rsp, 16, "  ", out);
  AppendRegister("RBP", r.rbp, 16, "\r\n", out);
  AppendRegister("CS", r.cs, 4, " ", out);
  AppendRegister("SS", r.ss, 4, " ", out);
  AppendRegister("FS", r.fs, 4, " ", out);
  AppendRegister("GS", r.gs, 4, "\r\n", out);
  AppendRegister("Flags", r.flags, 8, "\r\n", out);
  // This empty line sets the system line apart from the registers.
  out.Append("\r\n");
}

// When the system's name cannot be read the whole line is left out, and the report ends after the
// registers.
void AppendSystemLine(FixedText& out) {
  Platform::SystemName name;
  if (!Platform::ReadSystemName(name)) return;
  out.Append("System: ");
  for (const char* part : {name.system, name.release, name.version}) {
    out.Append(part);
    out.Append(" ");
  }
  out.Append(name.machine);
  out.Append("\r\n");
}

}  // namespace

// Null makes AppendHeadLine use its "Unknown exception" wording. Code 0 is in the table, so it
// counts as known and gives "Wait 0".
const char* ExceptionName(std::uint32_t code) {
  for (const ExceptionEntry& entry : kExceptionNames) {
    if (entry.code == code) return entry.name;
  }
  return nullptr;
}

// "/games/bin/player" gives "player", and a path ending in a separator gives an empty view. The
// result is a view into path, valid as long as path's characters are.
std::string_view ModuleFileNamePart(std::string_view path) {
  const std::size_t separator = path.find_last_of("/\\");
  return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

void WriteFaultReport(const Platform::FaultRecord& fault, SymbolNames names, FixedText& out) {
  AppendHeadLine(fault, out);
  // The location is a temporary, but address keeps only a pointer to the path text, not to the
  // location itself.
  const LogicalAddress address = LogicalAddressOf(Platform::LocateCode(fault.address));
  out.Append("Module: ");
  out.Append(address.moduleName);
  out.Append("\r\nLogical Address: ");
  AppendLogicalAddress(address, out);
  out.Append("\r\n\r\n");
  AppendStack(fault, names, out);
  out.Append("\r\n");
  AppendRegisters(fault.registers, out);
  AppendSystemLine(out);
}

std::string BuildCrashReport(const Platform::FaultRecord& fault, CrashReportSource* app) {
  // The buffer is on the heap, so this function is for the later, best-effort report. It has to
  // live until the view has been copied into report.
  std::vector<char> storage(kFaultReportCapacity);
  FixedText out(storage.data(), storage.size());
  WriteFaultReport(fault, SymbolNames::kReadable, out);
  std::string report(out.View());
  if (app) {
    const std::string appText = app->CrashReportText();
    // The fault's part already ends its last line, so the extra CR LF shows as an empty line
    // before the application's text.
    if (!appText.empty()) report += "\r\n" + appText;
  }
  return report;
}

std::string CrashReportTitle(const Platform::FaultRecord& fault) {
  const LogicalAddress address = LogicalAddressOf(Platform::LocateCode(fault.address));
  // The widths are minimums: offset 0x2F10 prints as 00002F10, while one with more than eight
  // digits prints in full. The cast makes the argument match %llX whatever type uintptr_t is.
  return FormatText("Exception at %04X:%08llX", address.section, static_cast<unsigned long long>(address.offset));
}

}  // namespace Lumo
