/*
 * Decodes the first image of a GIF file into 32-bit pixels with alpha in the top byte. The reader
 * checks the signature, takes the screen's colour table, then walks the blocks, remembering a
 * transparent index until an image descriptor turns up. From there the sub-blocks are unpacked
 * into codes, the codes into palette indices, and the indices are placed as pixels row by row.
 * These steps share one file position, so each must consume exactly its own bytes before the next
 * begins.
 */
#include <array>
#include <cstring>

#include "engine/resources/ImageLib.h"
#include "lib/files/PakFileRef.h"

namespace Lumo::ImageLib {
namespace {

constexpr int kMaxCodes = 4096;
constexpr int kMaxCodeBits = 12;
constexpr int kMaxMinimumCodeSize = 8;  // pixel indices are bytes
constexpr std::uint32_t kOpaqueBlack = 0xFF000000;
constexpr int kNoIndex = -1;

using Palette = std::array<std::uint32_t, 256>;

class GifInput {
 public:
  explicit GifInput(PakFileHandle* file) : file_(file) {}

  bool Byte(std::uint8_t& value) { return PakFileRead(&value, 1, 1, file_) == 1; }
  bool Word(std::uint16_t& value) {
    std::uint8_t bytes[2];
    if (PakFileRead(bytes, 1, 2, file_) != 2) return false;
    // Words are stored low byte first: 0x2C 0x01 gives 300.
    value = static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
    return true;
  }
  // One data sub-block: a count byte, then that many bytes. False at the end of the file;
  // a count of 0 gives an empty block.
  bool SubBlock(std::vector<std::uint8_t>& block) {
    std::uint8_t count;
    if (!Byte(count)) return false;
    block.resize(count);
    return PakFileRead(block.data(), 1, count, file_) == count;
  }
  void SkipSubBlocks() {
    std::vector<std::uint8_t> block;
    while (SubBlock(block) && !block.empty()) {
    }
  }
  // 2^((flags & 7) + 1) entries of red, green, blue; the rest of the 256 stays black.
  bool ColourTable(std::uint8_t flags, Palette& palette) {
    palette.fill(kOpaqueBlack);
    const int entries = 2 << (flags & 7);
    for (int i = 0; i < entries; ++i) {
      std::uint8_t rgb[3];
      if (PakFileRead(rgb, 1, 3, file_) != 3) return false;
      palette[i] = kOpaqueBlack | static_cast<std::uint32_t>(rgb[0]) << 16 | rgb[1] << 8 | rgb[2];
    }
    return true;
  }

 private:
  PakFileHandle* file_;
};

// Codes least significant bit first, from the data sub-blocks that follow.
class CodeReader {
 public:
  explicit CodeReader(GifInput& input) : input_(input) {}

  // False at the end of the data (a sub-block of length 0 or the end of the file).
  bool Next(int bits, int& code) {
    // Whole bytes are added above the bits left over from the last code. With codes of at most 12
    // bits, no more than 19 bits are ever held, so the 32-bit buffer cannot overflow.
    while (bitCount_ < bits) {
      if (position_ == block_.size()) {
        if (!input_.SubBlock(block_) || block_.empty()) return false;
        position_ = 0;
      }
      buffer_ |= static_cast<std::uint32_t>(block_[position_++]) << bitCount_;
      bitCount_ += 8;
    }
    code = static_cast<int>(buffer_ & ((1u << bits) - 1));
    buffer_ >>= bits;
    bitCount_ -= bits;
    return true;
  }

 private:
  GifInput& input_;
  std::vector<std::uint8_t> block_;
  std::size_t position_ = 0;
  std::uint32_t buffer_ = 0;
  int bitCount_ = 0;
};

// Places decoded pixels in row order, or in the four passes of an interlaced image.
class RowPlacer {
 public:
  RowPlacer(Image& image, bool interlaced) : image_(image), interlaced_(interlaced) {}

  // False once every row has been filled.
  bool Put(std::uint32_t colour) {
    if (row_ >= image_.height) return false;
    image_.At(x_, row_) = colour;
    if (++x_ < image_.width) return true;
    x_ = 0;
    if (!interlaced_) {
      ++row_;
      return true;
    }
    row_ += kPasses[pass_].step;
    while (row_ >= image_.height && ++pass_ < 4) row_ = kPasses[pass_].first;
    // Parking the row at the height makes the next call return false.
    if (pass_ >= 4) row_ = image_.height;
    return true;
  }

 private:
  struct Pass {
    int first;
    int step;
  };
  static constexpr Pass kPasses[4] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};

