/*
 * Turns the text of a layer table into lookups and checks on it. Parse reads the lines in order
 * and builds the folder list, the declared edges, the full set of folders each one may use, and
 * the links. FolderOf and MayUse answer from these for a single path or pair, while FindBandFaults
 * and FindUnusedEdges judge the table as a whole.
 */
#include "LayerTable.h"

#include <sstream>

LayerTable LayerTable::Parse(std::string_view text, std::vector<std::string>& problems) {
  LayerTable table;
  std::istringstream lines{std::string(text)};
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty()) continue;
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "layer") {
      std::string folder;
      words >> folder;
      if (folder.empty() || folder.back() != ':') {
        problems.push_back("unreadable layer line: " + line);
        continue;
      }
      folder.pop_back();
      std::set<std::string> usable{folder};
      std::vector<std::string> declared;
      for (std::string below; words >> below;) {
        declared.push_back(below);
        const auto found = table.usable_.find(below);
        if (found == table.usable_.end()) {
          problems.push_back(folder + " builds on " + below + ", which is not listed before it");
          continue;
        }
        // Folders below are listed first, so their sets are already complete and one merge
        // suffices: if lib may use platform, a folder built on lib gets lib and platform.
        usable.insert(found->second.begin(), found->second.end());
      }
      table.folders_.push_back(folder);
      table.usable_[folder] = std::move(usable);
      table.declared_.emplace_back(folder, std::move(declared));
    } else if (kind == "link") {
      TargetLink link;
      words >> link.folder >> link.target >> link.linked >> link.linkedFolder;
      // A short line makes a read fail and leaves this last field empty, which is why an outside
      // library is written as - and cleared afterwards.
      if (link.linkedFolder.empty()) {
        problems.push_back("unreadable link line: " + line);
        continue;
      }
      if (link.linkedFolder == "-") link.linkedFolder.clear();
      table.links_.push_back(std::move(link));
    } else {
      problems.push_back("unreadable line: " + line);
    }
  }
  return table;
}

// The view points into folders_, so it must not outlive the table.
std::string_view LayerTable::FolderOf(std::string_view relativePath) const {
  std::string_view found;
  for (const std::string& folder : folders_) {
    const bool below = relativePath.size() > folder.size() && relativePath.starts_with(folder) &&
                       relativePath[folder.size()] == '/';
    if (below && folder.size() > found.size()) found = folder;
  }
  return found;
}

std::vector<std::string> LayerTable::FindBandFaults() const {
  const auto bandOf = [](const std::string& folder) { return folder.substr(0, folder.find('/')); };
  std::vector<std::string> faults;
  std::set<std::string> bandsMet;
  for (std::size_t i = 0; i < folders_.size(); ++i) {
    const std::string band = bandOf(folders_[i]);
    if (i > 0 && bandOf(folders_[i - 1]) == band) continue;
    // With engine/raster, audio, engine/app in the table, the second run of engine finds its band
    // already met, and audio is named as what comes between.
    if (!bandsMet.insert(band).second) {
      faults.push_back(folders_[i] + " lies apart from the layers of " + band + "/ before it: " + folders_[i - 1] +
                       " comes between");
    }
  }
  return faults;
}

std::vector<std::string> LayerTable::FindUnusedEdges(const FolderUses& includeUses) const {
  FolderUses uses = includeUses;
  for (const TargetLink& link : links_) {
    if (!link.linkedFolder.empty()) uses.emplace(link.folder, link.linkedFolder);
  }
  std::vector<std::string> faults;
  for (const auto& [folder, builtOn] : declared_) {
    for (const std::string& below : builtOn) {
      // Looks for the direct pair; a use that goes through a third folder does not count.
      if (!uses.contains({folder, below})) {
        faults.push_back(folder + " is declared to build on " + below + ", but nothing of it includes or links " +
                         below);
      }
    }
  }
  return faults;
}

bool LayerTable::MayUse(std::string_view fromFolder, std::string_view toFolder) const {
  const auto from = usable_.find(fromFolder);
  return from != usable_.end() && from->second.contains(std::string(toFolder));
}
