#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/SoundDescr.h"
#include "lib/IniFile.h"

namespace Sound {

// Every sound description, by name without regard to case.
class SoundDescrList_t {
 public:
  SoundDescrList_t() = default;
  virtual ~SoundDescrList_t() = default;
  SoundDescrList_t(const SoundDescrList_t&) = delete;
  SoundDescrList_t& operator=(const SoundDescrList_t&) = delete;

  // Reads every file of the description storage and keeps those that name a group, each
  // under its listed name. Storage errors pass out.
  void LoadAll();
  // Keeps the description under that name. A name already taken (in any case) keeps the
  // description it has, and the new one is dropped.
  void Add(const std::string& name, std::unique_ptr<SoundDescr_t> description);
  SoundDescr_t* Find(const char* name) const;
  void DeleteAll() { descriptions_.clear(); }
  size_t Count() const { return descriptions_.size(); }

 private:
  std::map<std::string, std::unique_ptr<SoundDescr_t>, IniNameLess> descriptions_;
};

}  // namespace Sound
