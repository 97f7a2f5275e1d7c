// The drawing record on the display's frame image in each surface layout: a frame painted again
// only where its record differs from the last frame's holds exactly the pixels a whole repaint
// gives, for a scene of every kind of drawing that moves a little each frame, and for the
// pictures whose drawing a repaint of part of them once told apart, on a frame on the surface
// and on one in memory.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GoldenScene.h"
#include "LoopRepaint.h"
#include "SurfaceLayouts.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/DrawRecorder.h"
#include "engine/graphics/FrameDamage.h"
#include "engine/graphics/TexturedVertex.h"
#include "tests/support/TestImages.h"

namespace Lumo {
namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 150;

// The scene's pictures, as the resource manager gives them: on surfaces where they can be.
struct Sprites {
  explicit Sprites(NativeDisplay& display)
      : make([&display](int width, int height, const std::vector<uint32_t>& pixels) {
          auto sprite = std::make_unique<DDImage>(display, nullptr);
          sprite->LoadPixels(pixels.data(), width, height, true);
          sprite->BuildSurface();
          return std::unique_ptr<MemoryImage>(std::move(sprite));
        }) {}

  Testing::SpriteMaker make;
  std::unique_ptr<MemoryImage> ball = Testing::MakeBall(make);
  std::unique_ptr<MemoryImage> arrow = Testing::MakeArrow(make);
  std::unique_ptr<MemoryImage> frame = Testing::MakeFrame(make);
  std::unique_ptr<MemoryImage> backdrop = make(kWidth, kHeight, Backdrop());

  static std::vector<uint32_t> Backdrop() {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        pixels.push_back(0xFF000000u | static_cast<uint32_t>(x) << 16 | static_cast<uint32_t>(y) << 8 | 0x40u);
      }
    }
    return pixels;
  }
};

