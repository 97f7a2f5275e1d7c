/*
 * Keeps the ranked results in memory and moves them to and from a binary file. Load remembers the
 * path that Save later writes to, and puts the defaults in place of contents it cannot accept.
 * Insert ranks through FindRank and changes memory only, so a new result reaches the file with the
 * next Save.
 */
#include "game/app/HighScoreTable.h"

#include "engine/base/Buffer.h"
#include "engine/base/FormatText.h"
#include "engine/base/TextConversion.h"
#include "game/app/DataFileHost.h"
#include "game/app/LocaleStrings.h"
#include "game/app/PlayerDataFiles.h"
#include "game/app/PlayerFileNames.h"
#include "game/app/RecordReader.h"

bool HighScoreTable::Load(const std::string& path) {
  path_ = path;
  Lumo::Buffer buffer;
  if (!files_->LoadFileIntoBuffer(path, buffer)) {
    ResetToDefaults();
    return true;
  }
  entries_.clear();
  RecordReader reader(buffer);
  for (int i = 0; i < kEntryCount; ++i) {
    auto entry = std::make_unique<HighScoreEntry>();
    // The fields must be read in the order Save writes them, score before stage, which is not the
    // order of the struct.
    entry->score = reader.Int();
    entry->stage = reader.Int();
    entry->level = reader.Int();
    entry->name = Lumo::WidenString(reader.Text());
    entries_.push_back(std::move(entry));
  }
  // A name longer than the file, or anything after the tenth entry, is no table the game wrote: the
  // defaults replace it, and the file is kept before the next save writes over it.
  if (reader.Overran() || (!reader.RanShort() && reader.RemainingBytes() > 0)) {
    KeepDamagedFile(*files_, path, buffer, saveFailures_);
    ResetToDefaults();
  }
  return true;
}

bool HighScoreTable::Save() const {
  if (path_.empty()) return true;
  Lumo::Buffer buffer;
  for (const auto& entry : entries_) {
    buffer.PutInt32(entry->score);
    buffer.PutInt32(entry->stage);
    buffer.PutInt32(entry->level);
    buffer.PutText(StoredPlayerName(entry->name));
  }
  return WritePlayerDataFile(*files_, path_, buffer, saveFailures_);
}

void HighScoreTable::ResetToDefaults() {
  entries_.clear();
  for (int i = 0; i < kEntryCount; ++i) {
    auto entry = std::make_unique<HighScoreEntry>();
    entry->name = strings_->Lookup(Lumo::FormatText("User%d", i));
    // The scores fall from 10000 to 1000, so the defaults are already sorted as FindRank needs.
    entry->score = 10000 - 1000 * i;
    entries_.push_back(std::move(entry));
  }
}

bool HighScoreTable::FindRank(int score, int& rank) const {
  for (rank = 0; rank < static_cast<int>(entries_.size()) && rank < kEntryCount; ++rank) {
    // The strict comparison puts a tie below the older result: against the defaults, 9000 passes
    // 10000 and 9000 and takes rank 2.
    if (entries_[rank]->score < score) return true;
  }
  rank = kEntryCount;
  return false;
}

int HighScoreTable::Insert(const std::wstring& name, int score, int stage, int level) {
  int rank = 0;
  if (!FindRank(score, rank)) return -1;
  // The initialiser follows the struct's order, stage first, not the parameters'. The table is one
  // entry too long until pop_back drops the lowest.
  entries_.insert(entries_.begin() + rank, std::make_unique<HighScoreEntry>(HighScoreEntry{stage, score, level, name}));
  entries_.pop_back();
  return rank;
}

const HighScoreEntry* HighScoreTable::EntryAt(int index) const {
  return index >= 0 && index < static_cast<int>(entries_.size()) ? entries_[index].get() : nullptr;
}
