/*
 * Looks up and stores a character's kerning by next character, using binary search over pairs kept
 * sorted and unique; a missing pair counts as 0.
 */
#include "engine/resources/CharData.h"

#include <algorithm>

namespace Lumo {
namespace {

bool ComesBefore(const std::pair<wchar_t, int8_t>& pair, wchar_t next) { return pair.first < next; }

}  // namespace

int CharData::Kerning(wchar_t next) const {
  const auto found = std::lower_bound(kerning_.begin(), kerning_.end(), next, ComesBefore);
  return found != kerning_.end() && found->first == next ? found->second : 0;
}

void CharData::SetKerning(wchar_t next, int8_t value) {
  if (!IsSixteenBitCharacter(next)) return;
  const auto found = std::lower_bound(kerning_.begin(), kerning_.end(), next, ComesBefore);
  if (found != kerning_.end() && found->first == next) {
    found->second = value;
  } else {
    // Inserting at the lower bound keeps the order both searches depend on.
    kerning_.insert(found, {next, value});
  }
}

}  // namespace Lumo
