/*
 * Runs a dialog as a small state machine: its centre flies from beginPoint to restPoint, waits,
 * then flies to endPoint. The constructor reads path, size, picture and texts from an ini file or
 * falls back to UseDefaults. After that Tick and TickFraction drive everything: TickFraction moves
 * the dialog and changes the state on landing, while Tick reports the answer once the state is
 * kDone. OnButtonClicked starts the way out by setting answer and state, which the next updates
 * pick up.
 */
#include "game/screens/FlyWidget.h"

#include <cmath>

#include "engine/base/NumberText.h"
#include "engine/base/TextConversion.h"
#include "fx/EffectHost.h"
#include "game/screens/ProblemSink.h"
#include "game/screens/ScreenServices.h"
#include "game/screens/SectionReaders.h"
#include "game/screens/UiHost.h"
#include "lib/IniFile.h"
#include "platform/KeyCodes.h"

namespace Lumo {
namespace {

constexpr int kDefaultSpeed = 100;
constexpr int kKeyF6 = Platform::kVkF1 + 5;
constexpr IntRect kDefaultPosition(200, 200, 200, 300);

// GetInt's reading (the leading decimal number, as atoi), with a value that is not a plain
// integer noted.
int ReadLeadingInt(const IniSection& main, std::string_view key, int defaultValue, const ProblemSink& sink) {
  const std::string text = SectionString(main, key);
  const int value = main.GetInt(key, defaultValue);
  int parsed = 0;
  // Empty text takes the default without a note. A value such as "12px" is noted and still used as
  // 12.
  if (!text.empty() && !ParseInteger(text, parsed)) {
    sink.Note(key, "\"" + text + "\" is not an integer: read as " + std::to_string(value));
  }
  return value;
}

Vec2 ReadPoint(const IniSection& main, const char* xKey, const char* yKey, const ProblemSink& sink) {
  return Vec2{static_cast<float>(ClampCoordinate(ReadLeadingInt(main, xKey, 0, sink), xKey, &sink)),
              static_cast<float>(ClampCoordinate(ReadLeadingInt(main, yKey, 0, sink), yKey, &sink))};
}

// The sign of the distance, so an axis that is already aligned gets 0 and stays put.
int StepToward(float distance) { return distance > 0.0f ? 1 : distance < 0.0f ? -1 : 0; }

}  // namespace

FlyWidget_t::FlyWidget_t(const std::string& path, int dialogId, bool isModal, const ScreenServices& services)
    : BaseDialogWidget(dialogId, isModal), services_(services) {
  flagAdjust.add |= kFlagInvalidate | kFlagFocus;
  IniFile_t file;
  file.Load(path, true);
  if (file.SectionCount() == 0) {
    // UseDefaults has to come first: it creates the description_ that takes the problem on the
    // next line.
    UseDefaults(path);
    description_->AddProblem(path + ": no sections: the default dialog");
    return;
  }
  ReadMain(file.Section("Main"), path);
}

FlyWidget_t::~FlyWidget_t() = default;

void FlyWidget_t::ReadMain(IniSection& main, const std::string& path) {
  // Problems are collected here because description_ does not exist until the end of the reading;
  // they are handed to it once it is built.
  std::vector<std::string> problems;
  const ProblemSink sink(problems, path, "Main");
  beginPoint = ReadPoint(main, "BeginX", "BeginY", sink);
  endPoint = ReadPoint(main, "EndX", "EndY", sink);
  speed = ReadLeadingInt(main, "Speed", kDefaultSpeed, sink);
  // A speed that never arrives would hold a modal dialog on screen for good.
  if (speed <= 0) {
    sink.Note("Speed", std::to_string(speed) + " never arrives: taken as " + std::to_string(kDefaultSpeed));
    speed = kDefaultSpeed;
  }
  IntRect position = SectionRect(main, "Position", &sink);
  // Only the width is tested, and a width of 0 replaces all four values, not just the width.
  if (position.width == 0) position = kDefaultPosition;
  SetBounds(position.x, position.y, position.width, position.height);
  // The rectangle's x and y serve as the resting place of the centre, not of the corner.
  // "Position" 400,300 with size 200 x 250 thus rests with its top left corner at 300,175. Of the
  // SetBounds above only the size lasts, since PlaceCentreOn moves the corner below.
  restPoint = Vec2{static_cast<float>(position.x), static_cast<float>(position.y)};
  const std::string frameName = SectionString(main, "Image");
  LoadControlImage(framePicture_, frameName, "", services_);
  if (!frameName.empty() && !framePicture_.Get()) {
    sink.Note("Image", "\"" + frameName + "\" is neither a picture file nor a loaded image resource");
  }
  // A borrowed pointer into framePicture_: whoever clears or reloads the picture must set this
  // again, as UseDefaults does.
  componentImage = framePicture_.Get();
  id = SectionInt(main, "ID", 0, &sink);
  // Only the value 1 makes the dialog modal; a missing key makes it non-modal whatever the
  // constructor was given.
  modal = SectionInt(main, "Modal", 0, &sink) == 1;
  header = WidenString(SectionString(main, "Caption"));
  lines = WidenString(SectionString(main, "Text"));

  description_ = std::make_unique<UIDescription_t>(path, this, services_);
  for (std::string& problem : problems) description_->AddProblem(std::move(problem));
  state = kFlyingIn;
  // Needs the final width and height, because the corner is worked out from the centre.
  PlaceCentreOn(beginPoint);
  flyInSoundPending = true;
  flyOutSoundPending = true;
}

void FlyWidget_t::UseDefaults(const std::string& path) {
  beginPoint = Vec2{400.0f, -300.0f};
  endPoint = beginPoint;
  speed = 10;
  SetBounds(400, 300, 200, 250);
  restPoint = Vec2{400.0f, 300.0f};
  framePicture_.Clear();
  componentImage = nullptr;
  header.clear();
  lines.clear();
  // Destroys the old description before the new one is built; assigning alone would have both
  // alive for a moment.
  description_.reset();
  description_ = std::make_unique<UIDescription_t>(path, this, services_);
  state = kFlyingIn;
  PlaceCentreOn(beginPoint);
}

void FlyWidget_t::PlaceCentreOn(const Vec2& point) {
  MoveTo(static_cast<int>(std::trunc(point.x)) - width / 2, static_cast<int>(std::trunc(point.y)) - height / 2);
}

// Works on the centre, while x and y hold the corner. With speed 10 and fraction 1 the default
// dialog covers its 600 pixels from y -300 to 300 in 60 calls.
bool FlyWidget_t::MoveToward(const Vec2& target, float fraction) {
  const Vec2 centre{static_cast<float>(x + width / 2), static_cast<float>(y + height / 2)};
  const Vec2 distance{target.x - centre.x, target.y - centre.y};
  const Vec2 direction = distance.Normalized();
  const float stepLength = static_cast<float>(speed) * fraction;
  const Vec2 next{centre.x + direction.x * stepLength, centre.y + direction.y * stepLength};
  const float remaining = distance.x * distance.x + distance.y * distance.y;
  const float stepX = next.x - centre.x;
  const float stepY = next.y - centre.y;
  // Compares squared lengths, which saves a square root. With 8 pixels left and a step of 10, 64
  // <= 100 puts the centre exactly on the target instead of past it.
  if (remaining <= stepX * stepX + stepY * stepY) {
    PlaceCentreOn(target);
    return true;
  }
  int nextX = static_cast<int>(std::trunc(next.x)) - width / 2;
  int nextY = static_cast<int>(std::trunc(next.y)) - height / 2;
  // Truncation can swallow a short step: from 100 a step of 0.5 gives 100.5 and again 100, and as
  // no fraction is kept between calls the dialog would hang there. A step length of 0 is left
  // alone, so a zero fraction moves nothing.
  if (nextX == x && nextY == y && stepLength > 0.0f) {
    nextX += StepToward(distance.x);
    nextY += StepToward(distance.y);
  }
  MoveTo(nextX, nextY);
  return false;
}

void FlyWidget_t::Tick() {
  BaseDialogWidget::Tick();
  // Tested before the movement below, so with whole updates the listener first hears the answer on
  // the update after the landing. The answer is written into result again each time because a
  // subclass may have put another value there.
  if (state == kDone && result != kUnanswered) {
    result = answer;
    if (dialogListener) {
      dialogListener->OnDialogButtonClicked(id, answer);
      return;
    }
  }
  // With fractional updates on, the movement is left to separate TickFraction calls; a whole step
  // here would come on top of them.
  if (!services_.ui.FractionalUpdatesOn()) TickFraction(1.0f);
}

// kDone also gives 0, as Tick still has reports to make in that state.
int FlyWidget_t::PlainUpdates() const { return state == kShown ? kQuietForever : 0; }

void FlyWidget_t::TickFraction(float fraction) {
  if (state == kFlyingIn) {
    // The flag is cleared on the first step, so the cue sounds once per flight and not on every
    // update. UseDefaults leaves the flags as they are, and in a dialog built without a file they
    // are false: it flies silently.
    if (flyInSoundPending) {
      flyInSoundPending = false;
      services_.effects.PlayCue("flywindow", true);
    }
    if (MoveToward(restPoint, fraction)) state = kShown;
  } else if (state == kFlyingOut) {
    if (flyOutSoundPending) {
      flyOutSoundPending = false;
      services_.effects.PlayCue("flywindow", true);
    }
    if (MoveToward(endPoint, fraction)) {
      state = kDone;
      result = answer;
    }
  }
}

void FlyWidget_t::OnKeyReleased(int keyCode) {
  // description_ needs no test here, as both ways through the constructor create one.
  if (keyCode == kKeyF6 && services_.ui.DeveloperKeysOn()) description_->SavePositions();
}

void FlyWidget_t::OnButtonClicked(int buttonId) {
  if (buttonId == -1) return;
  services_.effects.PlayCue("MouseDown", true);
  // A second click on the way out only replaces the answer. A click during the way in turns the
  // dialog toward endPoint from where it is.
  answer = buttonId;
  state = kFlyingOut;
}

void FlyWidget_t::OnButtonHover(int buttonId) {
  if (buttonId != -1 && state == kShown) services_.effects.PlayCue("MouseEnter", true);
}

}  // namespace Lumo
