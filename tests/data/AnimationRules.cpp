/*
 * Walks the current folder for ".anim" and ".spr" files, loads each through the game's own readers
 * and gathers one text line per broken rule instead of stopping at the first. An animation has its
 * sprite checked first, then its frame numbers, its colour and delay settings and its ban on
 * frames; a sprite file has the sprite check alone. The shuffle animation is afterwards played to
 * its end as well. All checks append to the same list, which is empty when every rule holds.
 */
#include "AnimationRules.h"

#include <filesystem>
#include <memory>

#include "engine/app/AppResourceHost.h"
#include "engine/app/LumoAppBase.h"
#include "engine/graphics/MemoryImage.h"
#include "fx/AnimObject2.h"
#include "fx/EffectHost.h"
#include "fx/ImagesManager.h"
#include "fx/SpriteCache.h"
#include "fx/SpriteDesc.h"
#include "lib/IniFile.h"
#include "platform/headless/HeadlessPresenter.h"

namespace fs = std::filesystem;

namespace {

// Animations whose rectangle the code chooses per use (the play screen's tile swap and
// collecting effects, the scrolling layers): frames of their own would fight it.
const char* const kRectangleSetByCode[] = {"data/coll.anim"};
// Compared with paths relative to the game folder, so it needs forward slashes and the exact case.
const char* const kShuffle = "data/Shuffle.anim";

// The application the readers load pictures through: the image library as the decoder, no
// window.
class CheckApp : public Lumo::LumoAppBase {
 public:
  // Called from this constructor because a virtual call made while the base class is still being
  // built would not reach the override below.
  CheckApp() { EnsureDisplay(); }
  std::unique_ptr<Platform::ScreenPresenter> MakeScreenPresenter() override {
    return std::make_unique<Platform::HeadlessPresenter>();
  }
};

// The animations are read, never drawn: no application answers for them but the images
// manager their sprites' pictures go through.
class SpriteHost : public Lumo::EffectHost {
 public:
  explicit SpriteHost(Lumo::ImagesManager& images) : images_(images) {}
  Lumo::ImagesManager* SpriteImages() const override { return &images_; }

