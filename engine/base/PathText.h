#pragma once

#include <string>
#include <string_view>

namespace Lumo {

// Path texts as the data spells them: "\" and "/" are both separators everywhere.

bool IsPathSeparator(char c);

// Combines a relative path with a base folder. Only leading "." and ".." parts are
// resolved; after the first ordinary folder name the rest is kept as it stands. A path
// with a drive ("C:...") is returned unchanged. The result uses "\" when either input
// holds one, else "/".
std::string ResolveRelativePath(std::string_view relative, std::string_view base);

// The part after the last separator; with `withoutExtension`, up to its last "." too.
std::string FileNamePart(std::string_view path, bool withoutExtension);

// The part up to the last separator (with it when `keepSeparator`); empty when none.
std::string DirectoryPart(std::string_view path, bool keepSeparator);

std::string StripTrailingSeparator(std::string_view path);

// Appends "\" (or "/" when `backslash` is false) unless the path is empty or already
// ends with a separator.
std::string EnsureTrailingSeparator(std::string_view path, bool backslash);

}  // namespace Lumo
