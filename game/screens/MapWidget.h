#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/IntPoint.h"
#include "fx/ImageObject.h"
#include "fx/ObjectsManager.h"
#include "game/screens/BaseDialogWidget.h"

class Stage;

namespace Lumo {

class MemoryImage;
class UIDescription_t;
struct ScreenServices;

// The adventure's stage map between levels: the current stage's picture on the map ground,
// one marker per level of the stage (played, current, not yet reached), a sparkle that
// rises over the current marker every two seconds, and the ways back to the main menu and
// on to the next level. Leaving keeps the tileset that was current when the map was shown.
class MapWidget_t : public BaseDialogWidget {
 public:
  static constexpr int kMainMenuButtonId = 1;
  static constexpr int kPlayOnButtonId = 2;
  // Buttons a map file may add: they only sound.
  static constexpr int kPageBackButtonId = 3;
  static constexpr int kPageOnButtonId = 4;
  // Updates between the sparkles (and their "map" cue) while the screen runs.
  static constexpr int kSparkleInterval = 200;
  static constexpr const char* kUIFile = "ui/map.txt";

  enum MarkerState : int { kPlayed = 0, kCurrent = 1, kNotReached = 2 };
  struct Marker {
    int x = 0;
    int y = 0;
    int state = kNotReached;
  };

  // The services outlive the screen.
  explicit MapWidget_t(const ScreenServices& services);
  ~MapWidget_t() override;

  void Tick() override;
  // The updates before the next sparkle, which plays its cue.
  int PlainUpdates() const override;
  void TickFraction(float fraction) override;
  void Paint(Graphics& graphics) override;
  void OnScreenShown() override;
  void OnScreenHidden() override;
  void OnButtonClicked(int buttonId) override;

  UIDescription_t* Description() const { return description_.get(); }
  const std::vector<Marker>& Markers() const { return markers_; }
  IntPoint CurrentCentre() const { return currentCentre_; }
  const ObjectsManager& Sparkles() const { return sparkles_; }
  int SparkleCounter() const { return sparkleCounter_; }
  int RememberedTileset() const { return rememberedTileset_; }
  const ImageObject& StagePicture() const { return stagePicture_; }

 private:
  // The stage the player's progress stands in (stage 0 without a player); null when the
  // stage list lacks it.
  const Stage* CurrentStage() const;
  void BuildMarkers();
  void LoadStagePicture();
  void PaintMarkers(Graphics& graphics);
  void AddSparkle();
  void RestoreTileset();

  const ScreenServices& services_;
  std::unique_ptr<UIDescription_t> description_;
  int rememberedTileset_ = 0;
  ObjectsManager sparkles_;
  ImageObject background_;
  ImageObject stagePicture_;
  ImageObject marker_;
  MemoryImage* playedImage_ = nullptr;
  MemoryImage* openImage_ = nullptr;
  std::vector<Marker> markers_;
  IntPoint currentCentre_;
  int sparkleCounter_ = 0;
};

}  // namespace Lumo
