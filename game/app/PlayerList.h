#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Lumo {
class Buffer;
}

// "users.dat" as stored: the players' names in list order and the index of the current one.
struct PlayerList {
  static constexpr int kMaxPlayers = 6;

  std::vector<std::wstring> names;
  std::int32_t current = -1;
};

// The list the bytes hold, or nothing when they cannot be a list the game wrote: a count
// below 0 or above kMaxPlayers, a name that is cut off or that the user-name dialog could
// not have produced, or bytes left after the last name. The current index is taken as
// stored; one outside the list names no player.
std::optional<PlayerList> ReadPlayerList(Lumo::Buffer& buffer);
