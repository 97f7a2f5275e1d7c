#pragma once

#include <string>
#include <string_view>

namespace Lumo {

// The process's current folder, however long; "." when it cannot be read.
std::string CurrentDirectory();

// Creates every level of the path (either separator); levels that exist or cannot be
// made are passed over.
void MakeDirectories(std::string_view path);

// Deletes the folder with everything in it; true when every deletion succeeded. Symbolic
// links are removed, never followed: a link inside the tree goes, what it points to
// stays, and a path that is itself a link is not a folder to delete (false).
bool DeleteTree(std::string_view path);

}  // namespace Lumo
