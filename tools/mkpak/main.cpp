// mkpak [--list <file>] [--file-time <seconds since 1970>] <folder> <archive>: packs the files
// below the folder into an archive that the engine's archive layer reads, named by their
// paths relative to the folder. With --list, only the files the list names (one path
// relative to the folder per line, "/" between folders); otherwise every file. With
// --file-time every entry carries that time instead of its file's, so the same files
// always give the same archive.
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#include "platform/AtomicFile.h"
#include "tools/mkpak/PakWriter.h"

namespace {

struct Options {
  std::string list;
  std::optional<std::int64_t> fileTime;
  std::string folder;
  std::string archive;
};

bool ParseOptions(int argc, char* argv[], Options& options) {
  int i = 1;
  for (; i + 1 < argc && std::string(argv[i]).starts_with("--"); i += 2) {
    const std::string name = argv[i];
    const std::string value = argv[i + 1];
    if (name == "--list") {
      options.list = value;
    } else if (name == "--file-time") {
      try {
        std::size_t used = 0;
        options.fileTime = std::stoll(value, &used);
        if (used != value.size()) return false;
      } catch (const std::exception&) {
        return false;
      }
    } else {
      return false;
    }
  }
  if (argc - i != 2) return false;
  options.folder = argv[i];
  options.archive = argv[i + 1];
  return true;
}

bool ReadList(const std::string& path, std::vector<std::string>& names) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  for (std::string line; std::getline(in, line);) {
    if (line.ends_with('\r')) line.pop_back();
    if (!line.empty()) names.push_back(line);
  }
  return !in.bad();
}

}  // namespace

int main(int argc, char* argv[]) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: mkpak [--list <file>] [--file-time <seconds>] <folder> <archive>\n");
    return 2;
  }
  std::vector<Lumo::PakSourceFile> files;
  std::string archive, error;
  bool collected = false;
  if (options.list.empty()) {
    collected = Lumo::CollectFolder(options.folder, files, error);
  } else {
    std::vector<std::string> names;
    if (!ReadList(options.list, names)) error = "cannot read the list " + options.list;
    collected = error.empty() && Lumo::CollectListed(options.folder, names, files, error);
  }
  if (options.fileTime) {
    for (Lumo::PakSourceFile& file : files) file.fileTime = Lumo::FileTimeFromUnixSeconds(*options.fileTime);
  }
  if (!collected || !Lumo::BuildArchive(files, archive, error)) {
    std::fprintf(stderr, "mkpak: %s\n", error.c_str());
    return 1;
  }
  if (!Platform::WriteFileAtomically(options.archive, archive)) {
    std::fprintf(stderr, "mkpak: cannot write %s\n", options.archive.c_str());
    return 1;
  }
  return 0;
}
