#pragma once

#include <string>

#include "fx/AlphaStaticImage.h"

namespace Lumo {

class EffectHost;
class Graphics;

// The stage's background: a day and a night picture that take turns in front with a slow
// cross-fade, each turn with its "hero" picture fading in over it for a while. Times are in
// updates (100 per second).
class BackgroundFader {
 public:
  enum : int { kDayInFront = 0, kNightInFront = 2 };

  // The host loads the pictures and tells how the display draws.
  explicit BackgroundFader(const EffectHost& host);

  // How long a picture stays in front, how long the hero holds from the start of its fade-in
  // to the start of its fade-out, and when in a turn it fades in; seconds, truncated to
  // whole updates.
  void SetTimes(float periodSeconds, float heroHoldSeconds, float heroStartSeconds);
  // A new day picture restarts the cycle with day fully shown and both heroes hidden; the
  // same day picture again leaves the running cycle alone, so a level replayed in the same
  // stage goes on where it was.
  void SetPictures(const std::string& day, const std::string& night, const std::string& heroDay,
                   const std::string& heroNight, int heroX, int heroY);
  void Update();
  void Draw(Graphics& graphics);
  // How many coming updates leave the pictures as they are: none while one fades, else until
  // the next turn or the hero's next fade starts.
  int QuietUpdates() const;

  int State() const { return state_; }
  const AlphaStaticImage& Day() const { return day_; }
  const AlphaStaticImage& Night() const { return night_; }
  const AlphaStaticImage& HeroDay() const { return heroDay_; }
  const AlphaStaticImage& HeroNight() const { return heroNight_; }
  int Period() const { return period_; }
  int HeroHold() const { return heroHold_; }
  int HeroStart() const { return heroStart_; }

  // 255 / 0.0425: a cross-fade takes 6000 updates.
  static constexpr float kCrossFadeStep = 0.0425f;
  // 255 / 0.255: a hero fades in or out over 1000 updates.
  static constexpr float kHeroFadeStep = 0.255f;

 private:
  const EffectHost& host_;
  int state_ = kDayInFront;
  AlphaStaticImage day_;
  AlphaStaticImage night_;
  AlphaStaticImage heroDay_;
  AlphaStaticImage heroNight_;
  int period_ = 0;
  int heroHold_ = 0;
  int heroStart_ = 0;
  bool heroEnabled_ = true;
  int counter_ = 0;
  int heroCounter_ = 0;
  std::string currentName_;
};

}  // namespace Lumo
