/*
 * Measures and draws text with layered bitmap glyphs. The constructors load the shared font data,
 * take its default point size and build the active layers; later changes of size, scale or tags
 * only mark that list outdated, and EnsureActiveLayers rebuilds it before the next measure or
 * draw. Measuring and drawing both walk the active layers per character and let the largest
 * advance move the pen. Drawing funnels into QueueText, which fills one process-wide glyph queue
 * under a lock and draws it once the whole text is queued.
 */
#include "engine/resources/ImageFont.h"

#include <algorithm>

#include "engine/base/TextConversion.h"
#include "engine/graphics/Graphics.h"
#include "engine/resources/FontArithmetic.h"
#include "engine/resources/FontData.h"
#include "engine/resources/GlyphDrawQueue.h"

namespace Lumo {

std::mutex gImageFontRenderLock;

namespace {

// The pool every drawing call queues its glyphs into, under gImageFontRenderLock.
GlyphDrawQueue& SharedGlyphQueue() {
  static GlyphDrawQueue queue;
  return queue;
}

long long Scaled(long long value, double factor) {
  return factor == 1.0 ? value : TruncateToInt(static_cast<double>(value) * factor);
}

// Multiplies, then adds: multiplier 128, given 200 and addend 20 make 25600 / 255 = 100, plus 20 =
// 120. Sums of 255 or more end at 255.
int TintChannel(int multiplier, int given, int addend) {
  const long long channel = static_cast<long long>(multiplier) * given / 255 + addend;
  return channel >= 255 ? 255 : ClampToInt(channel);
}

// Works on a copy, so the caller's text stays whole; 0x0141 becomes 0x41.
std::wstring LowBytes(const std::wstring& text) {
  std::wstring bytes(text);
  for (wchar_t& character : bytes) character &= 0xFF;
  return bytes;
}

}  // namespace

ImageFont::ImageFont(FontHost* host, const std::string& descriptionPath) : data_(std::make_shared<FontData>()) {
  data_->LoadFromFile(host, descriptionPath);
  // The default size comes from the loaded data, and the layer choice depends on it, so the order
  // of these three steps matters.
  pointSize_ = data_->DefaultPointSize();
  BuildActiveLayers();
}

ImageFont::ImageFont(Image* image, const std::string& widthFilePath) : data_(std::make_shared<FontData>()) {
  data_->LoadLegacyFont(image, widthFilePath);
  pointSize_ = data_->DefaultPointSize();
  BuildActiveLayers();
}

// The font data is shared, not copied. An outdated layer list is left behind: the copy then starts
// with an empty one and builds its own at its first measure or draw.
ImageFont::ImageFont(const ImageFont& other)
    : Font(other),
      data_(other.data_),
      pointSize_(other.pointSize_),
      tags_(other.tags_),
      scale_(other.scale_),
      activeLayersValid_(other.activeLayersValid_),
      activeLayers_(other.activeLayersValid_ ? other.activeLayers_ : std::vector<ActiveFontLayer>()) {}

ImageFont::~ImageFont() = default;

std::unique_ptr<Font> ImageFont::Clone() const { return std::make_unique<ImageFont>(*this); }

// Both size limits are inclusive, and a maximum of -1 means none. The layer needs each of its
// required tags set on the font and none of its excluded ones.
bool ImageFont::LayerApplies(const FontLayer& layer) const {
  if (pointSize_ < layer.minPointSize) return false;
  if (layer.maxPointSize != -1 && pointSize_ > layer.maxPointSize) return false;
  for (const std::wstring& tag : layer.requiredTags) {
    if (std::find(tags_.begin(), tags_.end(), tag) == tags_.end()) return false;
  }
  for (const std::wstring& tag : tags_) {
    if (std::find(layer.excludedTags.begin(), layer.excludedTags.end(), tag) != layer.excludedTags.end()) return false;
  }
  return true;
}

// Point size 18 on a layer made for 12 gives 1.5 at scale 1. A layer size of 0 means the layer
// follows the scale alone, which also avoids dividing by zero.
double ImageFont::LayerFactor(const FontLayer& layer) const {
  return layer.pointSize != 0 ? scale_ * (static_cast<double>(pointSize_) / layer.pointSize) : scale_;
}

void ImageFont::BuildActiveLayers() {
  if (!data_->Initialised()) return;
  activeLayers_.clear();
  ascent_ = 0;
  ascentPadding_ = 0;
  height_ = 0;
  lineSpacingOffset_ = 0;
  // The first layer seeds the padding and line offset. Starting the minimum from 0 would hide a
  // padding of 3, and starting the maximum from 0 would hide an offset of -2.
  bool first = true;
  for (const auto& layer : data_->Layers()) {
    if (!LayerApplies(*layer)) continue;
    const int layerSize = layer->pointSize;
    const double factor = layerSize != 0 ? pointSize_ * scale_ / layerSize : scale_;
    if (scale_ != 1.0 || (layerSize != 0 && layerSize != pointSize_)) {
      activeLayers_.emplace_back(*layer, factor);
    } else {
      activeLayers_.emplace_back(*layer);
    }
    ascent_ = std::max(ascent_, TruncateToInt(layer->ascent * factor));
    height_ = std::max(height_, TruncateToInt(layer->height * factor));
    const int padding = TruncateToInt(layer->ascentPadding * factor);
    const int lineOffset = TruncateToInt(layer->lineSpacingOffset * factor);
    ascentPadding_ = first ? padding : std::min(ascentPadding_, padding);
    lineSpacingOffset_ = first ? lineOffset : std::max(lineSpacingOffset_, lineOffset);
    first = false;
  }
}

void ImageFont::EnsureActiveLayers() const {
  if (activeLayersValid_) return;
  // Building the layers only caches what the size, scale and tags already decide, so
  // measuring stays a query for its callers.
  const_cast<ImageFont*>(this)->BuildActiveLayers();
  // Set only after the rebuild returns, since BuildActiveLayers leaves the flag alone.
  activeLayersValid_ = true;
}

const std::vector<ActiveFontLayer>& ImageFont::ActiveLayers() const {
  EnsureActiveLayers();
  return activeLayers_;
}

// Only marks the layers outdated, so several changes in a row cost a single rebuild.
void ImageFont::UsePointSize(int pointSize) {
  pointSize_ = pointSize;
  activeLayersValid_ = false;
}

void ImageFont::UseScale(double scale) {
  scale_ = scale;
  activeLayersValid_ = false;
}

int ImageFont::DefaultPointSize() const { return data_->DefaultPointSize(); }

bool ImageFont::InsertTag(const std::string& tag) {
  if (ContainsTag(tag)) return false;
  tags_.push_back(UpperCaseCopyW(WidenString(tag)));
  activeLayersValid_ = false;
  return true;
}

bool ImageFont::EraseTag(const std::string& tag) {
  const auto found = std::find(tags_.begin(), tags_.end(), UpperCaseCopyW(WidenString(tag)));
  if (found == tags_.end()) return false;
  tags_.erase(found);
  activeLayersValid_ = false;
  return true;
}

bool ImageFont::ContainsTag(const std::string& tag) const {
  return std::find(tags_.begin(), tags_.end(), UpperCaseCopyW(WidenString(tag))) != tags_.end();
}

std::wstring ImageFont::LookupDefine(const std::string& name) const {
  const DataElement* defined = data_->FindDefine(WidenString(name));
  return defined ? DescParserW::ElementToText(*defined) : std::wstring();
}

int ImageFont::MeasureText(const std::wstring& text) const { return MeasureTextW(text); }

// Each character is measured with the one before it, so spacing and kerning count between
// characters but not before the first. The sum is kept in 64 bits and limited once at the end.
int ImageFont::MeasureTextW(const std::wstring& text) const {
  long long width = 0;
  wchar_t previous = 0;
  for (const wchar_t character : text) {
    width += MeasureCharAfterW(character, previous);
    previous = character;
  }
  return ClampToInt(width);
}

int ImageFont::MeasureCharW(wchar_t character) const { return MeasureCharAfterW(character, 0); }

// The layers lie on top of each other, so the result is the largest advance among them, not their
// sum: layers giving 10 and 12 - 1 make 11. A character without a glyph in any active layer
// measures 0.
int ImageFont::MeasureCharAfterW(wchar_t character, wchar_t previous) const {
  EnsureActiveLayers();
  character = data_->MapCharacter(character);
  if (previous != 0) previous = data_->MapCharacter(previous);
  long long result = 0;
  for (const ActiveFontLayer& active : activeLayers_) {
    const FontLayer& layer = active.Base();
    const CharData* glyph = layer.Glyph(character);
    if (!glyph) continue;
    const double factor = LayerFactor(layer);
    long long extra = 0;
    // Spacing and kerning belong between two characters the layer has glyphs for, as
    // drawing adds them.
    if (const CharData* before = previous != 0 ? layer.Glyph(previous) : nullptr) {
      extra = Scaled(static_cast<long long>(layer.spacing) + before->Kerning(character), factor);
    }
    result = std::max(result, Scaled(glyph->width, factor) + extra);
  }
  return ClampToInt(result);
}

int ImageFont::MeasureByteChar(unsigned char character) const { return MeasureByteCharAfter(character, 0); }

int ImageFont::MeasureByteCharAfter(unsigned char character, unsigned char previous) const {
  return MeasureCharAfterW(character, previous);
}

void ImageFont::RenderText(Graphics& graphics, int x, int y, const std::wstring& text, const RgbaColor& colour,
                           const IntRect& clip) {
  RenderGlyphsW(graphics, x, y, text, colour, clip, nullptr, nullptr);
}

void ImageFont::RenderTextW(Graphics& graphics, int x, int y, const std::wstring& text, const RgbaColor& colour,
                            const IntRect& clip) {
  RenderGlyphsW(graphics, x, y, text, colour, clip, nullptr, nullptr);
}

void ImageFont::RenderGlyphs(Graphics& graphics, int x, int y, const std::wstring& text, const RgbaColor& colour,
                             const IntRect&, std::vector<IntRect>* glyphRects, int* width) {
  QueueText(graphics, x, y, LowBytes(text), glyphRects, width, colour);
}

void ImageFont::RenderGlyphsW(Graphics& graphics, int x, int y, const std::wstring& text, const RgbaColor& colour,
                              const IntRect&, std::vector<IntRect>* glyphRects, int* width) {
  QueueText(graphics, x, y, text, glyphRects, width, colour);
}

void ImageFont::QueueText(Graphics& graphics, int x, int y, const std::wstring& text, std::vector<IntRect>* glyphRects,
                          int* width, const RgbaColor& colour) {
  // Held until the queue is drawn, as the next caller clears it. The mutex is not recursive, so
  // nothing called from here may draw image-font text on the same thread.
  const std::lock_guard lock(gImageFontRenderLock);
  GlyphDrawQueue& queue = SharedGlyphQueue();
  queue.Clear();
  if (glyphRects) glyphRects->clear();
  if (!data_->Initialised()) {
    if (width) *width = 0;
    return;
  }
  EnsureActiveLayers();
  const bool savedTint = graphics.tintImages;
  graphics.tintImages = true;

  long long pen = x;
  for (size_t i = 0; i < text.size(); ++i) {
    const wchar_t character = data_->MapCharacter(text[i]);
    const wchar_t next = i + 1 < text.size() ? data_->MapCharacter(text[i + 1]) : 0;
    long long nextPen = pen;
    for (const ActiveFontLayer& active : activeLayers_) {
      const FontLayer& layer = active.Base();
      const CharData* glyph = layer.Glyph(character);
      if (!glyph) continue;
      const double factor = LayerFactor(layer);
      // Offsets are summed before scaling, so they round once. With baseline 100, layer ascent 20,
      // glyph offset 3, layer offset 0 and factor 1 the top lands at 100 - 17 = 83.
      const long long glyphX = pen + Scaled(static_cast<long long>(layer.offsetX) + glyph->offsetX, factor);
      const long long glyphY =
          y - Scaled(static_cast<long long>(layer.ascent) - glyph->offsetY - layer.offsetY, factor);
      const long long advance = Scaled(glyph->width, factor);
      // Spacing and kerning only between two characters the layer has glyphs for, as
      // measuring adds them.
      const long long extra = next != 0 && layer.HasPageFor(next)
                                  ? Scaled(static_cast<long long>(layer.spacing) + glyph->Kerning(next), factor)
                                  : 0;

      GlyphDrawCommand command;
      command.image = active.GlyphImage();
      command.x = ClampToPlacement(glyphX);
      command.y = ClampToPlacement(glyphY);
      command.source = *active.GlyphRect(character);
      command.drawMode = layer.drawMode;
      command.colour = RgbaColor(TintChannel(layer.colourMultiplier.red, colour.red, layer.colourAddend.red),
                                 TintChannel(layer.colourMultiplier.green, colour.green, layer.colourAddend.green),
                                 TintChannel(layer.colourMultiplier.blue, colour.blue, layer.colourAddend.blue),
                                 TintChannel(layer.colourMultiplier.alpha, colour.alpha, layer.colourAddend.alpha));
      // Shifts orders -128..127 onto buckets 0..255: order 0 goes to 128, and 300 ends in the last
      // bucket.
      const long long order = static_cast<long long>(glyph->order) + layer.baseOrder;
      queue.Queue(static_cast<int>(std::clamp(order + 128, 0LL, 255LL)), command);
      if (glyphRects) {
        // One rectangle per layer glyph in queuing order, not drawing order, so a character can
        // add several.
        glyphRects->push_back(IntRect(command.x, command.y, command.source.width, command.source.height));
      }
      nextPen = std::max(nextPen, pen + advance + extra);
    }
    pen = nextPen;
  }
  if (width) *width = ClampToInt(pen - x);

  // Drawn only now, so a low-order glyph late in the text still goes beneath a high-order one at
  // its start.
  queue.Draw(graphics);
  graphics.tintImages = savedTint;
}

}  // namespace Lumo
