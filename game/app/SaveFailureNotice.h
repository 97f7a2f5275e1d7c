#pragma once

#include <functional>
#include <string>

// Tells the player that the player data (the players, their records, the high scores)
// could not be written: the folder and the system's reason, in one message for the whole
// run, so that a player who plays on is not stopped at every later save. Every failure still
// counts, and the program's exit code says that something was not saved.
class SaveFailureNotice {
 public:
  static constexpr int kExitCode = 1;

  // Shows the message; false when it cannot be shown now (it is offered again later).
  using Shower = std::function<bool(const std::wstring& text)>;

  // Where the message goes. Without one a failure is only counted.
  void SetShower(Shower shower) { shower_ = std::move(shower); }
  // Writing the file failed; the reason in the system's words (UTF-8). The player is told
  // at once when the shower can show it.
  void Report(const std::string& path, const std::string& reason);
  // The message of the latest failure, while the player has not seen one: to the shower.
  void TellPending();
  int FailureCount() const { return failureCount_; }
  // 0 while everything was written, else kExitCode.
  int ExitCode() const { return failureCount_ > 0 ? kExitCode : 0; }

  // The message for a failed write into the folder (UTF-8, as the file system spells it).
  static std::wstring MessageText(const std::string& folder, const std::string& reason);
  // The system's words for an error number; 0 (no number known) gives a general reason.
  static std::string ReasonText(int errorNumber);

 private:
  // A failure happened and its message has not reached the player.
  bool Pending() const { return !told_ && !message_.empty(); }

  Shower shower_;
  int failureCount_ = 0;
  std::wstring message_;
  bool told_ = false;
};
