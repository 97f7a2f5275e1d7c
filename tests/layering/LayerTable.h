#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Which folder uses which: a file of the first includes a file of the second.
using FolderUses = std::set<std::pair<std::string, std::string>>;

// One link of a target of a source folder, as CMake knows it.
struct TargetLink {
  std::string folder;        // the folder whose CMakeLists made the target
  std::string target;
  std::string linked;        // the target or library it links
  std::string linkedFolder;  // the folder of a target of ours; empty for a library from outside
};

// The source folders bottom first, each with the folders it builds on, as the top CMakeLists
// lists them, and the links of their targets. A folder may use itself, the folders it builds on
// and, through them, everything those build on.
class LayerTable {
 public:
  // Reads the table CMake writes: "layer <folder>: <folder>..." and
  // "link <folder> <target> <linked> <folder or ->" lines. A line it cannot read, and a folder
  // that builds on one not listed before it (which could close a cycle), is a problem.
  static LayerTable Parse(std::string_view text, std::vector<std::string>& problems);

  // The layer folder a path below the source root lies in ("engine/base/Buffer.h" lies in
  // "engine/base"); empty when it lies in none.
  std::string_view FolderOf(std::string_view relativePath) const;

  // True when a file or target of the first folder may include or link the second.
  bool MayUse(std::string_view fromFolder, std::string_view toFolder) const;

  const std::vector<TargetLink>& Links() const { return links_; }

  // The top-level folders whose layers do not follow one another in the table, each described
  // for a person to read: a top-level folder is one band of layers, so that nothing in it
  // reaches into a top-level folder above it.
  std::vector<std::string> FindBandFaults() const;

  // Each folder the table says another builds on directly while no include of the given uses and
  // no link of the table's targets goes from the one to the other: a declared edge the code does
  // not use widens what a folder may reach for nothing.
  std::vector<std::string> FindUnusedEdges(const FolderUses& includeUses) const;

 private:
  std::vector<std::string> folders_;
  std::vector<std::pair<std::string, std::vector<std::string>>> declared_;
  std::map<std::string, std::set<std::string>, std::less<>> usable_;  // each folder's closure, itself included
  std::vector<TargetLink> links_;
};
