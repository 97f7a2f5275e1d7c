#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "FakeEffectHost.h"
#include "engine/graphics/Font.h"

namespace Lumo::Testing {

// The fake game with table fonts, and a sound library that reports as playing exactly the
// sounds a test names.
class EffectsTestServices : public FakeEffectHost {
 public:
  Font* AddTableFont(const std::string& name, std::unique_ptr<Font> font) {
    AddTableImage(name, nullptr);
    Font* added = font.get();
    fonts_[ResourceIdFromName(name)] = std::move(font);
    return added;
  }
  Font* FontFromId(int id) const override {
    const auto found = fonts_.find(id);
    return found == fonts_.end() ? nullptr : found->second.get();
  }
  bool IsSoundPlaying(int id) const override { return playing.count(id) != 0; }

  std::set<int> playing;

 private:
  std::map<int, std::unique_ptr<Font>> fonts_;
};

}  // namespace Lumo::Testing
