#pragma once

#include <string>
#include <vector>

// Small C-string helpers of the support library. A blank is the space character only:
// tabs and other white space are never trimmed here.

// A copy made with new[] (free it with delete[]); null for a null text.
char* StrDupNew(const char* text);

// Writes NULs over the trailing blanks and returns the first non-blank character (the
// terminating NUL for an empty or all-blank text); null for a null text.
char* TrimSpaces(char* text);

// Stores the text's start in `start`; cuts the text at the first separator and returns
// the character after it. Without the separator: the terminating NUL of a non-empty text,
// null for an empty one. A null text gives null.
char* CutAtChar(char* text, char** start, char separator);

// Splits the text at the separator into trimmed, non-empty pieces, replacing the vector's
// contents; returns their number.
int SplitTrimmed(const char* text, char separator, std::vector<std::string>& out);
