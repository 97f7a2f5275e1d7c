// boardshot: draws a dealt layout as the play screen shows it, into a PNG of 1024 x 768,
// for the people who make layouts and tile art.
//
//   boardshot [--data FOLDER]... [--seed N] [--shade] LAYOUT FILE.png
//
// Run in the game folder: LAYOUT is read from "Layouts/", the tiles from the first tileset
// of "tilesets/tilesets.set"; pictures not found there are looked for below each --data
// folder (the build's "gamedata"). The layout is dealt after srand(N) (1 by default); the
// first available pair shows the selection on its first tile and the hover on its second,
// and --shade darkens the tiles that cannot be taken.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/AppResourceHost.h"
#include "engine/app/LumoAppBase.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/resources/ImageLib.h"
#include "fx/ImagesManager.h"
#include "fx/SpriteCache.h"
#include "game/app/TilesetList.h"
#include "game/board/Layout.h"
#include "game/board/LayoutListener.h"
#include "lib/CRandom.h"
#include "platform/ScreenPresenter.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
// A quiet dark green behind the tiles, as the play screen's backgrounds are.
constexpr uint32_t kBackground = 0xFF23352Fu;

struct Options {
  std::vector<std::string> dataFolders;
  unsigned int seed = 1;
  bool shade = false;
  std::string layout;
  std::string output;
};

// The application the pictures load through: a display that is never opened.
class BoardShotApp : public Lumo::LumoAppBase {
 public:
  explicit BoardShotApp(const std::vector<std::string>& folders) {
    imageFileDecoder = [folders](const std::string& path, DecodedImage& decoded) {
      if (Lumo::DecodeImageFile(path, decoded)) return true;
      for (const std::string& folder : folders) {
        if (Lumo::DecodeImageFile(folder + "/" + path, decoded)) return true;
      }
      return false;
    };
    EnsureDisplay();
  }
  bool HardwareRenderingActive() const override { return false; }
  std::unique_ptr<Platform::ScreenPresenter> MakeScreenPresenter() override {
    return std::make_unique<Platform::HeadlessPresenter>();
  }
};

int Usage() {
  std::fprintf(stderr, "usage: boardshot [--data FOLDER]... [--seed N] [--shade] LAYOUT FILE.png\n");
  return 2;
}

bool ParseOptions(int argc, char* argv[], Options& options) {
  std::vector<std::string> names;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--data" && i + 1 < argc) {
      options.dataFolders.push_back(argv[++i]);
    } else if (argument == "--seed" && i + 1 < argc) {
      char* end = nullptr;
      const unsigned long seed = std::strtoul(argv[++i], &end, 10);
      if (*end != '\0') return false;
      options.seed = static_cast<unsigned int>(seed);
    } else if (argument == "--shade") {
      options.shade = true;
    } else if (argument.starts_with("--")) {
      return false;
    } else {
      names.push_back(argument);
    }
  }
  if (names.size() != 2) return false;
  options.layout = names[0];
  options.output = names[1];
  return true;
}

// Points at the tile's picture centre and clicks.
void PointAt(Lumo::Layout_t& layout, int item, bool click) {
  const TileCell& tile = layout.Item(item).First();
  layout.UpdateHover(static_cast<int>(tile.centreX), static_cast<int>(tile.centreY));
  if (click) layout.ProcessClick(0, 0);
}

}  // namespace

int main(int argc, char* argv[]) {
  Options options;
  if (!ParseOptions(argc, argv, options)) return Usage();

  BoardShotApp app(options.dataFolders);
  Lumo::AppResourceHost host(app);
  Lumo::ImagesManager images(&host);
  Lumo::gImagesManager = &images;

  TilesetList tilesets;
  tilesets.Load("tilesets/tilesets.set");
  tilesets.SelectAndLoadImages(0);
  LayoutListener listener;
  auto layout = std::make_unique<Lumo::Layout_t>();
  layout->tilesets = &tilesets;
  layout->listener = &listener;
  layout->InitResources();
  if (!layout->Load(options.layout)) {
    std::fprintf(stderr, "boardshot: %s\n", layout->LastLoadError().c_str());
    return 1;
  }
  crt::srand(options.seed);
  layout->DealTiles(true);
  layout->shadeOn = options.shade;
  if (!layout->AvailablePairs().empty()) {
    const auto [first, second] = layout->AvailablePairs().front();
    PointAt(*layout, first, true);
    PointAt(*layout, second, false);
  }

  Lumo::MemoryImage frame;
  frame.MakeBlank(kWidth, kHeight);
  std::fill(frame.AccessPixels(), frame.AccessPixels() + kWidth * kHeight, kBackground);
  frame.MarkPixelsChanged();
  Lumo::Graphics graphics(&frame);
  layout->Draw(graphics);

  Lumo::ImageLib::Image picture(kWidth, kHeight);
  const uint32_t* pixels = frame.AccessPixels();
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) picture.pixels[i] = pixels[i] | 0xFF000000u;
  layout.reset();
  Lumo::FreeAllCachedSprites();
  Lumo::gImagesManager = nullptr;
  if (!Lumo::ImageLib::SaveAsPng(options.output, picture)) {
    std::fprintf(stderr, "boardshot: could not write %s\n", options.output.c_str());
    return 1;
  }
  return 0;
}
