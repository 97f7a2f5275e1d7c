#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Lumo::Testing {

// A plain GIF89a encoder for test pictures: a global table of up to 256 colours (0xRRGGBB),
// one image of indices, LZW with the table growing to 12 bits and a clear code when full.
// Written from the GIF standard, apart from the engine's decoder.
inline std::string EncodeGif(int width, int height, const std::vector<uint32_t>& palette,
                             const std::vector<uint8_t>& indices, bool interlaced = false) {
  int tableBits = 1;
  while ((1 << tableBits) < static_cast<int>(palette.size())) ++tableBits;
  const int minimumCodeSize = tableBits < 2 ? 2 : tableBits;
  std::string out = "GIF89a";
  const auto word = [&out](int value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
  };
  word(width);
  word(height);
  out += static_cast<char>(0x80 | (tableBits - 1));
  out += '\0';
  out += '\0';
  for (int i = 0; i < (1 << tableBits); ++i) {
    const uint32_t colour = i < static_cast<int>(palette.size()) ? palette[i] : 0;
    out += static_cast<char>(colour >> 16);
    out += static_cast<char>(colour >> 8);
    out += static_cast<char>(colour);
  }
  out += ',';
  word(0);
  word(0);
  word(width);
  word(height);
  out += static_cast<char>(interlaced ? 0x40 : 0);
  out += static_cast<char>(minimumCodeSize);

  // The pixel order: rows as stored (interlaced files store the passes one after another).
  std::vector<uint8_t> ordered;
  std::vector<int> rows;
  if (interlaced) {
    for (auto [first, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}}) {
      for (int y = first; y < height; y += step) rows.push_back(y);
    }
  } else {
    for (int y = 0; y < height; ++y) rows.push_back(y);
  }
  for (int y : rows) ordered.insert(ordered.end(), indices.begin() + y * width, indices.begin() + (y + 1) * width);

  const int clearCode = 1 << minimumCodeSize;
  std::string data;
  uint32_t buffer = 0;
  int bitCount = 0;
  int codeSize = minimumCodeSize + 1;
  const auto emit = [&](int code) {
    buffer |= static_cast<uint32_t>(code) << bitCount;
    bitCount += codeSize;
    while (bitCount >= 8) {
      data += static_cast<char>(buffer & 0xFF);
      buffer >>= 8;
      bitCount -= 8;
    }
  };
  std::map<std::pair<int, int>, int> table;
  int nextFree = clearCode + 2;
  emit(clearCode);
  int current = -1;
  for (uint8_t index : ordered) {
    if (current < 0) {
      current = index;
      continue;
    }
    const auto found = table.find({current, index});
    if (found != table.end()) {
      current = found->second;
      continue;
    }
    emit(current);
    if (nextFree < 4096) {
      table[{current, index}] = nextFree++;
      // The decoder widens its codes once the next free code needs another bit.
      if (nextFree > (1 << codeSize) && codeSize < 12) ++codeSize;
    } else {
      emit(clearCode);
      table.clear();
      nextFree = clearCode + 2;
      codeSize = minimumCodeSize + 1;
    }
    current = index;
  }
  if (current >= 0) emit(current);
  emit(clearCode + 1);
  if (bitCount > 0) data += static_cast<char>(buffer & 0xFF);
  for (std::size_t at = 0; at < data.size(); at += 255) {
    const std::string block = data.substr(at, 255);
    out += static_cast<char>(block.size());
    out += block;
  }
  out += '\0';
  out += ';';
  return out;
}

}  // namespace Lumo::Testing