 private:
  // Borrowed: the images manager must outlive this host.
  Lumo::ImagesManager& images_;
};

std::string Text(const Lumo::IntRect& rect) {
  return "(" + std::to_string(rect.x) + "," + std::to_string(rect.y) + "," + std::to_string(rect.width) + "," +
         std::to_string(rect.height) + ")";
}

void CheckSprite(const std::string& file, const Lumo::SpriteDesc* sprite, std::vector<std::string>& problems) {
  if (!sprite) {
    problems.push_back(file + ": no sprite");
    return;
  }
  if (!sprite->image) {
    problems.push_back(file + ": picture \"" + sprite->ImageFile + "\" does not decode");
    return;
  }
  const int width = sprite->image->PixelWidth();
  const int height = sprite->image->PixelHeight();
  for (const Lumo::IntRect& rect : sprite->frames) {
    // Touching the far edge is allowed: on a 58 x 69 picture (0,0,58,69) passes and (0,0,58,70)
    // does not. The sums are made in 64 bits, since a huge x plus a width would overflow an int
    // and could seem to fit.
    const bool inside = rect.x >= 0 && rect.y >= 0 && rect.width > 0 && rect.height > 0 &&
                        int64_t{rect.x} + rect.width <= width && int64_t{rect.y} + rect.height <= height;
    if (!inside) {
      problems.push_back(file + ": rectangle " + Text(rect) + " lies outside the " + std::to_string(width) + " x " +
                         std::to_string(height) + " picture");
    }
  }
}

void CheckAnimation(const Lumo::EffectHost& host, const std::string& file, std::vector<std::string>& problems) {
  Lumo::AnimObject2 anim(host);
  if (!anim.LoadFromFile(file)) {
    problems.push_back(file + ": does not load");
    return;
  }
  CheckSprite(file, anim.Sprite(), problems);
  // Without a sprite the count is 0, so each frame number is reported too, after the missing
  // sprite.
  const std::size_t rectangles = anim.Sprite() ? anim.Sprite()->frames.size() : 0;
  for (std::size_t i = 0; i < anim.frames.size(); ++i) {
    if (anim.frames[i] < 0 || static_cast<std::size_t>(anim.frames[i]) >= rectangles) {
      problems.push_back(file + ": frame " + std::to_string(i) + " names rectangle " + std::to_string(anim.frames[i]) +
                         " of " + std::to_string(rectangles));
    }
  }

  IniFile_t ini;
  ini.Load(file, false);
  const IniSection& main = ini.Section("Main");
  if (main.HasKey("StartColor")) {
    // A missing key reads as 0 and is reported like a written 0; 95 fails for being odd, 96
    // passes.
    const int delay = main.GetInt("ColorDelay", 0);
    if (delay < 2 || delay % 2 != 0) {
      problems.push_back(file + ": \"ColorDelay\" " + std::to_string(delay) + " is not even and at least 2");
    }
  }
  // Only a second scale or angle gives something to interpolate between; with one or none, a delay
  // of 0 is let through. The first bad delay ends the search, so a file gets this line once.
  if (anim.scales.size() > 1 || anim.angles.size() > 1) {
    for (int delay : anim.delays) {
      if (delay < 1) {
        problems.push_back(file + ": a delay below 1 where scales or angles interpolate");
        break;
      }
    }
  }
  for (const char* setByCode : kRectangleSetByCode) {
    if (file == setByCode && !anim.frames.empty()) {
      problems.push_back(file + ": the code sets its rectangle, yet it has \"Frames\"");
    }
  }
}

// The board deals the tiles when the shuffle shows its middle frame and finishes when the
// animation has died.
void CheckShuffle(const Lumo::EffectHost& host, std::vector<std::string>& problems) {
  Lumo::AnimObject2 anim(host);
  if (!anim.LoadFromFile(kShuffle)) return;  // reported as not loading
  anim.Reset();
  // Looked at before the first update too, in case the animation starts on its middle frame. With
  // a frameCount of 9 the middle is frame 4.
  bool middleShown = anim.frame == anim.frameCount / 2;
  int updates = 0;
  // The limit on updates lets an animation that never dies end in a problem line instead of a
  // hang.
  while (!anim.IsDead() && updates < 100000) {
    anim.Update();
    ++updates;
    // A middle frame reached in the very update that kills the animation does not count.
    if (!anim.IsDead() && anim.frame == anim.frameCount / 2) middleShown = true;
  }
  if (!anim.IsDead()) problems.push_back(std::string(kShuffle) + ": does not end");
  if (!middleShown) problems.push_back(std::string(kShuffle) + ": never shows its middle frame");
}

}  // namespace

std::vector<std::string> CheckAnimations() {
  std::vector<std::string> problems;
  CheckApp app;
  Lumo::AppResourceHost host(app);
  Lumo::ImagesManager images(&host);
  const SpriteHost sprites(images);
  bool shuffleFound = false;
  for (const auto& entry : fs::recursive_directory_iterator(".")) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".anim" && extension != ".spr")) continue;
    // Turns "./data/Shuffle.anim" into "data/Shuffle.anim", the form the constants above are
    // compared in.
    const std::string file = entry.path().lexically_relative(".").generic_string();
    shuffleFound = shuffleFound || file == kShuffle;
    if (extension == ".anim") {
      CheckAnimation(sprites, file, problems);
    } else {
      CheckSprite(file, Lumo::GetCachedSprite(file, &images, true, true), problems);
    }
  }
  if (shuffleFound) {
    CheckShuffle(sprites, problems);
  } else {
    problems.push_back(std::string(kShuffle) + ": missing");
  }
  // Frees the sprites while the images manager they were loaded through still exists. It also
  // keeps a later call, run in another folder with the same relative names, from being handed
  // sprites of this one.
  Lumo::FreeAllCachedSprites();
  return problems;
}