// Every kind of drawing, on a backdrop that covers the frame or on whatever the frame held;
// `step` moves some of it, and the rest stays as it was.
void PaintScene(Graphics& g, Sprites& sprites, int step, bool backdrop = true) {
  const float phase = static_cast<float>(step);
  if (backdrop) g.PaintImage(*sprites.backdrop, 0, 0);
  // Boxes, outlines, an erased hole and lines.
  g.SetPaintColor({200, 60, 60, 255});
  g.PaintBox(4 + step, 4, 30, 20);
  g.SetPaintColor({60, 200, 90, 128});
  g.PaintBox(20, 12, 30, 20);
  g.PaintBoxOutline(56, 4, 30 - step, 28);
  g.EraseBox({150, 120 + step % 3, 10, 6});
  g.SetPaintColor({255, 255, 255, 255});
  g.PaintLine(4, 40 + step, 60, 52);
  g.SetPaintColor({255, 220, 120, 255});
  g.PaintSmoothLine(4, 62, 60 - step, 74);
  g.SetBlendMode(kBlendAdditive);
  g.SetPaintColor({120, 60, 0, 255});
  g.PaintLine(4, 78, 60, 60);
  g.SetBlendMode(kBlendNormal);
  // Blits plain, tinted, additive, mirrored; one of each stays, one moves.
  g.PaintImage(*sprites.ball, 92, 4);
  g.PaintImage(*sprites.ball, 70 + 2 * step, 100 - step);
  g.SetTintImages(true);
  g.SetPaintColor({120, 160, 255, 160});
  g.PaintImage(*sprites.ball, 112, 4 + step % 2);
  g.SetTintImages(false);
  g.SetBlendMode(kBlendAdditive);
  g.PaintImage(*sprites.ball, 132, 4);
  g.PaintImage(*sprites.ball, 140 - step, 10);
  g.SetBlendMode(kBlendNormal);
  g.PaintImagePartFlipped(*sprites.arrow, -3 + step, 120, {0, 0, 14, 9}, true);
  // Stretched smooth and quick, sub-pixel, turned, through a matrix, partly off the frame.
  g.PaintImageScaled(*sprites.ball, 92, 24, 40 + step, 24);
  g.SetQuickStretch(true);
  g.PaintImageScaled(*sprites.ball, 136, 24, 10, 30 - step);
  g.PaintImageScaled(*sprites.frame, 0, 97, kWidth, 37);
  g.PaintImagePartScaledFlipped(*sprites.arrow, {150, 90, 45, 20}, {0, 0, 14, 9}, true);
  g.SetQuickStretch(false);
  g.PaintImageSubpixel(*sprites.ball, 152.5f + phase * 0.3f, 26.25f);
  g.PaintImageSubpixel(*sprites.ball, 190.75f, 140.5f);
  ImageTransform turn;
  turn.RotateBy(0.6f + phase * 0.1f);
  g.PaintImageTransformedSubpixel(*sprites.arrow, turn, 183.5f, 60);
  g.PaintImageTurned(*sprites.ball, 30, 100, 0.3, 8, 8);
  ImageTransform twist;
  twist.RotateBy(0.4f);
  twist.ScaleBy(1.5f + phase * 0.05f, 0.8f);
  g.PaintImageTransformed(*sprites.arrow, twist, 120, 70);
  g.SetBilinear(true);
  g.PaintImageTransformed(*sprites.ball, twist, 40, 130 + step);
  g.SetBilinear(false);
  // A nine-patch panel with text in it.
  g.PaintNinePatch({80, 76, 60 + step, 40}, *sprites.frame);
  Testing::TestFont font;
  g.UseFont(&font);
  g.SetPaintColor({240, 240, 240, 255});
  g.PaintText(step % 2 ? L"ODD" : L"EVEN", 84, 90);
  // Coverage spans, as system fonts draw their glyphs, and triangles, straight to the image.
  std::vector<uint8_t> coverage(12 * 8);
  for (size_t i = 0; i < coverage.size(); ++i) coverage[i] = static_cast<uint8_t>(i * 37 % 256);
  std::vector<RowSpan> spans;
  for (int row = 0; row < 8; ++row) spans.push_back({110 + row, 10 + step + row % 3, 12 - row % 3});
  g.destination->FillCoverageSpans(spans.data(), static_cast<int>(spans.size()), {250, 250, 80, 255}, kBlendNormal,
                                   coverage.data(), 10 + step, 110, 12);
  const TexturedVertex triangle[3] = {{0.0f, 0.0f, 0.0f, 0.0f, 0xFFFFFFFFu},
                                      {30.0f, 4.0f, 1.0f, 0.0f, 0xFFFFFFFFu},
                                      {8.0f, 26.0f, 0.0f, 1.0f, 0x80FFFFFFu}};
  g.destination->BlitTriangles(sprites.ball.get(), triangle, 1, g.clip, kOpaqueWhite, kBlendNormal, 160.0f,
                               100.0f + phase, true);
}

class DrawRecordTest : public Testing::SurfaceTest {
 protected:
  std::unique_ptr<DDImage> Frame(int width = kWidth, int height = kHeight) {
    auto frame = std::make_unique<DDImage>(display, nullptr);
    frame->AdoptSurface(display.CreateSurface(width, height));
    frame->ForceAlphaMode(false, false);
    return frame;
  }
  // The display's frame image, on its surface or in memory.
  std::unique_ptr<MemoryImage> AnyFrame(bool inMemory, int width, int height) {
    if (!inMemory) return Frame(width, height);
    auto frame = std::make_unique<MemoryImage>();
    frame->MakeBlank(width, height);
    frame->ForceAlphaMode(false, false);
    return frame;
  }
  // The colour bits, of the surface's values or of the pixels.
  static std::vector<uint32_t> Pixels(MemoryImage& frame) {
    if (auto* surfaceFrame = dynamic_cast<DDImage*>(&frame)) return Pixels(*surfaceFrame);
    std::vector<uint32_t> pixels = Testing::PixelsOf(frame);
    for (uint32_t& pixel : pixels) pixel &= 0xFFFFFF;
    return pixels;
  }
  static std::vector<uint32_t> Pixels(DDImage& frame) {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < frame.PixelHeight(); ++y) {
      const std::vector<uint32_t> row = SurfaceRow(frame, y);
      pixels.insert(pixels.end(), row.begin(), row.end());
    }
    return pixels;
  }
  static void Record(DrawList& list, Sprites& sprites, int step, bool backdrop = true) {
    list.Reset(kWidth, kHeight);
    DrawRecorder recorder(list, kWidth, kHeight, false);
    Graphics graphics(&recorder);
    PaintScene(graphics, sprites, step, backdrop);
  }
};

