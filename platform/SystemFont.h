#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

// Where a family's face lives, as fontconfig chose it.
struct FaceLocation {
  std::string path;     // empty when fontconfig knows no font at all
  int index = 0;        // the face inside a collection file
  bool bold = false;    // the file itself is bold
  bool italic = false;  // the file itself is italic or oblique
};

// The family that stands in for a face name of the original platform: the sans-serif
// names ("Arial", "Tahoma", "Arial Unicode MS", "SansSerif" ...) become "DejaVu Sans" and
// the fixed-pitch ones ("Courier New" ...) "DejaVu Sans Mono", whatever the case. Other
// names are returned as they are.
std::string SubstituteFamily(const std::string& faceName);

// The best face fontconfig has for the family (after substitution), weight and slant.
// Answers are cached; safe from any thread.
FaceLocation FindFontFace(const std::string& faceName, bool bold, bool italic);

// Whether fontconfig has a face of exactly this family (any of a face's family names,
// ignoring case), so that asking for it is never answered with a stand-in. Generic names
// ("sans-serif") and the aliases above are not families of a face and answer false.
bool FamilyIsInstalled(const std::string& family);

// One glyph as an 8-bit coverage bitmap, placed relative to the pen on the baseline.
struct GlyphBitmap {
  bool present = false;  // the face has a glyph for the character
  int advance = 0;       // pixels the pen moves on
  int left = 0;          // from the pen to the bitmap's first column
  int top = 0;           // from the baseline up to the bitmap's first row
  int width = 0;
  int rows = 0;
  std::vector<uint8_t> coverage;  // rows x width, 0 clear .. 255 covered
};

// Vertical metrics in whole pixels.
struct FaceMetrics {
  int ascent = 0;              // above the baseline
  int descent = 0;             // below the baseline
  int underlinePosition = 0;   // rows below the baseline to the underline's top row
  int underlineThickness = 0;  // rows
};

// A system font face opened with FreeType at one pixel size (the em height), hinted and
// anti-aliased. Bold and italic that the file itself lacks are synthesised. Each face owns
// its own FreeType library, so faces may live on different threads; one face is used by
// one thread at a time.
class SystemFontFace {
 public:
  // Null when no face could be found or opened.
  static std::unique_ptr<SystemFontFace> Open(const std::string& faceName, int pixelSize, bool bold, bool italic);
  ~SystemFontFace();
  SystemFontFace(const SystemFontFace&) = delete;
  SystemFontFace& operator=(const SystemFontFace&) = delete;

  const FaceMetrics& Metrics() const { return metrics_; }
  // A character the face has no glyph for comes back not present, with no width.
  GlyphBitmap RenderGlyph(char32_t character) const;

 private:
  struct Handles;

  SystemFontFace(std::unique_ptr<Handles> handles, bool embolden, bool slant);

  std::unique_ptr<Handles> handles_;
  bool emboldenSynthetic_;
  bool slantSynthetic_;
  FaceMetrics metrics_;
};

}  // namespace Platform
