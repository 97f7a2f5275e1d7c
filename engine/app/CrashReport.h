#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/app/FixedText.h"
#include "platform/Crash.h"

namespace Lumo {

class CrashReportSource;


// The name the exception table gives a code; null for a code it does not know.
const char* ExceptionName(std::uint32_t code);

// The part of a module path after its last "/" or "\"; the whole path without either.
std::string_view ModuleFileNamePart(std::string_view path);

// Symbol names in a report: as the loader stores them (safe inside a fault), or as a person
// reads them (demangling allocates).
enum class SymbolNames { kStored, kReadable };

// The fault's part of a crash report, every line ending in CR LF: the head line, the faulting
// module and the logical address (section 1 of a module is the whole module, the offset is
// from its load address; outside every module 0000:00000000), the stack, the registers and
// the system line. With stored names it makes no allocation.
void WriteFaultReport(const Platform::FaultRecord& fault, SymbolNames names, FixedText& out);

// The whole report: the fault's part with readable names, then the application's lines when
// there is an application.
std::string BuildCrashReport(const Platform::FaultRecord& fault, CrashReportSource* app);

// "Exception at 0001:0000ABCD", the report's title for a report server.
std::string CrashReportTitle(const Platform::FaultRecord& fault);

}  // namespace Lumo