// The frame cut into tiles of uneven sizes, from 1 to 12 pixels a side: every operation that
// says it can be clipped, painted tile by tile, gives what painting the scene directly gives.
TEST_P(DrawRecordTest, AnOperationThatCanBeClippedDrawsInEachPieceOfTheFrameWhatItDrawsWhole) {
  Sprites sprites(display);
  auto whole = Frame();
  auto pieces = Frame();
  Graphics graphics(whole.get());
  PaintScene(graphics, sprites, 0);

  DrawList list;
  Record(list, sprites, 0);
  std::vector<IntRect> tiles;
  for (int x = 0, w = 3; x < kWidth; x += w, w = w % 11 + 2) {
    for (int y = 0, h = 5; y < kHeight; y += h, h = h % 9 + 1) {
      tiles.push_back({x, y, std::min(w, kWidth - x), std::min(h, kHeight - y)});
    }
  }
  int clipped = 0;
  for (size_t i = 0; i < list.Size(); ++i) {
    if (!list[i].clippable) {
      list.Replay(i, *pieces, list[i].bounds);
      continue;
    }
    ++clipped;
    for (const IntRect& tile : tiles) list.Replay(i, *pieces, tile);
  }
  EXPECT_GT(clipped, 100) << "the backdrop, fills, blits and glyphs";
  EXPECT_EQ(Pixels(*pieces), Pixels(*whole));
}

// Without the backdrop, translucent drawing lands on the frame's last picture, and a whole
// repaint blends it over itself once more each frame: the damage repeats that.
TEST_P(DrawRecordTest, AFramePaintedOnlyWhereItsRecordDiffersHoldsWhatAWholeRepaintGives) {
  for (const bool backdrop : {true, false}) {
    Sprites sprites(display);
    auto repainted = Frame();
    auto damaged = Frame();
    DrawList before;
    DrawList now;
    before.Reset(kWidth, kHeight);
    FrameDamage damage;
    int last = -1;
    for (const int step : {0, 1, 1, 2, 5, 5, 4, 9}) {
      Graphics graphics(repainted.get());
      PaintScene(graphics, sprites, step, backdrop);
      Record(now, sprites, step, backdrop);
      damage.Find(before, now);
      damage.Repaint(now, *damaged);
      ASSERT_EQ(Pixels(*damaged), Pixels(*repainted)) << "step " << step << (backdrop ? "" : " without the backdrop");
      if (backdrop && step == last) {
        EXPECT_TRUE(damage.Empty()) << "the same scene again changes nothing";
      } else if (last >= 0) {
        EXPECT_LT(damage.Pixels(), kWidth * kHeight) << "step " << step;
      }
      last = step;
      std::swap(before, now);
    }
  }
}

// A picture of the repaint cases: a gradient in every channel, with clear pixels where asked.
std::unique_ptr<DDImage> CasePicture(NativeDisplay& display, int width, int height, uint32_t alpha(int x, int y)) {
  std::vector<uint32_t> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      pixels.push_back(alpha(x, y) << 24 | static_cast<uint32_t>(40 + 5 * x) << 16 |
                       static_cast<uint32_t>(200 - 6 * y) << 8 | static_cast<uint32_t>(7 * (x + y) % 256));
    }
  }
  auto picture = std::make_unique<DDImage>(display, nullptr);
  picture->LoadPixels(pixels.data(), width, height, true);
  return picture;
}