  Image& image_;
  bool interlaced_;
  int x_ = 0;
  int row_ = 0;
  int pass_ = 0;
};

// The LZW data of one image, placed pixel by pixel; stops at the first code that cannot be.
void DecodeLzw(GifInput& input, int minimumCodeSize, const Palette& palette, int transparent, RowPlacer& placer) {
  const int clearCode = 1 << minimumCodeSize;
  const int endCode = clearCode + 1;
  // A string is stored as the code of its beginning plus one last byte, so following the prefixes
  // yields its bytes from last to first. Codes below the clear code stand for themselves.
  std::array<std::uint16_t, kMaxCodes> prefix{};
  std::array<std::uint8_t, kMaxCodes> suffix{};
  for (int code = 0; code < clearCode; ++code) suffix[code] = static_cast<std::uint8_t>(code);
  // One entry more than there are codes, because the walk below may fill kMaxCodes entries before
  // the root byte is pushed.
  std::array<std::uint8_t, kMaxCodes + 1> stack{};

  CodeReader reader(input);
  int codeSize = minimumCodeSize + 1;
  int nextFree = clearCode + 2;
  int previous = kNoIndex;
  std::uint8_t firstByte = 0;
  int code;
  while (reader.Next(codeSize, code)) {
    if (code == clearCode) {
      codeSize = minimumCodeSize + 1;
      nextFree = clearCode + 2;
      previous = kNoIndex;
      continue;
    }
    // A code equal to nextFree is still valid: it names the string that this very step is about to
    // add.
    if (code == endCode || code > nextFree) return;
    // The first code after a clear adds no table entry, since there is no earlier string to
    // extend.
    if (previous == kNoIndex) {
      if (code >= clearCode) return;  // no string to repeat yet
      firstByte = suffix[code];
      previous = code;
      // A transparent index of kNoIndex equals no byte, so every pixel then takes its palette
      // colour.
      if (!placer.Put(transparent == firstByte ? 0 : palette[firstByte])) return;
      continue;
    }
    int top = 0;
    int walk = code;
    // The string being added is the previous one followed by its own first byte. That byte comes
    // last, so it is pushed first, and the walk goes on from the previous string.
    if (code == nextFree) {
      stack[top++] = firstByte;
      walk = previous;
    }
    while (walk >= clearCode) {
      if (top >= kMaxCodes) return;
      stack[top++] = suffix[walk];
      walk = prefix[walk];
    }
    stack[top++] = suffix[walk];
    firstByte = suffix[walk];
    if (nextFree >= kMaxCodes) return;
    prefix[nextFree] = static_cast<std::uint16_t>(previous);
    suffix[nextFree] = firstByte;
    ++nextFree;
    // Codes widen as soon as the next free entry no longer fits: with a minimum code size of 8
    // they start at 9 bits and go to 10 when nextFree reaches 512. At 12 bits the width stays put.
    if (nextFree == (1 << codeSize) && codeSize < kMaxCodeBits) ++codeSize;
    previous = code;
    while (top > 0) {
      const std::uint8_t index = stack[--top];
      if (!placer.Put(transparent == index ? 0 : palette[index])) return;
    }
  }
}

// The palette is taken by value, so a local colour table replaces the global one in this copy
// only. Without either table there is no image. Data that ends early still returns the image, with
// the pixels placed up to that point.
std::unique_ptr<Image> ReadImage(GifInput& input, Palette palette, bool hasPalette, int transparent) {
  std::uint16_t left, top, width, height;
  std::uint8_t flags;
  if (!input.Word(left) || !input.Word(top) || !input.Word(width) || !input.Word(height) || !input.Byte(flags)) {
    return nullptr;
  }
  if ((flags & 0x80) != 0) {
    if (!input.ColourTable(flags, palette)) return nullptr;
    hasPalette = true;
  }
  std::uint8_t minimumCodeSize;
  if (!hasPalette || !input.Byte(minimumCodeSize) || minimumCodeSize < 1 || minimumCodeSize > kMaxMinimumCodeSize) {
    return nullptr;
  }
  std::unique_ptr<Image> image = AllocateImage(width, height);
  if (!image) return nullptr;
  RowPlacer placer(*image, (flags & 0x40) != 0);
  DecodeLzw(input, minimumCodeSize, palette, transparent, placer);
  return image;
}

}  // namespace

std::unique_ptr<Image> ReadGifFile(const std::string& path) {
  const PakFileRef file = OpenPakFile(path, "rb");
  if (!file) return nullptr;
  GifInput input(file.get());
  char signature[6];
  if (PakFileRead(signature, 1, 6, file.get()) != 6 ||
      (std::memcmp(signature, "GIF87", 5) != 0 && std::memcmp(signature, "GIF89", 5) != 0)) {
    return nullptr;
  }
  std::uint16_t screenWidth, screenHeight;
  std::uint8_t flags, background, aspect;
  if (!input.Word(screenWidth) || !input.Word(screenHeight) || !input.Byte(flags) || !input.Byte(background) ||
      !input.Byte(aspect)) {
    return nullptr;
  }
  Palette palette{};
  const bool hasPalette = (flags & 0x80) != 0;
  if (hasPalette && !input.ColourTable(flags, palette)) return nullptr;

  int transparent = kNoIndex;
  std::uint8_t introducer;
  while (input.Byte(introducer) && introducer != ';') {
    // The descriptor's fields follow directly, and the walk ends here, so later images in the file
    // are not read.
    if (introducer == ',') return ReadImage(input, palette, hasPalette, transparent);
    if (introducer != '!') continue;
    std::uint8_t label;
    if (!input.Byte(label)) return nullptr;
    // Other extensions are skipped up to and including their empty sub-block, which leaves the
    // position at the next introducer.
    if (label != 0xF9) {
      input.SkipSubBlocks();
      continue;
    }
    // Graphic control: the last data sub-block decides the transparent index.
    std::vector<std::uint8_t> block, last;
    while (input.SubBlock(block) && !block.empty()) last = block;
    // Bit 0 of the first byte says whether the index in the fourth byte counts; otherwise an
    // earlier setting stays.
    if (last.size() >= 4 && (last[0] & 1) != 0) transparent = last[3];
  }
  return nullptr;
}

}  // namespace Lumo::ImageLib
