#include "engine/resources/CharData.h"

namespace Lumo {

CharData::CharData(const CharData& other)
    : imageRect(other.imageRect),
      offsetX(other.offsetX),
      offsetY(other.offsetY),
      width(other.width),
      order(other.order) {
  if (!other.kerning_) return;
  kerning_ = std::make_unique<KerningTable>();
  for (size_t page = 0; page < other.kerning_->size(); ++page) {
    if ((*other.kerning_)[page]) (*kerning_)[page] = std::make_unique<KerningPage>(*(*other.kerning_)[page]);
  }
}

CharData& CharData::operator=(const CharData& other) {
  if (this != &other) *this = CharData(other);
  return *this;
}

int CharData::Kerning(wchar_t next) const {
  if (!kerning_ || !IsSixteenBitCharacter(next)) return 0;
  const auto& page = (*kerning_)[static_cast<unsigned>(next) >> 8];
  return page ? (*page)[static_cast<unsigned>(next) & 0xFF] : 0;
}

void CharData::SetKerning(wchar_t next, int8_t value) {
  if (!IsSixteenBitCharacter(next)) return;
  if (!kerning_) kerning_ = std::make_unique<KerningTable>();
  auto& page = (*kerning_)[static_cast<unsigned>(next) >> 8];
  if (!page) page = std::make_unique<KerningPage>(KerningPage{});
  (*page)[static_cast<unsigned>(next) & 0xFF] = value;
}

}  // namespace Lumo
