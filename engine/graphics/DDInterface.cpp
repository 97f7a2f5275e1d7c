#include "engine/graphics/DDInterface.h"

namespace Lumo {

DDInterface::DDInterface(DisplayHost& host, std::unique_ptr<Platform::ScreenPresenter> presenter)
    : host_(host), presenter_(std::move(presenter)), ownerThread_(std::this_thread::get_id()) {}

DDInterface::~DDInterface() { ReleaseAll(); }

int DDInterface::OpenDisplay(Platform::Window&, bool windowed) {
  windowed_ = windowed;
  return FailOpen(kResultCreateFail, -1, "DirectDrawCreate");
}

std::string DDInterface::ResultCodeName(int) { return "RESULT_UNKNOWN"; }

void DDInterface::ReleaseAll() { open_ = false; }

void DDInterface::RebuildFrameImage(bool) {}

void DDInterface::DropImageTextures(Image&) {}

bool DDInterface::RunHardwareTest(Platform::Window&) { return false; }

bool DDInterface::CheckResult(int32_t result, const std::string& step) {
  if (result >= 0) return false;
  lastError_ = step;
  return true;
}

bool DDInterface::PresentFrame(const IntRect*) { return false; }

void DDInterface::DrawCursor(Platform::NativeSurface&) {}

void DDInterface::RestoreCursorArea(Platform::NativeSurface&) {}

void DDInterface::MoveCursor(Platform::NativeSurface&, int, int) {}

void DDInterface::PlaceCursor(int x, int y) {
  cursorX_ = x;
  cursorY_ = y;
}

bool DDInterface::ChangeCursorImage(Image* image) {
  if (image == cursorImage_) return false;
  cursorImage_ = image;
  return true;
}

int DDInterface::FailOpen(int code, int32_t result, const std::string& step) {
  CheckResult(result, step);
  return code;
}

}  // namespace Lumo
