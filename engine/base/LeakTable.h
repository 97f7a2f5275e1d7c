#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace Lumo {

// A table of live heap blocks with the source place that allocated each, for finding
// leaks. Allocation hooks (none are installed in this system) would add each block and
// remove it when freed; at shut-down the blocks left are reported to "mem_leaks.txt" in
// the current folder and to standard error, when the report is switched on.
class LeakTable {
 public:
  struct Block {
    int size = 0;
    std::string file;
    int line = 0;
  };

  LeakTable() = default;
  // Writes the report when it is switched on.
  ~LeakTable();
  LeakTable(const LeakTable&) = delete;
  LeakTable& operator=(const LeakTable&) = delete;

  void AddBlock(std::uintptr_t address, int size, const std::string& file, int line);
  void RemoveBlock(std::uintptr_t address);

  // The report: a header with the local time, one line per block in address order, a
  // dash line and the total. Nothing when the file cannot be created.
  void WriteLeakReport();
  // The report's text with the given time (as asctime gives it, line feed included).
  std::string ReportText(const std::string& timeText);

  static void SetReportSwitch(bool on);
  static bool ReportSwitch();

 private:
  std::mutex lock_;
  std::map<std::uintptr_t, Block> blocks_;
};

// The program-wide table, built on first use and destroyed after the program's end.
LeakTable& GlobalLeakTable();
// True while the program-wide table exists: hooks test it before touching the table.
bool IsLeakTrackingOn();

}  // namespace Lumo
