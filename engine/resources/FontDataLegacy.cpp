// Fonts of one glyph strip and a width file, the format that came before font descriptions.
#include <algorithm>
#include <string>

#include "engine/graphics/Image.h"
#include "engine/resources/FontArithmetic.h"
#include "engine/resources/FontData.h"
#include "platform/PlainFile.h"

namespace Lumo {

namespace {

// Reads the width file the way the C library's scanf reads it: "%d" skips white space and
// takes an optional sign and decimal digits; "%1s" skips white space and takes one byte.
class WidthFileScanner {
 public:
  explicit WidthFileScanner(const std::string& text) : text_(text) {}

  bool ReadInt(int& value) {
    SkipWhiteSpace();
    bool negative = false;
    if (position_ < text_.size() && (text_[position_] == '-' || text_[position_] == '+')) {
      negative = text_[position_] == '-';
      ++position_;
    }
    const size_t digitsStart = position_;
    long long magnitude = 0;
    while (position_ < text_.size() && text_[position_] >= '0' && text_[position_] <= '9') {
      magnitude = std::min(magnitude * 10 + (text_[position_] - '0'), 1LL << 32);
      ++position_;
    }
    if (position_ == digitsStart) return false;
    value = ClampToInt(negative ? -magnitude : magnitude);
    return true;
  }

  bool ReadByte(unsigned char& byte) {
    SkipWhiteSpace();
    if (position_ >= text_.size()) return false;
    byte = static_cast<unsigned char>(text_[position_++]);
    return true;
  }

 private:
  void SkipWhiteSpace() {
    while (position_ < text_.size() && IsSpace(text_[position_])) ++position_;
  }
  static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

  const std::string& text_;
  size_t position_ = 0;
};

std::string ReadWholeFile(Platform::PlainFile& file) {
  std::string text;
  char buffer[4096];
  size_t read = 0;
  while ((read = file.Read(buffer, 1, sizeof buffer)) > 0) text.append(buffer, read);
  return text;
}

}  // namespace

bool FontData::LoadLegacyFont(Image* image, const std::string& widthFilePath) {
  if (initialised_) return false;
  FontLayer& layer = AddLayer();
  NameLayer(layer, L"");
  layer.image = image;
  layer.height = image ? image->PixelHeight() : 0;
  layer.ascent = layer.height;

  const std::unique_ptr<Platform::PlainFile> file = Platform::PlainFile::Open(widthFilePath, "r");
  if (!file) return false;
  path_ = widthFilePath;
  const std::string text = ReadWholeFile(*file);
  file->Close();
  LoadWidthFile(layer, image, text);
  initialised_ = true;
  return true;
}

void FontData::LoadWidthFile(FontLayer& layer, Image* image, const std::string& text) {
  const int imageWidth = image ? image->PixelWidth() : 0;
  const int imageHeight = image ? image->PixelHeight() : 0;
  WidthFileScanner scanner(text);

  layer.GlyphToStore(0);
  int spaceWidth = 0;
  if (scanner.ReadInt(spaceWidth)) {
    layer.GlyphToStore(L' ').width = spaceWidth;
    scanner.ReadInt(layer.ascent);
  }

  long long x = 0;
  unsigned char character = 0;
  while (scanner.ReadByte(character)) {
    int width = 0;
    if (!scanner.ReadInt(width)) width = 0;
    CharData& glyph = layer.GlyphToStore(static_cast<wchar_t>(character));
    glyph.width = width;
    // A strip narrower than its widths say keeps its glyphs to the pixels it has.
    const long long right = std::min(x + width, static_cast<long long>(imageWidth));
    const long long left = std::max(x, 0LL);
    glyph.imageRect =
        right > left ? IntRect(static_cast<int>(left), 0, static_cast<int>(right - left), imageHeight) : IntRect();
    x += width;
  }

  // Letters that only exist in one case stand in for the other.
  for (wchar_t upper = L'A'; upper <= L'Z'; ++upper) {
    const wchar_t lower = upper + (L'a' - L'A');
    if (layer.Glyph(upper)->width == 0 && layer.Glyph(lower)->width != 0) {
      characterMap_[upper] = static_cast<unsigned char>(lower);
    }
  }
  for (wchar_t lower = L'a'; lower <= L'z'; ++lower) {
    const wchar_t upper = lower - (L'a' - L'A');
    if (layer.Glyph(lower)->width == 0 && layer.Glyph(upper)->width != 0) {
      characterMap_[lower] = static_cast<unsigned char>(upper);
    }
  }
}

}  // namespace Lumo
