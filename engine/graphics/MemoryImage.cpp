/*
 * Holds a picture in one or more forms: plain ARGB words, a zlib-packed copy, a palette with
 * indices, a copy in the display's format, or device textures. AccessPixels turns whichever is
 * there back into plain words, while the Build methods derive the display copy and the run masks
 * on demand and cache them. Code that edits the pixels must call MarkPixelsChanged afterwards,
 * which drops what was derived and leaves the alpha flags to a later RescanAlpha. Before a form is
 * freed, another one has to be able to give the picture back.
 */
#include "engine/graphics/MemoryImage.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include <zlib.h>

#include "engine/graphics/ImageRegistry.h"
#include "engine/graphics/NativeDisplay.h"
#include "engine/graphics/PaletteBuilder.h"
#include "engine/graphics/RunLengthMask.h"
#include "engine/raster/SoftRaster.h"

namespace Lumo {

namespace {

// The classes BuildAlphaRuns hands to the run-length mask for a pixel.
enum AlphaClass { kAlphaClear = 0, kAlphaOpaque = 1, kAlphaPartial = 2 };

int ClassOfAlpha(uint32_t alpha) {
  if (alpha == 0) return kAlphaClear;
  return alpha == 255 ? kAlphaOpaque : kAlphaPartial;
}

// A missing block stays missing, so a copied image has the same optional parts as its source.
template <class T>
std::unique_ptr<T[]> CopyBlock(const std::unique_ptr<T[]>& block, size_t count) {
  if (!block) return nullptr;
  auto copy = std::make_unique_for_overwrite<T[]>(count);
  std::memcpy(copy.get(), block.get(), count * sizeof(T));
  return copy;
}

}  // namespace

MemoryImage::MemoryImage(ImageRegistry* registry) : registry_(registry) {
  if (registry_) registry_->RegisterMemoryImage(*this);
}

MemoryImage::MemoryImage() : MemoryImage(nullptr) {}

// The row visibility list is not copied; while it is empty VisiblePart simply trims nothing.
MemoryImage::MemoryImage(const MemoryImage& other)
    : Image(other),
      changeCount_(other.changeCount_),
      textureFlags_(other.textureFlags_),
      alphaModeLocked_(other.alphaModeLocked_),
      hasTransparency_(other.hasTransparency_),
      hasAlpha_(other.hasAlpha_),
      volatile_(other.volatile_),
      purgeWanted_(other.purgeWanted_),
      paletteWanted_(other.paletteWanted_),
      rescanNeeded_(other.rescanNeeded_),
      registry_(other.registry_) {
  const size_t count = other.PixelCount();
  if (other.bits_) {
    // One word more than the pixels, to take the guard word along.
    bits_ = CopyBlock(other.bits_, count + 1);
  } else if (other.HasPackedPixels()) {
    packedBits_ = other.packedBits_;
  } else if (!other.colourTable_) {
    // Only a native copy or textures hold the picture: expand it for a moment.
    auto& source = const_cast<MemoryImage&>(other);
    uint32_t* pixels = AllocatePixels();
    if (const uint32_t* picture = source.AccessPixels()) std::memcpy(pixels, picture, count * sizeof(uint32_t));
    // Frees the words AccessPixels has just made in the source, which goes back to the form it
    // had.
    source.bits_.reset();
  }
  colourTable_ = CopyBlock(other.colourTable_, 256);
  colourIndices_ = CopyBlock(other.colourIndices_, count);
  // Under a palette the native copy holds the 256 converted table entries, otherwise one word per
  // pixel.
  nativeBits_ = CopyBlock(other.nativeBits_, other.colourTable_ ? 256 : count);
  if (other.nativeFormat_) nativeFormat_ = std::make_unique<PixelFormat>(*other.nativeFormat_);
  alphaRuns_ = CopyBlock(other.alphaRuns_, count);
  additiveRuns_ = CopyBlock(other.additiveRuns_, count);
  if (registry_) registry_->RegisterMemoryImage(*this);
}

MemoryImage::~MemoryImage() {
  if (registry_) registry_->UnregisterMemoryImage(*this);
}

// The width limit keeps a row's size in bytes within int, and the pixel count stays below INT_MAX.
// Zero sizes are accepted.
bool MemoryImage::SizeFits(int width, int height) {
  if (width < 0 || height < 0 || width > INT_MAX / 4) return false;
  return static_cast<size_t>(width) * static_cast<size_t>(height) < static_cast<size_t>(INT_MAX);
}

size_t MemoryImage::PixelCount() const {
  return static_cast<size_t>(PixelWidth()) * static_cast<size_t>(PixelHeight());
}

// Replaces the pixel block with a zeroed one, one word longer than the picture so that the guard
// word sits just past the last pixel.
uint32_t* MemoryImage::AllocatePixels() {
  bits_ = std::make_unique<uint32_t[]>(PixelCount() + 1);
  bits_[PixelCount()] = kGuardWord;
  return bits_.get();
}

void MemoryImage::FreePalette() {
  colourIndices_.reset();
  colourTable_.reset();
}

void MemoryImage::FreeNativeCopy() {
  nativeBits_.reset();
  nativeFormat_.reset();
}

void MemoryImage::FreeRunMasks() {
  alphaRuns_.reset();
  additiveRuns_.reset();
}

// Counts as a read, which keeps ReleaseIdleMemory from packing the pixels at its next look. The
// forms are tried in a fixed order; when none is there the block stays zeroed, so the picture is
// fully transparent.
uint32_t* MemoryImage::AccessPixels() {
  pixelsRead_ = true;
  if (bits_) return bits_.get();
  uint32_t* pixels = AllocatePixels();
  const size_t count = PixelCount();
  if (HasPackedPixels()) {
    if (!UnpackPixels(pixels)) std::fill(pixels, pixels + count, 0u);
    std::vector<uint8_t>().swap(packedBits_);
  } else if (colourTable_) {
    for (size_t i = 0; i < count; ++i) pixels[i] = colourTable_[colourIndices_[i]];
    // The native copy goes with the palette because it holds converted table entries, which would
    // be misread as pixels once the table is gone.
    FreePalette();
    FreeNativeCopy();
  } else if (nativeBits_) {
    for (size_t i = 0; i < count; ++i) pixels[i] = nativeFormat_->FromNative(nativeBits_[i]);
  } else if (textureData_ && registry_ && !registry_->ReadTexturesBack(*this, pixels)) {
    std::fill(pixels, pixels + count, 0u);
  }
  return pixels;
}

// A stream that inflates to fewer bytes than the picture needs also counts as failure: a 4 x 4
// picture must give exactly 64.
bool MemoryImage::UnpackPixels(uint32_t* pixels) {
  uLongf size = static_cast<uLongf>(PixelCount() * sizeof(uint32_t));
  const uLongf expected = size;
  return uncompress(reinterpret_cast<Bytef*>(pixels), &size, packedBits_.data(),
                    static_cast<uLong>(packedBits_.size())) == Z_OK &&
         size == expected;
}

// Meant to be called again and again, each call being one look. Pixels not read since the previous
// look are packed; native copy and run masks go after enough looks in a row without drawing. The
// result counts the freed bytes without subtracting the packed copy's size.
size_t MemoryImage::ReleaseIdleMemory(int undrawnLooksBeforeDrop) {
  if (volatile_) return 0;
  undrawnLooks_ = WasDrawn() ? 0 : undrawnLooks_ + 1;
  ClearDrawn();
  size_t released = 0;
  if (bits_ && !pixelsRead_) {
    // Must come before the pixels are packed: a scan that finds neither words nor a table can just
    // assume transparency.
    RescanAlpha();
    const size_t bytes = PixelCount() * sizeof(uint32_t);
    uLongf size = compressBound(static_cast<uLong>(bytes));
    std::vector<uint8_t> deflated(size);
    // The fastest level: these pictures pack tenfold or better at it, in a few milliseconds.
    if (compress2(deflated.data(), &size, reinterpret_cast<const Bytef*>(bits_.get()), static_cast<uLong>(bytes),
                  Z_BEST_SPEED) == Z_OK) {
      deflated.resize(size);
      deflated.shrink_to_fit();
      packedBits_ = std::move(deflated);
      bits_.reset();
      released += bytes;
    }
  }
  pixelsRead_ = false;
  // Without plain or packed pixels the native copy may be the sole form of the picture, so it is
  // kept.
  if (undrawnLooks_ >= undrawnLooksBeforeDrop && (bits_ || HasPackedPixels())) {
    const size_t count = PixelCount();
    if (nativeBits_) released += count * sizeof(uint32_t);
    if (alphaRuns_) released += count;
    if (additiveRuns_) released += count;
    FreeNativeCopy();
    FreeRunMasks();
  }
  return released;
}

// Call it while the new pixels are in bits_ or the palette: the packed and native copies are
// dropped here as outdated, and a picture held in those alone would be lost. The higher change
// count lets textures be recognised as older.
void MemoryImage::MarkPixelsChanged() {
  ++changeCount_;
  if (HasPackedPixels()) std::vector<uint8_t>().swap(packedBits_);
  rescanNeeded_ = true;
  FreeNativeCopy();
  FreeRunMasks();
}

// hasTransparency_ means some pixel has alpha 0, hasAlpha_ that some alpha lies between 1 and 254.
// Alphas of 0 and 255 alone set just the first. Rows are recorded from plain pixels; a palette
// scan sees the table and leaves the list empty.
void MemoryImage::RescanAlpha() {
  if (!rescanNeeded_ || alphaModeLocked_) return;
  hasAlpha_ = false;
  hasTransparency_ = false;
  visibleRows_.clear();
  const auto scan = [this](const uint32_t* pixels, size_t count) {
    bool visible = false;
    for (size_t i = 0; i < count; ++i) {
      const uint32_t alpha = pixels[i] >> 24;
      if (alpha == 0) {
        hasTransparency_ = true;
      } else {
        visible = true;
        if (alpha != 255) hasAlpha_ = true;
      }
    }
    return visible;
  };
  if (bits_) {
    const auto width = static_cast<size_t>(PixelWidth());
    visibleRows_.resize(static_cast<size_t>(PixelHeight()));
    for (size_t row = 0; row < visibleRows_.size(); ++row) visibleRows_[row] = scan(bits_.get() + row * width, width);
  } else if (colourTable_) {
    scan(colourTable_.get(), 256);
  } else {
    hasTransparency_ = true;
  }
  rescanNeeded_ = false;
}

// Trims fully transparent rows from the top and bottom of the part. With rows 0 to 2 clear, a part
// of y 0 and height 5 becomes y 3 and height 2; if all its rows are clear the height is 0. Rows
// outside the picture do not count as clear.
IntRect MemoryImage::VisiblePart(const IntRect& part) const {
  // Flags scanned before the pixels changed, or forced, say nothing of the rows.
  if (rescanNeeded_ || alphaModeLocked_ || visibleRows_.empty()) return part;
  const auto clear = [this](int row) {
    return row >= 0 && static_cast<size_t>(row) < visibleRows_.size() && !visibleRows_[static_cast<size_t>(row)];
  };
  int top = part.y;
  int bottom = part.y + part.height;
  while (top < bottom && clear(top)) ++top;
  while (bottom > top && clear(bottom - 1)) --bottom;
  return {part.x, top, part.width, bottom - top};
}

// An existing copy is returned whatever display is passed, so DropNativeCache has to run before a
// change of format can take effect.
const uint32_t* MemoryImage::BuildNativePixels(const NativeDisplay& display) {
  if (nativeBits_) return nativeBits_.get();
  RescanAlpha();
  const PixelFormat& format = display.Format();
  if (colourTable_) {
    nativeBits_ = std::make_unique_for_overwrite<uint32_t[]>(256);
    for (size_t i = 0; i < 256; ++i) nativeBits_[i] = format.ToNative(colourTable_[i]);
  } else {
    const uint32_t* pixels = AccessPixels();
    if (!pixels) return nullptr;
    const size_t count = PixelCount();
    nativeBits_ = std::make_unique_for_overwrite<uint32_t[]>(count);
    for (size_t i = 0; i < count; ++i) nativeBits_[i] = format.ToNative(pixels[i]);
  }
  // Kept so that AccessPixels can convert the words back once they are the remaining form.
  nativeFormat_ = std::make_unique<PixelFormat>(format);
  return nativeBits_.get();
}

const uint8_t* MemoryImage::BuildAlphaRuns() {
  RescanAlpha();
  if (alphaRuns_) return alphaRuns_.get();
  if (colourTable_) {
    alphaRuns_ = BuildRunLengthMask(PixelWidth(), PixelHeight(),
                                    [this](size_t i) { return ClassOfAlpha(colourTable_[colourIndices_[i]] >> 24); });
  } else {
    // Reading the native copy avoids expanding the pixels again; it relies on alpha being in the
    // top eight bits there too.
    const uint32_t* pixels = nativeBits_ ? nativeBits_.get() : AccessPixels();
    if (!pixels) return nullptr;
    alphaRuns_ =
        BuildRunLengthMask(PixelWidth(), PixelHeight(), [pixels](size_t i) { return ClassOfAlpha(pixels[i] >> 24); });
  }
  return alphaRuns_.get();
}

// Classes pixels by whether adding them would change anything: 0 for black, 1 for the rest.
const uint8_t* MemoryImage::BuildAdditiveRuns(const NativeDisplay& display) {
  if (additiveRuns_) return additiveRuns_.get();
  const uint32_t* native = BuildNativePixels(display);
  if (!native) return nullptr;
  // Premultiplied, so a fully transparent pixel counts as black.
  if (colourTable_) {
    additiveRuns_ = BuildRunLengthMask(PixelWidth(), PixelHeight(), [this, native](size_t i) {
      return (native[colourIndices_[i]] & 0xFFFFFF) == 0 ? 0 : 1;
    });
  } else {
    additiveRuns_ = BuildRunLengthMask(PixelWidth(), PixelHeight(),
                                       [native](size_t i) { return (native[i] & 0xFFFFFF) == 0 ? 0 : 1; });
  }
  return additiveRuns_.get();
}

void MemoryImage::DiscardPixels() {
  // Set before the checks, so that a purge refused now is tried again by ApplyDeferredModes.
  purgeWanted_ = true;
  if (registry_ && registry_->HardwareRenderingActive()) {
    if (!textureData_) return;
  } else {
    // Without a display nothing could stand in for the pixels, so they stay.
    const NativeDisplay* display = registry_ ? registry_->Display() : nullptr;
    if ((!bits_ && !colourTable_) || !display || !BuildNativePixels(*display)) return;
  }
  bits_.reset();
  // When just the native copy stands in, the palette stays, since its 256 converted entries mean
  // nothing without the indices.
  if (textureData_) FreePalette();
}

void MemoryImage::DropSoftwareCaches() {
  // The native copy may be all that is left, so the pixels are brought back before it goes.
  if (!bits_ && !colourTable_ && !HasPackedPixels()) AccessPixels();
  FreeNativeCopy();
  FreeRunMasks();
}

// The alpha runs survive, as they depend on alpha and not on the display's colour layout.
void MemoryImage::DropNativeCache() {
  if (!bits_ && !colourTable_ && !HasPackedPixels()) AccessPixels();
  FreeNativeCopy();
  additiveRuns_.reset();
}

void MemoryImage::DropTextures() {
  if (registry_) registry_->ReleaseImageTexture(*this);
}

void MemoryImage::DropAllCaches() {
  DropSoftwareCaches();
  DropTextures();
}

// The palette comes first because it needs the pixels; after a purge they would have to be
// restored just to be reduced.
void MemoryImage::ApplyDeferredModes() {
  if (paletteWanted_) ReduceToPalette();
  if (purgeWanted_) DiscardPixels();
}

void MemoryImage::ZeroPixels() {
  uint32_t* pixels = AccessPixels();
  if (!pixels) return;
  std::fill(pixels, pixels + PixelCount(), 0u);
  MarkPixelsChanged();
}

// A size that does not fit is refused before anything is freed, so the old picture survives.
// Passing the image's own buffer copies nothing and marks no change.
bool MemoryImage::LoadPixels(const uint32_t* pixels, int width, int height, bool rescan) {
  if (bits_ && pixels == bits_.get()) return true;
  if (!SizeFits(width, height)) return false;
  // The old palette has to go, or later reads would take its colours for the new picture.
  FreePalette();
  if (width != PixelWidth() || height != PixelHeight() || !bits_) {
    bits_.reset();
    SetSize(width, height);
    AllocatePixels();
  }
  std::copy(pixels, pixels + PixelCount(), bits_.get());
  MarkPixelsChanged();
  if (rescan) RescanAlpha();
  return true;
}

// Allocates no pixels; AccessPixels supplies zeroed ones when they are first asked for.
bool MemoryImage::MakeBlank(int width, int height) {
  if (!SizeFits(width, height)) return false;
  bits_.reset();
  FreePalette();
  SetSize(width, height);
  hasTransparency_ = true;
  hasAlpha_ = true;
  MarkPixelsChanged();
  return true;
}

// From here on RescanAlpha leaves the flags alone and VisiblePart returns parts untrimmed.
void MemoryImage::ForceAlphaMode(bool hasTransparency, bool hasAlpha) {
  hasTransparency_ = hasTransparency;
  hasAlpha_ = hasAlpha;
  alphaModeLocked_ = true;
}

void MemoryImage::MarkVolatile(bool isVolatile) { volatile_ = isVolatile; }

bool MemoryImage::ReduceToPalette() {
  RescanAlpha();
  if (colourTable_) return true;
  const uint32_t* pixels = AccessPixels();
  if (!pixels) return false;
  const size_t count = PixelCount();
  auto indices = std::make_unique_for_overwrite<uint8_t[]>(count);
  auto table = std::make_unique<uint32_t[]>(256);
  const int colours = PaletteFromPixels(pixels, count, indices.get(), table.get());
  // More colours than the table can take: the wish is withdrawn so ApplyDeferredModes does not try
  // again, and the plain pixels stay.
  if (colours < 0) {
    paletteWanted_ = false;
    return false;
  }
  // Unused entries repeat a used one, so that rescanning the table finds only the
  // picture's own alpha classes.
  std::fill(table.get() + colours, table.get() + 256, colours > 0 ? table[0] : 0u);
  colourIndices_ = std::move(indices);
  colourTable_ = std::move(table);
  bits_.reset();
  // A copy with one word per pixel would be taken for the 256 converted entries expected under a
  // palette.
  FreeNativeCopy();
  paletteWanted_ = true;
  return true;
}

// Alpha is ignored just for an image forced opaque; one merely scanned as opaque still reports the
// ARGB format.
int MemoryImage::RasterFormat() const {
  return alphaModeLocked_ && !hasTransparency_ && !hasAlpha_ ? kRasterFormatXrgb888 : kRasterFormatArgb8888;
}

// Draws nothing, and false tells the caller so.
bool MemoryImage::TryFillPolygon3D(const IntPoint*, int, const IntRect&, const RgbaColor&, int, int, int) {
  return false;
}

}  // namespace Lumo
