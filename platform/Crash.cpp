#include "platform/Crash.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/utsname.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace Platform {
namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kSignalCount = sizeof kFatalSignals / sizeof kFatalSignals[0];
// The handler goes on to show a window through the desktop's toolkit: room for that too.
constexpr std::size_t kAlternateStackSize = 1 << 20;
constexpr int kMaxFrames = 64;
// The unwinder's own frames (this handler, the signal trampoline) come before the fault's.
constexpr int kHandlerFrames = 16;

FatalFaultHandler gHandler = nullptr;
bool gInstalled = false;
struct sigaction gPrevious[kSignalCount];
void* gAlternateStack = nullptr;
std::atomic<bool> gHandling{false};

// The fault's description lives here, not on the (alternate) stack.
FaultRecord gRecord;
std::uintptr_t gFrames[kMaxFrames];
void* gUnwound[kMaxFrames + kHandlerFrames];

int SlotOf(int signal) {
  for (int i = 0; i < kSignalCount; ++i) {
    if (kFatalSignals[i] == signal) return i;
  }
  return 0;
}

std::uint32_t ExceptionCodeFor(int signal, int code) {
  switch (signal) {
    case SIGSEGV:
      return 0xC0000005;  // Access Violation
    case SIGBUS:
      return code == BUS_ADRALN ? 0x80000002 : 0xC0000006;  // Data Type Misalignment, In Page Error
    case SIGFPE:
      switch (code) {
        case FPE_INTDIV:
          return 0xC0000094;
        case FPE_INTOVF:
          return 0xC0000095;
        case FPE_FLTDIV:
          return 0xC000008E;
        case FPE_FLTOVF:
          return 0xC0000091;
        case FPE_FLTUND:
          return 0xC0000093;
        case FPE_FLTRES:
          return 0xC000008F;
        case FPE_FLTSUB:
          return 0xC000008C;  // a subscript out of range: Array Bounds Exceeded
        default:
          return 0xC0000090;  // an invalid operation, or a signal someone sent
      }
    case SIGILL:
      return code == ILL_PRVOPC || code == ILL_PRVREG ? 0xC0000096 : 0xC000001D;
    default:
      return 0xC0000025;  // SIGABRT: the program gave up and cannot go on
  }
}

void ReadRegisters([[maybe_unused]] const void* context, FaultRegisters& registers) {
  registers = FaultRegisters{};
#if defined(__x86_64__)
  const greg_t* g = static_cast<const ucontext_t*>(context)->uc_mcontext.gregs;
  registers.rax = g[REG_RAX];
  registers.rbx = g[REG_RBX];
  registers.rcx = g[REG_RCX];
  registers.rdx = g[REG_RDX];
  registers.rsi = g[REG_RSI];
  registers.rdi = g[REG_RDI];
  registers.rbp = g[REG_RBP];
  registers.rsp = g[REG_RSP];
  registers.r8 = g[REG_R8];
  registers.r9 = g[REG_R9];
  registers.r10 = g[REG_R10];
  registers.r11 = g[REG_R11];
  registers.r12 = g[REG_R12];
  registers.r13 = g[REG_R13];
  registers.r14 = g[REG_R14];
  registers.r15 = g[REG_R15];
  registers.rip = g[REG_RIP];
  registers.flags = static_cast<std::uint32_t>(g[REG_EFL]);
  // Four 16-bit selectors in one word: cs, gs, fs, then ss where the kernel saves it.
  const auto selectors = static_cast<std::uint64_t>(g[REG_CSGSFS]);
  registers.cs = static_cast<std::uint16_t>(selectors);
  registers.gs = static_cast<std::uint16_t>(selectors >> 16);
  registers.fs = static_cast<std::uint16_t>(selectors >> 32);
  registers.ss = static_cast<std::uint16_t>(selectors >> 48);
#endif
}

// The stack from the faulting instruction outwards. The unwinder walks through the signal
// frame, so its list holds this handler's frames first; they are dropped.
int CaptureFrames(std::uintptr_t faultAddress) {
  const int count = ::backtrace(gUnwound, kMaxFrames + kHandlerFrames);
  int first = 0;
  while (first < count && reinterpret_cast<std::uintptr_t>(gUnwound[first]) != faultAddress) ++first;
  if (first == count) {
    gFrames[0] = faultAddress;  // the unwinder could not get past the signal frame
    return 1;
  }
  int kept = 0;
  for (int i = first; i < count && kept < kMaxFrames; ++i)
    gFrames[kept++] = reinterpret_cast<std::uintptr_t>(gUnwound[i]);
  return kept;
}

// The default action of the signal, now.
[[noreturn]] void EndNow(int signal) {
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  ::sigemptyset(&fallback.sa_mask);
  ::sigaction(signal, &fallback, nullptr);
  sigset_t only;
  ::sigemptyset(&only);
  ::sigaddset(&only, signal);
  ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(signal);
  ::_exit(128 + signal);
}

