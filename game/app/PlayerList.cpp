/*
 * Parses the stored player list, count and current index first, and returns it whole or not at
 * all.
 */
#include "game/app/PlayerList.h"

#include "engine/base/TextConversion.h"
#include "game/app/PlayerNameRule.h"
#include "game/app/RecordReader.h"

std::optional<PlayerList> ReadPlayerList(Lumo::Buffer& buffer) {
  RecordReader reader(buffer);
  PlayerList list;
  const std::int32_t count = reader.Int();
  list.current = reader.Int();
  // Checked before the loop, so a cut-off header or an impossible count never drives the reading.
  if (reader.RanShort() || count < 0 || count > PlayerList::kMaxPlayers) return std::nullopt;
  for (std::int32_t i = 0; i < count; ++i) {
    std::wstring name = Lumo::WidenString(reader.Text());
    if (reader.RanShort() || !IsPossiblePlayerName(name)) return std::nullopt;
    list.names.push_back(std::move(name));
  }
  if (reader.RemainingBytes() > 0) return std::nullopt;
  return list;
}
