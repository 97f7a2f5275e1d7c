/*
 * Measures the memory of images in use and writes the result as an HTML table with picture files
 * beside it. AddImage takes a snapshot of the figures through ImageMemoryUse::Of and keeps a
 * pointer to the image. PageText and Write both go through Sorted, and an image's place in that
 * order gives the number in its file names, which is how the page's links meet the files. The
 * figures on the page are therefore those of the moment of adding, while the pixels are fetched
 * only when Write runs.
 */
#include "engine/app/ProgramDump.h"

#include <algorithm>
#include <climits>

#include "engine/app/VideoStats.h"
#include "engine/base/FormatText.h"
#include "engine/base/NumberText.h"
#include "engine/base/TextConversion.h"
#include "engine/graphics/DDImage.h"
#include "engine/graphics/ImageTextureData.h"
#include "engine/graphics/MemoryImage.h"
#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"

namespace Lumo {

namespace {

constexpr const char* kNothing = "&nbsp;";
constexpr std::int64_t kPaletteBytes = 1024;

// GroupThousands is given an int, so the value is held to 0..INT_MAX first: a sum of 3,000,000,000
// bytes is shown as 2147483647 with grouping, not as a negative number.
std::string Grouped(std::int64_t value) {
  return FromAppString(GroupThousands(static_cast<int>(std::clamp<std::int64_t>(value, 0, INT_MAX))));
}

// A size cell: its label and the grouped bytes, or nothing for 0 bytes.
std::string SizeCell(const char* label, std::int64_t bytes, const std::string& detail = "") {
  if (bytes == 0) return kNothing;
  return std::string(label) + "<BR>" + detail + Grouped(bytes);
}

std::string FlagCell(const char* label, bool on) { return on ? label : kNothing; }

std::string Cell(const std::string& content) { return "<TD>" + content + "</TD>\n"; }

ImageLib::Image PictureOf(const std::uint32_t* pixels, int width, int height) {
  ImageLib::Image picture;
  picture.width = width;
  picture.height = height;
  // The width is widened before the multiplication, so the pixel count is not computed in int.
  picture.pixels.assign(pixels, pixels + static_cast<std::size_t>(width) * height);
  return picture;
}

}  // namespace

// The sizes are worked out from the pixel count, except the texture's, which the image reports
// itself. For 640 x 480 there are 307200 pixels: 1228800 bytes as ARGB, 308224 palettized (one
// byte a pixel plus the 1024 of the colour table) and 307200 for a run-length mask.
ImageMemoryUse ImageMemoryUse::Of(MemoryImage& image) {
  ImageMemoryUse use;
  use.image = &image;
  use.width = image.PixelWidth();
  use.height = image.PixelHeight();
  use.path = image.Path();
  const std::int64_t pixels = static_cast<std::int64_t>(use.width) * use.height;
  if (image.HasPixels()) use.bits = pixels * 4;
  if (image.IsPalettized()) use.palettized = pixels + kPaletteBytes;
  // Only a DDImage can have a surface; for other kinds of image the cast gives null and the size
  // stays 0.
  if (const auto* surfaceImage = dynamic_cast<const DDImage*>(&image); surfaceImage && surfaceImage->HasSurface()) {
    use.surface = pixels * 4;
  }
  if (const ImageTextureData* textures = image.TextureData()) {
    use.texture = textures->textureMemory;
    use.textureFormat = textures->formatClass;
  }
  // For a palettized image only the colour table is counted as converted, 1024 bytes whatever the
  // picture's size.
  if (image.HasNativeCopy()) use.nativeAlpha = image.IsPalettized() ? kPaletteBytes : pixels * 4;
  if (image.HasAlphaRuns()) use.alphaRuns = pixels;
  if (image.HasAdditiveRuns()) use.additiveRuns = pixels;
  use.isVolatile = image.IsVolatile();
  use.forced = image.AlphaModeLocked();
  use.hasAlpha = image.HasAlpha();
  use.hasTransparency = image.HasTransparency();
  return use;
}

std::int64_t ImageMemoryUse::Total() const {
  return bits + palettized + surface + texture + nativeAlpha + alphaRuns + additiveRuns;
}

void ProgramDump::AddImage(MemoryImage& image) {
  if (image.PixelWidth() <= 0 || image.PixelHeight() <= 0) return;
  images_.push_back(ImageMemoryUse::Of(image));
}

// Sorts a copy, so images_ stays in the order of adding. Repeated calls give the same order as
// long as no image is added between them.
std::vector<ImageMemoryUse> ProgramDump::Sorted() const {
  std::vector<ImageMemoryUse> sorted = images_;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const ImageMemoryUse& a, const ImageMemoryUse& b) { return a.Total() > b.Total(); });
  return sorted;
}

