#pragma once

#include <map>
#include <string>

namespace Lumo {

class TweakSite;

// The tweakable values' use sites by source file (ordered by plain byte comparison), each
// file's sites by their counter, and whether any of the file's sites was used (only those
// files are re-read).
class TweakableFileTable {
 public:
  struct FileEntry {
    bool used = false;
    std::map<int, TweakSite*> sites;
  };

  // The program's table, which every use site's record enters.
  static TweakableFileTable& Global();

  void AddSite(TweakSite& site);
  void MarkUsed(const std::string& file) { files_[file].used = true; }
  std::map<std::string, FileEntry>& Files() { return files_; }

 private:
  std::map<std::string, FileEntry> files_;
};

}  // namespace Lumo
