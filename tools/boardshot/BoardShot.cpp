/*
 * Draws one dealt board into memory, with no window opened. Draw sets up an application with a
 * headless display, loads the tileset and then the layout, deals it, and puts the selection and
 * hover on it through the layout's own pointer and click calls. The layout is then drawn into a
 * memory image, whose pixels are copied into the picture handed to the caller. The helpers are
 * tied together by plain pointers to locals of Draw, so the teardown order at its end matters.
 */
#include "tools/boardshot/BoardShot.h"

#include <algorithm>

#include "engine/app/AppResourceHost.h"
#include "engine/app/LumoAppBase.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/resources/ImageLib.h"
#include "fx/ImagesManager.h"
#include "fx/SpriteCache.h"
#include "game/app/TilesetList.h"
#include "game/board/Layout.h"
#include "game/board/LayoutForGameType.h"
#include "game/board/LayoutListener.h"
#include "game/board/LayoutView.h"
#include "game/main/LumoAppContext.h"
#include "lib/CRandom.h"
#include "platform/headless/HeadlessPresenter.h"

namespace BoardShot {
namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
// A quiet dark green behind the tiles, as the play screen's backgrounds are.
constexpr uint32_t kBackground = 0xFF23352Fu;

// The application the pictures load through: a display that is never opened.
class BoardShotApp : public Lumo::LumoAppBase {
 public:
  explicit BoardShotApp(const std::vector<std::string>& folders) {
    // The folders are captured by value, so the decoder keeps its own copy. The path is tried as
    // given first, then below each folder in turn, and the first that decodes wins.
    imageFileDecoder = [folders](const std::string& path, DecodedImage& decoded) {
      if (Lumo::DecodeImageFile(path, decoded)) return true;
      for (const std::string& folder : folders) {
        if (Lumo::DecodeImageFile(folder + "/" + path, decoded)) return true;
      }
      return false;
    };
    // Called from this constructor's body, where virtual calls already reach the overrides below;
    // from the base constructor they would not.
    EnsureDisplay();
  }
  bool HardwareRenderingActive() const override { return false; }
  std::unique_ptr<Platform::ScreenPresenter> MakeScreenPresenter() override {
    return std::make_unique<Platform::HeadlessPresenter>();
  }
};

// Points at the tile's picture centre and clicks.
void PointAt(Lumo::Layout_t& layout, int item, bool click) {
  const TileCell& tile = layout.Item(item).First();
  layout.UpdateHover(static_cast<int>(tile.centreX), static_cast<int>(tile.centreY));
  // The click is given 0, 0 instead of the tile's centre, so the hover update has to come first.
  if (click) layout.ProcessClick(0, 0);
}

}  // namespace

std::unique_ptr<Lumo::ImageLib::Image> Draw(const Options& options, std::string& error) {
  BoardShotApp app(options.dataFolders);
  Lumo::LumoAppContext context(app);
  Lumo::AppResourceHost host(app);
  Lumo::ImagesManager images(&host);
  context.UseSpriteImages(&images);

  TilesetList tilesets(context);
  tilesets.Load("tilesets/tilesets.set");
  tilesets.SelectAndLoadImages(0);
  LayoutListener listener;
  std::unique_ptr<Lumo::Layout_t> layout = Lumo::MakeLayoutForGameType(options.mode);
  layout->tilesets = &tilesets;
  layout->listener = &listener;
  Lumo::LayoutView::AttachTo(*layout, context);
  layout->InitResources();
  std::unique_ptr<Lumo::ImageLib::Image> picture;
  // A failed load leaves the picture null but still goes through the teardown below.
  if (!layout->Load(options.layout)) {
    error = layout->LastLoadError();
  } else {
    // Seeded right before the deal, so that no other use of the generator comes between the two.
    crt::srand(options.seed);
    layout->DealTiles(true);
    layout->shadeOn = options.shade;
    if (!layout->AvailablePairs().empty()) {
      // The pair is copied out, so both numbers stay valid whatever the first click does to the
      // list.
      const auto [first, second] = layout->AvailablePairs().front();
      PointAt(*layout, first, true);
      PointAt(*layout, second, false);
    }

    Lumo::MemoryImage frame(&app.Images());
    frame.MakeBlank(kWidth, kHeight);
    std::fill(frame.AccessPixels(), frame.AccessPixels() + kWidth * kHeight, kBackground);
    frame.MarkPixelsChanged();
    Lumo::Graphics graphics(&frame);
    layout->Draw(graphics);

    picture = std::make_unique<Lumo::ImageLib::Image>(kWidth, kHeight);
    const uint32_t* pixels = frame.AccessPixels();
    // Forces full opacity: 0x0023352F would become 0xFF23352F. The loop runs over the picture's
    // size, so both images must keep the same dimensions.
    for (std::size_t i = 0; i < picture->pixels.size(); ++i) picture->pixels[i] = pixels[i] | 0xFF000000u;
  }
  // The layout goes first, while the tilesets and listener it points to still exist. The context
  // outlives the images manager, so its pointer is cleared before that local is destroyed.
  layout.reset();
  Lumo::FreeAllCachedSprites();
  context.UseSpriteImages(nullptr);
  return picture;
}

}  // namespace BoardShot