// Hands the signal to whoever had it before: it arrives as soon as this handler returns.
void PassOn(int signal) {
  struct sigaction previous = gPrevious[SlotOf(signal)];
  if (!(previous.sa_flags & SA_SIGINFO) && previous.sa_handler == SIG_IGN) previous.sa_handler = SIG_DFL;
  ::sigaction(signal, &previous, nullptr);
  ::raise(signal);
}

void OnFatalSignal(int signal, siginfo_t* info, void* context) {
  if (gHandling.exchange(true)) EndNow(signal);
  gRecord.exceptionCode = ExceptionCodeFor(signal, info ? info->si_code : 0);
  ReadRegisters(context, gRecord.registers);
  gRecord.address = gRecord.registers.rip;
  gRecord.threadId = ::gettid();
  gRecord.frameCount = CaptureFrames(gRecord.address);
  gRecord.frames = gFrames;
  if (gHandler) gHandler(gRecord);
  PassOn(signal);
}

}  // namespace

void InstallFatalFaultHandler(FatalFaultHandler handler) {
  gHandler = handler;
  if (gInstalled) return;
  // The unwinder loads its library on first use, which must not happen inside a fault.
  void* warmUp[1];
  ::backtrace(warmUp, 1);

  void* stack = ::mmap(nullptr, kAlternateStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (stack != MAP_FAILED) {
    stack_t alternate{};
    alternate.ss_sp = stack;
    alternate.ss_size = kAlternateStackSize;
    if (::sigaltstack(&alternate, nullptr) == 0) {
      gAlternateStack = stack;
    } else {
      ::munmap(stack, kAlternateStackSize);
    }
  }

  struct sigaction action {};
  action.sa_sigaction = OnFatalSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  ::sigemptyset(&action.sa_mask);
  for (int signal : kFatalSignals) ::sigaddset(&action.sa_mask, signal);
  for (int i = 0; i < kSignalCount; ++i) ::sigaction(kFatalSignals[i], &action, &gPrevious[i]);
  gInstalled = true;
}

void RemoveFatalFaultHandler() {
  if (!gInstalled) return;
  for (int i = 0; i < kSignalCount; ++i) ::sigaction(kFatalSignals[i], &gPrevious[i], nullptr);
  if (gAlternateStack) {
    stack_t current{};
    if (::sigaltstack(nullptr, &current) == 0 && current.ss_sp == gAlternateStack) {
      stack_t disabled{};
      disabled.ss_flags = SS_DISABLE;
      ::sigaltstack(&disabled, nullptr);
      ::munmap(gAlternateStack, kAlternateStackSize);
    }
    gAlternateStack = nullptr;
  }
  gHandler = nullptr;
  gInstalled = false;
}

CodeLocation LocateCode(std::uintptr_t address) {
  CodeLocation where;
  Dl_info info{};
  if (address == 0 || ::dladdr(reinterpret_cast<void*>(address), &info) == 0 || !info.dli_fname) return where;
  where.modulePath = info.dli_fname;
  where.moduleOffset = address - reinterpret_cast<std::uintptr_t>(info.dli_fbase);
  if (info.dli_sname && info.dli_saddr) {
    where.symbol = info.dli_sname;
    where.symbolOffset = address - reinterpret_cast<std::uintptr_t>(info.dli_saddr);
  }
  return where;
}

bool ReadSystemName(SystemName& name) {
  utsname system{};
  if (::uname(&system) != 0) return false;
  const auto copy = [](char(&to)[65], const char* from) {
    std::size_t length = 0;
    for (; length + 1 < sizeof to && from[length] != '\0'; ++length) to[length] = from[length];
    to[length] = '\0';
  };
  copy(name.system, system.sysname);
  copy(name.release, system.release);
  copy(name.version, system.version);
  copy(name.machine, system.machine);
  return true;
}

bool WriteWholeFileNow(const char* path, const char* bytes, std::size_t count) {
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool written = true;
  while (count > 0) {
    const ssize_t done = ::write(fd, bytes, count);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) {
      written = false;
      break;
    }
    bytes += done;
    count -= static_cast<std::size_t>(done);
  }
  return ::close(fd) == 0 && written;
}

long MainThreadId() { return ::getpid(); }

std::string ReadableSymbol(const char* symbol) {
  if (std::strncmp(symbol, "_Z", 2) != 0) return symbol;
  int status = 0;
  const std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(symbol, nullptr, nullptr, &status),
                                                             std::free);
  return status == 0 && readable ? std::string(readable.get()) : std::string(symbol);
}

void EndProcessAfter(unsigned seconds) { ::alarm(seconds); }

}  // namespace Platform
