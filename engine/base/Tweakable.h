#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <type_traits>

#include "engine/base/TweakableFileTable.h"

namespace Lumo {

// A value a tweak use site has been given by the last re-read of its source file.
struct TweakableValue {
  bool hasValue = false;
  int intValue = 0;
  double doubleValue = 0.0;
  std::string textValue;
};

// One use site of a tweakable value: its source file as the compiler named it, its place
// among the file's sites, its line, and the value re-reading gave it. Each site's record
// enters the file table at static initialisation; it is registered (its file marked for
// re-reading) at its first use.
class TweakSite {
 public:
  TweakSite(TweakableFileTable& table, const char* file, int counter, int line);
  TweakSite(const TweakSite&) = delete;
  TweakSite& operator=(const TweakSite&) = delete;

  TweakableFileTable& table;
  const std::string file;
  const int counter;
  const int line;
  bool registered = false;
  TweakableValue value;
};

// Marks the site's file as one to re-read.
void RegisterTweakable(TweakSite& site);
// The re-read value when there is one, else the compiled default; the first call registers
// the site. A float site re-read from a literal without a decimal point gives 0.0.
int TweakableInt(TweakSite& site, int defaultValue);
float TweakableFloat(TweakSite& site, float defaultValue);

// A source file name as a template argument, so that each use site has a record of its own.
template <std::size_t N>
struct TweakFileName {
  constexpr TweakFileName(const char (&name)[N]) { std::copy_n(name, N, text); }
  char text[N];
};

template <typename T>
T TweakableOf(TweakSite& site, T defaultValue) {
  if constexpr (std::is_integral_v<T>) {
    return static_cast<T>(TweakableInt(site, static_cast<int>(defaultValue)));
  } else {
    return static_cast<T>(TweakableFloat(site, static_cast<float>(defaultValue)));
  }
}

namespace {

// The record of one use site, made at static initialisation. Internal to each source file.
template <TweakFileName File, int Counter, int Line>
struct TweakSiteRecord {
  static inline TweakSite site{TweakableFileTable::Global(), File.text, Counter, Line};
};

}  // namespace

}  // namespace Lumo

// A tweakable constant: the literal's value until a re-read of this source file (Alt+R with
// the developer keys on) gives it a new one. Use it in source files only, one literal
// argument, e.g. LUMO_M(12) or LUMO_M(0.5f); the re-reader finds it by the "M(" of its name.
#define LUMO_M(literal) (::Lumo::TweakableOf(::Lumo::TweakSiteRecord<__FILE__, __COUNTER__, __LINE__>::site, (literal)))
