/*
 * Fills a name-keyed map from the description storage and answers lookups in it; the map owns the
 * descriptions, so a pointer from Find lasts until DeleteAll or the list's end.
 */
#include "engine/audio/SoundDescrList.h"

#include <list>

#include "engine/audio/OpenStgFile.h"
#include "engine/audio/SoundStorages.h"
#include "lib/Stg.h"

namespace Sound {

void SoundDescrList_t::LoadAll() {
  Stg_t* storage = DescrStorage();
  if (!storage) return;
  std::list<std::string> names;
  storage->List("*.*", true, false, names);
  for (const std::string& name : names) {
    OpenStgFile file(storage, name);
    auto description = std::make_unique<SoundDescr_t>();
    // An error thrown while loading leaves the descriptions added before it in the list.
    if (description->Load(file.Get())) Add(name, std::move(description));
  }
}

void SoundDescrList_t::Add(const std::string& name, std::unique_ptr<SoundDescr_t> description) {
  descriptions_.try_emplace(name, std::move(description));
}

SoundDescr_t* SoundDescrList_t::Find(const char* name) const {
  if (!name) return nullptr;
  const auto found = descriptions_.find(std::string_view(name));
  return found != descriptions_.end() ? found->second.get() : nullptr;
}

}  // namespace Sound
