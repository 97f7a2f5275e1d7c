/*
 * A modal help dialog that puts buttons around HelpPages_t. The pages hold the position; after
 * each turn UpdateButtons brings the Next and Prev buttons into line with it. Open creates the
 * dialog, sizes it and hands it to the application, and the listener given there is told of a
 * close. The dialog doesn't remove itself: it sets its result and leaves the closing to others.
 */
#include "game/screens/HelpWidget.h"

#include "engine/graphics/MemoryImage.h"
#include "engine/widgets/ButtonWidget.h"
#include "fx/EffectHost.h"
#include "game/app/LocaleStrings.h"
#include "game/app/ResourceIds.h"
#include "game/app/ResourceSlots.h"
#include "game/app/UserProfiles.h"
#include "game/screens/DialogOpening.h"
#include "game/screens/ScreenServices.h"
#include "game/screens/UIDescription.h"
#include "platform/KeyCodes.h"

namespace Lumo {

HelpWidget_t::HelpWidget_t(bool showDontShow, const ScreenServices& services)
    : BaseDialogWidget(kDialogId, true), services_(services), pages_(services) {
  flagAdjust.add |= kFlagInvalidate;
  description_ = std::make_unique<UIDescription_t>("UI/Help.txt", this, services_);
  for (const char* name : {"DontShow", "DontShowLbl"}) {
    if (Widget* control = description_->FindControl(name)) control->SetShown(showDontShow);
  }
  // Must come before UpdateButtons, which reads the page count and index.
  pages_.Load("data/help.txt");
  // These pointers are borrowed from the description and are null for a control the UI file lacks,
  // so each use tests them.
  next_ = description_->FindControl("Next");
  if (auto* button = dynamic_cast<ButtonWidget*>(next_)) button->label = services_.strings.Lookup("HelpNext");
  prev_ = description_->FindControl("Prev");
  close_ = description_->FindControl("Close");
  UpdateButtons();
}

HelpWidget_t::~HelpWidget_t() = default;

HelpWidget_t* HelpWidget_t::Open(const ScreenServices& services, DialogListener* listener) {
  auto help = std::make_unique<HelpWidget_t>(false, services);
  // The pages' backdrop gives the dialog its size, centred in the window; without the
  // picture the help covers the window.
  const IntPoint frame = services.effects.FrameSize();
  if (const MemoryImage* back = ResourceImageFromId(ResourceId::IMAGE_HELP_BACK)) {
    const int width = back->PixelWidth();
    const int height = back->PixelHeight();
    // A 600 x 400 picture in an 800 x 600 window puts the corner at 100,100.
    help->SetBounds((frame.x - width) / 2, (frame.y - height) / 2, width, height);
  } else {
    help->SetBounds(0, 0, frame.x, frame.y);
  }
  // Ownership goes to the application; the returned pointer is just for further setup such as
  // GoToPage or SetSinglePage.
  return static_cast<HelpWidget_t*>(OpenThroughApplication(services.ui, std::move(help), listener));
}

void HelpWidget_t::GoToPage(int n) {
  // Counts from the current page, so n is a page index only on a freshly opened dialog. Too large
  // an n ends on the last page, and a negative one does nothing.
  for (int step = 0; step < n; ++step) pages_.NextPage();
}

void HelpWidget_t::SetSinglePage(bool single) {
  // Kept beyond this call: UpdateButtons uses it to keep Prev hidden, and OnKeyReleased to choose
  // what Escape does.
  singlePage_ = single;
  if (single) {
    if (close_) close_->SetShown(true);
    if (next_) next_->SetShown(false);
    if (prev_) prev_->SetShown(false);
  } else if (next_) {
    next_->SetShown(true);
  }
}

void HelpWidget_t::UpdateButtons() {
  // Compared unsigned: with no page at all the last page is "above" every index.
  const auto last = static_cast<unsigned>(pages_.PageCount() - 1);
  if (next_) {
    // With three pages last is 2, so Next shows on pages 0 and 1 and goes away on page 2. The
    // field is written directly, hence the Invalidate after it.
    next_->visible = static_cast<unsigned>(pages_.CurrentPage()) < last;
    next_->Invalidate();
  }
  if (prev_) prev_->SetShown(!singlePage_ && pages_.HasPrevPage());
}

void HelpWidget_t::Paint(Graphics& graphics) {
  // The dialog's own images go first, as the backdrop under the page's texts and pictures.
  description_->PaintImages(graphics, 0);
  pages_.Paint(graphics);
}

void HelpWidget_t::OnKeyReleased(int keyCode) {
  // A page shown alone (the play screen's help of a game type) has no next page to go to:
  // Escape closes it, as its one button does.
  if (keyCode == Platform::kVkEscape) OnButtonClicked(singlePage_ ? kCloseButtonId : kNextButtonId);
}

void HelpWidget_t::OnButtonHover(int buttonId) {
  if (buttonId != -1) services_.effects.PlayCue("MouseEnter", true);
}

void HelpWidget_t::OnButtonClicked(int buttonId) {
  services_.effects.PlayCue("MouseDown", true);
  switch (buttonId) {
    case kNextButtonId:
      // NextPage is true whenever there is a page, even on the last one. The listener therefore
      // hears of Next only when the help has no pages at all.
      if (pages_.NextPage()) {
        UpdateButtons();
      } else if (dialogListener) {
        dialogListener->OnDialogButtonClicked(id, kNextButtonId);
      }
      break;
    case kPrevButtonId:
      pages_.PrevPage();
      UpdateButtons();
      break;
    case kCloseButtonId:
      // Set before the call, so the listener already finds the result in place.
      result = kClosedResult;
      if (dialogListener) dialogListener->OnDialogButtonClicked(id, kCloseButtonId);
      break;
    default:
      break;
  }
}

void HelpWidget_t::OnCheckboxToggled(int /*checkboxId*/, bool checked) {
  // Changes only the progress in memory. Without a current progress the choice is dropped.
  if (ModeProgress* progress = services_.profiles.CurrentProgress()) progress->helpDontShow = checked;
}

}  // namespace Lumo
