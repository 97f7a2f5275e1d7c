/*
 * Runs storage operations for a test, handing a thrown error back as a value and moving whole
 * texts through one open, one transfer and one close.
 */
#include "StgTestSupport.h"

errStg_e StgErrorOf(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const errStg_e& error) {
    return error;
  }
  return errStg_e("", "", 0, kStgOpNone);
}

int StgErrorCodeOf(const std::function<void()>& operation) { return StgErrorOf(operation).code; }

void WriteStgText(Stg_t* stg, const std::string& name, const std::string& text) {
  FileDescr_t* file = stg->OpenFile(name, true);
  stg->WriteFile(file, text.data(), static_cast<uint32_t>(text.size()), nullptr);
  stg->CloseFile(file);
}

std::string ReadStgText(Stg_t* stg, const std::string& name) {
  FileDescr_t* file = stg->OpenFile(name, false);
  std::string text(stg->FileSize(file), '\0');
  uint32_t count = 0;
  stg->ReadFile(file, text.data(), static_cast<uint32_t>(text.size()), &count);
  stg->CloseFile(file);
  // The count ReadFile reports sets the length: 10 bytes asked for and 7 reported give 7
  // characters.
  return text.substr(0, count);
}
