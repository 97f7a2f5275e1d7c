/*
 * Turns each event of the play session into something visible or audible on the board screen.
 * OnPlayEvent visits the variant and picks a branch by the event's type at compile time; the
 * branch calls one of the screen's own methods, the host, the effects or the current layout. The
 * traffic runs both ways, since several of these methods send new inputs to session_ before they
 * return. Code added here must therefore not assume that the session's state stays the same across
 * a call.
 */
#include <type_traits>

#include "game/app/Transition.h"
#include "game/play/BoardWidjet.h"
#include "game/screens/ScreenServices.h"
#include "game/screens/UiHost.h"

namespace Lumo {

void BoardWidjet_t::OnPlayEvent(const PlayEventVariant& event) {
  // The lambda is instantiated once for each type in the variant, and if constexpr drops the other
  // branches, so a branch may use fields that only its own event has.
  std::visit(
      [&](const auto& happened) {
        using Event = std::decay_t<decltype(happened)>;
        if constexpr (std::is_same_v<Event, PlayEvent::LevelAnnounced>) {
          ShowLevelNameDialog();
        } else if constexpr (std::is_same_v<Event, PlayEvent::TilesAppearing>) {
          StartAppearing();
        } else if constexpr (std::is_same_v<Event, PlayEvent::TimeShown>) {
          UpdateTimeLabel(happened.time);
        } else if constexpr (std::is_same_v<Event, PlayEvent::BoardCleared>) {
          ShowLevelCleared();
        } else if constexpr (std::is_same_v<Event, PlayEvent::TimeRanOut>) {
          ShowTimeUp();
        } else if constexpr (std::is_same_v<Event, PlayEvent::TallyStarted>) {
          ShowTallyStart(happened.timeBonus);
        } else if constexpr (std::is_same_v<Event, PlayEvent::LevelCompleteDialogOpened>) {
          ShowLevelCompleteDialog(happened.result, happened.campaignComplete);
        } else if constexpr (std::is_same_v<Event, PlayEvent::LoseDialogOpened>) {
          // If the dialog's file is unusable, this call answers for the player, and the session
          // receives that answer while the event is still being handled.
          OpenLoseDialog(happened.newBoardOffered);
        } else if constexpr (std::is_same_v<Event, PlayEvent::OnePairLeftAsked>) {
          OpenOnePairLeftDialog();
        } else if constexpr (std::is_same_v<Event, PlayEvent::FlyMessageShown>) {
          // The event's dialogId becomes the message's own id.
          ShowFlyMessage(happened.key, happened.dialogId);
        } else if constexpr (std::is_same_v<Event, PlayEvent::PauseDialogOpened>) {
          OpenPauseDialog();
        } else if constexpr (std::is_same_v<Event, PlayEvent::ShadowRaised>) {
          ShowShadow(happened.alpha);
        } else if constexpr (std::is_same_v<Event, PlayEvent::ShadowFaded>) {
          FadeShadowOut();
        } else if constexpr (std::is_same_v<Event, PlayEvent::BoardFaded>) {
          // The fade is skipped when there is no current layout.
          if (Layout_t* layout = CurrentLayout())
            layout->StartFade(happened.out ? Layout_t::kFadingOut : Layout_t::kFadingIn);
        } else if constexpr (std::is_same_v<Event, PlayEvent::ScreenLeft>) {
          LeaveFor(happened.transition);
        } else if constexpr (std::is_same_v<Event, PlayEvent::LeftAfterBadLevel>) {
          // levelError_ holds the reason StartLevel wrote before returning false, so the message
          // is shown before the screen is left.
          host_.ShowErrorMessage(levelError_);
          LeaveFor(Transition::kPlayToMain);
        } else if constexpr (std::is_same_v<Event, PlayEvent::CuePlayed>) {
          PlayCue(happened.cue.c_str());
        } else if constexpr (std::is_same_v<Event, PlayEvent::EffectSoundsFaded>) {
          host_.FadeOutEffectSounds();
        } else if constexpr (std::is_same_v<Event, PlayEvent::TipClosed>) {
          host_.CloseTipDialog(false);
        } else if constexpr (std::is_same_v<Event, PlayEvent::HelpPageClosed>) {
          CloseHelpPage();
        } else if constexpr (std::is_same_v<Event, PlayEvent::DialogClosed>) {
          services_.ui.CloseDialog(happened.dialogId);
        } else if constexpr (std::is_same_v<Event, PlayEvent::MenuLeft>) {
          overlayAnimation_.Kill();
          UpdateControls();
          SetCustomPointer();
        } else if constexpr (std::is_same_v<Event, PlayEvent::LevelStartAsked>) {
          // Both outcomes send the session an input from inside this event: LevelStarted on
          // success, LevelUnplayable on failure.
          if (!StartLevel(true)) LeaveAfterBadLevel();
        } else if constexpr (std::is_same_v<Event, PlayEvent::HighScoreFlagSet>) {
          host_.SetHighScoreShowFlag(happened.entered);
        } else if constexpr (std::is_same_v<Event, PlayEvent::HighScoresOpened>) {
          ShowHighScores(happened.rank);
        } else if constexpr (std::is_same_v<Event, PlayEvent::ComboScored>) {
          effects_.ShowComboBonus();
        } else if constexpr (std::is_same_v<Event, PlayEvent::PairScored> ||
                             std::is_same_v<Event, PlayEvent::CollectionScored>) {
          // The removal's own report shows it, with the tiles it names.
        } else {
          // Event types without a branch above end up here. A newly added type compiles without
          // complaint and goes to the mini-game code until it gets its own branch.
          ShowMiniGameEvent(event);
        }
      },
      event);
}

}  // namespace Lumo
