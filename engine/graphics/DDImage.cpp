// The surface image's store: building the surface from the pixels (with the choice of the
// colour key), reading it back, the nested lock, and the caches aware of the surface.
#include "engine/graphics/DDImage.h"

#include <bit>
#include <cstring>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/graphics/ImageRegistry.h"
#include "engine/graphics/NativeDisplay.h"
#include "engine/graphics/SurfaceTarget.h"

namespace Lumo {

namespace {

// The last 32-bit word of the used-value table with a free bit gives the key: its lowest free
// bit. A 16-bit key so lands high in the value range when few colours are in use.
std::optional<uint32_t> HighestFreeWordKey(const std::vector<uint32_t>& used) {
  for (size_t word = used.size(); word-- > 0;) {
    if (used[word] != 0xFFFFFFFFu) return static_cast<uint32_t>(32 * word + std::countr_one(used[word]));
  }
  return std::nullopt;
}

// The lowest value no visible pixel uses.
std::optional<uint32_t> LowestFreeKey(const std::vector<uint32_t>& used) {
  for (size_t word = 0; word < used.size(); ++word) {
    if (used[word] != 0xFFFFFFFFu) return static_cast<uint32_t>(32 * word + std::countr_one(used[word]));
  }
  return std::nullopt;
}

// The surface value fully transparent pixels get: the first one's own converted colour,
// unless a visible pixel converts to it too; then a colour no visible pixel has. Keys are
// compared on the colour bits alone, so values with other bits set are never chosen.
uint32_t ChooseColourKey(const uint32_t* pixels, const std::vector<uint32_t>& converted, int bitsPerPixel,
                         uint32_t colourBits) {
  const size_t count = converted.size();
  uint32_t candidate = 0;
  for (size_t i = 0; i < count; ++i) {
    if (pixels[i] >> 24 < 255) {
      candidate = converted[i];
      break;
    }
  }
  bool collides = false;
  for (size_t i = 0; i < count && !collides; ++i) collides = pixels[i] >> 24 == 255 && converted[i] == candidate;
  if (!collides) return candidate;
  std::vector<uint32_t> used(bitsPerPixel == 16 ? 65536 / 32 : (1u << 24) / 32, 0u);
  const auto markUsed = [&used](uint32_t value) { used[value >> 5] |= 1u << (value & 31); };
  for (size_t i = 0; i < count; ++i) {
    if (pixels[i] >> 24 > 0) markUsed(converted[i]);
  }
  // 32-bit layouts use all 24 bits for colour; a 5-5-5 layout leaves its top bit out.
  const uint32_t valueCount = static_cast<uint32_t>(32 * used.size());
  if ((colourBits | (valueCount - 1)) != colourBits) {
    for (uint32_t value = 0; value < valueCount; ++value) {
      if ((value & ~colourBits) != 0) markUsed(value);
    }
  }
  const std::optional<uint32_t> key = bitsPerPixel == 16 ? HighestFreeWordKey(used) : LowestFreeKey(used);
  return key.value_or(candidate);
}

template <class P>
void WriteRows(uint8_t* out, int pitch, int width, int height, const uint32_t* pixels,
               const std::vector<uint32_t>& converted, std::optional<uint32_t> key) {
  for (int y = 0; y < height; ++y) {
    P* row = reinterpret_cast<P*>(out + static_cast<ptrdiff_t>(y) * pitch);
    const size_t start = static_cast<size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      const bool clear = key && pixels[start + x] >> 24 < 255;
      row[x] = static_cast<P>(clear ? *key : converted[start + x]);
    }
  }
}

template <class P>
void ReadRows(const uint8_t* in, int pitch, int width, int height, const PixelFormat& format,
              std::optional<uint32_t> key, uint32_t* pixels) {
  const uint32_t colourBits = format.redMask | format.greenMask | format.blueMask;
  for (int y = 0; y < height; ++y) {
    const P* row = reinterpret_cast<const P*>(in + static_cast<ptrdiff_t>(y) * pitch);
    uint32_t* outRow = pixels + static_cast<size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      const uint32_t argb = format.FromSurface(row[x]);
      // The key's pixels were transparent when the surface was built: they come back so.
      const bool clear = key && (row[x] & colourBits) == (*key & colourBits);
      outRow[x] = clear ? argb & 0x00FFFFFFu : argb;
    }
  }
}

}  // namespace

