/*
 * Keeps a mutex-guarded map of blocks by address and turns those that remain into a text report.
 * The table's destructor tests the report switch, so the switch must be set before the table goes.
 * The program-wide table sits in a wrapper whose flag tells hooks when the table may be used.
 */
#include "engine/base/LeakTable.h"

#include <atomic>
#include <cstdio>
#include <ctime>
#include <memory>

#include "engine/base/DebugOutput.h"
#include "engine/base/FormatText.h"
#include "platform/Clock.h"

namespace Lumo {
namespace {

std::atomic<bool> gReportSwitch{false};

std::string LocalTimeText() {
  const std::tm local = Platform::LocalTimeNow();
  char text[64] = "";
  // No real date has day 0, so a zeroed time leaves the text empty.
  if (local.tm_mday != 0) std::strftime(text, sizeof text, "%a %b %e %H:%M:%S %Y\n", &local);
  return text;
}

}  // namespace

LeakTable::~LeakTable() {
  if (ReportSwitch()) WriteLeakReport();
}

void LeakTable::SetReportSwitch(bool on) { gReportSwitch = on; }
bool LeakTable::ReportSwitch() { return gReportSwitch; }

void LeakTable::AddBlock(std::uintptr_t address, int size, const std::string& file, int line) {
  std::lock_guard<std::mutex> guard(lock_);
  // A block added at an address already present replaces the old record.
  blocks_[address] = Block{size, file, line};
}

void LeakTable::RemoveBlock(std::uintptr_t address) {
  std::lock_guard<std::mutex> guard(lock_);
  blocks_.erase(address);
}

// timeText brings its own line feed, so a blank line follows the header.
std::string LeakTable::ReportText(const std::string& timeText) {
  std::lock_guard<std::mutex> guard(lock_);
  std::string report = FormatText("Memory Leak Report for %s\n", timeText.c_str());
  long long total = 0;
  for (const auto& [address, block] : blocks_) {
    report +=
        FormatText("%s(%d) : Leak %d byte%s\n", block.file.c_str(), block.line, block.size, block.size > 1 ? "s" : "");
    total += block.size;
  }
  report += std::string(59, '-') + "\n";
  report += FormatText("Total Unfreed: %lld bytes (%lldKB)\n\n", total, total / 1024);
  return report;
}

void LeakTable::WriteLeakReport() {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen("mem_leaks.txt", "w"), std::fclose);
  if (!file) return;
  const std::string report = ReportText(LocalTimeText());
  std::fwrite(report.data(), 1, report.size(), file.get());
  SendToDebugger("\n" + report);
}

namespace {

std::atomic<bool> gTracking{false};

// Tracking ends before the table's last report, so nothing the report itself allocates
// reaches the table.
struct ProgramLeakTable {
  // The table is built before this body runs and destroyed after the destructor's body, so the
  // flag is true only while the table is whole.
  ProgramLeakTable() { gTracking = true; }
  ~ProgramLeakTable() { gTracking = false; }
  LeakTable table;
};

}  // namespace

LeakTable& GlobalLeakTable() {
  static ProgramLeakTable program;
  return program.table;
}

bool IsLeakTrackingOn() { return gTracking; }

}  // namespace Lumo
