#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Lumo {

// The application's named values that a properties file fills. The application owns
// one; LookupText and the property setters work on it.
struct PropertyTables {
  std::map<std::string, std::wstring> strings;
  std::map<std::string, std::vector<std::string>> stringArrays;
  std::map<std::string, bool> booleans;
  std::map<std::string, std::int32_t> integers;
  std::map<std::string, double> doubles;
};

}  // namespace Lumo
