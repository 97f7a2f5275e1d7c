#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/app/UserProfile.h"

namespace Lumo {
class Buffer;
class DataFileHost;
}  // namespace Lumo
class RecordReader;
class SaveFailureNotice;
class StageList;

// The players of this installation. "users.dat" in the data folder lists their names and
// the current player; each player's progress lives in a record file of its own beside it
// (PlayerRecordFileName). Both are read through the application's file services and
// written whole and atomically. The application holds the program's one set of players and
// hands it to the screens and the play screen.
//
// Everything read from a file is checked before it is used: counts are bounded by the
// bytes present, a record that ends early is not taken, and a progress block whose stage,
// level position or level order does not fit the current stage list starts at stage 0,
// level 0.
class UserProfiles {
 public:
  // The stage list whose stages a progress block counts: the adventure list for block 1,
  // the simple-mode list for block 0. Set it before LoadUsers: without stage lists a block
  // read from a file can only start at stage 0, level 0.
  using StageListSource = std::function<const StageList*(int mode)>;

  // No players until loaded. The files are read and written through the host, which
  // outlives the players.
  explicit UserProfiles(Lumo::DataFileHost& files) : files_(&files) {}

  void SetStageListSource(StageListSource source) { stageListSource_ = std::move(source); }

  // Told of every file of the players that could not be written; may be null.
  void SetSaveFailureNotice(SaveFailureNotice* notice) { saveFailures_ = notice; }

  // Replaces the players with those of the file and reads the current player's record.
  // False when the file cannot be read (no players then) or the record could not be read.
  // A file that is not a list the game wrote (ReadPlayerList) gives no players; it is kept
  // as DamagedFilePath, and while that copy could not be written Save leaves it in place.
  bool LoadUsers(const std::string& path);
  // A record that is not whole is kept as DamagedFilePath and the player keeps its values.
  bool LoadCurrentUser();
  // Writes the player list and the current player's record. Nothing before LoadUsers gave
  // the list its path. False when a file could not be written; the old one then stays.
  bool Save();

  int UserCount() const { return static_cast<int>(users_.size()); }
  UserProfile* UserAt(int index) const;
  int CurrentUserIndex() const { return currentIndex_; }
  void SetCurrentUser(int index) { currentIndex_ = index; }
  UserProfile* CurrentUser() const { return UserAt(currentIndex_); }
  int CurrentMode() const { return currentMode_; }
  void SetCurrentMode(int mode) { currentMode_ = mode; }

  // Whether a player of that name exists, letters compared without regard to case; also
  // true for a name that would share a player's record file.
  bool HasUser(const std::wstring& name) const;
  // Appends the player and makes it current. Refused (false) for a name HasUser knows.
  bool AddUser(std::unique_ptr<UserProfile> profile);
  // Removes the player and its registry key; the record file stays and the current index
  // keeps its value.
  void DeleteUser(int index);

  // The record file's contents. False for a null profile.
  bool WriteUser(const UserProfile* profile, Lumo::Buffer& buffer) const;
  // False, with the profile unchanged, when the data ends before the record does. The stored
  // name is taken only by a profile without a name, and only when no player has it: a
  // record naming someone else cannot make two players share a file.
  bool ReadUser(UserProfile& profile, Lumo::Buffer& buffer) const;
  // The record file of the player: beside the users file.
  std::string RecordFilePath(const UserProfile& profile) const;

  // The current player's block of the current mode; null without a current player.
  ModeProgress* CurrentProgress() const;
  void AddLevelScore(int delta);
  void AddGameScore(int delta);
  void SetLevelListType(int type);
  void MarkGameInProgress();
  void ClearGameInProgress();
  bool ClearLevelInProgressAndSave();
  int CurrentLevelIndex() const;
  bool IsLastLevelOfStage() const;
  // 1: the next level of the stage; 0: the first level of the next stage; 2: no stage left.
  int AdvanceLevel();
  void PostponeCurrentLevel();
  void RestartMode();
  // Nothing on the last stage.
  void SkipToNextStage();
  LevelRecord* FindLevelRecord(int level) const;
  int FirstLevelWithoutRecord(int count) const;
  void AddLevelRecord(int level);
  void MarkMiniGameStarted(int id);
  void MarkMiniGameDone(int id);
  bool IsMiniGameStarted(int id) const;
  bool IsMiniGameDone(int id) const;
  bool HasFoundItem(const std::string& name) const;
  void AddFoundItem(const std::string& name);

 private:
  const StageList* StagesOf(int mode) const;
  // The number of levels of the block's stage, 0 for a stage outside the list.
  int LevelCountOfStage(const ModeProgress& block, int mode, int stageIndex) const;
  void BuildLevelOrder(ModeProgress& block, int mode) const;
  // A block whose stage, level position or level order does not fit the stage list
  // starts again at stage 0, level 0.
  void CheckAgainstStages(ModeProgress& block, int mode) const;
  void ReadBlock(RecordReader& reader, ModeProgress& block) const;
  std::uint8_t* MiniGameState(int id) const;
  // The player with that name or one that shares its record file; -1 when none.
  int FindUser(const std::wstring& name) const;

  // Never null.
  Lumo::DataFileHost* files_;
  std::string usersPath_;
  // The list file read was damaged and no copy of it could be kept.
  bool protectDamagedList_ = false;
  SaveFailureNotice* saveFailures_ = nullptr;
  std::vector<std::unique_ptr<UserProfile>> users_;
  int currentIndex_ = -1;
  int currentMode_ = 0;
  StageListSource stageListSource_;
};
