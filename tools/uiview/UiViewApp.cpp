/*
 * Runs the viewer either as a live window or as a script of counted updates. OnInitialised loads
 * the game's data and builds a dialog or a screen, which OnShuttingDown detaches and deletes. The
 * dialog's answer arrives in OnDialogButtonClicked, which sets answered_; AdvanceFrame then ends
 * the live window, while RunScript, which ticks the widget manager itself, leaves its loop.
 * RunScript needs the window and the display, so the application has to be set up first.
 */
#include "tools/uiview/UiViewApp.h"

#include <cstdio>

#include "engine/graphics/DDInterface.h"
#include "engine/resources/ImageLib.h"
#include "engine/resources/ResourceManager.h"
#include "engine/widgets/ButtonWidget.h"
#include "engine/widgets/WidgetManager.h"
#include "game/app/ResourceSlots.h"
#include "game/screens/ControlStyleTable.h"
#include "lib/IniFile.h"
#include "platform/KeyCodes.h"
#include "platform/Window.h"

namespace Lumo {
namespace {

// The game's window.
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
// A dialog that has not come to rest or flown out after this many updates never will.
constexpr int kUpdateLimit = 10000;

void PrintProblems(const std::vector<std::string>& problems) {
  for (const std::string& problem : problems) std::fprintf(stderr, "uiview: %s\n", problem.c_str());
}

// Two names match when neither sorts before the other under IniNameLess, so the match is as loose
// as that order. A file that yields no sections counts as a screen.
bool HasMainSection(const std::string& path) {
  IniFile_t file;
  file.Load(path, true);
  const IniNameLess less;
  for (auto section = file.SectionsBegin(); section != file.SectionsEnd(); ++section) {
    if (!less(section->first, "Main") && !less("Main", section->first)) return true;
  }
  return false;
}

}  // namespace

// services_ is filled by position, so the order here must follow ScreenServices. The class
// declares it after the members it is given, which are therefore already constructed, and before
// the widgets, which are therefore destroyed first.
UiViewApp::UiViewApp(Options options)
    : options_(std::move(options)), services_{context_, context_, noFlow_,   noMode_,     context_,
                                              context_, strings_, profiles_, highScores_, styles_} {
  companyName = "Zentaria";
  productName = "UiView";
  registryKey = "Zentaria\\UiView";
  windowTitle = L"uiview";
  ScreenModeState().width = kWidth;
  ScreenModeState().height = kHeight;
  ScreenModeState().windowed = true;
  singleInstance = false;
}

// The base class outlives this class's members, so the widgets have to be detached before their
// pointers go. If OnShuttingDown has already run, the pointers are empty and nothing is left to
// do.
UiViewApp::~UiViewApp() { OnShuttingDown(); }

void UiViewApp::OnInitialised() {
  ResourceManager& manager = *resourceManager;
  // A failure skips the remaining loads and is reported, but start-up goes on with what there is.
  if (!manager.ReadManifestFile("properties/resources.xml") || !manager.LoadGroup("Init") ||
      !manager.LoadGroup("Game")) {
    std::fprintf(stderr, "uiview: %s\n", manager.ErrorMessage().c_str());
  }
  ExtractLoadedResources(ResourceGroup::kInit, manager);
  ExtractLoadedResources(ResourceGroup::kGame, manager);
  strings_.Load("termins.txt");
  styles_.Load("ui/interf.txt");

  screen_ = std::make_unique<UiViewScreen>(ScreenModeState().width, ScreenModeState().height, services_);
  // Attached for a dialog too: with no description it paints only the plain ground.
  widgetManager->AttachChild(screen_.get());
  if (HasMainSection(options_.name)) {
    dialog_ = std::make_unique<FlyWidget_t>(options_.name, 0, true, services_);
    dialog_->dialogListener = this;
    widgetManager->AttachChild(dialog_.get());
    widgetManager->MoveFocusTo(dialog_.get());
  } else {
    screen_->Describe(options_.name);
    widgetManager->MoveFocusTo(screen_.get());
  }
  // Built here but left unattached until Space is pressed.
  curtain_ = std::make_unique<IceWidget>(this, context_);
  curtain_->SetBounds(0, 0, ScreenModeState().width, ScreenModeState().height);
  ReportProblems();
}

void UiViewApp::ReportProblems() const {
  PrintProblems(styles_.Problems());
  if (dialog_) PrintProblems(dialog_->GetUIDescription()->Problems());
  if (screen_ && screen_->Description()) PrintProblems(screen_->Description()->Problems());
}

void UiViewApp::OnShuttingDown() {
  if (!widgetManager) return;
  if (curtain_) widgetManager->DetachChild(curtain_.get());
  if (dialog_) widgetManager->DetachChild(dialog_.get());
  if (screen_) widgetManager->DetachChild(screen_.get());
  curtain_.reset();
  dialog_.reset();
  screen_.reset();
}

bool UiViewApp::HandleKeyImmediately(int key, bool /*ctrl*/, bool /*alt*/) {
  if (key != Platform::kVkSpace || !curtain_) return false;
  // Space pressed while the curtain is still attached starts it again without attaching it twice.
  if (!curtain_->Parent()) widgetManager->AttachChild(curtain_.get());
  curtain_->Start();
  return true;
}

void UiViewApp::OnCurtainOpened() { widgetManager->DetachChild(curtain_.get()); }

void UiViewApp::OnDialogButtonClicked(int dialogId, int buttonId) {
  // The dialog reports on every update until it is closed: the first report counts.
  if (answered_) return;
  answered_ = true;
  std::printf("answer %d %d\n", dialogId, buttonId);
  // Output to a pipe is normally buffered, so the line is pushed out at once rather than at exit.
  std::fflush(stdout);
}

void UiViewApp::AdvanceFrame() {
  LumoAppBase::AdvanceFrame();
  // The dialog is deleted with the viewer, which must not happen while it reports.
  if (answered_ && !shuttingDown) ShutDownApp();
}

bool UiViewApp::RunScript() {
  if (!MainWindow() || !DisplayInterface() || !DisplayInterface()->IsOpen()) {
    std::fprintf(stderr, "uiview: no display to draw on\n");
    return false;
  }
  MainWindow()->Show(true);
  // The updates are counted, not timed: the picture is the same however busy the machine.
  widgetManager->TickFrame();
  for (int tick = 0; dialog_ && dialog_->state == kFlyingIn && tick < kUpdateLimit; ++tick) widgetManager->TickFrame();
  // This also catches the loop running out, since the state is then still kFlyingIn.
  if (dialog_ && dialog_->state != kShown) {
    std::fprintf(stderr, "uiview: the dialog did not come to rest\n");
    return false;
  }
  // The shot comes before the click, because the click sends the dialog out.
  if (!options_.shotFile.empty() && !WriteShot()) return false;
  if (!options_.click) return true;
  if (!dialog_) {
    std::fprintf(stderr, "uiview: a screen answers no clicks\n");
    return false;
  }
  ButtonWidget* button = nullptr;
  // Looks at the dialog's direct children only. The loop has no early exit, so of several visible
  // buttons with the id the last one is clicked.
  for (Widget* child : dialog_->Children()) {
    auto* candidate = dynamic_cast<ButtonWidget*>(child);
    if (candidate && candidate->id == options_.clickId && candidate->visible) button = candidate;
  }
  if (!button) {
    std::fprintf(stderr, "uiview: the dialog shows no button %d\n", options_.clickId);
    return false;
  }
  // A button's position is relative to its dialog: with the dialog at x 200 and a button at 30
  // that is 81 wide, the click lands at 200 + 30 + 40 = 270.
  const int clickX = dialog_->x + button->x + button->width / 2;
  const int clickY = dialog_->y + button->y + button->height / 2;
  // The click is the player's in the window: under a virtual X server without a window
  // manager the window may never have been given the keyboard focus, which buttons ask for.
  widgetManager->AppFocusGained();
  widgetManager->PointerMoved(clickX, clickY);
  widgetManager->PointerButtonDown(clickX, clickY, 1);
  widgetManager->PointerButtonUp(clickX, clickY, 1);
  // The answer is reported from within an update, once the dialog has flown out, so the updates go
  // on until answered_ is set or the limit is reached.
  for (int tick = 0; !answered_ && tick < kUpdateLimit; ++tick) widgetManager->TickFrame();
  if (!answered_) std::fprintf(stderr, "uiview: the dialog gave no answer\n");
  return answered_;
}

bool UiViewApp::WriteShot() {
  // Painted and presented afresh, so that the frame read back shows the state after the last
  // update.
  widgetManager->PaintScreen();
  PresentFrame();
  std::vector<uint32_t> pixels;
  if (!DisplayInterface()->ReadFrame(pixels)) {
    std::fprintf(stderr, "uiview: the frame could not be read back\n");
    return false;
  }
  ImageLib::Image picture(ScreenModeState().width, ScreenModeState().height);
  for (std::size_t i = 0; i < picture.pixels.size() && i < pixels.size(); ++i) {
    // The top byte is forced to FF whatever the frame held there: 0x00203050 is stored as
    // 0xFF203050.
    picture.pixels[i] = pixels[i] | 0xFF000000u;
  }
  if (!ImageLib::SaveAsPng(options_.shotFile, picture)) {
    std::fprintf(stderr, "uiview: could not write %s\n", options_.shotFile.c_str());
    return false;
  }
  return true;
}

}  // namespace Lumo
