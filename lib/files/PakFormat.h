#pragma once

#include <cstdint>

// The layout of the archive "main.pak", shared by the reader and the packer (tools/mkpak).
//
// Every byte of the file is stored XOR-ed with the scramble byte. Unscrambled, all integers
// little-endian: the magic (u32), the version (u32, 0), then the directory, one record per
// entry: flags (u8; bit 7 set ends the directory and such a record has nothing further),
// name length (u8), the name (backslash separators, no terminator), the data size (u32) and
// a Windows file time (low u32, high u32). The entries' data follows the end record,
// concatenated in directory order without padding.
namespace Lumo::PakFormat {

constexpr std::uint32_t kMagic = 0xBAC04AC0;
constexpr std::uint32_t kVersion = 0;
constexpr std::uint8_t kScrambleByte = 0xF7;
constexpr std::uint8_t kEndOfDirectory = 0x80;
constexpr int kMaxNameLength = 255;

}  // namespace Lumo::PakFormat
