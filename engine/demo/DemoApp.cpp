#include "engine/demo/DemoApp.h"

#include "engine/base/DebugOutput.h"
#include "engine/graphics/DDInterface.h"
#include "engine/resources/ResourceManager.h"
#include "engine/widgets/WidgetManager.h"

namespace Lumo {

DemoApp::DemoApp() {
  companyName = "Zentaria";
  productName = "LumoDemo";
  registryKey = "Zentaria\\LumoDemo";
  windowTitle = L"Lumo engine demo";
  ScreenModeState().width = DemoScreen::kWidth;
  ScreenModeState().height = DemoScreen::kHeight;
  ScreenModeState().fullScreenBitDepth = 32;
  // As the game does: the first open runs the hardware test, whose verdict picks 3-D.
  ScreenModeState().askAboutHardware = true;
}

DemoApp::~DemoApp() { DropScreen(); }

void DemoApp::OnInitialised() {
  screen_ = std::make_unique<DemoScreen>(*DisplayInterface(), Images());
  widgetManager->AttachChild(screen_.get());
  widgetManager->MoveFocusTo(screen_.get());

  // The emblem comes from "main.pak" beside the program, through the manifest. Without the
  // data the demo runs all the same.
  if (resourceManager->ReadManifestFile("properties\\resources.xml") && resourceManager->LoadGroup("Demo")) {
    screen_->ShowEmblem(resourceManager->RequireImage("IMAGE_EMBLEM"));
  } else {
    SendToDebugger(resourceManager->ErrorMessage() + "\r\n");
  }
}

void DemoApp::OnShuttingDown() { DropScreen(); }

void DemoApp::DropScreen() {
  if (!screen_) return;
  widgetManager->DetachChild(screen_.get());
  screen_.reset();
}

}  // namespace Lumo
