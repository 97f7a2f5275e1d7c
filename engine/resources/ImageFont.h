#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/graphics/Font.h"
#include "engine/resources/ActiveFontLayer.h"

namespace Lumo {

class FontData;
class FontHost;
class Image;

// Serialises image-font drawing, which queues glyphs into one process-wide pool.
extern std::mutex gImageFontRenderLock;

// The font whose glyphs come from the layers of a font description (or of a legacy glyph
// strip). Each image font has its own point size, scale and tags; from them it picks the
// layers that apply (the active layers), scaling their glyphs where the size asks for
// it, and measures and draws through them. Copies share the font data.
//
// Changes of size, scale or tags take effect at the next measure or draw. A font whose
// description did not load (Data().Initialised() is false) measures 0 and draws nothing.
//
// Characters below 256 go through the font data's character map before their glyphs are
// looked up. A glyph advances by its width; between two characters whose glyph pages a
// layer has, the layer's spacing and the pair's kerning are added, by measuring and by
// drawing alike (so a one-layer font draws a text exactly as wide as it measures).
class ImageFont : public Font {
 public:
  // From a font description file, which the host's services load.
  ImageFont(FontHost* host, const std::string& descriptionPath);
  // From a glyph strip (which the caller keeps) and its legacy width file.
  ImageFont(Image* image, const std::string& widthFilePath);
  ImageFont(const ImageFont& other);
  ImageFont& operator=(const ImageFont&) = delete;
  ~ImageFont() override;

  int MeasureText(const std::wstring& text) const override;
  int MeasureTextW(const std::wstring& text) const override;
  int MeasureCharW(wchar_t character) const override;
  int MeasureCharAfterW(wchar_t character, wchar_t previous) const override;
  void RenderText(Graphics& graphics, int x, int y, const std::wstring& text, const RgbaColor& colour,
                  const IntRect& clip) override;
  void RenderTextW(Graphics& graphics, int x, int y, const std::wstring& text, const RgbaColor& colour,
                   const IntRect& clip) override;
  std::unique_ptr<Font> Clone() const override;

  virtual void BuildActiveLayers();
  // Draws with each character reduced to its low 8 bits; otherwise as RenderGlyphsW.
  virtual void RenderGlyphs(Graphics& graphics, int x, int y, const std::wstring& text, const RgbaColor& colour,
                            const IntRect& clip, std::vector<IntRect>* glyphRects, int* width);
  // Draws with the baseline at y from x. Glyphs draw in order of their order value (the
  // glyph's plus its layer's base order, limited to -128..127), and in text order among
  // equal orders. The context's clip and scale apply; `clip` is not used. When given,
  // `glyphRects` receives where every glyph was placed and `width` the pen's advance.
  virtual void RenderGlyphsW(Graphics& graphics, int x, int y, const std::wstring& text, const RgbaColor& colour,
                             const IntRect& clip, std::vector<IntRect>* glyphRects, int* width);
  virtual int MeasureByteChar(unsigned char character) const;
  virtual int MeasureByteCharAfter(unsigned char character, unsigned char previous) const;
  virtual void UsePointSize(int pointSize);
  virtual int PointSize() const { return pointSize_; }
  virtual void UseScale(double scale);
  virtual int DefaultPointSize() const;
  // Tags are compared upper-cased; a tag is stored once.
  virtual bool InsertTag(const std::string& tag);
  virtual bool EraseTag(const std::string& tag);
  virtual bool ContainsTag(const std::string& tag) const;
  // What the description defined under the name, as text; empty when nothing.
  virtual std::wstring LookupDefine(const std::string& name) const;
  virtual void EnsureActiveLayers() const;

  const FontData& Data() const { return *data_; }
  const std::vector<std::wstring>& Tags() const { return tags_; }
  const std::vector<ActiveFontLayer>& ActiveLayers() const;

 private:
  bool LayerApplies(const FontLayer& layer) const;
  // How much a layer's glyphs are stretched at this size and scale.
  double LayerFactor(const FontLayer& layer) const;
  void QueueText(Graphics& graphics, int x, int y, const std::wstring& text, std::vector<IntRect>* glyphRects,
                 int* width, const RgbaColor& colour);

  std::shared_ptr<FontData> data_;
  int pointSize_ = 0;
  std::vector<std::wstring> tags_;
  double scale_ = 1.0;
  mutable bool activeLayersValid_ = false;
  mutable std::vector<ActiveFontLayer> activeLayers_;
};

}  // namespace Lumo
