/*
 * Serves settings from a cache of one file. Read goes through Refresh, which compares the file's
 * state on disk with the remembered one and calls Reload when they differ. Write and the deletions
 * hand a small function to Change, which reloads under the lock, lets the function edit the cached
 * keys and writes them all back. The cache members are mutable so that const reads can refresh
 * them; nothing here orders threads that share one store.
 */
#include "platform/SettingsStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/AtomicFile.h"
#include "platform/ExclusiveFileLock.h"
#include "platform/FilePath.h"
#include "platform/FileSystem.h"
#include "platform/Folders.h"

namespace Platform {
namespace {

// The whole of the open file; false when reading fails.
bool ReadWhole(int file, std::string& text) {
  char block[4096];
  for (;;) {
    const ssize_t got = ::read(file, block, sizeof block);
    if (got == 0) return true;
    // A signal can interrupt a read before any byte arrives; that is retried, not taken as a
    // failure.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    text.append(block, static_cast<size_t>(got));
  }
}

}  // namespace

SettingsStore::FileState SettingsStore::StateOf(const struct stat& info) {
  // The change time is compared as well, because it moves even when an edit in place is followed
  // by setting the modification time back.
  return {static_cast<uint64_t>(info.st_dev),
          static_cast<uint64_t>(info.st_ino),
          static_cast<int64_t>(info.st_size),
          {info.st_mtim.tv_sec, info.st_mtim.tv_nsec},
          {info.st_ctim.tv_sec, info.st_ctim.tv_nsec}};
}

SettingsStore::SettingsStore(std::string filePath) : filePath_(std::move(filePath)) {}

std::string SettingsStore::FileFor(const std::string& registryKey) {
  return ConfigHome() + "/" + SafePathComponent(registryKey) + ".settings";
}

void SettingsStore::Refresh() const {
  const std::string path = ResolvePath(filePath_);
  struct stat now;
  if (::stat(path.c_str(), &now) != 0) {
    keys_.clear();
    read_.Reset();
  } else if (!read_ || StateOf(now) != readState_) {
    Reload(path);
  }
}

bool SettingsStore::Reload(const std::string& path) const {
  keys_.clear();
  read_.Reset();
  UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  // A missing file counts as read, with no values, so that the first Write can create it. read_
  // stays empty, so the next Read looks again.
  if (!file) return errno == ENOENT;
  struct stat state;
  std::string text;
  // The state is taken from the open file, not the path, so it belongs to the bytes read even if
  // the path is replaced meanwhile. It is taken before reading: an edit made during the read then
  // shows as a different state at the next Refresh.
  if (::fstat(file.Get(), &state) != 0 || !S_ISREG(state.st_mode) || !ReadWhole(file.Get(), text)) return false;
  keys_ = ParseSettings(text);
  read_ = std::move(file);
  readState_ = StateOf(state);
  return true;
}

// A deletion where there is no file has nothing to delete, and makes no lock file.
bool SettingsStore::AnyFile() const { return EntryExists(filePath_); }

bool SettingsStore::Change(const std::function<bool(SettingsKeys&)>& change) {
  // The file the replacing write puts back, however the folder spells it.
  const std::string path = ResolvePath(filePath_);
  // Held until the return, so that reading, changing and replacing are one step among copies. If
  // two copies each write a value, the second reloads after the first has finished and keeps both.
  const ExclusiveFileLock lock(path + ".lock");
  // A file that is there but cannot be read now is not replaced by what little is known.
  const bool changed = Reload(path) && change(keys_) && WriteFileAtomically(filePath_, FormatSettings(keys_));
  // The values may hold a change the file did not take: the next read takes the file again.
  read_.Reset();
  return changed;
}

bool SettingsStore::Write(const std::string& key, const std::string& valueName, SettingType type, const void* data,
                          size_t size) {
  // A type ParseSettings does not know would be dropped at the next reading, so it is refused
  // here.
  if (key.empty() || !KnownSettingType(static_cast<uint32_t>(type))) return false;
  std::error_code ignored;
  // The folder has to exist before Change puts files in it.
  std::filesystem::create_directories(std::filesystem::path(filePath_).parent_path(), ignored);
  const auto* bytes = static_cast<const uint8_t*>(data);
  return Change([&](SettingsKeys& keys) {
    keys[key][valueName] = SettingValue{type, std::vector<uint8_t>(bytes, bytes + size)};
    return true;
  });
}

bool SettingsStore::Read(const std::string& key, const std::string& valueName, SettingType& type,
                         std::vector<uint8_t>& data) const {
  Refresh();
  const auto foundKey = keys_.find(key);
  if (foundKey == keys_.end()) return false;
  const auto foundValue = foundKey->second.find(valueName);
  if (foundValue == foundKey->second.end()) return false;
  type = foundValue->second.type;
  data = foundValue->second.data;
  return true;
}

bool SettingsStore::DeleteKey(const std::string& key) {
  if (!AnyFile()) return false;
  return Change([&](SettingsKeys& keys) {
    if (keys.find(key) == keys.end()) return false;
    // The trailing backslash limits the search to real subkeys: "A\B\C" keeps "A\B" from being
    // deleted, "A\BC" does not.
    const std::string prefix = key + "\\";
    for (const auto& [other, values] : keys) {
      if (other.size() > prefix.size() && StartsWithNoCase(other, prefix)) return false;
    }
    keys.erase(key);
    return true;
  });
}

bool SettingsStore::DeleteValue(const std::string& key, const std::string& valueName) {
  if (!AnyFile()) return false;
  return Change([&](SettingsKeys& keys) {
    const auto found = keys.find(key);
    return found != keys.end() && found->second.erase(valueName) > 0;
  });
}

}  // namespace Platform
