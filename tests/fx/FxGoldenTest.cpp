/*
 * Draws animations and images into small pictures and compares them with stored golden PNGs. A
 * test writes its source picture through the fixture, sets up the object and hands Strip a paint
 * function; Strip runs it on a fresh background and copies the result into its slot of one wide
 * picture, which then goes to ExpectMatchesGolden. A change to the source pictures, the
 * background, the frame size or the order of frames therefore calls for new golden files.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FxTestSupport.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "fx/AlphaStaticImage.h"
#include "fx/AnimObject2.h"
#include "fx/ImageObject.h"
#include "tests/support/GoldenPicture.h"

namespace {

using Lumo::Testing::PngPicture;

constexpr int kFrame = 128;
// Opaque and dark without being black: additive drawing has room to brighten it, and translucent
// pixels let its colour through.
constexpr uint32_t kBackground = 0xFF182040;

// Frames of 128 x 128 side by side in one picture, left to right.
class Strip {
 public:
  explicit Strip(int count) : picture_{kFrame * count, kFrame, {}} {
    picture_.pixels.assign(static_cast<size_t>(picture_.width) * kFrame, 0);
  }
  // index must be from 0 to count - 1, since it picks the slot of the wide picture to write.
  template <typename Paint>
  void Frame(int index, Paint paint) {
    Lumo::MemoryImage target;
    target.MakeBlank(kFrame, kFrame);
    std::fill(target.AccessPixels(), target.AccessPixels() + kFrame * kFrame, kBackground);
    // The fill wrote straight into the pixel memory, so the image has to be told before anything
    // is drawn on it.
    target.MarkPixelsChanged();
    Lumo::Graphics graphics(&target);
    paint(graphics);
    const uint32_t* pixels = target.AccessPixels();
    for (int y = 0; y < kFrame; ++y) {
      for (int x = 0; x < kFrame; ++x) {
        // Rows are as wide as the whole strip: in a strip of three, pixel 3, 2 of frame 1 goes to
        // 2 * 384 + 128 + 3 = 899.
        picture_.pixels[static_cast<size_t>(y) * picture_.width + index * kFrame + x] = pixels[y * kFrame + x];
      }
    }
  }
  const PngPicture& Picture() const { return picture_; }

 private:
  PngPicture picture_;
};

std::string Golden(const char* name) { return std::string(LUMO_FX_GOLDEN_DIR) + "/" + name; }

class FxGoldenTest : public Lumo::Testing::FxTest {
 protected:
  // Two 32 x 32 frames: a soft white disc with a grey bar to its right edge, and a white
  // square ring with a notch at the top; transparent around them.
  void WriteSparkSheet() {
    std::vector<uint32_t> pixels(64 * 32, 0);
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        // 15.5 is the middle of pixels numbered 0 to 31, so the disc is symmetrical.
        const double distance = std::hypot(x - 15.5, y - 15.5);
        uint32_t disc = 0;
        if (distance < 15.0) {
          // Opaque inside a radius of 11, then fading to nothing at 15: at distance 13 it is 255 *
          // 2 / 4 = 127.5, cut to 127.
          const int alpha = distance < 11.0 ? 255 : static_cast<int>(255 * (15.0 - distance) / 4.0);
          disc = static_cast<uint32_t>(alpha) << 24 | 0xFFFFFF;
        }
        // Written over the disc, so the bar stays opaque out to x 30, where the disc has nearly
        // faded. It points one way, which makes a turn visible on a shape that is otherwise round.
        if (y >= 14 && y <= 17 && x >= 16 && x <= 30) disc = 0xFF606060;
        pixels[y * 64 + x] = disc;
        // An outer square from 2 to 29 less an inner one from 6 to 25 leaves walls four pixels
        // thick; the notch cuts six columns right through the top wall.
        const bool ring = (x >= 2 && x <= 29 && y >= 2 && y <= 29) && !(x >= 6 && x <= 25 && y >= 6 && y <= 25);
        const bool notch = y < 6 && x >= 13 && x <= 18;
        pixels[y * 64 + 32 + x] = ring && !notch ? 0xFFFFFFFF : 0;
      }
    }
    WritePicture("images/spark.png", 64, 32, pixels);
  }
};

TEST_F(FxGoldenTest, ATintedScaledTurnedAdditiveAnimationAtThreeUpdateCounts) {
  WriteSparkSheet();
  WriteText("data/fixture.anim",
            "[Main]\nSprite=Spark\nFrames=0,1\nFrameDelays=10,10\nScales=1,1.8\nAngles=0,60\nDrawAdditive=1\n"
            "StartColor=FFFF8040\nEndColor=FF40C0FF\nColorDelay=40\nX=64\nY=64\n"
            "[Spark]\nImageFile=images/spark.png\nRects=0,0,32,32\nColCount=2\nRowCount=1\n");
  // With ten updates to a frame, 3 is inside the first frame, 12 inside the second, and 27 beyond
  // the 20 that both take together.
  const int counts[] = {3, 12, 27};
  Strip plain(3);
  Strip transformed(3);
  for (int i = 0; i < 3; ++i) {
    // A new animation for each count, so that no picture depends on the draws made for the one
    // before.
    Lumo::AnimObject2 anim(effects_);
    ASSERT_TRUE(anim.LoadFromFile("data/fixture.anim"));
    anim.Reset();
    for (int update = 0; update < counts[i]; ++update) anim.Update();
    plain.Frame(i, [&anim](Lumo::Graphics& graphics) { anim.Draw(graphics); });
    transformed.Frame(i, [&anim](Lumo::Graphics& graphics) { anim.DrawTransformed(graphics); });
  }
  Lumo::Testing::ExpectMatchesGolden(Golden("anim_draw.png"), plain.Picture());
  Lumo::Testing::ExpectMatchesGolden(Golden("anim_transformed.png"), transformed.Picture());
}

TEST_F(FxGoldenTest, AlphaStaticImageAtAlpha0And128And255Centred) {
  WriteQuarters("images/quarters.png", 48, 48);
  Lumo::AlphaStaticImage image(effects_);
  image.LoadImage("images/quarters.png");
  ASSERT_NE(image.Image(), nullptr);
  image.centred = true;
  image.x = 64;
  image.y = 64;
  Strip strip(3);
  // Just the image's own alpha varies; the 255 passed to Draw is the same in the three frames.
  const float alphas[] = {0.0f, 128.0f, 255.0f};
  for (int i = 0; i < 3; ++i) {
    image.SetAlpha(alphas[i]);
    strip.Frame(i, [&image](Lumo::Graphics& graphics) { image.Draw(graphics, 255.0f); });
  }
  Lumo::Testing::ExpectMatchesGolden(Golden("alpha_static.png"), strip.Picture());
}

TEST_F(FxGoldenTest, ATintedImageObjectPart) {
  WriteQuarters("images/quarters.png", 64, 64);
  Lumo::ImageObject record(effects_);
  record.LoadImage("images/quarters.png");
  ASSERT_NE(record.Image(), nullptr);
  record.centred = true;
  record.x = 64;
  record.y = 64;
  // The quarters of the 64 by 64 picture meet at 32, 32, inside this part, so the four colours
  // show in it.
  record.sourceRect = {16, 16, 40, 40};
  record.color = Lumo::RgbaColor(255, 160, 60, 200);
  Strip strip(1);
  strip.Frame(0, [&record](Lumo::Graphics& graphics) { record.Draw(graphics, 255.0f); });
  Lumo::Testing::ExpectMatchesGolden(Golden("image_object_part.png"), strip.Picture());
}

}  // namespace
