#include "fx/AnimObject2.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/HslColor.h"
#include "fx/EffectHost.h"
#include "fx/FiniteOr.h"
#include "fx/SpriteCache.h"
#include "fx/SpriteDesc.h"

namespace Lumo {
namespace {

constexpr RgbaColor kNoTint{0, 0, 0, 0};
constexpr RgbaColor kBlack{0, 0, 0, 255};

// Hue, saturation and lightness of the packed form, each 0..255.
struct Hsl {
  explicit Hsl(const RgbaColor& color) {
    const uint32_t packed = RgbToPackedHsl(color.red, color.green, color.blue);
    hue = static_cast<int>(packed & 0xFF);
    saturation = static_cast<int>((packed >> 8) & 0xFF);
    lightness = static_cast<int>((packed >> 16) & 0xFF);
  }
  int hue;
  int saturation;
  int lightness;
};

int Between(int from, int to, float fraction) { return static_cast<int>((to - from) * fraction + from); }

}  // namespace

AnimObject2::AnimObject2(const EffectHost& host) : host_(&host) { dead = true; }

AnimObject2::~AnimObject2() = default;
AnimObject2::AnimObject2(AnimObject2&& other) noexcept = default;
AnimObject2& AnimObject2::operator=(AnimObject2&& other) noexcept = default;

int AnimObject2::DelayOf(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < delays.size() ? delays[index] : 0;
}

void AnimObject2::Update() {
  if (paused || dead || frames.empty()) return;
  ++tick;
  ++total;
  if (tick >= DelayOf(frame)) {
    tick = 0;
    ++frame;
    if (frame >= frameCount) {
      if (stayOnLast) {
        frame = frameCount - 1;
        held = true;
      } else if (neverEnding) {
        frame = 0;
      } else {
        frame = frameCount - 1;
        dead = true;
      }
    }
  }
  if (!dead) UpdateColor();
  UpdateOwnTransform();
}

void AnimObject2::UpdateColor() {
  // The ping-pong needs a period of two updates at least: half of it divides.
  if (colorDelay >= 2 && startColor != kBlack && !held && !colors.empty()) {
    const int half = colorDelay / 2;
    const int segment = total % colorDelay / half;
    const float fraction = static_cast<float>(total % half) / (static_cast<float>(colorDelay) * 0.5f);
    // An odd period's last update has a third segment: it rests on the last colour.
    const std::size_t last = colors.size() - 1;
    const RgbaColor& from = colors[std::min<std::size_t>(segment, last)];
    const RgbaColor& to = colors[std::min<std::size_t>(segment + 1, last)];
    if (from.red == to.red && from.green == to.green && from.blue == to.blue) {
      currentColor = from;
    } else {
      const Hsl a(from);
      const Hsl b(to);
      currentColor = RgbaColor(HslToArgb(Between(a.hue, b.hue, fraction), Between(a.saturation, b.saturation, fraction),
                                         Between(a.lightness, b.lightness, fraction)));
    }
    currentColor.alpha = static_cast<int>((to.alpha - from.alpha) * fraction) + from.alpha;
  } else if (frame >= 0 && static_cast<std::size_t>(frame) < colors.size()) {
    // A frame beyond a short list (the ping-pong's three colours) keeps the colour it has.
    currentColor = colors[frame];
  }
}

void AnimObject2::UpdateTransform() { UpdateOwnTransform(); }

void AnimObject2::UpdateOwnTransform() {
  if (dead) return;
  transform.ToIdentity();

  // A delay of 0 shows the frame for one update: it interpolates as 1.
  const int delay = DelayOf(frame) == 0 ? 1 : DelayOf(frame);
  const bool frameListed = frame >= 0;
  const std::size_t index = static_cast<std::size_t>(std::max(frame, 0));

  const std::size_t scaleCount = scales.size();
  if (scaleCount > 1 && frameListed && index < scaleCount) {
    // The last two frames hold their own scale.
    const float step =
        index + 2 < scaleCount ? (scales[(index + 1) % scaleCount] - scales[index]) / static_cast<float>(delay) : 0.0f;
    scale = FiniteOr(scales[index] + static_cast<float>(tick) * step, scales[index]);
  }
  if (scale != 1.0f) transform.ScaleBy(scale, scale);

  if (angles.size() > 1 && frameListed && index < angles.size()) {
    if (deltaAngle != 0) {
      // Added as it is to the angle in radians, on every call. Without frames there is no
      // turn to share out.
      if (frameCount > 0) {
        const float turn = 360.0f / static_cast<float>(frameCount) / static_cast<float>(delay) /
                           std::fabs(static_cast<float>(deltaAngle));
        angle += deltaAngle > 0 ? turn : -turn;
      }
    } else {
      // The last frame turns toward the first; without frames the angle rests.
      const std::size_t next = frameCount > 0 ? (index + 1) % static_cast<std::size_t>(frameCount) : index;
      const float towardNext = next < angles.size() ? angles[next] - angles[index] : 0.0f;
      angle =
          FiniteOr(angles[index] + static_cast<float>(tick) * towardNext / static_cast<float>(delay), angles[index]);
    }
  }
  if (angle != 0.0f) transform.RotateBy(angle);

  transform.ShiftBy(x, y);
}

void AnimObject2::Draw(Graphics& graphics) { DrawFrame(graphics, false); }

void AnimObject2::DrawTransformed(Graphics& graphics) { DrawFrame(graphics, true); }

void AnimObject2::DrawFrame(Graphics& graphics, bool transformed) {
  if (!sprite_ || IsDead()) return;
  if (!frames.empty()) {
    // A frame naming no rectangle of the sprite draws nothing.
    const bool inFrames = frame >= 0 && static_cast<std::size_t>(frame) < frames.size();
    const int rect = inFrames ? frames[frame] : -1;
    const bool inRects = rect >= 0 && static_cast<std::size_t>(rect) < sprite_->frames.size();
    sprite_->activeRect = inRects ? sprite_->frames[rect] : IntRect();
  }
  graphics.SaveState();
  graphics.SetBlendMode(additive ? 1 : 0);
  if (currentColor != kNoTint) {
    graphics.SetTintImages(true);
    graphics.SetPaintColor(currentColor);
  }
  const bool subPixel = host_->HardwareRenderingActive();
  if (transformed) {
    sprite_->DrawTransformed(graphics, transform, subPixel);
  } else {
    sprite_->Draw(graphics, x, y, centred, subPixel);
  }
  graphics.SetTintImages(false);
  graphics.RestoreState();
}

void AnimObject2::SetSpriteByName(const std::string& path) {
  ownedSprite_.reset();
  sprite_ = GetCachedSprite(path, host_->SpriteImages(), true, true);
}

void AnimObject2::SetSprite(SpriteDesc* sprite) {
  // Handing it its own copy keeps the copy.
  if (sprite && sprite == ownedSprite_.get()) return;
  ownedSprite_.reset();
  sprite_ = sprite;
}

void AnimObject2::SetSpriteCopy(const SpriteDesc& sprite) {
  auto copy = std::make_unique<SpriteDesc>();
  copy->CopyFrom(sprite);
  ownedSprite_ = std::move(copy);
  sprite_ = ownedSprite_.get();
}

void AnimObject2::SetPositionInt(int newX, int newY) {
  SetPosition(static_cast<float>(newX), static_cast<float>(newY));
}

void AnimObject2::SetPosition(float newX, float newY) {
  x = newX;
  y = newY;
  UpdateTransform();
}

void AnimObject2::Reset() {
  // A start frame outside the frames starts at the first.
  frame = startFrame >= 0 && startFrame < frameCount ? startFrame : 0;
  tick = 0;
  total = 0;
  held = false;
  paused = false;
  dead = false;
  UpdateOwnTransform();
}

void AnimObject2::CopyFrom(const AnimObject2& other) {
  if (&other == this) return;
  dead = other.dead;
  paused = other.paused;
  SetSprite(other.sprite_);
  x = other.x;
  y = other.y;
  UpdateTransform();
  tick = other.tick;
  frame = other.frame;
  colors = other.colors;
  frames = other.frames;
  delays = other.delays;
  scales = other.scales;
  angles = other.angles;
  additive = other.additive;
  frameCount = other.frameCount;
  ownerFlag = other.ownerFlag;
  startColor = other.startColor;
  endColor = other.endColor;
  colorDelay = other.colorDelay;
  startFrame = other.startFrame;
  stayOnLast = other.stayOnLast;
  neverEnding = other.neverEnding;
  centred = other.centred;
}

int AnimObject2::QuietUpdates() const {
  if (paused || dead || frames.empty()) return kQuietForever;
  if (colorDelay >= 2 && startColor != kBlack && !held && !colors.empty()) return 0;
  // The frame's colour is taken at the next update (after Reset, the first).
  if (frame >= 0 && static_cast<std::size_t>(frame) < colors.size() && currentColor != colors[frame]) return 0;
  const std::size_t index = static_cast<std::size_t>(std::max(frame, 0));
  // As UpdateOwnTransform steps them: the scale toward the next frame's but on the last two
  // frames, the angle toward the next frame's or by the turn of "UseDeltaAngle".
  const std::size_t scaleCount = scales.size();
  if (scaleCount > 1 && index + 2 < scaleCount && scales[index + 1] != scales[index]) return 0;
  if (angles.size() > 1 && index < angles.size()) {
    if (deltaAngle != 0) return 0;
    const std::size_t next = frameCount > 0 ? (index + 1) % static_cast<std::size_t>(frameCount) : index;
    if (next < angles.size() && angles[next] != angles[index]) return 0;
  }
  // Held on the last frame, the frame steps back onto itself.
  if (held) return kQuietForever;
  // The update that brings the tick to the frame's delay moves to the next frame.
  return std::max(DelayOf(frame) - tick - 1, 0);
}

void AnimObject2::SetColorAllFrames(const RgbaColor& color) {
  if (colors.empty()) colors.assign(static_cast<std::size_t>(std::max(frameCount, 1)), kBlack);
  std::fill(colors.begin(), colors.end(), color);
  currentColor = color;
}

}  // namespace Lumo