DDImage::DDImage(NativeDisplay& display, ImageRegistry* registry) : MemoryImage(registry), display_(display) {
  display_.AddImage(*this);
}

DDImage::~DDImage() {
  ReleaseSurface();
  display_.RemoveImage(*this);
}

bool DDImage::DrawsThroughRenderer() const { return IsDrawSurface3D(); }

bool DDImage::IsDrawSurface3D() const { return display_.Is3D() && surface_ && surface_ == display_.DrawSurface(); }

FrameRenderer* DDImage::Renderer3D() const { return display_.Renderer(); }

bool DDImage::NeedsSoftware() { return HasAlpha() || HasTransparency() || display_.Is3D(); }

bool DDImage::BuildSurface() {
  if (surface_) return true;
  RescanAlpha();
  if (HasAlpha()) return false;
  surfaceWanted_ = true;
  // Expands a palette form, or recreates the pixels of a purged or blank image.
  const uint32_t* pixels = MemoryImage::AccessPixels();
  const std::lock_guard guard(display_.Lock());
  std::shared_ptr<Platform::NativeSurface> surface = display_.CreateSurface(PixelWidth(), PixelHeight());
  if (!surface) return false;
  uint8_t* out = surface->Lock();
  if (!out) return false;
  const PixelFormat format = PixelFormat::FromLayout(surface->Layout());
  std::vector<uint32_t> converted(PixelCount());
  for (size_t i = 0; i < converted.size(); ++i) converted[i] = format.ToSurface(pixels[i]);
  std::optional<uint32_t> key;
  if (HasTransparency())
    key = ChooseColourKey(pixels, converted, format.bitsPerPixel, format.redMask | format.greenMask | format.blueMask);
  if (format.bitsPerPixel == 16) {
    WriteRows<uint16_t>(out, surface->Pitch(), PixelWidth(), PixelHeight(), pixels, converted, key);
  } else {
    WriteRows<uint32_t>(out, surface->Pitch(), PixelWidth(), PixelHeight(), pixels, converted, key);
  }
  if (key) surface->SetColourKey(*key);
  surface->Unlock();
  surface_ = std::move(surface);
  return true;
}

Platform::NativeSurface* DDImage::GetSurface() { return BuildSurface() ? surface_.get() : nullptr; }

void DDImage::EnsureSurface() { BuildSurface(); }

void DDImage::ReleaseSurface() {
  if (surface_ && lockCount_ > 0) surface_->Unlock();
  lockCount_ = 0;
  description_ = {};
  surface_.reset();
  externalSurface_ = false;
}

void DDImage::DropSurface() {
  if (!surface_) return;
  // A picture that cannot be read back stays on its surface.
  if (!IsPalettized() && !HasPixels() && !TextureData() && !AccessPixels()) return;
  ReleaseSurface();
}

void DDImage::DropSoftwareCopies() {
  if (!surface_) return;
  CountChange();
  FreePixels();
  FreeNativeCopy();
  FreeRunMasks();
  FreePalette();
}

bool DDImage::LockPixels() {
  if (IsDrawSurface3D()) return false;
  if (lockCount_ == 0) {
    if (!BuildSurface()) return false;
    if (surface_->Width() != PixelWidth() || surface_->Height() != PixelHeight()) return false;
    uint8_t* pixels = surface_->Lock();
    if (!pixels) return false;
    const Platform::SurfaceLayout& layout = surface_->Layout();
    description_ = {pixels, surface_->Pitch(), layout.bitsPerPixel, layout.redMask, layout.greenMask, layout.blueMask};
  }
  ++lockCount_;
  return true;
}

bool DDImage::UnlockPixels() {
  if (IsDrawSurface3D() || lockCount_ == 0) return false;
  if (--lockCount_ == 0) {
    surface_->Unlock();
    description_ = {};
  }
  return true;
}

void DDImage::AdoptSurface(std::shared_ptr<Platform::NativeSurface> surface) {
  ReleaseSurface();
  FreePixels();
  FreeNativeCopy();
  FreeRunMasks();
  FreePalette();
  surface_ = std::move(surface);
  externalSurface_ = surface_ != nullptr;
  if (surface_) SetSize(surface_->Width(), surface_->Height());
}

