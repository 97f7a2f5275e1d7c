// What image fonts need of the application: their layer images and their error messages.
#include "engine/app/LumoAppBase.h"
#include "engine/graphics/DDImage.h"

namespace Lumo {

std::unique_ptr<MemoryImage> LumoAppBase::LoadFontImage(const std::string& path) { return LoadImageFile(path, true); }

void LumoAppBase::ReportFontError(const std::wstring& message) {
  const bool mainThread = mainThreadId == std::thread::id() || std::this_thread::get_id() == mainThreadId;
  if (mainThread) {
    ShowFatalError(message);
    return;
  }
  const std::lock_guard lock(fontErrorMutex_);
  pendingFontErrors_.push_back(message);
}

void LumoAppBase::ShowPendingFontErrors() {
  std::vector<std::wstring> messages;
  {
    const std::lock_guard lock(fontErrorMutex_);
    messages.swap(pendingFontErrors_);
  }
  for (const std::wstring& message : messages) ShowFatalError(message);
}

}  // namespace Lumo
