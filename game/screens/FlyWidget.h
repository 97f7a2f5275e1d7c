#pragma once

#include <memory>
#include <string>

#include "fx/Vec2.h"
#include "game/screens/BaseDialogWidget.h"
#include "game/screens/ControlImage.h"
#include "game/screens/UIDescription.h"

namespace Lumo {

struct ScreenServices;

enum FlyState : int {
  kFlyingIn = 0,
  kShown = 1,
  kFlyingOut = 2,
  kDone = 3,
};

// The game's dialog that glides in from a start point to its resting place, waits there for
// a click on one of its buttons, glides out to an end point and, once there, reports the
// clicked button to its dialog listener on every update until the listener closes it.
// Everything comes from its UI file: the section "Main" gives the path, speed, frame image,
// texts, id and modal flag; the other sections are its controls.
//
// The listener must not delete the dialog while it reports; closing it through the
// application deletes it after the update.
class FlyWidget_t : public BaseDialogWidget {
 public:
  // The file's "ID" and "Modal" replace the id and flag given here; a file without sections
  // gives the default dialog (UseDefaults). The services outlive the dialog.
  FlyWidget_t(const std::string& path, int dialogId, bool isModal, const ScreenServices& services);
  ~FlyWidget_t() override;

  // Begin and end (400, -300), speed 10, 200 x 250 resting with its centre on (400, 300),
  // no frame image and no texts; the description of the path is made afresh. The id and
  // the modal flag stay.
  void UseDefaults(const std::string& path);
  UIDescription_t* GetUIDescription() const { return description_.get(); }
  // Moves the centre by speed x fraction toward the target, or onto it when that reaches it;
  // true on arrival. Each step starts again from the integer position; a step too short to
  // move the dialog by a whole pixel moves it by one toward the target on each axis that is
  // off, so that the dialog always arrives.
  bool MoveToward(const Vec2& target, float fraction);

  void Tick() override;
  // Flying, it plays its cue and tells its listener when it lands; at rest, nothing.
  int PlainUpdates() const override;
  void TickFraction(float fraction) override;
  // F6 writes the controls' positions back into the UI file, while the developer keys are
  // on.
  void OnKeyReleased(int keyCode) override;
  // Any button but id -1 sends the dialog out with that answer, whatever its state.
  void OnButtonClicked(int buttonId) override;
  void OnButtonHover(int buttonId) override;

  // Pixels per update.
  int speed = 10;
  // Where the centre starts, rests and flies to.
  Vec2 beginPoint;
  Vec2 restPoint;
  Vec2 endPoint;
  FlyState state = kFlyingIn;
  // The id of the clicked button.
  int answer = 0;
  bool flyInSoundPending = false;
  bool flyOutSoundPending = false;

 protected:
  const ScreenServices& services_;

 private:
  void ReadMain(IniSection& main, const std::string& path);
  void PlaceCentreOn(const Vec2& point);

  // The frame picture when it was decoded from a file.
  ControlImage framePicture_;
  std::unique_ptr<UIDescription_t> description_;
};

}  // namespace Lumo
