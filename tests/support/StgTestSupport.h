#pragma once

#include <functional>
#include <string>

#include "lib/Stg.h"

// The storage error code an operation throws, or 0 when it throws none.
int StgErrorCodeOf(const std::function<void()>& operation);
// The error an operation throws; code 0 when it throws none.
errStg_e StgErrorOf(const std::function<void()>& operation);
// Writes or reads a whole file of a storage.
void WriteStgText(Stg_t* stg, const std::string& name, const std::string& text);
std::string ReadStgText(Stg_t* stg, const std::string& name);
