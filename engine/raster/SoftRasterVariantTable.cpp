/*
 * Builds the table of triangle fillers at compile time and works out which entry a draw call
 * needs. An entry's number is read as a set of feature bits that selects the filler, and
 * combinations that draw alike share one function. BuildTable and SoftRasterFormatGroup rely on
 * the same group bases, so a change to one has to be made in the other.
 */
#include "engine/raster/SoftRasterVariantTable.h"

#include <cstddef>
#include <type_traits>
#include <utility>

#include "engine/raster/ArgbPixelRule.h"
#include "engine/raster/Rgb555PixelRule.h"
#include "engine/raster/Rgb565PixelRule.h"
#include "engine/raster/SoftRasterScanTriangle.h"
#include "engine/raster/XrgbPixelRule.h"

namespace Lumo {

namespace {

// Entry `Entry` of one family's group of 32.
template <class Rule, unsigned Entry>
constexpr SoftRasterTriFn GroupEntry() {
  constexpr bool kTextured = (Entry & kRasterTexture) != 0;
  // The tint bit is not looked at, so an untextured strip with only a call colour draws nothing.
  if constexpr (!kTextured && (Entry & kRasterGouraud) == 0) {
    return &SoftRasterTriSkip;
  } else if constexpr (!kTextured) {
    // Without a texture the blend and filter bits change nothing.
    return &SoftRasterScanTriangle<Rule, Entry&(kRasterGouraud | kRasterTint)>;
  } else if constexpr (std::is_same_v<Rule, ArgbPixelRule> && (Entry & ~kRasterBilinear) == kRasterTexture) {
    // A plain opaque texture makes the pixels it covers opaque, so a destination with alpha
    // draws it exactly as an opaque one does.
    return &SoftRasterScanTriangle<XrgbPixelRule, Entry>;
  } else {
    return &SoftRasterScanTriangle<Rule, Entry>;
  }
}

template <class Rule, std::size_t... Entries>
constexpr std::array<SoftRasterTriFn, sizeof...(Entries)> Group(std::index_sequence<Entries...>) {
  // The pack expands in ascending order, so position n holds the filler for feature bits n.
  return {GroupEntry<Rule, Entries>()...};
}

constexpr std::array<SoftRasterTriFn, kSoftRasterVariantCount> BuildTable() {
  std::array<SoftRasterTriFn, kSoftRasterVariantCount> table{};
  const auto place = [&table](int base, const std::array<SoftRasterTriFn, 32>& group) {
    for (int entry = 0; entry < 32; ++entry) table[base + entry] = group[entry];
  };
  constexpr auto kEntries = std::make_index_sequence<32>();
  place(0, Group<ArgbPixelRule>(kEntries));
  place(32, Group<XrgbPixelRule>(kEntries));
  place(64, Group<Rgb565PixelRule>(kEntries));
  place(96, Group<Rgb555PixelRule>(kEntries));
  return table;
}

}  // namespace

// Has the fillers' signature, so the entry can be called like any other, without a null test.
void SoftRasterTriSkip(const RasterVertex*, void*, int32_t, const RasterTexture*, const RasterColor*,
                       const RasterBounds*) {}

constexpr std::array<SoftRasterTriFn, kSoftRasterVariantCount> SoftRasterVariantTable = BuildTable();

int SoftRasterFormatGroup(int format) {
  switch (format) {
    case kRasterFormatXrgb888:
      return 32;
    case kRasterFormatRgb565:
      return 64;
    case kRasterFormatRgb555:
      return 96;
    default:
      return 0;
  }
}

int SoftRasterVariantIndex(const RasterTextureSource* texture, const RasterCallColour& colour, int format,
                           bool bilinear, bool vertexColours) {
  // Opaque white must stay out of the tint variants: folding multiplies and shifts right by 8, so
  // a factor of 255 would turn 255 into 254.
  const bool tint = colour.red != 255 || colour.green != 255 || colour.blue != 255 || colour.alpha != 255;
  const bool blend = texture != nullptr && (texture->hasPartialAlpha || texture->hasTransparency || bilinear);
  const auto bit = [](bool on, RasterFeature feature) { return on ? static_cast<int>(feature) : 0; };
  // An untextured, unfiltered 0x565 call in opaque white without vertex colours gives 64, the
  // first entry of its group, which holds SoftRasterTriSkip.
  return SoftRasterFormatGroup(format) + bit(texture != nullptr, kRasterTexture) + bit(blend, kRasterBlend) +
         bit(vertexColours, kRasterGouraud) + bit(tint, kRasterTint) + bit(bilinear, kRasterBilinear);
}

}  // namespace Lumo
