#pragma once

#include <memory>
#include <string>
#include <vector>

class LocaleStrings;
class SaveFailureNotice;

namespace Lumo {
class DataFileHost;
}

// One result of the high-score table.
struct HighScoreEntry {
  int stage = 0;
  int score = 0;
  int level = 0;
  std::wstring name;
};

// The ten best campaign results of all players, best first, kept in "scoretable.dat" in the
// data folder. Without that file the table holds ten made-up results. The application
// holds the program's one table and hands it to the screens that show or change it.
class HighScoreTable {
 public:
  static constexpr int kEntryCount = 10;

  // Empty until loaded. The file is read and written through the host; the made-up
  // results are named from the strings. Both outlive the table.
  HighScoreTable(Lumo::DataFileHost& files, const LocaleStrings& strings) : files_(&files), strings_(&strings) {}

  // Told of every failed write of the table's file (its damaged copy included); may be null.
  void SetSaveFailureNotice(SaveFailureNotice* notice) { saveFailures_ = notice; }

  // Reads the ten entries of the file, or makes the default table when it cannot be read.
  // A file that ends early reads what is missing as 0 and empty names. A damaged file (a
  // name running past its end, or anything after the tenth entry) gives the default table and is
  // kept as DamagedFilePath. Always true.
  bool Load(const std::string& path);
  // Nothing before Load gave the table its path. False when the file could not be
  // written; the old one then stays.
  bool Save() const;
  // Entry i has the localised name of "User<i>" and the score 10000 - 1000 x i.
  void ResetToDefaults();
  // The rank the result takes (the entries after it move down, the last drops out), or -1
  // when it does not enter the table.
  int Insert(const std::wstring& name, int score, int stage, int level);
  // Null when the index is out of range.
  const HighScoreEntry* EntryAt(int index) const;
  // The first rank whose score is below the given one; a score equal to an entry's ranks
  // below it. False (rank 10) when there is none.
  bool FindRank(int score, int& rank) const;

 private:
  // Neither is null.
  Lumo::DataFileHost* files_;
  const LocaleStrings* strings_;
  std::vector<std::unique_ptr<HighScoreEntry>> entries_;
  std::string path_;
  SaveFailureNotice* saveFailures_ = nullptr;
};
