/*
 * Builds and dismantles the surroundings of an effects test: the working folder, the application,
 * the fake host standing over it, then the resource host and the images manager. Teardown runs the
 * other way round. The picture helpers write under the same temporary folder, so a test can use
 * the relative names it wrote.
 */
#include "FxTestSupport.h"

#include "PngFile.h"
#include "fx/SpriteCache.h"

namespace fs = std::filesystem;

namespace Lumo::Testing {

void FxTest::SetUp() {
  startFolder_ = fs::current_path();
  fs::current_path(folder_.Path());
  app_ = std::make_unique<FxTestApp>();
  effects_.StandOver(app_->Effects());
  host_ = std::make_unique<AppResourceHost>(*app_);
  UseImagesManager(std::make_unique<ImagesManager>(host_.get()));
}

void FxTest::TearDown() {
  // The table's images go while the display they were made for still stands.
  effects_.Clear();
  FreeAllCachedSprites();
  // The application holds a raw pointer to the manager, so it is cleared before the manager is
  // destroyed.
  app_->spriteImages = nullptr;
  images_.reset();
  host_.reset();
  app_.reset();
  fs::current_path(startFolder_);
}

void FxTest::UseImagesManager(std::unique_ptr<ImagesManager> manager) {
  // This destroys the previous manager, so pointers a test kept to it end here.
  images_ = std::move(manager);
  app_->spriteImages = images_.get();
}

void FxTest::WriteText(const std::string& name, const std::string& text) const {
  std::string crlf;
  // Every "\n" gains a "\r", so text that already has CR LF ends up with CR CR LF.
  for (const char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  folder_.Write(name, crlf);
}

void FxTest::WritePicture(const std::string& name, int width, int height, const std::vector<uint32_t>& pixels) const {
  fs::create_directories((folder_.Path() / name).parent_path());
  ASSERT_TRUE(WritePng(folder_ / name, PngPicture{width, height, pixels})) << name;
}

void FxTest::WriteQuarters(const std::string& name, int width, int height) const {
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Halves round down: a width of 5 gives 2 left columns and 3 right ones.
      const bool right = x >= width / 2;
      const bool bottom = y >= height / 2;
      pixels[static_cast<size_t>(y) * width + x] =
          bottom ? (right ? 0xFFFFFFFFu : 0xFF0000FFu) : (right ? 0xFF00FF00u : 0xFFFF0000u);
    }
  }
  WritePicture(name, width, height, pixels);
}

}  // namespace Lumo::Testing
