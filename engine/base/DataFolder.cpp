/*
 * Keeps the data folder's path in one function-local string, built on first use, so setting and
 * reading it work even during static initialisation.
 */
#include "engine/base/DataFolder.h"

#include "engine/base/PathText.h"
#include "platform/Folders.h"

namespace Lumo {
namespace {

std::string& DataFolderText() {
  static std::string folder;
  return folder;
}

}  // namespace

void SetDataFolder(std::string_view path) { DataFolderText() = EnsureTrailingSeparator(path, true); }

std::string GetDataFolder() { return DataFolderText(); }

std::string CommonDataFolder() { return Platform::DataHome(); }

}  // namespace Lumo
