/*
 * Turns clicks and keys into spark effects, moves them on with each tick and draws them over a
 * grid with a status bar below. Running effects live in three places: effects_ holds scenes, swaps
 * and removals, bursts_ the collecting bursts, and simple_ the one system of a simple description.
 * Step moves all three and counts the update; Tick calls it unless the stage is paused or at its
 * limit. Clicks that still wait for a partner or for Launch are kept in points_.
 */
#include "tools/fxview/ParticleScreen.h"

#include "engine/base/TextConversion.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/RgbaColor.h"
#include "fx/EffectRemover.h"
#include "fx/EffectSinus.h"
#include "fx/ParticleSystem.h"
#include "lib/IniFile.h"
#include "platform/KeyCodes.h"

namespace Lumo {
namespace {

constexpr RgbaColor kBackdrop(0x14, 0x1C, 0x2C);
constexpr RgbaColor kGrid(0x1E, 0x28, 0x3C);
constexpr RgbaColor kMarker(0xE9, 0xC9, 0x5A);
constexpr int kGridStep = 32;
constexpr int kParticleStatusHeight = 20;

// A simple description is one section, "Default"; anything else is read as a scene.
bool IsSimpleDescription(const std::string& path) {
  IniFile_t file;
  file.Load(path, true);
  return file.SectionCount() == 1 && file.SectionsBegin()->first == "Default";
}

}  // namespace

ParticleScreen::ParticleScreen(EffectHost& host, std::string name, Mode mode, int screenWidth, int screenHeight,
                               int updateLimit)
    : host_(host),
      name_(std::move(name)),
      mode_(mode),
      font_("DejaVu Sans", 9, false, false, false),
      updateLimit_(updateLimit) {
  SetBounds(0, 0, screenWidth, screenHeight);
  if (!name_.empty()) {
    // Decided once here. For a scene simple_ stays null, and clicks, pointer moves, steps and
    // painting all go by that pointer afterwards.
    simpleDescription_ = IsSimpleDescription(name_);
    // Fifty steps a second, as the game's one user of the simple system runs it.
    if (simpleDescription_) simple_ = std::make_unique<SimpleParticleSystem>(host_, name_, 50.0f);
  }
}

void ParticleScreen::ClickAt(int px, int py) {
  switch (mode_) {
    case Mode::kFile:
      if (simple_) {
        simple_->FireAt(static_cast<float>(px), static_cast<float>(py));
      } else if (!name_.empty()) {
        // Each click loads a scene of its own, so scenes from several clicks can run side by side,
        // while the simple system above is one object fired again.
        auto scene = std::make_unique<ParticleSystem>(host_);
        scene->LoadFromFile(name_);
        scene->SetPosition(static_cast<float>(px), static_cast<float>(py));
        effects_.Add(std::move(scene));
      }
      break;
    case Mode::kSwap:
      points_.push_back({px, py});
      // After clicks at (10, 10) and (50, 10) the list is emptied, so a third click opens a new
      // pair instead of going on from (50, 10).
      if (points_.size() == 2) {
        effects_.Add(std::make_unique<EffectSinus>(host_, points_[0].x, points_[0].y, px, py, 0, nullptr));
        points_.clear();
      }
      break;
    case Mode::kRemoval:
      points_.push_back({px, py});
      break;
    case Mode::kBurst: {
      auto burst = std::make_unique<CollBlowEffect>(host_);
      burst->burstTimes = {1};
      burst->burstItems = {0};
      burst->itemPositions = {{px, py}};
      bursts_.push_back(std::move(burst));
      break;
    }
  }
  Invalidate();
}

void ParticleScreen::Launch() {
  // The first point is the start, so at least one more is needed. With fewer, the points stay and
  // wait for further clicks.
  if (mode_ != Mode::kRemoval || points_.size() < 2) return;
  const std::vector<IntPoint> targets(points_.begin() + 1, points_.end());
  effects_.Add(std::make_unique<EffectRemover>(host_, points_[0].x, points_[0].y, targets, nullptr));
  points_.clear();
  Invalidate();
}

void ParticleScreen::Clear() {
  effects_.Clear();
  bursts_.clear();
  points_.clear();
  // A new system drops the particles of the old one. With updates_ back at 0 a stage that stopped
  // at its limit runs again; mode and pause stay as they are.
  if (simple_) simple_ = std::make_unique<SimpleParticleSystem>(host_, name_, 50.0f);
  updates_ = 0;
  Invalidate();
}

void ParticleScreen::Step() {
  effects_.Update();
  effects_.Advance(1.0f);
  for (std::size_t i = 0; i < bursts_.size();) {
    // A burst whose Update returns true is dropped. Erasing moves the next burst into slot i, so i
    // must stay put or that burst would miss this step.
    if (bursts_[i]->Update()) {
      bursts_.erase(bursts_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    bursts_[i]->AdvanceSparks(1.0f);
    ++i;
  }
  // The simple system moves in its fractional tick only.
  if (simple_) simple_->Advance(1.0f);
  ++updates_;
  Invalidate();
}

void ParticleScreen::Tick() {
  Widget::Tick();
  // A limit of 0 means none. The limit holds back ticks only: a step by key while paused still
  // goes past it.
  if (paused_ || (updateLimit_ > 0 && updates_ >= updateLimit_)) return;
  Step();
}

void ParticleScreen::OnButtonDown(int px, int py, int button, int clicks) {
  Widget::OnButtonDown(px, py, button, clicks);
  ClickAt(px, py);
}

void ParticleScreen::OnPointerMove(int px, int py) {
  Widget::OnPointerMove(px, py);
  if (mode_ == Mode::kFile && simple_) {
    simple_->x = static_cast<float>(px);
    simple_->y = static_cast<float>(py);
  }
}

void ParticleScreen::OnKeyPressed(int keyCode) {
  switch (keyCode) {
    case '1':
    case '2':
    case '3':
    case '4':
      // '3' - '1' is 2, which is kRemoval, so the order of the enum fixes what the keys choose.
      // Points gathered for the old mode are dropped.
      mode_ = static_cast<Mode>(keyCode - '1');
      points_.clear();
      Invalidate();
      break;
    case Platform::kVkReturn:
      Launch();
      break;
    case 'R':
      Clear();
      break;
    case 'P':
    case Platform::kVkSpace:
      paused_ = !paused_;
      Invalidate();
      break;
    case 'S':
    case Platform::kVkRight:
      if (paused_) Step();
      break;
    default:
      Widget::OnKeyPressed(keyCode);
      break;
  }
}

void ParticleScreen::Paint(Graphics& graphics) {
  const int stageHeight = height - kParticleStatusHeight;
  graphics.SetPaintColor(kBackdrop);
  graphics.PaintBox(0, 0, width, stageHeight);
  graphics.SetPaintColor(kGrid);
  for (int left = 0; left < width; left += kGridStep) graphics.PaintBox(left, 0, 1, stageHeight);
  for (int top = 0; top < stageHeight; top += kGridStep) graphics.PaintBox(0, top, width, 1);

  // Keeps sparks and markers off the status bar. The clip has to be reset before the bar is
  // painted, because the bar lies wholly outside it.
  graphics.SetClip(0, 0, width, stageHeight);
  effects_.Draw(graphics);
  for (const auto& burst : bursts_) burst->Draw(graphics);
  if (simple_) simple_->Draw(graphics);
  // The points clicked and not yet used.
  graphics.SetPaintColor(kMarker);
  for (const IntPoint& point : points_) {
    graphics.PaintBox(point.x - 3, point.y, 7, 1);
    graphics.PaintBox(point.x, point.y - 3, 1, 7);
  }
  graphics.ResetClip();

  graphics.SetPaintColor(RgbaColor(0x2A, 0x1E, 0x1A));
  graphics.PaintBox(0, stageHeight, width, kParticleStatusHeight);
  graphics.SetPaintColor(RgbaColor(0xF4, 0xEB, 0xD9));
  graphics.UseFont(&font_);
  graphics.PaintText(Status(), 6, height - 6);
}

std::wstring ParticleScreen::Status() const {
  // Indexed by the mode's value, so the words must stand in the order of the enum.
  static const wchar_t* const kModes[] = {L"file", L"swap", L"removal", L"burst"};
  std::wstring text = std::wstring(kModes[static_cast<int>(mode_)]) + L": ";
  text += mode_ == Mode::kFile ? (name_.empty() ? std::wstring(L"no file") : WidenString(name_))
                               : std::to_wstring(points_.size()) + L" points";
  text += L"  effects " + std::to_wstring(effects_.Count() + bursts_.size());
  if (simple_) text += L"  particles " + std::to_wstring(simple_->ParticleCount());
  text += L"  update " + std::to_wstring(updates_) + (paused_ ? L"  paused" : L"") + L"   1-4 Enter R P S";
  return text;
}

}  // namespace Lumo
