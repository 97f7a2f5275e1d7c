/*
 * Enters each site in its table on construction, marks the site's file as used on the first read,
 * and answers reads with the re-read value or the caller's default.
 */
#include "engine/base/Tweakable.h"

namespace Lumo {

TweakSite::TweakSite(TweakableFileTable& siteTable, const char* sourceFile, int siteCounter, int siteLine)
    : table(siteTable), file(sourceFile), counter(siteCounter), line(siteLine) {
  // The table keeps this object's address, not a copy.
  table.AddSite(*this);
}

void RegisterTweakable(TweakSite& site) {
  site.registered = true;
  site.table.MarkUsed(site.file);
}

int TweakableInt(TweakSite& site, int defaultValue) {
  if (!site.registered) RegisterTweakable(site);
  return site.value.hasValue ? site.value.intValue : defaultValue;
}

float TweakableFloat(TweakSite& site, float defaultValue) {
  if (!site.registered) RegisterTweakable(site);
  return site.value.hasValue ? static_cast<float>(site.value.doubleValue) : defaultValue;
}

}  // namespace Lumo
