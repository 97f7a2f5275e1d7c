#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "LayerTable.h"

// A line of a source file that breaks the layering, or a file that lies in no layer,
// described for a person to read.
struct LayeringFault {
  std::string file;  // below the source root
  int line;
  std::string what;
};

// Headers of the libraries and the system that only platform/ may include: the rest of the
// tree reaches SDL, FreeType, vorbisfile, POSIX and Linux through platform's own interfaces.
bool IsPlatformOnlyHeader(std::string_view header);

// What a scan of the includes found: the faults, and which folder's files include which other
// folder's files.
struct IncludeScan {
  std::vector<LayeringFault> faults;
  FolderUses uses;
};

// Reads every C++ source and header below the root, except the tests, the benchmarks and
// build trees, and checks each include of either form against the table. A name is looked up
// below the root first, then beside the including file; an angle-bracket name found in neither
// is a system header. The tools are programs apart and may include any system header.
IncludeScan ScanIncludes(const std::filesystem::path& sourceRoot, const LayerTable& table);
