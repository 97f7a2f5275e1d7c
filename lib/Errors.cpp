/*
 * Builds the text of storage errors from two tables indexed by the enum values in lib/Errors.h.
 */
#include "lib/Errors.h"

#include <array>

namespace {

// Code 1 sits at index 0, so the order must follow StgErrorCode: code 10 reads entry 9, "Open file
// error".
constexpr std::array<const char*, 22> kCodeTexts = {
    "Generic error",
    "Invalid argument",
    "Invalid directory",
    "Invalid file handle",
    "Invalid storage handle",
    "Invalid File Mode",
    "Open stream error",
    "Open storage error",
    "Create storage error",
    "Open file error",
    "File is already used",
    "Invalid storage mode",
    "File size error",
    "Seek error",
    "Read error",
    "Write error",
    "Stat error",
    "Deleting error",
    "Memory error",
    "File is already exist",
    "Storage is already exist",
    "Function is not realized",
};

// Indexed directly by StgOperation; kStgOpNone, 13, lies just past the last entry.
constexpr std::array<const char*, 13> kOperationLabels = {
    "TestFilePresent", "TestDirPresent", "seek",      "size",      "openStg",   "openFileRead", "openFileWrite",
    "CloseFile",       "ReadFile",       "WriteFile", "CreateDir", "DeleteDir", "DeleteFile",
};

}  // namespace

const char* StgErrorText(int code) {
  return code >= 1 && code <= static_cast<int>(kCodeTexts.size()) ? kCodeTexts[code - 1] : "Unknown error";
}

errStg_e::errStg_e(std::string storage, std::string file, int errorCode, int op)
    : storageName(std::move(storage)), fileName(std::move(file)), code(errorCode), operation(op) {
  // This reads the members, since the parameters storage and file have been moved from.
  message_ = std::string(StgErrorText(code)) + "\r\nStorage name : " + storageName + "\r\nFile name : " + fileName;
  if (operation != kStgOpNone) {
    message_ += "\r\n";
    // An operation outside the table, such as -1, adds the line break but no label.
    if (operation >= 0 && operation < static_cast<int>(kOperationLabels.size())) {
      message_ += std::string("Mode=") + kOperationLabels[operation];
    }
  }
}