uint32_t* DDImage::AccessPixels() {
  if (HasPixels() || !surface_) return MemoryImage::AccessPixels();
  if (!LockPixels()) return nullptr;
  uint32_t* pixels = AllocatePixels();
  const PixelFormat format = PixelFormat::FromLayout(surface_->Layout());
  const std::optional<uint32_t>& key = surface_->ColourKey();
  if (description_.bitsPerPixel == 16) {
    ReadRows<uint16_t>(description_.pixels, description_.pitch, PixelWidth(), PixelHeight(), format, key, pixels);
  } else {
    ReadRows<uint32_t>(description_.pixels, description_.pitch, PixelWidth(), PixelHeight(), format, key, pixels);
  }
  UnlockPixels();
  return pixels;
}

size_t DDImage::ReleaseIdleMemory(int undrawnLooksBeforeDrop) {
  if (surface_ || lockCount_ > 0) return 0;
  return MemoryImage::ReleaseIdleMemory(undrawnLooksBeforeDrop);
}

void DDImage::StoreSoftwarePixels() {
  const uint32_t* pixels = HasPixels() ? MemoryImage::AccessPixels() : nullptr;
  if (!pixels) return;
  SurfaceTarget target(*this);
  if (!target) return;
  const PixelFormat& format = display_.Format();
  const size_t width = PixelWidth();
  target.ByDepth([&](auto pixel) {
    using P = decltype(pixel);
    for (int y = 0; y < PixelHeight(); ++y) {
      P* row = target.Row<P>(y);
      for (size_t x = 0; x < width; ++x) row[x] = static_cast<P>(format.ToSurface(pixels[y * width + x]));
    }
  });
}

void DDImage::ZeroArea(const IntRect& area) {
  if (area.width <= 0 || area.height <= 0) return;
  if (!externalSurface_) {
    MemoryImage::ZeroArea(area);
    return;
  }
  // An adopted surface stays the picture: the area turns black on it.
  SurfaceTarget target(*this);
  if (!target) return;
  const size_t bytesPerPixel = target.BitsPerPixel() / 8;
  for (int row = 0; row < area.height; ++row) {
    std::memset(target.Row<uint8_t>(area.y + row) + area.x * bytesPerPixel, 0, area.width * bytesPerPixel);
  }
  DropSoftwareCopies();
}

void DDImage::DiscardPixels() {
  if (externalSurface_) return;
  SetPurgeWanted(true);
  RescanAlpha();
  if (display_.Is3D()) {
    DropSurface();
    MemoryImage::DiscardPixels();
    return;
  }
  if (surfaceWanted_ && BuildSurface()) {
    // The surface stands in for the pixels.
    FreePixels();
    FreePalette();
    return;
  }
  MemoryImage::DiscardPixels();
}

void DDImage::DropAllCaches() {
  if (externalSurface_) return;
  DropSoftwareCaches();
  DropTextures();
  DropSurface();
}

void DDImage::ApplyDeferredModes() {
  if (PaletteWanted()) ReduceToPalette();
  if (PurgeWanted()) DiscardPixels();
  if (surfaceWanted_) BuildSurface();
}

void DDImage::MarkPixelsChanged() {
  MemoryImage::MarkPixelsChanged();
  if (!surface_) return;
  if (externalSurface_) {
    StoreSoftwarePixels();
  } else {
    ReleaseSurface();
  }
}

void DDImage::RescanAlpha() {
  if (!surface_) MemoryImage::RescanAlpha();
}

void DDImage::DropNativeCache() {
  if (externalSurface_) return;
  MemoryImage::DropNativeCache();
  DropSurface();
}

bool DDImage::MakeBlank(int width, int height) {
  if (!SizeFits(width, height)) return false;
  FreePixels();
  // A palette form of the old size must not come back as the new picture.
  FreePalette();
  SetSize(width, height);
  MarkPixelsChanged();
  return true;
}

bool DDImage::ReduceToPalette() {
  if (!MemoryImage::ReduceToPalette()) return false;
  if (!externalSurface_) ReleaseSurface();
  return true;
}

}  // namespace Lumo
