#pragma once

#include "fx/EffectHost.h"
#include "game/app/DataFileHost.h"
#include "game/screens/DisplaySettingsHost.h"
#include "game/screens/SoundHost.h"
#include "game/screens/UiHost.h"

namespace Lumo {

class LumoAppBase;

// The hosts over an application object: the frame facts, image files, file reads and writes
// (demo-aware), the text table, dialogs, volumes, display and font host, all answered by the
// application. The services of the game's own application (screen switch, message boxes,
// cues, the resource table) keep the answers of no application; the game's application
// extends it with them (GameAppContext), and the tools and tests that run screens over a
// plain application use it as it is.
class LumoAppContext : public EffectHost,
                       public DataFileHost,
                       public UiHost,
                       public SoundHost,
                       public DisplaySettingsHost {
 public:
  explicit LumoAppContext(LumoAppBase& app) : app_(app) {}

  // The images manager the sprites' pictures go through from now on; null for none. Not
  // owned: whoever owns it takes it back before it goes.
  void UseSpriteImages(ImagesManager* images) { spriteImages_ = images; }
  ImagesManager* SpriteImages() const override { return spriteImages_; }

  bool HardwareRenderingActive() const override;
  IntPoint FrameSize() const override;
  std::unique_ptr<DDImage> LoadImageFile(const std::string& path) const override;
  void PrepareForDrawing(MemoryImage& image) const override;

  bool CheckFileExists(const std::string& path) override;
  bool LoadFileIntoBuffer(const std::string& path, Buffer& buffer) override;
  bool SaveBufferToFile(const std::string& path, const Buffer& buffer) override;
  bool DeleteRegistryKey(const std::wstring& name) override;
  bool LoadPropertiesFile(const std::string& path, bool required, bool checkSignature) override;
  std::wstring LookupText(const std::string& key) const override;
  bool AttachDialog(Dialog* dialog) override;
  Dialog* FindDialog(int id) override;
  void CloseDialog(int id) override;
  double MusicVolume() const override;
  double EffectsVolume() const override;
  bool OpenSong(int song, const std::string& file) override;
  void CloseSong(int song) override;
  void FadeSongIn(int song, int offset, double speedPerUpdate, bool noLoop) override;
  void ChangeMusicVolume(double volume) override;
  void ChangeEffectsVolume(double volume) override;
  void SetSoundGroupVolume(int group, int percent) override;
  bool HardwareRenderingSupported() const override;
  bool HardwareRenderingRecommended() const override;
  bool Windowed() const override;
  bool WindowedModeUnavailable() const override;
  bool CustomCursorsEnabled() const override;
  void SetCustomCursorsEnabled(bool enabled) override;
  void ChangeScreenMode(bool windowed, bool hardware) override;
  bool FractionalUpdatesOn() const override;
  bool DeveloperKeysOn() const override;
  FontHost* ApplicationFontHost() override;

  // The application's own: the page in the desktop's browser, and the end of the program.
  void OpenWebPage(const std::string& url, bool shutDownAfter);
  void ShutDownApp();

 private:
  LumoAppBase& app_;
  ImagesManager* spriteImages_ = nullptr;
};

}  // namespace Lumo