uint32_t Opaque(int, int) { return 255; }
uint32_t Keyed(int x, int y) { return (x / 3 + y / 2) % 4 == 0 ? 0 : 255; }

// One picture drawn over a backdrop, under a marker that moves each frame: the marker's two
// places are all that differs, and the picture lies under them. What the picture is, how it
// is drawn and what befalls it after the first frame make the case.
struct RepaintCase {
  const char* name;
  std::function<std::unique_ptr<DDImage>(NativeDisplay&)> picture;
  std::function<void(Graphics&, DDImage&)> draw;
  std::function<void(DDImage&)> afterFirstFrame;
};

// On a surface, as the resource manager keeps opaque and keyed pictures.
std::unique_ptr<DDImage> OnSurface(std::unique_ptr<DDImage> picture) {
  picture->BuildSurface();
  return picture;
}

void Tinted(Graphics& g, const RgbaColor& tint) {
  g.SetTintImages(true);
  g.SetPaintColor(tint);
}

// A direct writer's change: a block of an opaque picture made half clear, marked changed and
// not rescanned.
void WrittenHalfClear(DDImage& picture) {
  uint32_t* pixels = picture.AccessPixels();
  for (int y = 2; y < 6; ++y) {
    for (int x = 2; x < 8; ++x) {
      uint32_t& pixel = pixels[y * picture.PixelWidth() + x];
      pixel = 0x80000000u | (pixel & 0xFFFFFF);
    }
  }
  picture.MarkPixelsChanged();
}

// The picture shown also in a corner under a panel: the whole paint draws it there, which scans
// its new pixels, before the draws that follow; a repaint of the damage starts from the panel
// and skips it.
void ShownUnderAPanel(Graphics& g, DDImage& picture) {
  g.PaintImage(picture, 1, 1);
  g.SetPaintColor({90, 30, 30, 255});
  g.PaintBox(0, 0, picture.PixelWidth() + 2, picture.PixelHeight() + 2);
}

void Additive(Graphics& g) { g.SetBlendMode(kBlendAdditive); }

