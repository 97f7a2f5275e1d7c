/*
 * Draws a moving scene of test sprites and lines, and hosts a few controls whose callbacks do no
 * more than change plain fields. Tick advances a frame counter and asks for repaints, and Paint
 * works out the moving positions afresh from that counter, so no animation state is kept between
 * frames. The callbacks write the fields that the next Paint or Tick reads. The sprites are drawn
 * pixel by pixel in the constructor, before the controls that are given pointers to them.
 */
#include "engine/demo/DemoScreen.h"

#include <cmath>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/RgbaColor.h"

namespace Lumo {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A picture drawn pixel by pixel from a colour function of (x, y); its alpha is scanned again,
// so that its drawing knows which of its pixels are clear or translucent.
template <typename ColourOf>
std::unique_ptr<DDImage> DrawImage(NativeDisplay& display, ImageRegistry& images, int width, int height,
                                   ColourOf colourOf) {
  auto image = std::make_unique<DDImage>(display, &images);
  image->MakeBlank(width, height);
  // Pixels are 0xAARRGGBB, and rows follow each other without padding, which the index y * width +
  // x relies on.
  uint32_t* pixels = image->AccessPixels();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixels[y * width + x] = colourOf(x, y);
  }
  image->MarkPixelsChanged();
  image->RescanAlpha();
  return image;
}

}  // namespace

DemoScreen::DemoScreen(NativeDisplay& display, ImageRegistry& images)
    : font_("DejaVu Sans", 12, false, false, false), titleFont_("DejaVu Sans", 24, true, false, false) {
  SetBounds(0, 0, kWidth, kHeight);

  glow_ = DrawImage(display, images, 64, 64, [](int px, int py) {
    // The centre of 64 pixels lies between pixels 31 and 32, hence 31.5.
    const double distance = std::hypot(px - 31.5, py - 31.5) / 32.0;
    // Alpha is the square of the closeness to the centre: at (47, 31) the distance is about 0.485,
    // which gives 67. Without the cut at 1.0 the square would grow again outside the circle, to 39
    // in the corners.
    const int glowAlpha = distance >= 1.0 ? 0 : static_cast<int>(255 * (1.0 - distance) * (1.0 - distance));
    return static_cast<uint32_t>(glowAlpha) << 24 | 0xFFE080u;
  });
  tile_ = DrawImage(display, images, 32, 32,
                    [](int px, int py) { return ((px / 8 + py / 8) % 2 == 0) ? 0xFF30A070u : 0xFF104830u; });
  // The 7 here, and the 11 and 19 of the thumb below, are the last row and column of the sizes
  // passed in; a new size needs new edge numbers, or the dark border loses a side.
  track_ = DrawImage(display, images, 200, 8, [](int, int py) { return py == 0 || py == 7 ? 0xFF202020u : 0xFF808890u; });
  thumb_ = DrawImage(display, images, 12, 20, [](int px, int py) {
    return px == 0 || py == 0 || px == 11 || py == 19 ? 0xFF202020u : 0xFFE0E0E8u;
  });

  switchButton_ = std::make_unique<ButtonWidget>(kSwitchButtonId, this);
  switchButton_->label = L"Switch the panel";
  switchButton_->UseFont(font_);
  switchButton_->SetBoundsRect(kSwitchButtonRect);
  AttachChild(switchButton_.get());

  freezeBox_ = std::make_unique<Checkbox>(nullptr, nullptr, kFreezeCheckboxId, this);
  freezeBox_->SetBounds(300, 608, 24, 24);
  AttachChild(freezeBox_.get());

  // The slider gets bare pointers to its two pictures. They are declared before it in the class,
  // so they are destroyed after it.
  speedSlider_ = std::make_unique<Slider>(track_.get(), thumb_.get(), kSpeedSliderId, this);
  speedSlider_->SetBounds(300, 680, 200, 20);
  // OnSliderMoved copies the slider's value straight into speed_, so both use one scale and must
  // start equal.
  speedSlider_->value = speed_;
  AttachChild(speedSlider_.get());

  // No callback here looks at the ids 4 and 5, so they have no named constants.
  list_ = std::make_unique<ListWidget>(4, &font_, nullptr);
  list_->SetBounds(560, 560, 200, 160);
  for (const wchar_t* line : {L"Bamboo", L"Circles", L"Characters", L"Dragons", L"Winds", L"Flowers", L"Seasons"}) {
    list_->InsertLine(line, true);
  }
  AttachChild(list_.get());

  edit_ = std::make_unique<EditWidget>(5, nullptr);
  edit_->UseFont(font_);
  edit_->SetBounds(800, 560, 180, 28);
  AttachChild(edit_.get());
}

