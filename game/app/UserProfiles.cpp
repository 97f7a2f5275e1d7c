/*
 * Keeps the players in memory and moves them to and from their files. LoadUsers reads the names,
 * folds duplicates into one player, sets the current index and lets LoadCurrentUser read that
 * single record; the other players hold default values until their own record is read. Save
 * likewise writes the list and only the current player's record. A record carries no field names,
 * so WriteUser and ReadUser, and WriteBlock and ReadBlock, must keep the same order of fields.
 */
#include "game/app/UserProfiles.h"

#include <algorithm>
#include <optional>

#include "engine/base/Buffer.h"
#include "engine/base/PathText.h"
#include "engine/base/TextConversion.h"
#include "game/app/DataFileHost.h"
#include "game/app/PlayerDataFiles.h"
#include "game/app/PlayerFileNames.h"
#include "game/app/PlayerList.h"
#include "game/app/RecordReader.h"

using Lumo::Buffer;

namespace {

constexpr std::size_t kIntBytes = 4;
// 13 bytes: three ints of four and a flag of one. It has to follow the fields WriteBlock puts out
// per level record, because ReadBlock passes it to Count.
constexpr std::size_t kLevelRecordBytes = 3 * kIntBytes + 1;

// The clamp holds a stored volume to 0 .. 1: 40 gives 0.4, 250 gives 1 and -5 gives 0.
float VolumeFromPercent(std::int32_t percent) { return std::clamp(static_cast<float>(percent * 0.01), 0.0f, 1.0f); }

// The cast drops the fraction, so 0.509 is stored as 50 and comes back as 0.5.
std::int32_t PercentFromVolume(float volume) { return static_cast<std::int32_t>(volume * 100); }

std::string RecordFileKey(const std::wstring& name) {
  return Lumo::LowerCaseCopy(PlayerRecordFileName(StoredPlayerName(name)));
}

void WriteBlock(const ModeProgress& block, Buffer& buffer) {
  buffer.PutInt32(block.stageIndex);
  buffer.PutInt32(block.levelPosition);
  buffer.PutInt32(block.levelScore);
  buffer.PutFlag(block.helpDontShow);
  buffer.PutFlag(block.onePairDontShow);
  buffer.PutInt32(block.gameScore);
  buffer.PutInt32(block.tilesetIndex);
  buffer.PutFlag(block.gameInProgress);
  buffer.PutFlag(block.levelInProgress);
  buffer.PutInt32(block.savedLevelTime);
  buffer.PutFlag(block.showFreeTiles);
  buffer.PutInt32(static_cast<std::int32_t>(block.levelOrder.size()));
  for (const int level : block.levelOrder) buffer.PutInt32(level);
  // No count precedes the tips: the fixed kTipCount is part of the format, and changing it shifts
  // everything read after them.
  for (const bool shown : block.tipShown) buffer.PutFlag(shown);
  buffer.PutInt32(static_cast<std::int32_t>(block.levelRecords.size()));
  for (const LevelRecord& record : block.levelRecords) {
    buffer.PutInt32(record.level);
    buffer.PutInt32(record.bestTime);
    buffer.PutInt32(record.bestScore);
    buffer.PutFlag(record.flag);
  }
}

}  // namespace

UserProfile* UserProfiles::UserAt(int index) const {
  return index >= 0 && index < UserCount() ? users_[index].get() : nullptr;
}

int UserProfiles::FindUser(const std::wstring& name) const {
  const std::wstring lowerName = Lumo::LowerCaseCopyW(name);
  const std::string fileKey = RecordFileKey(name);
  for (int i = 0; i < UserCount(); ++i) {
    // The second test catches different names that end up with the same record file, where one
    // player's save would overwrite the other's.
    if (Lumo::LowerCaseCopyW(users_[i]->name) == lowerName || RecordFileKey(users_[i]->name) == fileKey) return i;
  }
  return -1;
}

bool UserProfiles::HasUser(const std::wstring& name) const { return FindUser(name) >= 0; }

bool UserProfiles::AddUser(std::unique_ptr<UserProfile> profile) {
  if (!profile || HasUser(profile->name)) return false;
  users_.push_back(std::move(profile));
  currentIndex_ = UserCount() - 1;
  return true;
}

void UserProfiles::DeleteUser(int index) {
  if (!UserAt(index)) return;
  // The key goes first, while the name it is found by still exists. The erase then moves later
  // players down one place, so the same index may name another player afterwards.
  files_->DeleteRegistryKey(users_[index]->name);
  users_.erase(users_.begin() + index);
}

std::string UserProfiles::RecordFilePath(const UserProfile& profile) const {
  return Lumo::DirectoryPart(usersPath_, true) + PlayerRecordFileName(StoredPlayerName(profile.name));
}

