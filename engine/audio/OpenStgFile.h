#pragma once

#include <string>

#include "lib/Errors.h"
#include "lib/Stg.h"

namespace Sound {

// A storage file opened for reading, closed through its storage when this goes, also when
// reading it failed. Opening raises the storage's error.
class OpenStgFile {
 public:
  OpenStgFile(Stg_t* storage, const std::string& name) : storage_(storage), file_(storage->OpenFile(name, false)) {}
  ~OpenStgFile() {
    try {
      storage_->CloseFile(file_);
    } catch (const err_e&) {
      // Closing a file that was only read loses nothing.
    }
  }
  OpenStgFile(const OpenStgFile&) = delete;
  OpenStgFile& operator=(const OpenStgFile&) = delete;

  FileDescr_t* Get() const { return file_; }

 private:
  Stg_t* storage_;
  FileDescr_t* file_;
};

}  // namespace Sound
