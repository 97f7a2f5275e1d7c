#include "engine/base/TweakableFileTable.h"

#include "engine/base/Tweakable.h"

namespace Lumo {

TweakableFileTable& TweakableFileTable::Global() {
  // Made by the first use site's record, whichever source file's static initialisation
  // comes first.
  static TweakableFileTable table;
  return table;
}

void TweakableFileTable::AddSite(TweakSite& site) { files_[site.file].sites[site.counter] = &site; }

}  // namespace Lumo
