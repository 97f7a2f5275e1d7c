#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/TextConversion.h"
#include "engine/base/XMLParser.h"
#include "engine/resources/ResourceManagerException.h"
#include "engine/resources/ResourceRecords.h"

namespace Lumo {

class ImageFontMaker;
class ResourceHost;

// The program's images, sounds and fonts by string id. The manifest (an XML file of
// "Resources" groups holding "Image", "Sound", "Font" and "SetDefaults" elements) is read
// once into records; groups are then loaded whole or one record per call (for a progress
// display), looked up by id, and released again.
//
// Errors: only the first error since the last group load began is kept, with the manifest
// line and file while the manifest is read; the answers are booleans and ErrorMessage gives
// the text. The Require operations throw ResourceManagerException instead.
//
// No lock: the loading thread fills groups while the main thread only paints the title.
class ResourceManager {
 public:
  using ResourceMap = std::map<std::string, std::unique_ptr<BaseRes>>;

  // The host may be null: then no image, sound or image-file font can be loaded.
  explicit ResourceManager(ResourceHost* host);
  virtual ~ResourceManager();
  ResourceManager(const ResourceManager&) = delete;
  ResourceManager& operator=(const ResourceManager&) = delete;

  // Reading the manifest. True when no error was recorded; records read before an error stay.
  bool ReadManifestFile(const std::string& path);
  bool ReadManifestGroups();
  virtual bool ReadGroupEntries();
  virtual bool ReadImageEntry(const XMLToken& element);
  virtual bool ReadSoundEntry(const XMLToken& element);
  virtual bool ReadFontEntry(const XMLToken& element);
  virtual bool ReadDefaultsEntry(const XMLToken& element);
  // Path, id and group for a new record, which goes into the map and the current group's
  // list; null (the record deleted) after "No path specified." or "Resource already defined.".
  virtual BaseRes* ReadCommonAttributes(const XMLToken& element, std::unique_ptr<BaseRes> record, ResourceMap& map);

  bool HasFailed() const { return failed_; }
  std::string ErrorMessage() const { return errorText_; }
  // Keeps the text unless an error is kept already; always false.
  bool RecordError(const std::string& text);

  // Loading.
  virtual bool LoadGroup(const std::string& group);
  virtual void BeginGroupLoad(const std::string& group);
  // Loads the next record of the group begun that is neither loaded nor from the program;
  // false at the end of the group or after a failure (see HasFailed).
  virtual bool LoadNextPending();
  virtual bool LoadImageEntry(ImageRes& record);
  virtual bool LoadSoundEntry(SoundRes& record);
  virtual bool LoadFontEntry(FontRes& record);
  virtual void OnEntryLoaded(BaseRes&) {}
  virtual void UnloadGroup(const std::string& group);
  virtual void UnloadGroupInMap(ResourceMap& map, const std::string& group);
  bool IsGroupLoaded(const std::string& group) const { return loadedGroups_.count(group) != 0; }

  // Lookups.
  virtual ImageHandle RequireImage(const std::string& id);
  virtual int RequireSound(const std::string& id);
  virtual Font* RequireFont(const std::string& id);
  int CountGroupResources(const std::string& group) const;
  // Loads the image on demand; an empty handle for an unknown id or a failed load.
  ImageHandle FetchImage(const std::string& id);
  // The image of FetchImage, kept alive by the record; null when there is none.
  virtual MemoryImage* ImageById(const std::string& id);
  // The loaded font, or null; never loads.
  Font* FindFont(const std::string& id) const;
  // An image record added at run time, named and found by its path. The flag text is
  // searched for "nopal", "a4r4g4b4", "ddsurface", "a8r8g8b8", "minsubdivide" and "nobits"
  // ("nobits2d" and "nobits3d" contain it). A path already registered keeps its first
  // record. Always true.
  virtual bool AddImageResource(const std::string& path, const std::string& alphaImagePath, const std::string& flags);

  const ResourceMap& Images() const { return images_; }
  const ResourceMap& Sounds() const { return sounds_; }
  const ResourceMap& Fonts() const { return fonts_; }
  // Not owned; null until the image-font module installs one.
  void SetImageFontMaker(ImageFontMaker* maker) { imageFontMaker_ = maker; }

 protected:
  ResourceHost* Host() const { return host_; }

 private:
  void ClearError();
  bool LoadAlphaImage(const ImageRes& record, MemoryImage& image);
  bool LoadAlphaGrid(const ImageRes& record, MemoryImage& image);
  bool ReadAnimation(const XMLToken& element, ImageRes& record);
  bool LoadRecord(BaseRes& record);

  std::set<std::string> loadedGroups_;
  ResourceMap images_;
  ResourceMap sounds_;
  ResourceMap fonts_;
  std::unique_ptr<XMLParser> parser_;  // while the manifest is read
  std::string errorText_;
  bool failed_ = false;
  ResourceHost* host_;
  ImageFontMaker* imageFontMaker_ = nullptr;
  std::string currentGroup_;
  std::string defaultPath_;
  std::string idPrefix_;
  std::map<std::string, std::vector<BaseRes*>, LessNoCase> groups_;
  const std::vector<BaseRes*>* loadingList_ = nullptr;
  std::size_t loadingPosition_ = 0;
};

}  // namespace Lumo
