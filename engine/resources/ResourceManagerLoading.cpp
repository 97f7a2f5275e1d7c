/*
 * Turns manifest records into live images, sounds and fonts, and releases them again. LoadGroup
 * drives BeginGroupLoad and LoadNextPending until the group's list is used up or an error is
 * recorded; a caller with a progress display can make those two calls itself. LoadRecord picks the
 * loader by record type, and each loader ends a success with OnEntryLoaded. The list position and
 * the error state are shared between the calls, so only one group can be in progress at a time.
 */
#include "engine/base/FormatText.h"
#include "engine/graphics/DDImage.h"
#include "engine/resources/ImageFontMaker.h"
#include "engine/resources/ImageLib.h"
#include "engine/resources/ResourceHost.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/SysFont.h"

namespace Lumo {
namespace {

constexpr char kRefFontPrefix[] = "!ref:";
constexpr char kTagSeparators[] = ", \r\n\t";

// Runs of separators count as one, and those at either end give no empty words: " bold,  big "
// becomes "bold" and "big". Text of separators alone gives an empty list.
std::vector<std::string> SplitTags(const std::string& text) {
  std::vector<std::string> words;
  std::size_t start = text.find_first_not_of(kTagSeparators);
  while (start != std::string::npos) {
    const std::size_t end = text.find_first_of(kTagSeparators, start);
    words.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    start = end == std::string::npos ? end : text.find_first_not_of(kTagSeparators, end);
  }
  return words;
}

// The low byte of each alpha pixel becomes the alpha of the image's pixel at the same place
// within every cell of a columns × rows sheet (1 × 1: the whole image).
void CopyAlphaIntoCells(const ImageLib::Image& alpha, MemoryImage& image, int rows, int columns) {
  uint32_t* pixels = image.AccessPixels();
  if (!pixels) return;
  const int width = image.PixelWidth();
  for (int cellRow = 0; cellRow < rows; ++cellRow) {
    for (int cellColumn = 0; cellColumn < columns; ++cellColumn) {
      for (int y = 0; y < alpha.height; ++y) {
        // For a 12 pixel wide sheet of 2 rows and 3 columns with a 4 × 2 alpha picture, cell row 1
        // and y 1 start at (1 × 2 + 1) × 12 = 36. Cell column 2 and x 3 then add 8 + 3, which
        // gives 47, the last of the 48 pixels.
        const std::size_t rowStart = static_cast<std::size_t>(cellRow * alpha.height + y) * width;
        for (int x = 0; x < alpha.width; ++x) {
          uint32_t& pixel = pixels[rowStart + cellColumn * alpha.width + x];
          const uint32_t source = alpha.pixels[static_cast<std::size_t>(y) * alpha.width + x];
          // The colour bits are kept: pixel 0xFF102030 with an alpha source of 0x00000080 becomes
          // 0x80102030.
          pixel = (pixel & 0x00FFFFFF) | (source << 24);
        }
      }
    }
  }
  image.MarkPixelsChanged();
}

}  // namespace

bool ResourceManager::LoadGroup(const std::string& group) {
  ClearError();
  BeginGroupLoad(group);
  while (LoadNextPending()) {
  }
  // LoadNextPending answers false both at the end of the list and after a failure, so only the
  // error flag tells them apart.
  if (failed_) return false;
  loadedGroups_.insert(group);
  return true;
}

void ResourceManager::BeginGroupLoad(const std::string& group) {
  ClearError();
  currentGroup_ = group;
  // A group not seen before gets an empty list here and so loads successfully with nothing in it.
  // The pointer stays valid when more groups are added, because map elements do not move.
  loadingList_ = &groups_[group];
  loadingPosition_ = 0;
}

bool ResourceManager::LoadNextPending() {
  if (failed_ || !loadingList_) return false;
  while (loadingPosition_ < loadingList_->size()) {
    // The position advances before the load, so a record that fails is not tried again until the
    // group is begun anew.
    BaseRes& record = *(*loadingList_)[loadingPosition_++];
    if (record.fromProgram || record.IsLoaded()) continue;
    return LoadRecord(record);
  }
  return false;
}

bool ResourceManager::LoadRecord(BaseRes& record) {
  switch (record.type) {
    case BaseRes::kImage:
      return LoadImageEntry(static_cast<ImageRes&>(record));
    case BaseRes::kSound:
      return LoadSoundEntry(static_cast<SoundRes&>(record));
    case BaseRes::kFont:
      return LoadFontEntry(static_cast<FontRes&>(record));
  }
  return false;
}

bool ResourceManager::LoadImageEntry(ImageRes& record) {
  bool isNew = false;
  ImageHandle handle;
  if (host_) {
    // The image reader takes this colour from a global, so it is set only around this one request
    // and put back to the default at once; otherwise later images would be composed with it.
    ImageLib::AlphaComposeColor = record.alphaColor;
    handle = host_->AcquireSharedImage(record.path, record.variant, &isNew);
    ImageLib::AlphaComposeColor = ImageLib::kDefaultAlphaComposeColor;
  }
  MemoryImage* image = handle.AsMemoryImage();
  if (!image) return RecordError(FormatText("Failed to load image: %s", record.path.c_str()));
  // The image may be shared with other records. Its alpha companions are merged only by the call
  // that really loaded it.
  if (isNew) {
    if (!record.alphaImagePath.empty() && !LoadAlphaImage(record, *image)) return false;
    if (!record.alphaGridPath.empty() && !LoadAlphaGrid(record, *image)) return false;
  }
  // The rest is applied on every load, also to an image another record loaded before.
  image->RescanAlpha();
  record.image = handle;
  image->SetPurgeWanted(record.discardPixels);
  DDImage* surfaceImage = handle.AsDDImage();
  if (record.keepAsSurface) {
    image->RescanAlpha();
    // Only an image without any alpha is kept as a surface; its own pixels may then be discarded
    // as well.
    if (!image->HasAlpha() && surfaceImage) {
      surfaceImage->SetSurfaceWanted(true);
      image->SetPurgeWanted(true);
    }
  }
  // With a surface present the palette is only requested; without one the pixels are reduced right
  // here.
  if (record.palettize) {
    if (surfaceImage && surfaceImage->HasSurface()) {
      image->SetPaletteWanted(true);
    } else {
      image->ReduceToPalette();
    }
  }
  // The flags are added to those already set, so a shared image keeps what an earlier record asked
  // for.
  image->SetTextureFlags(image->TextureFlags() | record.TextureFlags());
  image->SetCells(record.rows, record.columns);
  if (record.animation.type != CellAnimation::kNone) {
    // The image gets its own copy, so the record's animation remains as read for a later reload.
    image->SetAnimation(std::make_unique<CellAnimation>(record.animation));
  }
  // Discarding comes after the alpha scan and the palette reduction, which need the pixels.
  if (image->PurgeWanted()) image->DiscardPixels();
  OnEntryLoaded(record);
  return true;
}

bool ResourceManager::LoadAlphaImage(const ImageRes& record, MemoryImage& image) {
  const auto alpha = ImageLib::ReadImageFile(record.alphaImagePath, true);
  if (!alpha) return RecordError(FormatText("Failed to load image: %s", record.alphaImagePath.c_str()));
  if (alpha->width != image.PixelWidth() || alpha->height != image.PixelHeight()) {
    return RecordError(
        FormatText("AlphaImage size mismatch between %s and %s", record.path.c_str(), record.alphaImagePath.c_str()));
  }
  CopyAlphaIntoCells(*alpha, image, 1, 1);
  return true;
}

bool ResourceManager::LoadAlphaGrid(const ImageRes& record, MemoryImage& image) {
  const auto alpha = ImageLib::ReadImageFile(record.alphaGridPath, true);
  if (!alpha) return RecordError(FormatText("Failed to load image: %s", record.alphaGridPath.c_str()));
  // Manifest reading has already refused rows or columns below 1, so the divisions hold. They
  // round down: a sheet 100 pixels wide with 3 columns wants an alpha picture 33 wide, and its
  // last pixel column keeps the alpha it had.
  if (alpha->width != image.PixelWidth() / record.columns || alpha->height != image.PixelHeight() / record.rows) {
    return RecordError(FormatText("GridAlphaImage size mismatch between %s and %s", record.path.c_str(),
                                  record.alphaGridPath.c_str()));
  }
  CopyAlphaIntoCells(*alpha, image, record.rows, record.columns);
  return true;
}

bool ResourceManager::LoadSoundEntry(SoundRes& record) {
  const int id = host_ ? host_->FirstFreeSoundId() : -1;
  // A missing host ends here too, which is why the lines below use it without a check.
  if (id == -1) return RecordError("Out of free sound ids");
  if (!host_->OpenSoundAt(id, record.path)) {
    return RecordError(FormatText("Failed to load sound: %s", record.path.c_str()));
  }
  // A negative volume or a pan of 0 leaves the slot's own setting alone.
  if (record.volume >= 0) host_->SetSoundBaseVolume(id, record.volume);
  if (record.pan != 0) host_->SetSoundBasePan(id, record.pan);
  // Stored only after the file was opened, so a failed record still counts as not loaded.
  record.soundId = id;
  OnEntryLoaded(record);
  return true;
}

bool ResourceManager::LoadFontEntry(FontRes& record) {
  bool imageFont = false;
  if (record.sysFont) {
    record.font =
        std::make_unique<SysFont>(record.path, record.pointSize, record.bold, record.italic, record.underline);
  } else if (record.path.starts_with(kRefFontPrefix)) {
    // The array size includes the terminating zero, so 6 - 1 = 5 characters are cut and
    // "!ref:Title" gives "Title". The font referred to must be loaded already, for instance by
    // standing earlier in the same group.
    const std::string source = record.path.substr(sizeof kRefFontPrefix - 1);
    Font* original = FindFont(source);
    if (!original) return RecordError("Ref font not found: " + source);
    record.font = original->Clone();
  } else if (!record.imagePath.empty()) {
    record.image = host_ ? host_->LoadImageFile(record.imagePath) : nullptr;
    if (!record.image) return RecordError(FormatText("Failed to load image: %s", record.imagePath.c_str()));
    if (imageFontMaker_) record.font = imageFontMaker_->FromWidthFile(*record.image, record.path);
    imageFont = true;
  } else {
    if (imageFontMaker_) record.font = imageFontMaker_->FromDescription(record.path);
    imageFont = true;
  }
  if (imageFont && !record.font) {
    // The picture may already be stored in the record although no font came of it, so the record
    // is unloaded before the error is reported.
    record.UnloadAsset(host_);
    return RecordError(FormatText("Failed to load font: %s", record.path.c_str()));
  }
  // A font on this path can only have come from the maker, so the maker is not null here.
  if (imageFont && !record.tags.empty()) imageFontMaker_->ApplyTags(*record.font, SplitTags(record.tags));
  OnEntryLoaded(record);
  return true;
}

void ResourceManager::UnloadGroup(const std::string& group) {
  for (ResourceMap* map : {&images_, &sounds_, &fonts_}) UnloadGroupInMap(*map, group);
  loadedGroups_.erase(group);
}

// Only the assets go; the records stay in the map and can be loaded again. An empty group name
// matches every record.
void ResourceManager::UnloadGroupInMap(ResourceMap& map, const std::string& group) {
  for (auto& [id, record] : map) {
    if (group.empty() || record->group == group) record->UnloadAsset(host_);
  }
}

}  // namespace Lumo