std::string ProgramDump::PageText(const std::string& timeText) const {
  const std::vector<ImageMemoryUse> sorted = Sorted();
  // Serves only as a set of column sums; its image, size and flags stay at their defaults.
  ImageMemoryUse totals;
  std::int64_t grandTotal = 0;
  for (const ImageMemoryUse& use : sorted) grandTotal += use.Total();

  std::string page = "<HTML><BODY BGCOLOR=EEEEFF><CENTER><FONT SIZE=+2><B>" + timeText + "</B></FONT><BR>\n";
  page += "Total Image Allocation: " + Grouped(grandTotal) + " bytes<BR>";
  page += "<TABLE BORDER=1 CELLSPACING=0 CELLPADDING=4>";
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    const ImageMemoryUse& use = sorted[i];
    const int index = static_cast<int>(i);
    page += "<TR>\n";
    page += FormatText("<TD><A HREF=img%04d.png><IMG SRC=thumb%04d.jpg WIDTH=%d HEIGHT=%d></A></TD>\n", index, index,
                       kThumbnailSize, kThumbnailSize);
    page +=
        FormatText("<TD ALIGN=RIGHT>%d x %d<BR>%s bytes</TD>\n", use.width, use.height, Grouped(use.Total()).c_str());
    page += Cell(SizeCell("mBits", use.bits));
    page += Cell(SizeCell("Palletized", use.palettized));
    page += Cell(SizeCell("DDSurface", use.surface));
    page += Cell(SizeCell("Texture", use.texture, TextureFormatName(use.textureFormat) + "<BR>"));
    page += Cell(FlagCell("Volatile", use.isVolatile));
    page += Cell(FlagCell("Forced", use.forced));
    page += Cell(FlagCell("HasAlpha", use.hasAlpha));
    page += Cell(FlagCell("HasTrans", use.hasTransparency));
    page += Cell(SizeCell("NativeAlpha", use.nativeAlpha));
    page += Cell(SizeCell("RLAlpha", use.alphaRuns));
    page += Cell(SizeCell("RLAdditive", use.additiveRuns));
    page += Cell(use.path.empty() ? kNothing : use.path);
    page += "</TR>\n";
    totals.bits += use.bits;
    totals.palettized += use.palettized;
    totals.surface += use.surface;
    totals.texture += use.texture;
    totals.nativeAlpha += use.nativeAlpha;
    totals.alphaRuns += use.alphaRuns;
    totals.additiveRuns += use.additiveRuns;
  }
  page += "<TR>\n";
  page += Cell("Totals");
  // The totals row must have the same 14 cells as an image's row: the label under the thumbnails,
  // the grand total under the sizes, four memory columns, four blanks under the flags, three more
  // memory columns and a blank under the path. A column added above needs its cell here too.
  for (const std::int64_t total : {grandTotal, totals.bits, totals.palettized, totals.surface, totals.texture}) {
    page += Cell(Grouped(total));
  }
  for (int i = 0; i < 4; ++i) page += Cell(kNothing);
  for (const std::int64_t total : {totals.nativeAlpha, totals.alphaRuns, totals.additiveRuns}) {
    page += Cell(Grouped(total));
  }
  page += Cell(kNothing);
  page += "</TR>\n";
  page += "</TABLE></CENTER></BODY></HTML>\n";
  return page;
}

// The whole folder tree is deleted first, so the folder must hold nothing else worth keeping. The
// images must still have the size they had when added, because the pixel buffers are read with the
// recorded width and height.
void ProgramDump::Write(const std::string& folder, const std::string& timeText) const {
  Platform::DeleteTree(folder);
  Platform::MakeDirectories(folder);
  Platform::WriteFileAtomically(folder + "/imagelist.html", PageText(timeText));
  const std::vector<ImageMemoryUse> sorted = Sorted();
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    const ImageMemoryUse& use = sorted[i];
    // The pixels are asked for on a copy, so that whatever forms AccessPixels makes or drops do
    // not change the listed image.
    MemoryImage copy(*use.image);
    const std::uint32_t* pixels = copy.AccessPixels();
    // An image without pixels gets no files, but its number is still used up, so the later files
    // keep matching their rows.
    if (!pixels) continue;
    const int index = static_cast<int>(i);
    ImageLib::SaveAsJpeg(folder + FormatText("/thumb%04d.jpg", index), Thumbnail(pixels, use.width, use.height));
    ImageLib::SaveAsPng(folder + FormatText("/img%04d.png", index), PictureOf(pixels, use.width, use.height));
  }
}

ImageLib::Image ProgramDump::Thumbnail(const std::uint32_t* pixels, int width, int height) {
  ImageLib::Image thumbnail(kThumbnailSize, kThumbnailSize);
  for (int y = 0; y < kThumbnailSize; ++y) {
    // Samples at the middle of the thumbnail's pixel. With a height of 100, row 0 reads source row
    // 50 / 64 = 0 and row 63 reads 6350 / 64 = 99, so the index stays below the height. Pictures
    // smaller than the thumbnail repeat their rows and columns in the same way.
    const int sourceY = static_cast<int>((y + 0.5) * height) / kThumbnailSize;
    for (int x = 0; x < kThumbnailSize; ++x) {
      const int sourceX = static_cast<int>((x + 0.5) * width) / kThumbnailSize;
      thumbnail.At(x, y) = pixels[static_cast<std::size_t>(sourceY) * width + sourceX];
    }
  }
  return thumbnail;
}

}  // namespace Lumo