const RepaintCase kRepaintCases[] = {
    // A tint weighs what lies under an opaque picture by 1/256 and keeps its carry: such a draw
    // covers nothing, and a repaint from it blends it over its own last picture.
    {"a quick stretch tinted grey at full alpha",
     [](NativeDisplay& d) { return OnSurface(CasePicture(d, 18, 15, Opaque)); },
     [](Graphics& g, DDImage& p) {
       Tinted(g, {200, 200, 200, 255});
       g.PaintImageScaled(p, 2, 2, 36, 30);
     },
     nullptr},
    {"a quick stretch tinted in colour at full alpha",
     [](NativeDisplay& d) { return OnSurface(CasePicture(d, 18, 15, Opaque)); },
     [](Graphics& g, DDImage& p) {
       Tinted(g, {127, 15, 39, 255});
       g.PaintImageScaled(p, 2, 2, 36, 30);
     },
     nullptr},
    {"an animation's tinted sprite, scaled at a sub-pixel place",
     [](NativeDisplay& d) { return OnSurface(CasePicture(d, 24, 20, Opaque)); },
     [](Graphics& g, DDImage& p) {
       Tinted(g, {127, 15, 39, 255});
       ImageTransform scale;
       scale.ScaleBy(1.5f, 1.4f);
       g.PaintImageTransformedSubpixel(p, scale, 20.3f, 17.6f);
     },
     nullptr},
    // Drawn at a sub-pixel place, scaled or turned, a picture's sampling steps from where its
    // clip begins: cut by a damaged rectangle's edge it would round otherwise, so it is drawn
    // whole, and the marker's repaint draws it again as the whole frame does.
    {"a tinted picture at a sub-pixel place",
     [](NativeDisplay& d) { return OnSurface(CasePicture(d, 36, 30, Opaque)); },
     [](Graphics& g, DDImage& p) {
       Tinted(g, {127, 15, 39, 255});
       g.PaintImageSubpixel(p, 2.4f, 2.7f);
     },
     nullptr},
    {"a tinted picture turned about its centre",
     [](NativeDisplay& d) { return OnSurface(CasePicture(d, 30, 24, Opaque)); },
     [](Graphics& g, DDImage& p) {
       Tinted(g, {127, 15, 39, 255});
       g.PaintImageTurnedSubpixel(p, 5.3f, 5.6f, 0.3, 15.0f, 12.0f);
     },
     nullptr},
    {"a tinted picture scaled and turned through its matrix",
     [](NativeDisplay& d) { return OnSurface(CasePicture(d, 24, 20, Opaque)); },
     [](Graphics& g, DDImage& p) {
       Tinted(g, {127, 15, 39, 255});
       ImageTransform twist;
       twist.RotateBy(0.25f);
       twist.ScaleBy(1.5f, 1.4f);
       g.PaintImageTransformedSubpixel(p, twist, 20.3f, 17.6f);
     },
     nullptr},
    {"a smooth stretch at a size that rounds",
     [](NativeDisplay& d) { return OnSurface(CasePicture(d, 13, 11, Opaque)); },
     [](Graphics& g, DDImage& p) {
       g.SetQuickStretch(false);
       g.PaintImageScaled(p, 2, 2, 37, 31);
     },
     nullptr},
    // Stretched that far, the frame shows less than one row and one column of the picture:
    // the copy between surfaces, which takes whole source pixels, copied nothing.
    {"a quick stretch showing less than one source row and column",
     [](NativeDisplay& d) {
       auto picture = OnSurface(CasePicture(d, 8, 8, Opaque));
       picture->DropSoftwareCopies();
       return picture;
     },
     [](Graphics& g, DDImage& p) { g.PaintImageScaled(p, 0, 0, 400, 300); }, nullptr},
    // A rectangle of negative size has no pixel in common with the frame: the stretch draws
    // nothing, and nothing covers what lies under it.
    {"a quick stretch to a rectangle of negative width",
     [](NativeDisplay& d) { return OnSurface(CasePicture(d, 18, 15, Opaque)); },
     [](Graphics& g, DDImage& p) {
       g.PaintImagePartScaled(p, {38, 2, -36, 30}, {0, 0, 18, 15});
     },
     nullptr},
    // Flags scanned before the pixels changed say nothing of the clear pixels written since.
    {"a picture cleared in places and marked changed without a rescan",
     [](NativeDisplay& d) { return OnSurface(CasePicture(d, 36, 30, Opaque)); },
     [](Graphics& g, DDImage& p) { g.PaintImageScaled(p, 2, 2, 36, 30); },
     [](DDImage& p) {
       uint32_t* pixels = p.AccessPixels();
       for (int y = 4; y < 20; ++y) {
         for (int x = 4; x < 24; ++x) pixels[y * 36 + x] &= 0x00FFFFFF;
       }
       p.MarkPixelsChanged();
     }},
    // Every draw goes by the pixels as they are since they were marked changed, even where no
    // draw before it in the frame scanned them.
    {"an opaque picture written half clear without a rescan, then added",
     [](NativeDisplay& d) { return CasePicture(d, 12, 10, Opaque); },
     [](Graphics& g, DDImage& p) {
       ShownUnderAPanel(g, p);
       Additive(g);
       g.PaintImage(p, 8, 14);
     },
     WrittenHalfClear},
    {"the same picture added tinted, through a transform that only moves it",
     [](NativeDisplay& d) { return CasePicture(d, 12, 10, Opaque); },
     [](Graphics& g, DDImage& p) {
       ShownUnderAPanel(g, p);
       Additive(g);
       Tinted(g, {127, 200, 39, 255});
       ImageTransform move;
       move.ShiftBy(3.0f, 2.0f);
       g.PaintImageTransformed(p, move, 14.0f, 19.0f);
     },
     WrittenHalfClear},
    {"the same picture added as a nine-patch", [](NativeDisplay& d) { return CasePicture(d, 12, 10, Opaque); },
     [](Graphics& g, DDImage& p) {
       ShownUnderAPanel(g, p);
       Additive(g);
       g.PaintNinePatch({6, 12, 16, 14}, p);
     },
     WrittenHalfClear},
    {"the same picture held on its surface alone, written, and added tinted as a nine-patch",
     [](NativeDisplay& d) {
       auto picture = OnSurface(CasePicture(d, 12, 10, Opaque));
       picture->DropSoftwareCopies();
       return picture;
     },
     [](Graphics& g, DDImage& p) {
       ShownUnderAPanel(g, p);
       Additive(g);
       Tinted(g, {200, 200, 200, 255});
       g.PaintNinePatch({6, 12, 16, 14}, p);
     },
     WrittenHalfClear},
    // The box makes the clear pixels translucent: a blit that went by the flags scanned
    // before it copied them as opaque, and only the blits after it blended them.
    {"a keyed picture on its surface under a translucent box",
     [](NativeDisplay& d) { return OnSurface(CasePicture(d, 36, 30, Keyed)); },
     [](Graphics& g, DDImage& p) { g.PaintImage(p, 2, 2); },
     [](DDImage& p) {
       Graphics g(&p);
       g.SetPaintColor({200, 40, 90, 128});
       g.PaintBox(0, 0, 36, 30);
     }},
};

