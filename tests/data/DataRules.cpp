/*
 * Checks the game's data files and gathers each fault as a line of text, so one run reports many
 * faults instead of stopping at the first. CheckGameData first passes over the raw bytes of the
 * text and layout files, then loads the stage, tileset, music and settings lists through the
 * game's own readers and tests what they name. The helpers in the unnamed namespace append to a
 * shared problem list; those that look up files or texts read two pointers which CheckGameData
 * sets beforehand and clears at its end. CheckIniText and CheckLayoutFile use neither pointer, so
 * they can be called alone on bytes in memory.
 */
#include "DataRules.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <map>
#include <regex>
#include <set>

#include "engine/base/TextConversion.h"
#include "engine/resources/ImageLib.h"
#include "fx/EffectHost.h"
#include "game/app/DataFileHost.h"
#include "game/app/GameSettings.h"
#include "game/app/LocaleStrings.h"
#include "game/app/MusicList.h"
#include "game/app/StageList.h"
#include "game/app/TilesetList.h"
#include "lib/IniFile.h"
#include "lib/files/ArchiveFiles.h"

namespace {

// Modes are counted from 0, so a level's type must lie within 0..6.
constexpr int kGameModeCount = 7;
constexpr int kLevelPreviewEntry = 49;
// The highest special tile type: in a tileset 0 is an ordinary picture and 1..6 are the special
// ones.
constexpr int kGoalType = 6;
constexpr int kDealtKinds = 42;
// The dealt kinds fill entries 0..41, so the back is the entry right after them. The messages in
// CheckTilesets spell out 42, 49 and 58 x 69 as text and must change together with these
// constants.
constexpr int kBackEntry = 42;
constexpr int kTileWidth = 58;
constexpr int kTileHeight = 69;

// Named files that later data sets provide: absent ones are not yet a fault. The stages'
// guides come with their own data; everything the map and the play screen show (the map
// pictures, the stages' backgrounds and heroes, the music) must exist.
bool ProvidedLater(const std::string& name) {
  return name.starts_with("images/stages/") && name.ends_with("_guide.png");
}

const std::regex kLayoutName("[a-z0-9_]+\\.lay");
const std::string kLayoutFolder = "Layouts/";
// Only the fifth number may be negative, so layer, row and column need no test against values
// below zero. The fifth is matched for its form but not read here.
const std::regex kTileLine("([0-9]+);([0-9]+);([0-9]+);([0-9]+);(-?[0-9]+)");
const std::regex kPictureName("images/[a-z0-9_/]+\\.(png|jpg)");
const std::regex kTrackName("[a-z0-9_]+");

// Walks the text one decoded character at a time: the decoder moves the cursor on, and a result of
// 0 means the bytes at the cursor are no valid character. Empty text is valid.
bool IsValidUtf8(std::string_view text) {
  const auto* cursor = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = cursor + text.size();
  while (cursor < end) {
    char16_t character = 0;
    if (Lumo::DecodeUtf8Char(&cursor, static_cast<std::size_t>(end - cursor), &character) == 0) return false;
  }
  return true;
}

// Looks at the first and last character only, so blanks inside a name or value are allowed and an
// empty one passes. The casts keep bytes above 127 from turning negative.
bool HasOuterBlank(std::string_view text) {
  return !text.empty() && (Lumo::IsWhiteSpace(static_cast<unsigned char>(text.front())) ||
                           Lumo::IsWhiteSpace(static_cast<unsigned char>(text.back())));
}

// Names that share a stem and end in digits order things by name: their digits must be of
// one width, or "10" comes before "2".
void CheckPadding(const std::string& where, const std::vector<std::string>& names, std::vector<std::string>& problems) {
  // For each stem, the different digit widths seen with it. "level1" and "level10" give the stem
  // "level" the widths 1 and 2, which is a problem; "level01" and "level10" give only 2.
  std::map<std::string, std::set<std::size_t>> widths;
  for (const std::string& name : names) {
    // For "level10" the last non-digit is at 4, so 7 - 5 leaves 2 digits. A name of digits alone
    // finds no such character, and npos + 1 wraps to 0, so the whole name counts as digits and its
    // stem is empty.
    const std::size_t digits = name.size() - (name.find_last_not_of("0123456789") + 1);
    if (digits > 0) widths[name.substr(0, name.size() - digits)].insert(digits);
  }
  for (const auto& [stem, found] : widths) {
    if (found.size() > 1) problems.push_back(where + ": names \"" + stem + "<n>\" are not zero-padded to one width");
  }
}

std::string Located(const std::string& file, int line) { return file + ":" + std::to_string(line); }

std::string Lower(std::string text) {
  // std::tolower is undefined for negative values other than EOF, so the character is taken as
  // unsigned.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The game folder's files, for the spelling of every name the data gives.
const std::vector<std::string>* gFiles = nullptr;

bool Exists(const std::string& path) { return std::find(gFiles->begin(), gFiles->end(), path) != gFiles->end(); }

// A named file exists in exactly that case (the file layer would find it in any case, the
// archive too, but a Windows-born name in other case is a fault waiting for another reader).
void CheckNamedFile(const std::string& where, const std::string& name, std::vector<std::string>& problems) {
  if (std::find(gFiles->begin(), gFiles->end(), name) != gFiles->end()) return;
  // The search without regard to case comes before the exemption for later files, so a guide
  // picture that is present but spelled in other case is still reported.
  const auto other =
      std::find_if(gFiles->begin(), gFiles->end(), [&](const std::string& file) { return Lower(file) == Lower(name); });
  if (other != gFiles->end()) {
    problems.push_back(where + ": \"" + name + "\" is named in other case than the file \"" + *other + "\"");
    return;
  }
  if (ProvidedLater(name)) return;
  problems.push_back(where + ": \"" + name + "\" does not exist");
}

// The file's bytes through the archive file functions.
std::string ReadThroughArchive(const std::string& path) {
  std::string bytes;
  Lumo::PakFileHandle* file = Lumo::PakFileOpen(path.c_str(), "rb");
  // A file that does not open gives the same empty result as an empty file. CheckIniText finds
  // nothing wrong with empty bytes, so a failed read shows up there as no problem.
  if (!file) return bytes;
  char buffer[4096];
  // Elements of size 1 make the count a number of bytes, so the last, shorter block is appended at
  // its true length and zero bytes are kept.
  for (size_t count; (count = Lumo::PakFileRead(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, count);
  Lumo::PakFileClose(file);
  return bytes;
}

// The form of the name and the file's existence are tested separately, so one bad name can give
// two problems.
void CheckPicture(const std::string& where, const std::string& picture, std::vector<std::string>& problems) {
  if (!std::regex_match(picture, kPictureName)) {
    problems.push_back(where + ": picture \"" + picture + "\" is not a lower-case images/ path ending .png or .jpg");
  }
  CheckNamedFile(where, picture, problems);
}

// The game's texts while the game data is checked.
const LocaleStrings* gStrings = nullptr;

// Counts a key as lacking a text when the lookup gives back the key itself. A text that reads
// exactly like its key is therefore reported as missing too.
bool HasText(const std::string& key) { return gStrings->Lookup(key) != Lumo::WidenString(key); }

// The stage list's files exist as spelled; every stage names its pictures, and every level
// its layout, a known game mode and a localised name.
void CheckStages(const std::string& listFile, bool adventure, std::vector<std::string>& problems) {
  // The list is read twice: first as plain ini, to test the spelling of the stage files it names,
  // then as a StageList, to test what the stages hold.
  IniFile_t list;
  list.Load(listFile, true);
  for (const auto& [key, entry] : list.Section("Stages")) {
    if (!Exists(entry.value)) problems.push_back(listFile + ": stage file \"" + entry.value + "\" does not exist");
  }
  const StageList stages(listFile);
  if (stages.StageCount() == 0) problems.push_back(listFile + ": no stages");
  for (int s = 0; s < stages.StageCount(); ++s) {
    const Stage& stage = *stages.StageAt(s);
    // Stages and levels are numbered from 1 in the messages, unlike tiles, tilesets and entries,
    // which keep their index from 0.
    const std::string where = listFile + " stage " + std::to_string(s + 1);
    const int levels = stage.LevelCount(0);
    if (levels == 0) problems.push_back(where + ": no levels");
    if (!HasText(stage.name)) problems.push_back(where + ": the name \"" + stage.name + "\" has no text");
    for (const std::string* picture :
         {&stage.background, &stage.dayPicture, &stage.nightPicture, &stage.heroDayPicture, &stage.heroNightPicture}) {
      CheckPicture(where, *picture, problems);
    }
    // Map pictures, map positions and the character's level are asked for in the adventure list
    // only.
    if (adventure) {
      CheckPicture(where, stage.mapPicture, problems);
      CheckPicture(where, stage.characterPicture, problems);
      if (static_cast<int>(stage.mapPositions.size()) != levels) {
        problems.push_back(where + ": \"MapPos\" does not give one position per level");
      }
      // The level is an index from 0: a stage of 5 levels allows 0..4, and a stage without levels
      // fails for every value.
      if (stage.characterAppearLevel < 0 || stage.characterAppearLevel >= levels) {
        problems.push_back(where + ": \"PersAppear\" is not one of its levels");
      }
    }
    for (int l = 0; l < levels; ++l) {
      const StageLevel& level = *stage.LevelAt(l, 0);
      const std::string levelWhere = where + " level " + std::to_string(l + 1);
      if (!HasText(level.name)) problems.push_back(levelWhere + ": the name \"" + level.name + "\" has no text");
      if (!std::regex_match(level.layout, kLayoutName)) {
        problems.push_back(levelWhere + ": layout \"" + level.layout + "\" is not a lower-case name ending .lay");
      }
      // The list gives the bare layout name, so the folder is put in front before the lookup.
      CheckNamedFile(levelWhere, kLayoutFolder + level.layout, problems);
      if (level.type < 0 || level.type >= kGameModeCount) problems.push_back(levelWhere + ": no such game mode");
      if (level.timeMinutes < 1) problems.push_back(levelWhere + ": no time to play");
    }
  }
}

// The simple mode's first stage is where a player meets the game: it offers every game type.
void CheckFirstSimpleStage(std::vector<std::string>& problems) {
  const std::string listFile = "stages/stagessimple.txt";
  const StageList stages(listFile);
  if (stages.StageCount() == 0) return;  // reported with the stages
  const Stage& first = *stages.StageAt(0);
  // Collects the distinct types of the stage's levels, so repeated types do no harm and each of
  // 0..6 has to appear at least once.
  std::set<int> types;
  for (int l = 0; l < first.LevelCount(0); ++l) types.insert(first.LevelAt(l, 0)->type);
  for (int type = 0; type < kGameModeCount; ++type) {
    if (!types.contains(type)) {
      problems.push_back(listFile + " stage 1: no level of game type " + std::to_string(type));
    }
  }
}

// The rules of CheckLayoutFile beyond the ini text.
void CheckLayoutRules(const std::string& file, std::string_view bytes, std::vector<std::string>& problems) {
  IniFile_t layout;
  layout.Parse(bytes.data(), bytes.size(), true);
  if (layout.SectionCount() == 0) {
    problems.push_back(file + ": cannot be read or holds no section");
    // Without a section every count below would read as 0 and add misleading problems.
    return;
  }
  const IniSection& info = layout.Section("info");
  const int items = info.GetInt("ITEMSCOUNT", 0);
  const int layers = info.GetInt("LAYERCOUNT", 0);
  const int rows = info.GetInt("ROWCOUNT", 0);
  const int columns = info.GetInt("COLCOUNT", 0);
  if (items < 1 || items > 500) problems.push_back(file + ": ITEMSCOUNT is not within 1..500");
  // At least two rows and two columns are needed because a tile covers two half-cells each way.
  // The checks stop here on bad sizes, since tile positions cannot be judged against them; a bad
  // ITEMSCOUNT alone is reported and the checks go on.
  if (layers < 1 || layers > 10 || rows < 2 || rows > 24 || columns < 2 || columns > 40) {
    problems.push_back(file + ": LAYERCOUNT, ROWCOUNT and COLCOUNT do not lie within 10 x 24 x 40");
    return;
  }
  for (const auto& [key, entry] : info) {
    const bool named =
        key == "LAYOUTNAME" || key == "ITEMSCOUNT" || key == "LAYERCOUNT" || key == "ROWCOUNT" || key == "COLCOUNT";
    // A tile key is a plain index below ITEMSCOUNT: with 12 tiles, "0" and "11" pass while "12"
    // and "07" do not. The test for at most three digits stands before std::stoi, so a long run of
    // digits cannot overflow it.
    const bool tile = !key.empty() && key.find_first_not_of("0123456789") == std::string::npos &&
                      (key == "0" || key.front() != '0') && key.size() <= 3 && std::stoi(key) < items;
    if (!named && !tile) problems.push_back(file + ": key \"" + key + "\" is neither a count nor one of the tiles");
  }
  // Half-cells taken so far, as layer, row and column. It serves twice: to find overlaps while
  // tiles are read, and to find support afterwards.
  std::set<std::array<int, 3>> covered;
  std::vector<std::array<int, 3>> tiles;
  int ordinary = 0;
  for (int i = 0; i < items; ++i) {
    const std::string where = file + " tile " + std::to_string(i);
    std::string line;
    // A missing tile comes back as the empty default, which does not match the pattern, so gaps in
    // the numbering are reported as well.
    info.GetString(std::to_string(i), "", line);
    std::smatch numbers;
    if (!std::regex_match(line, numbers, kTileLine)) {
      problems.push_back(where + ": \"" + line + "\" is not \"layer;row;column;type;extra\"");
      continue;
    }
    const int layer = std::stoi(numbers[1]);
    const int row = std::stoi(numbers[2]);
    const int column = std::stoi(numbers[3]);
    const int typePlusOne = std::stoi(numbers[4]);
    // A tile also covers the next row and column, so with 24 rows the last allowed row is 22. A
    // tile outside is skipped: it takes no half-cells, supports nothing and is not counted as
    // ordinary.
    if (layer >= layers || row + 1 >= rows || column + 1 >= columns) {
      problems.push_back(where + ": lies outside LAYERCOUNT, ROWCOUNT or COLCOUNT");
      continue;
    }
    if (typePlusOne < 1 || typePlusOne > 7) problems.push_back(where + ": the type is not within 1..7");
    // With 10 columns, a tile in column 0 is accepted at row 11 and reported at row 12, since 12 -
    // 0 exceeds 11.
    if (row - column > columns + 1) problems.push_back(where + ": lies beyond the draw order and is never drawn");
    // Layouts store the type plus one, so 1 here is the ordinary type 0 of the tilesets and 7 is
    // type 6.
    ordinary += typePlusOne == 1 ? 1 : 0;
    for (int r = row; r <= row + 1; ++r) {
      for (int c = column; c <= column + 1; ++c) {
        // Each shared half-cell gives its own problem: two tiles on the same spot give four, two
        // that touch at a corner half-cell give one.
        if (!covered.insert({layer, r, c}).second) problems.push_back(where + ": covers a half-cell of another tile");
      }
    }
    tiles.push_back({layer, row, column});
  }
  // A second pass, because a tile may be listed before the one it rests on. One shared half-cell
  // in the layer below is enough: a tile at row 3, column 5 rests on one at row 2, column 4
  // through half-cell 3, 5. Layer 0 needs no support.
  for (const auto& [layer, row, column] : tiles) {
    if (layer == 0) continue;
    bool resting = false;
    for (int r = row; r <= row + 1; ++r) {
      for (int c = column; c <= column + 1; ++c) resting = resting || covered.contains({layer - 1, r, c});
    }
    if (!resting) {
      problems.push_back(file + ": the tile at layer " + std::to_string(layer) + ", row " + std::to_string(row) +
                         ", column " + std::to_string(column) + " lies on nothing");
    }
  }
  if (ordinary % 2 != 0) problems.push_back(file + ": an odd number of ordinary tiles");
}

// Counts the entries of one type; type 0 gives the number of ordinary pictures.
int CountOfType(const Tileset& tileset, int type) {
  int count = 0;
  for (int i = 0; i < tileset.EntryCount(); ++i) count += tileset.EntryAt(i)->type == type ? 1 : 0;
  return count;
}

// Every tileset has one picture per special type, the 42 kinds the deal hands out first, all of
// them ordinary (a kind that showed a tool's picture would look like a tool on the board), the
// back the memory mode shows and the level preview, and a name ("Names") with its text; the first is the classic set
// with its flower and season groups; the last holds companion pairs first.
void CheckTilesets(std::vector<std::string>& problems) {
  const std::string listFile = "tilesets/tilesets.set";
  IniFile_t list;
  list.Load(listFile, true);
  int expectedKey = 0;
  for (const auto& [key, entry] : list.Section("Tilesets")) {
    // The expected number goes up for each entry, matching or not, so one gap shifts all that
    // follow: keys 0, 2, 3 give two problems.
    if (key != std::to_string(expectedKey++)) problems.push_back(listFile + ": keys are not 0, 1, 2 ... as \"%d\"");
    if (!Exists(entry.value)) problems.push_back(listFile + ": tileset file \"" + entry.value + "\" does not exist");
  }
  // Only the entries are read here: the pictures are checked as files.
  const Lumo::EffectHost noApplication;
  TilesetList tilesets(noApplication);
  tilesets.Load(listFile);
  if (tilesets.Count() < 2) problems.push_back(listFile + ": fewer than two tilesets");
  for (int t = 0; t < tilesets.Count(); ++t) {
    const Tileset& tileset = *tilesets.TilesetAt(t);
    const std::string where = listFile + " tileset " + std::to_string(t);
    if (!HasText(tileset.NameKey())) problems.push_back(where + ": the name \"" + tileset.NameKey() + "\" has no text");
    std::set<std::string> sprites;
    for (int i = 0; i < tileset.EntryCount(); ++i) {
      const TilesetEntry& entry = *tileset.EntryAt(i);
      CheckPicture(where + " entry " + std::to_string(i), entry.spriteFile, problems);
      if (!sprites.insert(entry.spriteFile).second) problems.push_back(where + ": \"" + entry.spriteFile + "\" twice");
      // CheckPicture has already dealt with a missing file, so decoding it would only add a second
      // problem for the same cause.
      if (std::find(gFiles->begin(), gFiles->end(), entry.spriteFile) == gFiles->end()) continue;
      const auto picture = Lumo::ImageLib::ReadImageFile(entry.spriteFile, false);
      if (!picture) {
        problems.push_back(where + " entry " + std::to_string(i) + ": \"" + entry.spriteFile + "\" does not decode");
      } else if (picture->width != kTileWidth || picture->height != kTileHeight) {
        problems.push_back(where + " entry " + std::to_string(i) + ": \"" + entry.spriteFile + "\" is " +
                           std::to_string(picture->width) + " x " + std::to_string(picture->height) +
                           ", not a tile of 58 x 69");
      }
    }
    for (int type = 1; type <= kGoalType; ++type) {
      if (CountOfType(tileset, type) != 1)
        problems.push_back(where + ": not one picture of type " + std::to_string(type));
    }
    for (int i = 0; i < kDealtKinds; ++i) {
      const TilesetEntry* entry = tileset.EntryAt(i);
      // A tileset may hold fewer than 42 entries, so each one is tested for null before its type
      // is read.
      if (!entry) {
        problems.push_back(where + ": no entry " + std::to_string(i) + " of the 42 kinds");
      } else if (entry->type != 0) {
        problems.push_back(where + " entry " + std::to_string(i) + ": a kind the deal hands out, of type " +
                           std::to_string(entry->type) + " in place of an ordinary picture");
      }
    }
    if (!tileset.EntryAt(kBackEntry)) problems.push_back(where + ": no back entry 42");
    if (!tileset.EntryAt(kLevelPreviewEntry)) problems.push_back(where + ": no level preview entry 49");
  }
  if (const Tileset* classic = tilesets.TilesetAt(0)) {
    // True only if every entry from first to last exists and belongs to the group, both ends
    // included.
    const auto groupIs = [classic](int first, int last, int group) {
      for (int i = first; i <= last; ++i) {
        if (!classic->EntryAt(i) || classic->EntryAt(i)->group != group) return false;
      }
      return true;
    };
    if (!groupIs(27, 30, 1)) problems.push_back(listFile + " tileset 0: entries 27 to 30 are not group 1");
    if (!groupIs(35, 38, 2)) problems.push_back(listFile + " tileset 0: entries 35 to 38 are not group 2");
  }
  // With a single tileset the last one is also the classic one, so the pair rule is left out.
  if (const Tileset* pairs = tilesets.Last(); pairs && tilesets.Count() > 1) {
    const int ordinary = CountOfType(*pairs, 0);
    bool ordinaryFirst = true;
    // If there are 44 ordinary pictures, entries 0..43 must all be ordinary; a special one among
    // them means some ordinary picture stands after it. Every index is below the entry count, so
    // no null test is needed.
    for (int i = 0; i < ordinary; ++i) ordinaryFirst = ordinaryFirst && pairs->EntryAt(i)->type == 0;
    if (ordinary % 2 != 0 || !ordinaryFirst) {
      problems.push_back(listFile + " last tileset: its ordinary pictures are not pairs listed first");
    }
  }
}

void CheckMusic(std::vector<std::string>& problems) {
  const std::string file = "sounds/music/music.txt";
  MusicList music;
  music.Load(file);
  if (music.GroupCount() == 0) problems.push_back(file + ": no groups");
  for (int g = 0; g < music.GroupCount(); ++g) {
    if (music.TrackCount(g) == 0) problems.push_back(file + ": group " + std::to_string(g) + " has no tracks");
    for (int t = 0; t < music.TrackCount(g); ++t) {
      const std::string track = music.TrackName(g, t);
      // Track names carry neither folder nor extension. A badly formed name is reported once and
      // not looked up, while a good one gets both added before the search.
      if (!std::regex_match(track, kTrackName)) {
        problems.push_back(file + ": track \"" + track + "\" is not lower-case");
      } else {
        CheckNamedFile(file, "sounds/music/" + track + ".ogg", problems);
      }
    }
  }
}

void CheckSettings(std::vector<std::string>& problems) {
  const std::string file = "data/settings.txt";
  IniFile_t settings;
  settings.Load(file, true);
  const IniSection& bonuses = settings.Section("Bonuses");
  // The default of 0 fails the test as well, so each bonus must be given and greater than zero.
  for (const char* key : {"TimeBonus", "BonusSimple", "BonusSeason", "BonusFlower", "BonusGold"}) {
    if (!bonuses.HasKey(key) || bonuses.GetInt(key, 0) <= 0) {
      problems.push_back(file + ": \"" + key + "\" is not a positive number");
    }
  }
}

void CheckStrings(std::vector<std::string>& problems) {
  // The texts needed here are the game's name and the ten names User0 to User9.
  std::vector<std::string> keys = {"GameName"};
  for (int i = 0; i < 10; ++i) keys.push_back("User" + std::to_string(i));
  for (const std::string& key : keys) {
    if (!HasText(key)) problems.push_back("termins.txt: no text for \"" + key + "\"");
  }
}

}  // namespace

// Chooses whether keys are held to one digit width. Layouts and the help file use plain numbers
// such as 9 and 10, which the padding rule would report.
IniKeys KeysOf(const std::string& file) {
  return file.ends_with(".lay") || file == "data/help.txt" ? IniKeys::kNumbered : IniKeys::kOrderedByName;
}

std::vector<std::string> CheckIniText(const std::string& file, std::string_view bytes, IniKeys keys) {
  std::vector<std::string> problems;
  if (bytes.starts_with("\xEF\xBB\xBF")) problems.push_back(file + ": starts with a byte-order mark");
  if (!IsValidUtf8(bytes)) problems.push_back(file + ": not UTF-8");
  // An empty file passes. This also covers a last line without any line feed, which the loop below
  // leaves out of its LF test.
  if (!bytes.empty() && !bytes.ends_with("\r\n")) problems.push_back(file + ": the last line does not end with CR LF");

  std::vector<std::string> sectionNames;
  std::vector<std::string> keyNames;
  std::string section;
  bool inSection = false;
  // Checks the keys gathered since the last header and clears them for the next section. The first
  // call, at the first header, handles keys that stood before any section, under an empty section
  // name.
  const auto endSection = [&] {
    if (keys == IniKeys::kOrderedByName) CheckPadding(file + " [" + section + "]", keyNames, problems);
    keyNames.clear();
  };
  int lineNumber = 0;
  for (std::size_t start = 0; start < bytes.size();) {
    const std::size_t lineFeed = bytes.find('\n', start);
    const std::size_t end = lineFeed == std::string_view::npos ? bytes.size() : lineFeed;
    std::string_view line = bytes.substr(start, end - start);
    // Without a further line feed, end is the size of the text, so start moves past it and the
    // loop ends. A closing line feed adds no empty line.
    start = end + 1;
    ++lineNumber;
    const std::string where = Located(file, lineNumber);
    if (lineFeed != std::string_view::npos && !line.ends_with('\r')) problems.push_back(where + ": ends with LF alone");
    // The CR of a proper line end is taken off first, so one found afterwards stands inside the
    // line.
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.find('\r') != std::string_view::npos) problems.push_back(where + ": holds a CR alone");

    if (line.starts_with(';')) continue;
    if (line.starts_with('[')) {
      if (!line.ends_with(']')) problems.push_back(where + ": a section header that does not end with \"]\"");
      endSection();
      // A header without its closing bracket has been reported but still opens a section, under a
      // name short of its last character, so the keys after it are not also reported as outside
      // any section.
      section = std::string(line.substr(1, line.size() - 2));
      inSection = true;
      sectionNames.push_back(section);
      continue;
    }
    const std::size_t equals = line.find('=');
    // Empty lines end up here too, as does a line that begins with "=" and so has no key.
    if (equals == std::string_view::npos || equals == 0) {
      problems.push_back(where + ": neither a comment, a section nor key=value");
      continue;
    }
    if (!inSection) problems.push_back(where + ": a key before any section");
    const std::string_view key = line.substr(0, equals);
    const std::string_view value = line.substr(equals + 1);
    if (HasOuterBlank(key) || HasOuterBlank(value)) problems.push_back(where + ": a blank around \"=\" or at an end");
    keyNames.emplace_back(key);
  }
  // No header follows the last section, so its keys are checked here. Section names are held to
  // one width whatever the kind of keys.
  endSection();
  CheckPadding(file, sectionNames, problems);
  return problems;
}

// The text rules run first and the layout rules follow even if they found problems, so the result
// can hold both kinds.
std::vector<std::string> CheckLayoutFile(const std::string& file, std::string_view bytes) {
  std::vector<std::string> problems = CheckIniText(file, bytes, IniKeys::kNumbered);
  CheckLayoutRules(file, bytes, problems);
  return problems;
}

std::vector<std::string> CheckGameData(const std::vector<std::string>& files) {
  std::vector<std::string> problems;
  // Must be set before the checks that look up names, which start further down.
  gFiles = &files;
  for (const std::string& file : files) {
    if (file.ends_with(".txt") || file.ends_with(".set") || file.ends_with(".ini")) {
      // The bytes live only as long as this call needs them; the problems returned are strings of
      // their own and can be moved into the result.
      for (std::string& problem : CheckIniText(file, ReadThroughArchive(file), KeysOf(file))) {
        problems.push_back(std::move(problem));
      }
    }
    // Suffix and folder are compared by exact case, and a .lay file outside the layout folder is
    // not checked.
    if (file.starts_with(kLayoutFolder) && file.ends_with(".lay")) {
      for (std::string& problem : CheckLayoutFile(file, ReadThroughArchive(file)))
        problems.push_back(std::move(problem));
    }
  }
  // The texts alone, without the engine's table behind them.
  Lumo::DataFileHost noEngine;
  LocaleStrings strings(noEngine);
  strings.Load("termins.txt");
  // HasText works from here on, so the checks of strings, stages and tilesets must come after this
  // line.
  gStrings = &strings;
  CheckStrings(problems);
  CheckStages("stages/stages.txt", true, problems);
  CheckStages("stages/stagessimple.txt", false, problems);
  CheckFirstSimpleStage(problems);
  CheckTilesets(problems);
  CheckMusic(problems);
  CheckSettings(problems);
  // The texts are local to this function and the file list belongs to the caller, so neither
  // pointer may stay set after the return.
  gStrings = nullptr;
  gFiles = nullptr;
  return problems;
}
