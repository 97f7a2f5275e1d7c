#pragma once

#include <stdexcept>
#include <string>

namespace Lumo {

// What the resource manager's Require operations throw: its first error text.
class ResourceManagerException : public std::runtime_error {
 public:
  explicit ResourceManagerException(const std::string& text) : std::runtime_error(text) {}
};

}  // namespace Lumo
