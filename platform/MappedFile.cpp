/*
 * Maps a regular file read-only: Open checks the descriptor with fstat, maps st_size bytes and
 * hands them to an object whose destructor unmaps them.
 */
#include "platform/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>

#include "platform/FilePath.h"
#include "platform/UniqueFd.h"

namespace Platform {

std::unique_ptr<MappedFile> MappedFile::Open(const std::string& path) {
  const UniqueFd fd(::open(ResolvePath(path).c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) return nullptr;
  struct stat info;
  if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return nullptr;
  const auto size = static_cast<std::size_t>(info.st_size);
  // mmap refuses a length of zero, so an empty file becomes an object with a null pointer, which
  // the destructor leaves alone.
  if (size == 0) return std::unique_ptr<MappedFile>(new MappedFile(nullptr, 0));
  // The mapping stays valid after the descriptor is closed.
  void* view = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd.Get(), 0);
  if (view == MAP_FAILED) return nullptr;
  return std::unique_ptr<MappedFile>(new MappedFile(static_cast<const std::uint8_t*>(view), size));
}

MappedFile::~MappedFile() {
  if (data_) ::munmap(const_cast<std::uint8_t*>(data_), size_);
}

}  // namespace Platform
