// Empty home, settings, data, cache and runtime folders for one start, removed afterwards, so
// that every start is a first start.
#pragma once

#include <string>

class FreshFolders {
 public:
  FreshFolders();
  ~FreshFolders();
  FreshFolders(const FreshFolders&) = delete;
  FreshFolders& operator=(const FreshFolders&) = delete;

  bool Made() const { return !root_.empty(); }
  std::string Home() const { return root_ + "/home"; }
  std::string Config() const { return root_ + "/config"; }
  std::string Data() const { return root_ + "/data"; }
  std::string Cache() const { return root_ + "/cache"; }
  std::string Runtime() const { return root_ + "/runtime"; }

 private:
  std::string root_;
};
