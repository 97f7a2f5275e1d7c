/*
 * Runs the viewer from its options to a window or a picture file. The options pick one of three
 * modes, a board before a particle stage and that before a single animation, and the window size,
 * the loading and the screen all follow that order. LoadAnimation must have succeeded before
 * OnInitialised, which builds a screen from what was loaded and attaches it to the widget manager.
 * TakeShot then drives that screen by counted ticks and saves the frame.
 */
#include "tools/fxview/FxViewApp.h"

#include <cstdio>
#include <filesystem>

#include "engine/graphics/DDInterface.h"
#include "engine/resources/ImageLib.h"
#include "engine/widgets/WidgetManager.h"
#include "fx/SpriteCache.h"
#include "fx/SpriteDesc.h"
#include "game/app/ResourceIds.h"
#include "lib/CRandom.h"
#include "lib/IniFile.h"
#include "platform/Window.h"
#include "tools/fxview/BoardEffectsScreen.h"
#include "tools/fxview/FxViewScreen.h"
#include "tools/fxview/ParticleScreen.h"

namespace Lumo {
namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 290;
constexpr int kStageWidth = 640;
constexpr int kStageHeight = 500;
// A sprite's frames are shown this many updates each.
constexpr int kSpriteFrameDelay = 10;
// The board's window, and the deal every run shows.
constexpr int kBoardWidth = 1024;
constexpr int kBoardHeight = 768;
constexpr unsigned kBoardSeed = 28;

// The length test comes first because the subtraction is unsigned and would wrap for a text
// shorter than the ending. For "a.spr" and ".spr" the comparison starts at 5 - 4 = 1.
bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

FxViewApp::FxViewApp(Options options)
    : options_(std::move(options)),
      launchFolder_(std::filesystem::current_path().string()),
      host_(*this),
      images_(&host_) {
  companyName = "Zentaria";
  productName = "FxView";
  registryKey = "Zentaria\\FxView";
  windowTitle = L"fxview";
  const bool board = !options_.board.empty();
  ScreenModeState().width = board ? kBoardWidth : ParticleStage() ? kStageWidth : kWidth;
  ScreenModeState().height = board ? kBoardHeight : ParticleStage() ? kStageHeight : kHeight;
  ScreenModeState().windowed = true;
  singleInstance = false;
  // The viewer stays in the folder it was started in: the names it plays are relative to it.
  startFolder = std::filesystem::current_path().string();
  // The folders are copied into the function, so it does not depend on options_. The path is tried
  // as given first, then below each folder in order, and the first that decodes wins.
  imageFileDecoder = [folders = options_.dataFolders](const std::string& path, DecodedImage& decoded) {
    if (DecodeImageFile(path, decoded)) return true;
    for (const std::string& folder : folders) {
      if (DecodeImageFile(folder + "/" + path, decoded)) return true;
    }
    return false;
  };
  // The sprites' pictures are display images: the display object exists before set-up.
  EnsureDisplay();
}

FxViewApp::~FxViewApp() {
  // Does nothing when the screen is already gone or was not made, as after a failed load; what is
  // still held then is released below.
  OnShuttingDown();
  animation_.reset();
  // Everything holding display images goes before the display does.
  layout_.reset();
  // The layout keeps a plain pointer to the tile sets, so it is destroyed ahead of them.
  tilesets_.reset();
  layer_.reset();
  fire_.reset();
  services_.reset();
  FreeAllCachedSprites();
}

bool FxViewApp::ParticleStage() const { return !options_.effect.empty() || EndsWith(options_.name, ".ini"); }

bool FxViewApp::LoadBoard() {
  tilesets_ = std::make_unique<TilesetList>(*services_);
  tilesets_->Load("tilesets/tilesets.set");
  tilesets_->SelectAndLoadImages(0);
  layout_ = std::make_unique<Layout_t>();
  layout_->tilesets = tilesets_.get();
  layout_->listener = &layoutListener_;
  layoutView_ = &LayoutView::AttachTo(*layout_, *services_);
  layout_->InitResources();
  if (!layout_->Load(options_.board)) {
    std::fprintf(stderr, "fxview: %s\n", layout_->LastLoadError().c_str());
    return false;
  }
  // Seeded just before the deal, so that random numbers drawn while loading cannot change which
  // tiles are dealt.
  crt::srand(kBoardSeed);
  layout_->DealTiles(true);
  if (!options_.layer.empty()) {
    layer_ = std::make_unique<ScrollAnimObject>(*services_);
    if (!layer_->LoadFromFile(options_.layer)) return false;
    layer_->Reset();
  }
  if (!options_.xmlFile.empty()) {
    fire_ = std::make_unique<XmlFrameAnim>(*services_);
    if (!fire_->LoadFromFile(options_.xmlFile, options_.xmlElement, true)) return false;
  }
  return true;
}

bool FxViewApp::LoadAnimation() {
  services_ = std::make_unique<FxViewEffectServices>(*this, options_.dataFolders);
  services_->UseSpriteImages(&images_);
  // Without the game's manifest an animation still plays; what names the game's table shows
  // nothing in its place.
  if (std::string error; !services_->ReadManifest(error)) {
    std::fprintf(stderr, "fxview: %s: %s\n", kResourceManifestFile, error.c_str());
  }
  if (!options_.board.empty()) return LoadBoard();
  if (ParticleStage()) {
    if (options_.name.empty()) return true;
    IniFile_t description;
    description.Load(options_.name, true);
    // The description is read here just to see whether it holds a section; the stage is given the
    // name, not this object.
    return description.SectionCount() > 0;
  }
  animation_ = std::make_unique<AnimObject2>(*services_);
  if (!EndsWith(options_.name, ".spr")) return animation_->LoadFromFile(options_.name);

  const SpriteDesc* sprite = GetCachedSprite(options_.name, &images_, true, true);
  if (!sprite) return false;
  // A sprite is played through a description built in memory, which lists its frames in order:
  // three frames give "0,1,2", with a delay of 10 updates.
  IniFile_t keys;
  IniSection& main = keys.Section("Main");
  main.SetString("Sprite", options_.name);
  std::string frames;
  for (std::size_t i = 0; i < sprite->frames.size(); ++i) frames += (i == 0 ? "" : ",") + std::to_string(i);
  main.SetString("Frames", frames);
  main.SetString("FrameDelay", std::to_string(kSpriteFrameDelay));
  animation_->LoadFromSections(main, keys.Section("Empty"), options_.name);
  return true;
}

std::unique_ptr<ViewerScreen> FxViewApp::MakeParticleScreen() {
  // An effect that matches none of the three names leaves the file mode in place.
  ParticleScreen::Mode mode = ParticleScreen::Mode::kFile;
  if (options_.effect == "swap") mode = ParticleScreen::Mode::kSwap;
  if (options_.effect == "removal") mode = ParticleScreen::Mode::kRemoval;
  if (options_.effect == "burst") mode = ParticleScreen::Mode::kBurst;
  const int limit = options_.shotFile.empty() ? 0 : options_.shotUpdates;
  auto stage = std::make_unique<ParticleScreen>(*services_, options_.name, mode, ScreenModeState().width,
                                                ScreenModeState().height, limit);
  for (const IntPoint& point : options_.points) stage->ClickAt(point.x, point.y);
  stage->Launch();
  return stage;
}

void FxViewApp::LoadSettings() {
  LumoAppBase::LoadSettings();
  // Set after the base class has loaded, since a stored value would otherwise replace this one.
  ScreenModeState().windowed = true;
}

void FxViewApp::OnInitialised() {
  const int limit = options_.shotFile.empty() ? 0 : options_.shotUpdates;
  if (layout_) {
    std::error_code ignored;
    // With an error code passed, a folder that cannot be entered throws nothing and the run goes
    // on from the current one.
    std::filesystem::current_path(launchFolder_, ignored);
    // Set-up reseeded the generator from the clock: the tiles' delays are the same on
    // every run.
    crt::srand(kBoardSeed);
    // The layer and the animation move into the screen, while the layout stays owned here and is
    // used by reference, so it must outlive the screen.
    auto board =
        std::make_unique<BoardEffectsScreen>(*services_, *layout_, *layoutView_, std::move(layer_), std::move(fire_),
                                             ScreenModeState().width, ScreenModeState().height, limit);
    for (const char key : options_.keys) board->Show(key);
    screen_ = std::move(board);
  } else if (ParticleStage()) {
    screen_ = MakeParticleScreen();
  } else {
    auto screen = std::make_unique<FxViewScreen>(std::move(animation_), options_.name, ScreenModeState().width,
                                                 ScreenModeState().height, limit);
    screen->SetTransformed(!options_.plain);
    screen_ = std::move(screen);
  }
  widgetManager->AttachChild(screen_.get());
  widgetManager->MoveFocusTo(screen_.get());
}

void FxViewApp::OnShuttingDown() {
  if (!screen_) return;
  // The manager was given a plain pointer, so the screen is detached before it is destroyed. The
  // services go last because the screen refers to them.
  widgetManager->DetachChild(screen_.get());
  screen_.reset();
  services_.reset();
}

bool FxViewApp::TakeShot() {
  if (!screen_ || !MainWindow() || !DisplayInterface() || !DisplayInterface()->IsOpen()) {
    std::fprintf(stderr, "fxview: no display to draw on\n");
    return false;
  }
  // The updates are counted, not timed: the frame is the same however busy the machine.
  MainWindow()->Show(true);
  for (int tick = 0; tick < options_.shotUpdates; ++tick) widgetManager->TickFrame();
  // With a count above 0 the screen stops itself there, so a mismatch means that some ticks did
  // not update it.
  if (screen_->Updates() != options_.shotUpdates) {
    std::fprintf(stderr, "fxview: the animation was not updated\n");
    return false;
  }
  widgetManager->PaintScreen();
  PresentFrame();
  std::vector<uint32_t> pixels;
  if (!DisplayInterface() || !DisplayInterface()->ReadFrame(pixels)) {
    std::fprintf(stderr, "fxview: the frame could not be read back\n");
    return false;
  }
  ImageLib::Image picture(ScreenModeState().width, ScreenModeState().height);
  // Both sizes bound the copy, so a short read-back is not read past its end. The OR fills the top
  // byte, making 0x00123456 into 0xFF123456.
  for (std::size_t i = 0; i < picture.pixels.size() && i < pixels.size(); ++i)
    picture.pixels[i] = pixels[i] | 0xFF000000u;
  if (!ImageLib::SaveAsPng(options_.shotFile, picture)) {
    std::fprintf(stderr, "fxview: could not write %s\n", options_.shotFile.c_str());
    return false;
  }
  return true;
}

}  // namespace Lumo
