/*
 * Checks a source tree against the fixed table of layers: FindLayeringFaults walks the tree, reads
 * its source files line by line and records what breaks the order. LayerFolderOf turns a path into
 * its layer folder, and MayInclude compares the ranks of two such folders. Paths are made relative
 * to the root and given forward slashes before they are matched. The folder names returned are
 * views into the constant table, so they stay valid.
 */
#include "IncludeLayers.h"

#include <fstream>
#include <regex>

namespace fs = std::filesystem;

namespace {

const SourceLayer* LayerOf(std::string_view folder) {
  for (const SourceLayer& layer : kSourceLayers) {
    if (layer.folder == folder) return &layer;
  }
  return nullptr;
}

bool IsSourceFile(const fs::path& path) {
  const std::string extension = path.extension().string();
  return extension == ".h" || extension == ".cpp" || extension == ".inl";
}

// The tests and benchmarks may include any layer; build trees hold generated files.
bool IsOutsideTheLayers(const fs::path& relative) {
  const std::string first = relative.begin()->string();
  return first == "tests" || first == "bench" || first.starts_with("build") || first.starts_with(".");
}

// Collapses dots as well as setting slashes: engine/base/../raster/x.h becomes engine/raster/x.h.
// Left as it was, that path would be counted as engine/base.
std::string Slashed(const fs::path& path) { return path.lexically_normal().generic_string(); }

}  // namespace

std::string_view LayerFolderOf(std::string_view relativePath) {
  std::string_view found;
  for (const SourceLayer& layer : kSourceLayers) {
    // The slash must follow directly, so engine/basement/x.h is not taken for engine/base; the
    // size test comes first to keep the index in range.
    const bool below = relativePath.size() > layer.folder.size() && relativePath.starts_with(layer.folder) &&
                       relativePath[layer.folder.size()] == '/';
    if (below && layer.folder.size() > found.size()) found = layer.folder;
  }
  return found;
}

bool MayInclude(std::string_view fromFolder, std::string_view toFolder) {
  const SourceLayer* from = LayerOf(fromFolder);
  const SourceLayer* to = LayerOf(toFolder);
  // An unknown folder, the empty one included, gives a null pointer and so false; equal rank
  // passes, which lets a folder include itself.
  return from && to && to->rank <= from->rank;
}

std::vector<LayeringFault> FindLayeringFaults(const fs::path& sourceRoot) {
  static const std::regex kInclude(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<LayeringFault> faults;
  for (auto entry = fs::recursive_directory_iterator(sourceRoot); entry != fs::recursive_directory_iterator();
       ++entry) {
    const fs::path relative = entry->path().lexically_relative(sourceRoot);
    if (entry->is_directory() && IsOutsideTheLayers(relative)) {
      entry.disable_recursion_pending();
      continue;
    }
    if (!entry->is_regular_file() || !IsSourceFile(relative)) continue;
    const std::string file = Slashed(relative);
    const std::string_view fromFolder = LayerFolderOf(file);
    if (fromFolder.empty()) {
      faults.push_back({file, 0, "lies in no layer"});
      continue;
    }
    std::ifstream in(entry->path());
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
      std::smatch match;
      if (!std::regex_search(text, match, kInclude)) continue;
      const std::string named = match[1];
      std::string included = Slashed(named);
      if (!fs::exists(sourceRoot / included)) included = Slashed(relative.parent_path() / named);
      if (!fs::exists(sourceRoot / included)) {
        faults.push_back({file, line, "includes \"" + named + "\", which is no file of the tree"});
        continue;
      }
      const std::string_view toFolder = LayerFolderOf(included);
      if (!MayInclude(fromFolder, toFolder)) {
        faults.push_back({file, line,
                          "includes \"" + named + "\" of " + (toFolder.empty() ? "no layer" : std::string(toFolder)) +
                              ", which lies above " + std::string(fromFolder)});
      }
    }
  }
  return faults;
}
