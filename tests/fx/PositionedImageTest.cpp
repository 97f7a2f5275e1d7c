/*
 * Checks the two image holders, one that places and tints a picture and one that fades it in or
 * out. The tests cover who owns the picture, how the name outlives it, how alpha moves towards its
 * target with each Update, and what Draw leaves behind in the graphics. The pictures are small
 * single-colour images owned by the test, and the holders get bare pointers to them. The paint
 * colour left after a Draw shows whether the picture was tinted, so several tests set it to a
 * known value first.
 */
#include <gtest/gtest.h>

#include "FxTestSupport.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "fx/AlphaStaticImage.h"
#include "fx/AlphaStaticImageListener.h"
#include "fx/ImageObject.h"

namespace {

using Lumo::AlphaStaticImage;
using Lumo::ImageObject;
using Lumo::MemoryImage;

// The caller owns the picture and must keep it alive for as long as a holder or a graphics object
// points to it.
std::unique_ptr<MemoryImage> Filled(int width, int height, uint32_t pixel) {
  auto image = std::make_unique<MemoryImage>();
  image->MakeBlank(width, height);
  std::fill(image->AccessPixels(), image->AccessPixels() + width * height, pixel);
  image->MarkPixelsChanged();
  return image;
}

// The first pixel of the image painted untinted over opaque black.
uint32_t UntintedPixel(MemoryImage& image) {
  // The expected value comes from the renderer itself, so the tests do not depend on how it rounds
  // when it blends.
  auto reference = Filled(8, 8, 0xFF000000);
  Lumo::Graphics graphics(reference.get());
  graphics.PaintImage(image, 0, 0);
  return reference->AccessPixels()[0];
}

TEST(ImageObjectTest, AColourAlphaOf128AtFactor255PaintsAt128AndAlpha255IgnoresTheFactor) {
  const Lumo::EffectHost noApplication;
  auto target = Filled(8, 8, 0xFF000000);
  auto white = Filled(2, 2, 0xFFFFFFFF);
  Lumo::Graphics graphics(target.get());
  ImageObject record(noApplication);
  record.SetImage(white.get());
  record.color = Lumo::RgbaColor(10, 20, 30, 128);
  record.Draw(graphics, 255.0f);
  // The colour set by Draw stays behind, here with alpha 128 x 255 / 255 = 128, while the tinting
  // switch is restored.
  EXPECT_EQ(graphics.PaintColor(), Lumo::RgbaColor(10, 20, 30, 128));
  EXPECT_FALSE(graphics.TintImages());  // put back as it was

  record.color = Lumo::RgbaColor(10, 20, 30, 255);
  // Black differs from the record's colour, so any tint applied by the next Draw would show in the
  // check below.
  graphics.SetPaintColor(Lumo::kOpaqueBlack);
  record.Draw(graphics, 7.0f);
  EXPECT_EQ(graphics.PaintColor(), Lumo::kOpaqueBlack);  // neither tinted nor faded
  EXPECT_EQ(target->AccessPixels()[0], UntintedPixel(*white));
}

TEST(ImageObjectTest, CentresComeFromTheSourceRectangleOnlyWhenCentred) {
  const Lumo::EffectHost noApplication;
  ImageObject record(noApplication);
  record.x = 10;
  record.y = 20;
  record.centred = true;
  EXPECT_EQ(record.GetCenterX(), 10.0f);  // no rectangle
  record.sourceRect = {0, 0, 7, 9};
  // Half of the width is taken in whole numbers: 7 / 2 = 3 gives 13, not 13.5. In the same way 9 /
  // 2 = 4 gives 24.
  EXPECT_EQ(record.GetCenterX(), 13.0f);
  EXPECT_EQ(record.GetCenterY(), 24.0f);
  record.centred = false;
  EXPECT_EQ(record.GetCenterX(), 10.0f);
}

class PositionedImageFileTest : public Lumo::Testing::FxTest {};

TEST_F(PositionedImageFileTest, ALoadedImageIsOwnedUntilASharedOneReplacesIt) {
  WriteQuarters("images/own.png", 4, 4);
  // Declared outside the block so that it is still alive when the record is destroyed.
  auto shared = Filled(2, 2, 0xFF00FF00);
  {
    ImageObject record(effects_);
    record.LoadImage("images/own.png");
    ASSERT_NE(record.Image(), nullptr);
    EXPECT_EQ(record.Name(), "images/own.png");
    EXPECT_EQ(record.Image()->PixelWidth(), 4);
    // The shared image replaces the owned one, which is freed; the destructor leaves the
    // shared image alone (a delete of it would be reported by the sanitizer).
    record.SetImage(shared.get());
    EXPECT_EQ(record.Name(), "");
    EXPECT_EQ(record.Image(), shared.get());
  }
  AlphaStaticImage fading(effects_);
  fading.LoadImage("images/none.png");
  // The load fails, but the name is kept, and that is what lets ReloadImage find the file once it
  // exists.
  EXPECT_EQ(fading.Image(), nullptr);
  EXPECT_EQ(fading.Name(), "images/none.png");
  WriteQuarters("images/none.png", 2, 2);
  fading.ReloadImage();
  EXPECT_NE(fading.Image(), nullptr);
  fading.FreeImage();
  EXPECT_EQ(fading.Image(), nullptr);
  // Freeing drops only the picture; the name stays, so another reload remains possible.
  EXPECT_EQ(fading.Name(), "images/none.png");
}

struct DelayCounter : Lumo::AlphaStaticImageListener {
  void OnDelayOver() override { ++reports; }
  int reports = 0;
};

TEST(AlphaStaticImageTest, ADelayOf3ReportsOnTheThirdUpdateAndFadesFromTheFourth) {
  const Lumo::EffectHost noApplication;
  DelayCounter counter;
  AlphaStaticImage image(noApplication);
  image.listener = &counter;
  // The delay uses up three updates. The third one reports and leaves alpha at 0, then the fade
  // runs 100, 200 and 300, which is cut to 255 on the sixth.
  image.delay = 3;
  image.step = 100.0f;
  image.Update();
  image.Update();
  EXPECT_EQ(counter.reports, 0);
  EXPECT_FALSE(image.Update());
  EXPECT_EQ(counter.reports, 1);
  EXPECT_EQ(image.alpha, 0.0f);
  EXPECT_FALSE(image.Update());
  EXPECT_EQ(image.alpha, 100.0f);
  image.Update();
  EXPECT_TRUE(image.Update());  // 300 clamped to 255
  EXPECT_EQ(image.alpha, 255.0f);
  EXPECT_EQ(counter.reports, 1);
}

TEST(AlphaStaticImageTest, AStepOf10Point2ReachesTheTargetOnThe26thUpdate) {
  const Lumo::EffectHost noApplication;
  AlphaStaticImage image(noApplication);
  image.step = 10.2f;
  // On paper 25 x 10.2 is exactly 255, but the float sum ends just below it, so one more update is
  // needed and its overshoot is cut to the target.
  for (int i = 0; i < 25; ++i) EXPECT_FALSE(image.Update()) << i;
  EXPECT_LT(image.alpha, 255.0f);
  EXPECT_GT(image.alpha, 254.9f);
  EXPECT_TRUE(image.Update());
  EXPECT_EQ(image.alpha, 255.0f);

  // Downward, and a step of 0 that never arrives.
  image.target = 0.0f;
  image.step = -100.0f;
  // From 255 the steps lead to 155, 55 and -45, and the last is cut to the target of 0.
  for (int i = 0; i < 3; ++i) image.Update();
  EXPECT_EQ(image.alpha, 0.0f);
  image.target = 10.0f;
  image.step = 0.0f;
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(image.Update());
  image.SetAlpha(40.0f);
  // A step of 0 is judged like an upward one: 0 was still short of the target 10, while 40 is past
  // it and counts as arrived.
  EXPECT_TRUE(image.Update());
}

TEST(AlphaStaticImageTest, AlphaZeroDrawsNothingAndFullAlphaDrawsUntinted) {
  const Lumo::EffectHost noApplication;
  auto target = Filled(4, 4, 0xFF000000);
  auto picture = Filled(2, 2, 0xFF8040C0);
  Lumo::Graphics graphics(target.get());
  // An unlikely colour that must survive both the Draw that paints nothing and the untinted one.
  graphics.SetPaintColor(Lumo::RgbaColor(1, 2, 3, 4));
  AlphaStaticImage image(noApplication);
  image.SetImage(picture.get());
  image.Draw(graphics, 255.0f);
  EXPECT_EQ(target->AccessPixels()[0], 0xFF000000u);
  image.SetAlpha(255.0f);
  image.Draw(graphics, 255.0f);
  EXPECT_EQ(target->AccessPixels()[0], UntintedPixel(*picture));
  EXPECT_EQ(graphics.PaintColor(), Lumo::RgbaColor(1, 2, 3, 4));
  image.Draw(graphics, 128.0f);  // a factor below 255 fades even at full alpha
  // The fade tints with white, so only the alpha changes: 255 x 128 / 255 = 128. This colour too
  // stays in the graphics afterwards.
  EXPECT_EQ(graphics.PaintColor(), Lumo::RgbaColor(255, 255, 255, 128));
}

}  // namespace
