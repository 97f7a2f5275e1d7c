/*
 * Turns the section:offset addresses in a report into symbol names and source lines, using a
 * linker map. EnrichWithMapFile finds and loads the map, and EnrichWithMapText reads it into two
 * ordered tables and then rewrites the report in one pass from left to right. An address that no
 * symbol covers stays as it was, and if the map cannot be found or read the report comes back
 * unchanged.
 */
#include "engine/app/MapFileSymbols.h"

#include <cstdint>
#include <iterator>
#include <map>
#include <utility>

#include "engine/base/FormatText.h"
#include "engine/base/NumberText.h"
#include "engine/base/TextConversion.h"
#include "platform/Crash.h"
#include "platform/FileSystem.h"

namespace Lumo {
namespace {

using MapAddress = std::pair<std::uint32_t, std::uint32_t>;  // section, offset

struct LineRecord {
  std::string sourceFile;
  int line;
};

// Both tables are ordered by section and then by offset, which is what lets Covering find the
// nearest entry below an address.
struct MapTables {
  std::map<MapAddress, std::string> symbols;
  std::map<MapAddress, LineRecord> lines;
};

// Section (4 hexadecimal characters) and offset (8) at those places of the text; false when
// either is not all hexadecimal or does not fit in the text.
bool ReadAddress(std::string_view text, std::size_t sectionAt, std::size_t offsetAt, MapAddress& address) {
  // The lengths are checked before substr, which throws when its start lies beyond the end of the
  // text.
  if (sectionAt + 4 > text.size() || offsetAt + 8 > text.size()) return false;
  return ParseHex(text.substr(sectionAt, 4), address.first) && ParseHex(text.substr(offsetAt, 8), address.second);
}

// " 0001:00000100       _Foo                       00401100 f   foo.obj": the name starts at
// index 21 and runs to the next blank.
bool ReadSymbolLine(std::string_view line, MapTables& tables) {
  MapAddress address;
  // In the example above, the section 0001 is at index 1, the colon at 5, the offset 00000100 at 6
  // and the blank before the name at 20. The length test comes first so that the fixed indexes
  // stay within the line.
  if (line.size() <= 22 || line[5] != ':' || line[20] != ' ' || !ReadAddress(line, 1, 6, address)) return false;
  const std::size_t end = line.find(' ', 21);
  if (end == std::string_view::npos) return false;
  // When several symbols share an address, the last one in the map is kept.
  tables.symbols[address] = std::string(line.substr(21, end - 21));
  return true;
}

// "    12 0001:00000120    13 0001:00000130 ...": four records of 20 characters.
void ReadLineRecords(std::string_view line, const std::string& sourceFile, MapTables& tables) {
  for (std::size_t start = 0; start < 80; start += 20) {
    MapAddress address;
    // Within a record the line number takes characters 0 to 5, the section starts at 7 and the
    // offset at 12. A blank or malformed record is skipped and the others are still read.
    if (!ReadAddress(line, start + 7, start + 12, address)) continue;
    tables.lines[address] = {sourceFile, LeadingInteger(line.substr(start, 6))};
  }
}

MapTables ReadMapTables(std::string_view mapText) {
  MapTables tables;
  std::string sourceFile;
  bool inLineNumbers = false;
  while (!mapText.empty()) {
    const std::size_t end = mapText.find('\n');
    std::string_view line = mapText.substr(0, end);
    mapText = end == std::string_view::npos ? std::string_view() : mapText.substr(end + 1);
    // The carriage return has to go before the length is compared with 80.
    if (line.ends_with('\r')) line.remove_suffix(1);

    if (ReadSymbolLine(line, tables)) continue;
    if (line.starts_with("Line numbers")) {
      // The source file stands between the first opening and the last closing bracket: "Line
      // numbers for a.obj(a.cpp) segment .text" gives a.cpp. It applies to the records that follow
      // until the next such heading.
      const std::size_t open = line.find('(');
      const std::size_t from = open == std::string_view::npos ? 0 : open + 1;
      const std::size_t close = line.rfind(')');
      const std::size_t to = close == std::string_view::npos || close < from ? line.size() : close;
      sourceFile = std::string(line.substr(from, to - from));
      inLineNumbers = true;
    } else if (inLineNumbers && line.size() == 80) {
      ReadLineRecords(line, sourceFile, tables);
    }
  }
  return tables;
}

// The entry with the highest address at or below this one, when it lies in the same section.
template <typename Value>
const std::pair<const MapAddress, Value>* Covering(const std::map<MapAddress, Value>& table, MapAddress address) {
  // upper_bound finds the first entry above the address, so the one before it is the answer. With
  // entries at 0x100 and 0x200 of a section, 0x180 gives the entry at 0x100. If nothing lies
  // before it there is no answer.
  auto above = table.upper_bound(address);
  if (above == table.begin()) return nullptr;
  const auto& entry = *std::prev(above);
  return entry.first.first == address.first ? &entry : nullptr;
}

}  // namespace

std::string EnrichWithMapText(std::string_view report, std::string_view mapText) {
  const MapTables tables = ReadMapTables(mapText);
  std::string enriched;
  // Everything in the report before this index has already been copied or replaced.
  std::size_t copied = 0;
  for (std::size_t colon = report.find(':', 4); colon != std::string_view::npos; colon = report.find(':', colon + 1)) {
    // Four characters before the colon and eight after it, all within the report.
    MapAddress address;
    // The distance from copied keeps an address from reaching back into text that was already
    // replaced.
    if (colon < copied + 4 || !ReadAddress(report, colon - 4, colon + 1, address)) continue;
    const auto* symbol = Covering(tables.symbols, address);
    if (!symbol) continue;
    std::string name = Platform::ReadableSymbol(symbol->second.c_str());
    // For a symbol at 0x100, the address 0x180 adds +0x80 to the name; an exact hit adds nothing.
    if (address.second != symbol->first.second) name += FormatText("+0x%X", address.second - symbol->first.second);
    if (const auto* line = Covering(tables.lines, address)) {
      name += FormatText("\r\n    %s line %d +0x%X", line->second.sourceFile.c_str(), line->second.line,
                         address.second - line->first.second);
    }
    enriched.append(report, copied, colon - 4 - copied);
    enriched += name;
    // With the colon at 14 the address takes 10 to 22, so copying resumes at 23. Moving colon to
    // 22 makes the next search start at 23 as well.
    copied = colon + 9;
    colon += 8;
  }
  enriched.append(report.substr(copied));
  return enriched;
}

std::string EnrichWithMapFile(std::string_view report) {
  const auto entries = Platform::ListFolder(".");
  if (!entries) return std::string(report);
  for (const Platform::FolderEntry& entry : *entries) {
    // The length test keeps the substr start in range and passes over a file named just ".map".
    // The ending is compared without regard to case.
    if (entry.isFolder || entry.name.size() <= 4 || LowerCaseCopy(entry.name.substr(entry.name.size() - 4)) != ".map") {
      continue;
    }
    const auto file = Platform::File::OpenForReading(entry.name);
    const auto size = file ? file->Size() : std::nullopt;
    // The first map file listed decides: if it cannot be read, no other is tried.
    if (!size) return std::string(report);
    std::string text(*size, '\0');
    if (!file->ReadExactly(text.data(), text.size())) return std::string(report);
    return EnrichWithMapText(report, text);
  }
  return std::string(report);
}

}  // namespace Lumo
