#include "BoardTestSupport.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "engine/base/FormatText.h"
#include "game/board/TileCell.h"
#include "tests/support/VisibleTilePoint.h"

namespace fs = std::filesystem;

namespace BoardTesting {
namespace {

std::string WithCrLf(const std::string& text) {
  std::string crlf;
  for (const char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return crlf;
}

// Entry i of the fixture tileset: its group and type.
std::string FixtureTileset() {
  std::string text;
  for (int i = 0; i < 58; ++i) {
    int group = 0;
    if (i >= 27 && i <= 30) group = 1;
    if ((i >= 31 && i <= 34) || (i >= 39 && i <= 41)) group = 3;
    if (i >= 35 && i <= 38) group = 2;
    const int type = i >= 50 ? i - 49 : 0;
    text += Lumo::FormatText("[Tile%02d]\ngroup=%d\ntype=%d\nsprite=images/tile%02d.png\n", i, group, type, i);
  }
  return text;
}

void Point(Lumo::Layout_t& layout, int item) {
  const TileCell& tile = layout.Item(item).First();
  layout.UpdateHover(static_cast<int>(tile.centreX), static_cast<int>(tile.centreY));
}

// Moves the pointer where the tile shows, which need not be its centre.
void PointVisibly(Lumo::Layout_t& layout, int item) {
  const auto [x, y] = VisibleTilePoint(layout, item);
  layout.UpdateHover(x, y);
}

void Click(Lumo::Layout_t& layout, int item) {
  PointVisibly(layout, item);
  layout.ProcessClick(0, 0);
}

bool IsTool(const TileCell& tile) {
  return tile.type == TileType::kSwapTool || tile.type == TileType::kChangeTool || tile.type == TileType::kGatherTool ||
         tile.type == TileType::kInstantTool;
}

// An ordinary tile the pointer finds at its picture's centre: a tool may pick it.
bool Pickable(Lumo::Layout_t& layout, int item) {
  const TileCell& tile = layout.Item(item).First();
  return tile.present && tile.type == TileType::kPlain &&
         layout.TileAt(static_cast<int>(tile.centreX), static_cast<int>(tile.centreY)) == item;
}

// Two pickable tiles a swap or a change leaves as the deal made them: of one kind, else a
// pair the board offers (its two kinds match); {-1, -1} when there are none.
std::pair<int, int> TwoAlike(Lumo::Layout_t& layout) {
  std::map<int, int> firstOfKind;
  for (int i = 0; i < layout.ItemCount(); ++i) {
    if (!Pickable(layout, i)) continue;
    const auto [first, added] = firstOfKind.try_emplace(layout.Item(i).First().kind, i);
    if (!added) return {first->second, i};
  }
  if (!layout.AvailablePairs().empty()) return layout.AvailablePairs().front();
  return {-1, -1};
}

// A tile for the gather whose matching tiles all lie in the round: taking them is taking
// pairs of the deal's present pass. Else any tile of a pair the board offers; -1 without one.
int GatherTarget(const Lumo::Layout_t& layout, const std::set<int>& round) {
  for (const auto& [a, b] : layout.AvailablePairs()) {
    bool allInRound = true;
    for (int i = 0; i < layout.ItemCount() && allInRound; ++i) {
      const TileCell& tile = layout.Item(i).First();
      allInRound =
          !tile.present || tile.type != TileType::kPlain || !layout.KindsMatch(a, i, false) || round.contains(i);
    }
    if (allInRound) return a;
  }
  return layout.AvailablePairs().empty() ? -1 : layout.AvailablePairs().front().first;
}

// Uses the free tool tile as a player who keeps the deal clearable does: the swap and the
// change on two tiles alike, the gather on a kind whose tiles are free, the lightning at
// once. What the play screen does when its effects arrive is done here at once. False, with
// a failure, when the tool was not used up.
bool UseToolHeard(Lumo::Layout_t& layout, int tool, const std::set<int>& round) {
  const int type = layout.Item(tool).First().type;
  Click(layout, tool);
  if (type == TileType::kSwapTool || type == TileType::kChangeTool) {
    const auto [a, b] = TwoAlike(layout);
    if (a < 0) {
      ADD_FAILURE() << "no two tiles for the tool " << tool;
      return false;
    }
    Click(layout, a);
    Click(layout, b);
    if (type == TileType::kSwapTool) layout.ApplySwapTool();
  } else if (type == TileType::kGatherTool) {
    const int target = GatherTarget(layout, round);
    if (target < 0) {
      ADD_FAILURE() << "no tile for the gather tool " << tool;
      return false;
    }
    Click(layout, target);
    for (const int item : std::vector<int>(layout.gatherList)) layout.RemoveTile(item, 0, true, true);
    layout.GatherDone();
  }
  if (layout.Item(tool).First().present || layout.toolMode != Lumo::Layout_t::kNoTool) {
    ADD_FAILURE() << "the tool " << tool << " of type " << type << " was not used up";
    return false;
  }
  return true;
}

// The same with a listener of its own while the layout has none: a tool starts only with
// someone listening, as the play screen always is.
bool UseTool(Lumo::Layout_t& layout, int tool, const std::set<int>& round) {
  LayoutListener quiet;
  LayoutListener* const listener = layout.listener;
  if (!listener) layout.listener = &quiet;
  const bool used = UseToolHeard(layout, tool, round);
  layout.listener = listener;
  return used;
}

}  // namespace

std::string RecordingListener::Names(const std::vector<TileCell*>& tiles) {
  std::string text = "[";
  for (std::size_t i = 0; i < tiles.size(); ++i) text += (i ? " " : "") + Name(tiles[i]);
  return text + "]";
}

std::string RecordingListener::Take() {
  std::string text;
  for (std::size_t i = 0; i < notes.size(); ++i) text += (i ? ", " : "") + notes[i];
  notes.clear();
  return text;
}

std::string LayoutText(const std::vector<Place>& tiles, int layers, int rows, int columns) {
  for (const Place& tile : tiles) {
    layers = std::max(layers, tile.layer + 1);
    rows = std::max(rows, tile.row + 2);
    columns = std::max(columns, tile.column + 2);
  }
  std::string text =
      Lumo::FormatText("[info]\nLAYOUTNAME=Fixture\nITEMSCOUNT=%d\nLAYERCOUNT=%d\nROWCOUNT=%d\nCOLCOUNT=%d\n",
                       static_cast<int>(tiles.size()), layers, rows, columns);
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const Place& tile = tiles[i];
    text +=
        Lumo::FormatText("%d=%d;%d;%d;%d;0\n", static_cast<int>(i), tile.layer, tile.row, tile.column, tile.type + 1);
  }
  return WithCrLf(text);
}

void BoardTest::SetUp() {
  startFolder_ = fs::current_path();
  fs::current_path(folder_.Path());
  folder_.Write("tilesets/fixture.txt", WithCrLf(FixtureTileset()));
  folder_.Write("tilesets/tilesets.set", WithCrLf("[Tilesets]\n0=tilesets/fixture.txt\n"));
  tilesets_.Load("tilesets/tilesets.set");
  layout_ = std::make_unique<Lumo::Layout_t>();
  layout_->tilesets = &tilesets_;
  layout_->listener = &listener_;
  layout_->InitResources();
}

void BoardTest::TearDown() {
  layout_.reset();
  fs::current_path(startFolder_);
}

void BoardTest::LoadTiles(const std::vector<Place>& tiles, int layers, int rows, int columns) {
  folder_.Write("Layouts/fixture.lay", LayoutText(tiles, layers, rows, columns));
  ASSERT_TRUE(layout_->Load("fixture.lay")) << layout_->LastLoadError();
}

void BoardTest::LoadShipped(const std::string& name) {
  fs::create_directories(folder_.Path() / "Layouts");
  fs::copy_file(fs::path(ZENTARIA_ASSETS) / "Layouts" / name, folder_.Path() / "Layouts" / name);
  ASSERT_TRUE(layout_->Load(name)) << layout_->LastLoadError();
}

void BoardTest::PointAt(int item) { Point(*layout_, item); }

bool BoardTest::ClickAt(int item) {
  PointAt(item);
  return layout_->ProcessClick(0, 0);
}

bool BoardTest::RemovePair(int a, int b) {
  ClickAt(a);
  ClickAt(b);
  return !layout_->Item(a).First().present && !layout_->Item(b).First().present;
}

void BoardTest::Updates(int count) {
  for (int i = 0; i < count; ++i) layout_->Update();
}

std::vector<int> BoardTest::PresentTiles() const {
  std::vector<int> present;
  for (int i = 0; i < layout_->ItemCount(); ++i) {
    if (layout_->Item(i).First().present) present.push_back(i);
  }
  return present;
}

std::vector<int> BoardTest::Kinds() const {
  std::vector<int> kinds;
  for (int i = 0; i < layout_->ItemCount(); ++i) kinds.push_back(layout_->Item(i).First().kind);
  return kinds;
}

void BoardTest::SetKinds(const std::vector<int>& kinds) {
  for (std::size_t i = 0; i < kinds.size(); ++i) layout_->SetTileKind(static_cast<int>(i), kinds[i]);
  layout_->FindFreePairs();
}

void BoardTest::StartComboBonus() {
  std::vector<Place> row;
  for (int i = 0; i < 16; ++i) row.push_back({0, 0, 2 * i});
  LoadTiles(row);
  std::vector<int> kinds(16);
  for (int i = 0; i < 8; ++i) kinds[i] = kinds[15 - i] = i + 1;
  SetKinds(kinds);
  Updates(300);
  for (int i = 0; i < 4; ++i) {
    if (i > 0) Updates(10);
    ASSERT_TRUE(RemovePair(i, 15 - i));
  }
  ASSERT_TRUE(layout_->ComboBonusOn());
}

bool PlayToTheEnd(Lumo::Layout_t& layout) {
  while (!layout.IsCleared()) {
    std::set<int> round;
    for (int i = 0; i < layout.ItemCount(); ++i) {
      if (layout.Item(i).First().present && layout.IsTileFree(i)) round.insert(i);
    }
    bool took = false;
    for (const int tool : round) {
      if (!IsTool(layout.Item(tool).First())) continue;
      if (!UseTool(layout, tool, round)) return false;
      took = true;
    }
    if (layout.IsCleared()) break;
    for (;;) {
      const auto& pairs = layout.AvailablePairs();
      if (pairs.empty() && !layout.IsCleared()) {
        ADD_FAILURE() << "no pair is available with " << layout.TilesPresent() << " tiles left";
        return false;
      }
      const auto pair = std::find_if(pairs.begin(), pairs.end(), [&round](const std::pair<int, int>& p) {
        return round.contains(p.first) && round.contains(p.second);
      });
      if (pair == pairs.end()) break;
      const auto [a, b] = *pair;
      Click(layout, a);
      if (layout.Selected() != a) {
        ADD_FAILURE() << "the click on tile " << a << " did not select it";
        return false;
      }
      Click(layout, b);
      if (layout.Item(a).First().present || layout.Item(b).First().present) {
        ADD_FAILURE() << "the pair " << a << ", " << b << " was not removed";
        return false;
      }
      took = true;
    }
    if (!took) {
      ADD_FAILURE() << "no pair within the round's free tiles, " << layout.TilesPresent() << " tiles left";
      return false;
    }
  }
  return true;
}

}  // namespace BoardTesting