// The members are destroyed before the Widget base, so the children are detached while they still
// exist; otherwise the base would be left with pointers to dead widgets.
DemoScreen::~DemoScreen() {
  for (Widget* child : {static_cast<Widget*>(switchButton_.get()), static_cast<Widget*>(freezeBox_.get()),
                        static_cast<Widget*>(speedSlider_.get()), static_cast<Widget*>(list_.get()),
                        static_cast<Widget*>(edit_.get())}) {
    DetachChild(child);
  }
}

void DemoScreen::ShowEmblem(const ImageHandle& emblem) {
  emblem_ = emblem;
  Invalidate();
}

void DemoScreen::Tick() {
  Widget::Tick();
  // The base class has ticked by now, so only the background stops. frame_ keeps its value, and
  // the motion later resumes where it stood.
  if (frozen_) return;
  ++frame_;
  // The background moves: repaint it (and so everything on it) at 50 frames a second.
  if (frame_ % 2 == 0) Invalidate();
}

void DemoScreen::Paint(Graphics& graphics) {
  PaintBackground(graphics);

  graphics.SetPaintColor(RgbaColor(0, 0, 0, 160));
  graphics.PaintBox(40, 540, 944, 200);
  graphics.SetPaintColor(RgbaColor(signalOn_ ? kSignalOn : kSignalOff));
  graphics.PaintBoxRect(kSignalPanel);

  if (MemoryImage* emblem = emblem_.AsMemoryImage()) graphics.PaintImage(*emblem, kEmblemX, kEmblemY);

  graphics.SetPaintColor(RgbaColor(255, 255, 255));
  graphics.UseFont(&titleFont_);
  graphics.PaintText(L"Lumo engine demo", 40, 60);
  graphics.UseFont(&font_);
  graphics.PaintText(L"Alt+Enter: full screen and back.  Close the window to quit.", 40, 90);
  graphics.PaintText(L"Freeze", 332, 626);
  graphics.PaintText(L"Spin speed", 300, 672);
  graphics.PaintText(L"Type here:", 800, 552);
}

void DemoScreen::PaintBackground(Graphics& graphics) {
  // Every second tick repaints, 50 times a second, so there are 100 ticks a second and t counts
  // seconds: frame_ 250 gives 2.5.
  const double t = frame_ * 0.01;
  // A sky of horizontal bands.
  for (int band = 0; band < kHeight; band += 16) {
    // Multiplied before it is divided, as band / kHeight would be 0 for each band. The shade runs
    // from 40 at the top to 98 in the last band, at 752.
    const int shade = 40 + band * 60 / kHeight;
    graphics.SetPaintColor(RgbaColor(shade / 3, shade / 2, shade + 40));
    graphics.PaintBox(0, band, kWidth, 16);
  }
  // The tile stretched into a floor, and turned about its centre.
  graphics.PaintImageScaled(*tile_, 0, 420, kWidth, 100);
  graphics.PaintImageTurned(*tile_, 820, 180, t * speed_ * 4, 16, 16);
  graphics.PaintImageScaled(*tile_, 860, 300, 96, 48);
  // Lines fanning out from a moving point.
  const int cx = 512 + static_cast<int>(300 * std::sin(t));
  graphics.SetPaintColor(RgbaColor(255, 255, 255, 90));
  for (int ray = 0; ray < 24; ++ray) {
    // The 24 steps of pi / 12 make one full turn, and adding t rotates the whole fan.
    const double angle = ray * kPi / 12 + t;
    graphics.PaintLine(cx, 260, cx + static_cast<int>(200 * std::cos(angle)),
                       260 + static_cast<int>(200 * std::sin(angle)));
  }
  // Glows: alpha-blended in a row, and added on top of each other where they meet.
  for (int i = 0; i < 8; ++i)
    graphics.PaintImage(*glow_, 60 + i * 90, 330 + static_cast<int>(20 * std::sin(t * 3 + i)));
  graphics.SetBlendMode(kBlendAdditive);
  for (int i = 0; i < 5; ++i) {
    const double angle = t * 2 + i * 2 * kPi / 5;
    // Half the sprite's 64 pixels is taken off both ways (228 is 260 - 32), so the ring turns
    // about the point the lines start from.
    graphics.PaintImage(*glow_, cx - 32 + static_cast<int>(60 * std::cos(angle)),
                        228 + static_cast<int>(60 * std::sin(angle)));
  }
  // Paint goes on with the same graphics, and its dark panel would leave no trace if it were added
  // instead of blended.
  graphics.SetBlendMode(kBlendNormal);
}

void DemoScreen::OnButtonClicked(int id) {
  if (id != kSwitchButtonId) return;
  signalOn_ = !signalOn_;
  // While the background is frozen, Tick asks for no repaint, so the new panel colour would not
  // show without this.
  Invalidate();
}

void DemoScreen::OnCheckboxToggled(int id, bool checked) {
  if (id == kFreezeCheckboxId) frozen_ = checked;
}

void DemoScreen::OnSliderMoved(int id, double value) {
  if (id == kSpeedSliderId) speed_ = value;
}

}  // namespace Lumo
