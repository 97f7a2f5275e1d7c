/*
 * Makes a uniquely named folder under the system's temporary one with five owner-only subfolders,
 * and deletes the tree on destruction; an empty root_ means nothing was made.
 */
#include "FreshFolders.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <system_error>

FreshFolders::FreshFolders() {
  std::string pattern = std::filesystem::temp_directory_path().string() + "/lumo_bench_XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) return;
  root_ = pattern;
  for (const std::string& folder : {Home(), Config(), Data(), Cache(), Runtime()}) {
    mkdir(folder.c_str(), 0700);
  }
}

FreshFolders::~FreshFolders() {
  if (root_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}
