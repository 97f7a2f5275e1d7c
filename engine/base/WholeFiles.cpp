/*
 * Moves a file's contents in one piece, reading through the archive layer and writing through the
 * platform's atomic writer.
 */
#include "engine/base/WholeFiles.h"

#include <cstdio>
#include <memory>

#include "engine/base/PathText.h"
#include "lib/files/ArchiveFiles.h"
#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"

namespace Lumo {

bool ReadWholeFile(const std::string& path, std::string& bytes) {
  using PakFile = std::unique_ptr<PakFileHandle, int (*)(PakFileHandle*)>;
  const PakFile file(PakFileOpen(path.c_str(), "rb"), PakFileClose);
  if (!file) return false;
  // The size is the position at the end of the file; the position must go back to the start before
  // the read.
  PakFileSeek(file.get(), 0, SEEK_END);
  const long size = PakFileTell(file.get());
  PakFileSeek(file.get(), 0, SEEK_SET);
  if (size < 0) return false;
  bytes.assign(static_cast<std::size_t>(size), '\0');
  const std::size_t read = size == 0 ? 0 : PakFileRead(bytes.data(), 1, bytes.size(), file.get());
  // Cuts the buffer to the bytes that arrived, so no zero padding is left behind a short read.
  bytes.resize(read);
  return true;
}

bool WriteWholeFile(const std::string& path, std::string_view bytes) {
  const std::string folder = DirectoryPart(path, false);
  // Without its folder the file is not tried: the folder's reason stays the one to tell.
  if (!folder.empty() && !Platform::MakeDirectories(folder)) return false;
  return Platform::WriteFileAtomically(path, bytes);
}

}  // namespace Lumo
