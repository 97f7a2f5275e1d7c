/*
 * Chains open, write and close so that the first failure skips the later steps.
 */
#include "platform/AtomicFile.h"

#include "platform/FileSystem.h"

namespace Platform {

bool WriteFileAtomically(const std::string& path, std::string_view bytes) {
  const std::unique_ptr<File> file = File::OpenForReplacing(path);
  return file && file->Write(bytes.data(), bytes.size()) && file->Close();
}

}  // namespace Platform
