/*
 * Runs the background's cycle by counting updates. SetTimes gives the lengths and SetPictures
 * loads the four images and resets the counters; after that each Update counts on, starts the
 * fades that are due and steps the images. QuietUpdates predicts from the same counters and
 * conditions when Update will next change something, so a change to one has to be matched in the
 * other.
 */
#include "game/play/BackgroundFader.h"

#include <algorithm>

#include "fx/EffectHost.h"
#include "fx/Truncate.h"

namespace Lumo {
namespace {

// 2.5 seconds become 250 updates; what is left of a fraction is dropped.
int UpdatesOf(float seconds) { return TruncateToInt(seconds * 100.0f); }

void StartFade(AlphaStaticImage& image, float from, float to, float step) {
  image.alpha = from;
  image.target = to;
  image.step = step;
}

}  // namespace

BackgroundFader::BackgroundFader(const EffectHost& host)
    : host_(host), day_(host), night_(host), heroDay_(host), heroNight_(host) {
  for (AlphaStaticImage* image : {&day_, &night_, &heroDay_, &heroNight_}) image->SetAlpha(0.0f);
}

void BackgroundFader::SetTimes(float periodSeconds, float heroHoldSeconds, float heroStartSeconds) {
  period_ = UpdatesOf(periodSeconds);
  heroHold_ = UpdatesOf(heroHoldSeconds);
  heroStart_ = UpdatesOf(heroStartSeconds);
}

void BackgroundFader::SetPictures(const std::string& day, const std::string& night, const std::string& heroDay,
                                  const std::string& heroNight, int heroX, int heroY) {
  // Only the day's name is compared: with the same day picture, new night or hero paths and a new
  // hero position are ignored.
  if (day == currentName_) return;
  currentName_ = day;
  const struct {
    AlphaStaticImage& image;
    const std::string& path;
    float x;
    float y;
    float alpha;
  } pictures[] = {
      {day_, day, 0.0f, 0.0f, 255.0f},
      {night_, night, 0.0f, 0.0f, 0.0f},
      {heroDay_, heroDay, static_cast<float>(heroX), static_cast<float>(heroY), 0.0f},
      {heroNight_, heroNight, static_cast<float>(heroX), static_cast<float>(heroY), 0.0f},
  };
  for (const auto& picture : pictures) {
    picture.image.LoadImage(picture.path);
    // The night and the heroes first show minutes into the level, mid-play; built then, a
    // full-screen picture's display copy would stall that frame and grow the program's
    // memory long after the level began.
    if (MemoryImage* image = picture.image.Image()) host_.PrepareForDrawing(*image);
    picture.image.centred = false;
    picture.image.x = picture.x;
    picture.image.y = picture.y;
    picture.image.SetAlpha(picture.alpha);
  }
  state_ = kDayInFront;
  counter_ = 0;
  heroCounter_ = 0;
}

void BackgroundFader::Update() {
  ++counter_;
  ++heroCounter_;
  // Taken before the turn below changes state_, so front is the picture about to leave and back
  // the one about to come.
  const bool dayInFront = state_ == kDayInFront;
  AlphaStaticImage& front = dayInFront ? day_ : night_;
  AlphaStaticImage& back = dayInFront ? night_ : day_;
  AlphaStaticImage& hero = dayInFront ? heroDay_ : heroNight_;
  // A hero still fading from an earlier turn is not restarted: that turn has no hero.
  if (heroEnabled_ && counter_ == heroStart_ && TruncateToInt(hero.alpha) == 0) {
    StartFade(hero, 0.0f, 255.0f, kHeroFadeStep);
    heroCounter_ = 0;
  }
  // The count runs from the start of the fade-in and is tested for equality, so the hold must be
  // no shorter than the fade-in's 1000 updates; a shorter one is passed before the alpha reaches
  // 255.
  if (TruncateToInt(hero.alpha) == 255 && heroCounter_ == heroHold_) {
    hero.target = 0.0f;
    hero.step = -kHeroFadeStep;
  }
  if (counter_ >= period_) {
    state_ = dayInFront ? kNightInFront : kDayInFront;
    // Both fades set their starting alpha outright, so the period should cover the 6000 updates of
    // a cross-fade. After 4000 the incoming picture is only at 170 and would jump to 255.
    StartFade(front, 255.0f, 0.0f, -kCrossFadeStep);
    StartFade(back, 0.0f, 255.0f, kCrossFadeStep);
    counter_ = 0;
    heroCounter_ = 0;
  }
  // Stepping comes last, so a fade started above takes its first step in this same update.
  for (AlphaStaticImage* image : {&day_, &night_, &heroDay_, &heroNight_}) image->Update();
}

int BackgroundFader::QuietUpdates() const {
  for (const AlphaStaticImage* image : {&day_, &night_, &heroDay_, &heroNight_}) {
    if (!image->Settled()) return 0;
  }
  // Each start is seen at the update whose count reaches it: the updates before it are quiet.
  int quiet = period_ - counter_ - 1;
  const AlphaStaticImage& hero = state_ == kDayInFront ? heroDay_ : heroNight_;
  // With a start at 500 and the count at 480, 19 updates are quiet and the 20th starts the fade.
  // Once the start is passed it no longer limits the result.
  if (heroEnabled_ && counter_ < heroStart_ && TruncateToInt(hero.alpha) == 0) {
    quiet = std::min(quiet, heroStart_ - counter_ - 1);
  }
  if (TruncateToInt(hero.alpha) == 255 && heroCounter_ < heroHold_) quiet = std::min(quiet, heroHold_ - heroCounter_ - 1);
  // The difference can be negative, as with a period of 0, where it is -1.
  return std::max(quiet, 0);
}

// The paint order is fixed: night lies over day whichever is in front, and only the alphas decide
// what is seen.
void BackgroundFader::Draw(Graphics& graphics) {
  day_.Draw(graphics, 255.0f);
  night_.Draw(graphics, 255.0f);
  if (!heroEnabled_) return;
  heroDay_.Draw(graphics, 255.0f);
  heroNight_.Draw(graphics, 255.0f);
}

}  // namespace Lumo
