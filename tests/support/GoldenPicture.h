#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/PngFile.h"

namespace Lumo::Testing {

// Compares a picture exactly with the golden PNG file at the path. With LUMO_UPDATE_GOLDEN=1
// it writes the file afresh instead (and skips), to be looked at before it is committed.
// A mismatch writes the picture drawn to the temporary folder, named after the golden file.
inline void ExpectMatchesGolden(const std::string& path, const PngPicture& actual) {
  const char* update = std::getenv("LUMO_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    ASSERT_TRUE(WritePng(path, actual)) << path;
    GTEST_SKIP() << "wrote " << path;
  }
  PngPicture expected;
  ASSERT_TRUE(ReadPng(path, expected)) << "missing " << path << " (LUMO_UPDATE_GOLDEN=1 writes it)";
  ASSERT_EQ(expected.width, actual.width);
  ASSERT_EQ(expected.height, actual.height);
  size_t differing = 0;
  size_t first = 0;
  for (size_t i = actual.pixels.size(); i-- > 0;) {
    if (actual.pixels[i] != expected.pixels[i]) {
      ++differing;
      first = i;
    }
  }
  if (differing > 0) {
    const std::string written =
        (std::filesystem::temp_directory_path() / ("lumo_actual_" + std::filesystem::path(path).filename().string()))
            .string();
    WritePng(written, actual);
    const size_t width = static_cast<size_t>(actual.width);
    FAIL() << differing << " pixels differ, the first at (" << first % width << ", " << first / width
           << "): " << std::hex << actual.pixels[first] << " instead of " << expected.pixels[first]
           << "; the picture drawn is in " << written;
  }
}

}  // namespace Lumo::Testing
