/*
 * Counts every failed save but gets at most one message per run to the player. Until the shower
 * accepts it, the message stays pending and TellPending can offer it again.
 */
#include "game/app/SaveFailureNotice.h"

#include <system_error>

#include "engine/base/PathText.h"
#include "platform/Utf8.h"

namespace {

std::wstring FromUtf8(std::string_view text) {
  std::wstring wide;
  // The loop has no step of its own: NextUtf8 moves the position on.
  for (std::size_t position = 0; position < text.size();)
    wide += static_cast<wchar_t>(Platform::NextUtf8(text, position));
  return wide;
}

}  // namespace

void SaveFailureNotice::Report(const std::string& path, const std::string& reason) {
  ++failureCount_;
  // A newer failure replaces the waiting text; once the player was told, the text stays as it is.
  if (!told_) message_ = MessageText(Lumo::DirectoryPart(path, false), reason);
  TellPending();
}

void SaveFailureNotice::TellPending() {
  if (Pending() && shower_ && shower_(message_)) told_ = true;
}

std::wstring SaveFailureNotice::MessageText(const std::string& folder, const std::string& reason) {
  return L"The game could not save your progress and scores.\n\nFolder: " + FromUtf8(folder) + L"\nReason: " +
         FromUtf8(reason) +
         L"\n\nCheck that this folder exists and can be written to. Until it can, what you play is not kept.";
}

std::string SaveFailureNotice::ReasonText(int errorNumber) {
  return errorNumber != 0 ? std::generic_category().message(errorNumber) : "the file could not be written";
}