bool UserProfiles::LoadUsers(const std::string& path) {
  // Set before the read, so Save has a path to write to even when the file could not be read.
  usersPath_ = path;
  protectDamagedList_ = false;
  Buffer buffer;
  if (!files_->LoadFileIntoBuffer(path, buffer)) return false;
  const std::optional<PlayerList> list = ReadPlayerList(buffer);
  if (!list) {
    // Garbage is not taken for players, and what is left of the file is not written over
    // until a copy of it is kept.
    users_.clear();
    protectDamagedList_ = !KeepDamagedFile(*files_, path, buffer, saveFailures_);
    return false;
  }

  // A name listed twice (or sharing another's record file) is one player; the stored
  // current index is taken through the same mapping.
  users_.clear();
  // Entry number in the file to player index. The names A, a and B give 0, 0, 1, so a stored
  // current index of 2 selects player 1.
  std::vector<int> playerOfEntry;
  for (const std::wstring& name : list->names) {
    int player = FindUser(name);
    if (player < 0) {
      auto profile = std::make_unique<UserProfile>();
      profile->name = name;
      users_.push_back(std::move(profile));
      player = UserCount() - 1;
    }
    playerOfEntry.push_back(player);
  }
  // An index outside the file's list leaves no current player; the call then returns false
  // although the names are loaded.
  const bool currentListed = list->current >= 0 && list->current < static_cast<std::int32_t>(playerOfEntry.size());
  currentIndex_ = currentListed ? playerOfEntry[list->current] : -1;
  return LoadCurrentUser();
}

bool UserProfiles::LoadCurrentUser() {
  UserProfile* user = CurrentUser();
  if (!user || usersPath_.empty()) return false;
  const std::string path = RecordFilePath(*user);
  Buffer buffer;
  if (!files_->LoadFileIntoBuffer(path, buffer)) return false;
  if (ReadUser(*user, buffer)) return true;
  // The player starts afresh; the next save replaces the record, so the damaged one is kept.
  KeepDamagedFile(*files_, path, buffer, saveFailures_);
  return false;
}

bool UserProfiles::Save() {
  if (usersPath_.empty()) return true;
  Buffer list;
  list.PutInt32(UserCount());
  list.PutInt32(currentIndex_);
  for (const auto& user : users_) list.PutText(StoredPlayerName(user->name));
  // A protected list is skipped and makes the result false, but the current player's record below
  // is still written.
  bool written = !protectDamagedList_ && WritePlayerDataFile(*files_, usersPath_, list, saveFailures_);

  if (const UserProfile* user = CurrentUser()) {
    Buffer record;
    WriteUser(user, record);
    // The write stands before "&& written" so that it runs even when the list failed; the other
    // way round it would be skipped.
    written = WritePlayerDataFile(*files_, RecordFilePath(*user), record, saveFailures_) && written;
  }
  return written;
}

bool UserProfiles::WriteUser(const UserProfile* profile, Buffer& buffer) const {
  if (!profile) return false;
  buffer.PutText(StoredPlayerName(profile->name));
  buffer.PutInt32(PercentFromVolume(profile->effectsVolume));
  buffer.PutInt32(PercentFromVolume(profile->musicVolume));
  for (const ModeProgress& block : profile->progress) WriteBlock(block, buffer);
  return true;
}

void UserProfiles::ReadBlock(RecordReader& reader, ModeProgress& block) const {
  block.stageIndex = reader.Int();
  block.levelPosition = reader.Int();
  block.levelScore = reader.Int();
  block.helpDontShow = reader.Flag();
  block.onePairDontShow = reader.Flag();
  block.gameScore = reader.Int();
  // Tilesets count from 0: a negative index is a damaged record, which gets the first one.
  block.tilesetIndex = std::max(reader.Int(), 0);
  block.gameInProgress = reader.Flag();
  block.levelInProgress = reader.Flag();
  block.savedLevelTime = reader.Int();
  block.showFreeTiles = reader.Flag();
  // Count is given the size of one entry to bound the number by the bytes left; a damaged count
  // would otherwise set the size of this vector.
  block.levelOrder.resize(static_cast<std::size_t>(reader.Count(kIntBytes)));
  for (int& level : block.levelOrder) level = reader.Int();
  for (bool& shown : block.tipShown) shown = reader.Flag();
  block.levelRecords.resize(static_cast<std::size_t>(reader.Count(kLevelRecordBytes)));
  for (LevelRecord& record : block.levelRecords) {
    record.level = reader.Int();
    record.bestTime = reader.Int();
    record.bestScore = reader.Int();
    record.flag = reader.Flag();
  }
}

bool UserProfiles::ReadUser(UserProfile& profile, Buffer& buffer) const {
  RecordReader reader(buffer);
  // The work is done on a copy that replaces the profile only at the end, so a short record
  // changes nothing. The copy also carries over what the record does not hold, such as
  // levelListType, which the stage check below uses.
  UserProfile read = profile;
  const std::wstring storedName = Lumo::WidenString(reader.Text());
  read.effectsVolume = VolumeFromPercent(reader.Int());
  read.musicVolume = VolumeFromPercent(reader.Int());
  for (ModeProgress& block : read.progress) ReadBlock(reader, block);
  // The reads above are not tested one by one; this single check covers them all, before the
  // values are held against the stages.
  if (reader.RanShort()) return false;

  if (read.name.empty() && !HasUser(storedName)) read.name = storedName;
  for (int mode = 0; mode < static_cast<int>(read.progress.size()); ++mode)
    CheckAgainstStages(read.progress[mode], mode);
  profile = std::move(read);
  return true;
}
