#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Platform {

// The fatal-signal side of the crash reporter. A fault (SIGSEGV, SIGBUS, SIGFPE, SIGILL,
// SIGABRT) is described in the terms of the structured exception the engine was written
// against, and handed to the engine's handler on the faulting thread. The functions marked
// "safe in the handler" only make async-signal-safe calls (the loader's address lookup
// aside, which takes no memory) and may run before anything else there.

// The general registers at the fault (x86-64; zero on other machines).
struct FaultRegisters {
  std::uint64_t rax, rbx, rcx, rdx, rsi, rdi, rbp, rsp;
  std::uint64_t r8, r9, r10, r11, r12, r13, r14, r15;
  std::uint64_t rip;
  std::uint32_t flags;
  std::uint16_t cs, ss, fs, gs;
};

struct FaultRecord {
  // The Windows exception code the signal stands for: SIGSEGV an access violation, SIGBUS a
  // misaligned access or an in-page error, SIGFPE the arithmetic fault its code names,
  // SIGILL an illegal or privileged instruction, SIGABRT a noncontinuable exception.
  std::uint32_t exceptionCode;
  std::uintptr_t address;  // the faulting instruction
  long threadId;           // the kernel's id of the faulting thread
  FaultRegisters registers;
  // The stack, innermost first: the faulting instruction, then the return addresses.
  const std::uintptr_t* frames;
  int frameCount;
};

// Runs on the faulting thread with every fatal signal blocked: a second fault on this
// thread, or a fault on another thread meanwhile, ends the process at once. When it returns
// the signal goes on to whoever had it before (a sanitizer's report, or the default action),
// so the process ends as it would have without the handler.
using FatalFaultHandler = void (*)(const FaultRecord& fault);

// Installs the handler for the five fatal signals; the calling thread gets an alternate
// stack of its own first, so that a stack overflow can still be reported (other threads
// run the handler on their own stacks).
void InstallFatalFaultHandler(FatalFaultHandler handler);
// Puts back the handlers that were there before.
void RemoveFatalFaultHandler();

// Where a code address lies: the module's file and the offset from its load address, and
// the nearest symbol the loader knows at or below it (as stored: C++ names mangled). Null
// texts when the address lies in no module or has no symbol. Safe in the handler.
struct CodeLocation {
  const char* modulePath = nullptr;
  std::uintptr_t moduleOffset = 0;
  const char* symbol = nullptr;
  std::uintptr_t symbolOffset = 0;
};
CodeLocation LocateCode(std::uintptr_t address);

// The kernel's names for this system. Safe in the handler.
struct SystemName {
  char system[65];
  char release[65];
  char version[65];
  char machine[65];
};
bool ReadSystemName(SystemName& name);

// Makes the file hold exactly these bytes (created 0644 when new). Safe in the handler.
bool WriteWholeFileNow(const char* path, const char* bytes, std::size_t count);

// The kernel's id of the process's first thread.
long MainThreadId();

// A C++ symbol as a person reads it ("Lumo::Widget::Draw(Lumo::Graphics*)"); any other
// symbol as it stands. Allocates: not for the first steps of a fault.
std::string ReadableSymbol(const char* symbol);

// Ends the process that many seconds from now unless called again with 0: a bound on the
// parts of a crash report that may hang when the fault left a lock held.
void EndProcessAfter(unsigned seconds);

}  // namespace Platform