// Frame by frame, each picture is painted as the frame loop paints it and, apart, whole: onto
// the display's surface, and onto a frame in memory (the pictures still in the display's
// layout).
TEST_P(DrawRecordTest, APictureUnderAMovingMarkerIsRepaintedAsTheWholeFrameIsPainted) {
  constexpr int kFrameWidth = 41;
  constexpr int kFrameHeight = 35;
  for (const bool inMemory : {false, true}) {
    for (const RepaintCase& c : kRepaintCases) {
      SCOPED_TRACE(std::string(c.name) + (inMemory ? ", on a frame in memory" : ", on the display's surface"));
      auto repainted = AnyFrame(inMemory, kFrameWidth, kFrameHeight);
      auto damaged = AnyFrame(inMemory, kFrameWidth, kFrameHeight);
      const auto repaintedPicture = c.picture(display);
      const auto damagedPicture = c.picture(display);
      Testing::LoopRepaint loop(*damaged);
      for (int step = 0; step < 3; ++step) {
        if (step == 1 && c.afterFirstFrame) {
          c.afterFirstFrame(*repaintedPicture);
          c.afterFirstFrame(*damagedPicture);
        }
        const auto paint = [&](Graphics& g, DDImage& picture) {
          g.SetPaintColor({20, 80, 140, 255});
          g.PaintBox(0, 0, kFrameWidth, kFrameHeight);
          g.SetQuickStretch(true);
          {
            Graphics drawing(g);
            c.draw(drawing, picture);
          }
          g.SetPaintColor({250, 250, 250, 255});
          g.PaintBox(10 + 4 * step, 8 + 3 * step, 3, 3);
        };
        Graphics whole(repainted.get());
        paint(whole, *repaintedPicture);
        loop.Paint([&](Graphics& g) { paint(g, *damagedPicture); });
        const std::vector<uint32_t> byDamage = Pixels(*damaged);
        const std::vector<uint32_t> painted = Pixels(*repainted);
        const auto differs = std::mismatch(byDamage.begin(), byDamage.end(), painted.begin());
        if (differs.first == byDamage.end()) continue;
        const auto at = differs.first - byDamage.begin();
        ADD_FAILURE() << "frame " << step + 1 << ", pixel (" << at % kFrameWidth << ", " << at / kFrameWidth
                      << "): " << std::hex << *differs.first << " by damage, " << *differs.second << " whole";
        break;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, DrawRecordTest, ::testing::ValuesIn(Testing::kSurfaceLayouts), Testing::LayoutName);

}  // namespace
}  // namespace Lumo
