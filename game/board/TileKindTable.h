#pragma once

#include <array>

// The kinds a deal hands out, 144 of them: kinds 1 to 27 four times each, the flowers 28 to
// 31 once, the winds 32 to 35 four times, the seasons 36 to 39 once, the dragons 40 to 42
// four times, each kind's copies side by side. The single kinds are meant for the
// tileset's groups, whose pictures all match each other.
inline constexpr int kTileKindTableSize = 144;

const std::array<int, kTileKindTableSize>& TileKindTable();
