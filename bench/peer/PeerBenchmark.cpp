// The game beside GNOME Mahjongg, in one table. Each program starts five times on a private Xvfb
// server with fresh folders and is driven through the pointer and keys only, as a player would:
// its start-up times (first window, first frame of its first screen), its memory once started,
// its processor time (all threads, from /proc/<pid>/stat) per second and per presented frame
// while it idles on a board and while its hint animates, and its memory after a level. Every
// figure is the median of the five starts.
//
// The game: the title card is skipped by one click, the name dialog answered, the simple mode's
// first level started from the level browser, the HUD's Hint clicked, and the level then cleared
// by the board's developer key (the key left of 1, then Delete), which "debug.txt" beside the
// program allows; the program runs from a folder of links to the built game folder that holds
// it. GNOME Mahjongg: its board shows at once, its hint is Ctrl+H, and its level is played pair
// by pair where its hint points (the two tiles that change while it blinks), 72 times or until
// the hint shows none; a click that misses leaves a tile selected, so not every try removes a pair.
#include <sys/utsname.h>
#include <unistd.h>

#include <X11/keysym.h>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ChildProcess.h"
#include "Figures.h"
#include "FreshFolders.h"
#include "ProcessCounters.h"
#include "ProgramStarts.h"
#include "VirtualScreen.h"

namespace {

namespace fs = std::filesystem;
using Clock = VirtualScreen::Clock;
using LumoBench::Median;
using LumoBench::Milliseconds;

constexpr const char* kGameFolder = ZENTARIA_GAMEDATA;
constexpr auto kStartLimit = std::chrono::seconds(60);
constexpr auto kSettle = std::chrono::seconds(3);
constexpr auto kIdleSpan = std::chrono::seconds(6);
// Both hints blink for longer than this after one press.
constexpr auto kHintSpan = std::chrono::milliseconds(2500);
constexpr int kStarts = 5;
// The peer's easy layout holds 144 tiles.
constexpr int kPeerPairs = 72;

// The game's controls: the main menu's single levels, the level browser's Play, the HUD's Hint.
constexpr int kSimpleX = 512;
constexpr int kSimpleY = 348;
constexpr int kBrowserPlayX = 904;
constexpr int kBrowserPlayY = 734;
constexpr int kHintX = 712;
constexpr int kHintY = 740;

enum Row {
  kWindowMs,
  kFirstScreenMs,
  kStartRss,
  kStartPss,
  kIdleCpu,
  kIdlePresents,
  kIdleCpuPerPresent,
  kHintCpu,
  kHintPresents,
  kHintCpuPerPresent,
  kLevelRss,
  kLevelPss,
  kPeerMoves,
  kRows
};

constexpr std::array<const char*, kRows> kRowLabels = {
    "start: first window (ms)",          "start: first screen drawn (ms)", "RSS after start-up (MB)",
    "PSS after start-up (MB)",           "idle on a board: CPU (ms/s)",    "idle on a board: presents (1/s)",
    "idle on a board: CPU (ms/present)", "hint animating: CPU (ms/s)",     "hint animating: presents (1/s)",
    "hint animating: CPU (ms/present)",  "RSS after one level (MB)",       "PSS after one level (MB)",
    "pairs tried at its hint (peer)",
};

struct RunFigures {
  std::array<std::optional<double>, kRows> rows;
  // The idle board's processor time by thread name (ms/s): which part the program itself
  // spends and which its libraries' threads (the sound device's, say) spend on their own.
  std::map<std::string, double> idleByThread;

  std::optional<double>& operator[](Row row) { return rows[static_cast<size_t>(row)]; }
  const std::optional<double>& operator[](Row row) const { return rows[static_cast<size_t>(row)]; }
};

struct Program {
  std::string name;
  std::vector<RunFigures> runs;
  std::string failure;
};

void Pause(Clock::duration span) { std::this_thread::sleep_for(span); }

void RecordMemory(pid_t pid, RunFigures& figures, Row rss, Row pss) {
  if (const std::optional<MemoryFigures> memory = MemoryOf(pid)) {
    figures[rss] = memory->rss_mb;
    figures[pss] = memory->pss_mb;
  }
}

// Processor time per second and per present over the span that starts now; with byThread, each
// thread name's share per second too.
void RecordActivity(pid_t pid, VirtualScreen& screen, Clock::duration span, RunFigures& figures, Row cpu, Row presents,
                    Row perPresent, std::map<std::string, double>* byThread = nullptr) {
  if (!screen.WatchPresents()) return;
  const std::optional<ThreadTimes> before = ThreadTimesOf(pid);
  const Clock::time_point from = Clock::now();
  const int counted = screen.CountPresents(span);
  const std::optional<ThreadTimes> after = ThreadTimesOf(pid);
  const double wall = std::chrono::duration<double>(Clock::now() - from).count();
  if (!before || !after) return;
  const double cpuMs = ProcessorSecondsBetween(*before, *after) * 1000.0;
  figures[cpu] = cpuMs / wall;
  figures[presents] = counted / wall;
  if (counted > 0) figures[perPresent] = cpuMs / counted;
  if (byThread) {
    for (const auto& [name, seconds] : ProcessorSecondsByThreadName(*before, *after)) {
      (*byThread)[name] = seconds * 1000.0 / wall;
    }
  }
}

bool Bright(const Colour& colour) { return colour.red + colour.green + colour.blue > 450; }

// The play screen: the dark lacquer bands of its panels along the top and the bottom edge, and
// the first level's pale sky at both sides between them.
bool ShowsPlayScreen(XImage& frame) {
  if (frame.width < 1024 || frame.height < 768) return false;
  for (const int x : {60, 512, 960}) {
    for (const int y : {4, 764}) {
      const Colour colour = PixelAt(frame, x, y);
      if (colour.red > 110 || colour.blue > colour.red + 10 || colour.red + colour.green + colour.blue < 15) {
        return false;
      }
    }
  }
  return Bright(PixelAt(frame, 40, 300)) && Bright(PixelAt(frame, 1000, 300));
}

// Tiles dealt: their cream faces cover a good part of the board's middle, which the level's
// name banner before the deal leaves as sky and hills.
bool ShowsTiles(XImage& frame) {
  int samples = 0;
  int faces = 0;
  for (int y = 250; y < 550 && y < frame.height; y += 8) {
    for (int x = 350; x < 700 && x < frame.width; x += 8) {
      const Colour colour = PixelAt(frame, x, y);
      ++samples;
      if (colour.red > 215 && colour.green > 200 && colour.red > colour.blue + 20) ++faces;
    }
  }
  return samples > 0 && faces * 5 > samples;
}

// The level browser: dark brown hills at both sides, where the main menu shows its blue night.
bool ShowsLevelBrowser(XImage& frame) {
  if (frame.width < 1024 || frame.height < 768) return false;
  for (const int x : {40, 1000}) {
    const Colour colour = PixelAt(frame, x, 300);
    if (colour.red <= colour.blue || colour.red + colour.green + colour.blue > 120) return false;
  }
  return true;
}

// Waits until two reads of the window half a second apart barely differ (the game deals its
// tiles in flight, for several seconds on a busy machine), then settles a moment more.
bool WaitUntilStill(VirtualScreen& screen, const ScreenArea& area, Clock::time_point deadline) {
  constexpr int kStep = 8;
  const auto samples = [&] {
    std::vector<unsigned long> values;
    screen.ReadFrame(area, [&values](XImage& frame) {
      for (int y = 0; y < frame.height; y += kStep) {
        for (int x = 0; x < frame.width; x += kStep) values.push_back(XGetPixel(&frame, x, y));
      }
    });
    return values;
  };
  std::vector<unsigned long> last = samples();
  while (Clock::now() < deadline) {
    Pause(std::chrono::milliseconds(500));
    std::vector<unsigned long> next = samples();
    size_t changed = 0;
    for (size_t index = 0; index < std::min(last.size(), next.size()); ++index) changed += last[index] != next[index];
    if (!next.empty() && next.size() == last.size() && changed * 500 < next.size()) {
      Pause(std::chrono::seconds(1));
      return true;
    }
    last = std::move(next);
  }
  return false;
}

// A folder beside the built game folder's contents, holding "debug.txt" and its own copy of the
// program (which looks for its data beside itself); removed afterwards.
class GameFolderWithDeveloperKeys {
 public:
  GameFolderWithDeveloperKeys() {
    std::string pattern = fs::temp_directory_path().string() + "/lumo_peer_XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) return;
    path_ = pattern;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(kGameFolder, error)) {
      const fs::path target = path_ / entry.path().filename();
      if (entry.path().filename() == "zentaria") {
        fs::copy_file(entry.path(), target, error);
      } else {
        fs::create_symlink(entry.path(), target, error);
      }
      if (error) return;
    }
    std::ofstream(path_ / "debug.txt") << "\r\n";
    made_ = fs::exists(path_ / "zentaria");
  }
  ~GameFolderWithDeveloperKeys() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  GameFolderWithDeveloperKeys(const GameFolderWithDeveloperKeys&) = delete;
  GameFolderWithDeveloperKeys& operator=(const GameFolderWithDeveloperKeys&) = delete;

  bool Made() const { return made_; }
  std::string Path() const { return path_.string(); }

 private:
  fs::path path_;
  bool made_ = false;
};

// One start of a program: the screen, the folders and the program, all ended afterwards.
struct Start {
  FreshFolders folders;
  VirtualScreen screen;
  std::unique_ptr<ChildProcess> child;
  Clock::time_point launched;
  Clock::time_point deadline;
  Clock::time_point mapped;
  ScreenArea area;
};

// Starts the program and waits for its first window; the reason when that fails.
std::string Launch(Start& start, const std::string& program, const std::string& folder) {
  if (std::string why = WhyNoStart(start.folders, start.screen); !why.empty()) return why;
  start.launched = Clock::now();
  start.deadline = start.launched + kStartLimit;
  start.child = std::make_unique<ChildProcess>(program, std::vector<std::string>{},
                                               StartEnvironment(start.screen.DisplayName(), start.folders), folder);
  if (!start.child->Started()) return "could not start " + program;
  if (!start.screen.WaitForFirstWindow(start.deadline, start.mapped, start.area)) return program + " showed no window";
  return "";
}

std::string RunGame(const std::string& folder, RunFigures& figures) {
  Start start;
  const std::string program = folder + "/zentaria";
  if (std::string why = Launch(start, program, folder); !why.empty()) return why;
  VirtualScreen& screen = start.screen;
  const ScreenArea& area = start.area;
  const pid_t pid = start.child->Pid();
  figures[kWindowMs] = Milliseconds(start.mapped - start.launched);

  Clock::time_point shown;
  if (!screen.WaitForFrame(area, ShowsAnything, start.deadline, shown)) return "the game drew nothing";
  screen.ClickAt(area.x + area.width / 2, area.y + area.height / 2);
  if (!screen.WaitForFrame(area, ShowsMainMenu, start.deadline, shown)) return "the game showed no main menu";
  figures[kFirstScreenMs] = Milliseconds(shown - start.launched);
  // The name dialog flies in before it takes keys, and flies out after Return.
  Pause(std::chrono::milliseconds(1500));
  screen.Type("ann\n");
  Pause(kSettle);
  RecordMemory(pid, figures, kStartRss, kStartPss);

  screen.ClickAt(area.x + kSimpleX, area.y + kSimpleY);
  const Clock::time_point limit = Clock::now() + kStartLimit;
  if (!screen.WaitForFrame(area, ShowsLevelBrowser, limit, shown)) return "no level browser showed";
  // The browser takes clicks once its screen has come in; Play is clicked again while it shows.
  bool onBoard = false;
  while (!onBoard && Clock::now() < limit) {
    Pause(std::chrono::milliseconds(1500));
    screen.ClickAt(area.x + kBrowserPlayX, area.y + kBrowserPlayY);
    onBoard =
        screen.WaitForFrame(area, ShowsPlayScreen, std::min(limit, Clock::now() + std::chrono::seconds(8)), shown);
    bool browserShows = false;
    screen.ReadFrame(area, [&browserShows](XImage& frame) { browserShows = ShowsLevelBrowser(frame); });
    if (!onBoard && !browserShows) break;
  }
  if (!onBoard) return "no board showed";
  // The pointer rests in the bottom left corner, over the panel and away from every control.
  screen.MoveTo(area.x + 4, area.y + area.height - 4);
  if (!screen.WaitForFrame(area, ShowsTiles, Clock::now() + kStartLimit, shown)) return "no tiles were dealt";
  if (!WaitUntilStill(screen, area, Clock::now() + kStartLimit)) return "the board never came to rest";
  RecordActivity(pid, screen, kIdleSpan, figures, kIdleCpu, kIdlePresents, kIdleCpuPerPresent, &figures.idleByThread);

  screen.ClickAt(area.x + kHintX, area.y + kHintY);
  RecordActivity(pid, screen, kHintSpan, figures, kHintCpu, kHintPresents, kHintCpuPerPresent);

  screen.MoveTo(area.x + 4, area.y + area.height - 4);
  screen.Key(XK_grave);
  screen.Key(XK_Delete);
  // The last pair goes, "Level complete" shows and the level-complete dialog counts.
  Pause(std::chrono::seconds(5));
  RecordMemory(pid, figures, kLevelRss, kLevelPss);
  if (!ProcessorSeconds(pid)) return "the game ended";
  return "";
}

// Cells of the window below its header bar, 8 pixels square, that a blinking hint changes.
struct ChangedCells {
  static constexpr int kCell = 8;
  int columns = 0;
  int rows = 0;
  int top = 0;
  std::vector<bool> changed;
};

ChangedCells CellsChangedByHint(VirtualScreen& screen, const ScreenArea& area) {
  ChangedCells cells;
  cells.top = area.height / 8;
  cells.columns = area.width / ChangedCells::kCell;
  cells.rows = (area.height - cells.top) / ChangedCells::kCell;
  cells.changed.assign(static_cast<size_t>(cells.columns * cells.rows), false);
  std::vector<Colour> before;
  const auto sample = [&](XImage& frame, int column, int row) {
    return PixelAt(frame, column * ChangedCells::kCell + ChangedCells::kCell / 2,
                   cells.top + row * ChangedCells::kCell + ChangedCells::kCell / 2);
  };
  screen.ReadFrame(area, [&](XImage& frame) {
    for (int row = 0; row < cells.rows; ++row) {
      for (int column = 0; column < cells.columns; ++column) before.push_back(sample(frame, column, row));
    }
  });
  if (before.size() != cells.changed.size()) return cells;
  screen.Key(XK_h, true);
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(700);
  while (Clock::now() < end) {
    screen.ReadFrame(area, [&](XImage& frame) {
      for (int row = 0; row < cells.rows; ++row) {
        for (int column = 0; column < cells.columns; ++column) {
          const size_t index = static_cast<size_t>(row * cells.columns + column);
          const Colour now = sample(frame, column, row);
          const Colour& was = before[index];
          if (std::abs(now.red - was.red) + std::abs(now.green - was.green) + std::abs(now.blue - was.blue) > 60) {
            cells.changed[index] = true;
          }
        }
      }
    });
    Pause(std::chrono::milliseconds(50));
  }
  return cells;
}

struct Spot {
  int x = 0;
  int y = 0;
  int cells = 0;
};

// The centres of the two largest groups of touching changed cells: the hinted tiles. A pair that
// touches forms one group, split along its longer side.
std::vector<Spot> HintedTiles(const ChangedCells& cells, const ScreenArea& area) {
  struct Group {
    int cells = 0;
    long sumX = 0;
    long sumY = 0;
    int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
  };
  std::vector<Group> groups;
  std::vector<bool> seen(cells.changed.size(), false);
  for (size_t first = 0; first < cells.changed.size(); ++first) {
    if (!cells.changed[first] || seen[first]) continue;
    Group group;
    std::vector<size_t> open{first};
    seen[first] = true;
    while (!open.empty()) {
      const size_t index = open.back();
      open.pop_back();
      const int column = static_cast<int>(index) % cells.columns;
      const int row = static_cast<int>(index) / cells.columns;
      ++group.cells;
      group.sumX += column;
      group.sumY += row;
      group.minX = std::min(group.minX, column);
      group.maxX = std::max(group.maxX, column);
      group.minY = std::min(group.minY, row);
      group.maxY = std::max(group.maxY, row);
      const std::array<std::array<int, 2>, 4> steps{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
      for (const auto& step : steps) {
        const int nextColumn = column + step[0];
        const int nextRow = row + step[1];
        if (nextColumn < 0 || nextRow < 0 || nextColumn >= cells.columns || nextRow >= cells.rows) continue;
        const size_t next = static_cast<size_t>(nextRow * cells.columns + nextColumn);
        if (cells.changed[next] && !seen[next]) {
          seen[next] = true;
          open.push_back(next);
        }
      }
    }
    groups.push_back(group);
  }
  std::sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.cells > b.cells; });
  const auto centre = [&](double column, double row, int count) {
    return Spot{area.x + static_cast<int>(column * ChangedCells::kCell) + ChangedCells::kCell / 2,
                area.y + cells.top + static_cast<int>(row * ChangedCells::kCell) + ChangedCells::kCell / 2, count};
  };
  // A tile face is about 6 by 8 cells, of which its glyph's colours hide some; the smaller groups
  // are the edges of neighbours that the blink's shading touches.
  constexpr int kTileCells = 8;
  std::vector<Spot> spots;
  for (const Group& group : groups) {
    if (group.cells < kTileCells || spots.size() == 2) break;
    // The mean of the cells, not the middle of their bounds: the shading that reaches a
    // neighbour's edge would pull the click off the tile.
    spots.push_back(centre(static_cast<double>(group.sumX) / group.cells, static_cast<double>(group.sumY) / group.cells,
                           group.cells));
  }
  if (spots.size() == 1 && !groups.empty()) {
    const Group& both = groups.front();
    const bool wide = both.maxX - both.minX > both.maxY - both.minY;
    const double quarterX = (both.maxX - both.minX) / 4.0;
    const double quarterY = (both.maxY - both.minY) / 4.0;
    const double middleX = (both.minX + both.maxX) / 2.0;
    const double middleY = (both.minY + both.maxY) / 2.0;
    spots = {centre(wide ? both.minX + quarterX : middleX, wide ? middleY : both.minY + quarterY, both.cells / 2),
             centre(wide ? both.maxX - quarterX : middleX, wide ? middleY : both.maxY - quarterY, both.cells / 2)};
  }
  return spots;
}

std::string RunPeer(RunFigures& figures) {
  Start start;
  if (std::string why = Launch(start, kMahjonggProgram, "/"); !why.empty()) return why;
  VirtualScreen& screen = start.screen;
  const ScreenArea& area = start.area;
  const pid_t pid = start.child->Pid();
  figures[kWindowMs] = Milliseconds(start.mapped - start.launched);
  Clock::time_point shown;
  if (!screen.WaitForFrame(area, ShowsMahjonggBoard, start.deadline, shown)) return "no board showed";
  figures[kFirstScreenMs] = Milliseconds(shown - start.launched);
  screen.MoveTo(area.x + 4, area.y + area.height - 4);
  Pause(kSettle);
  RecordMemory(pid, figures, kStartRss, kStartPss);
  RecordActivity(pid, screen, kIdleSpan, figures, kIdleCpu, kIdlePresents, kIdleCpuPerPresent, &figures.idleByThread);

  screen.Key(XK_h, true);
  RecordActivity(pid, screen, kHintSpan, figures, kHintCpu, kHintPresents, kHintCpuPerPresent);
  // The first hint's blink ends before the pairs are played.
  Pause(std::chrono::seconds(2));

  int pairs = 0;
  while (pairs < kPeerPairs) {
    const std::vector<Spot> tiles = HintedTiles(CellsChangedByHint(screen, area), area);
    if (tiles.size() != 2) break;
    for (const Spot& tile : tiles) {
      screen.ClickAt(tile.x, tile.y);
      Pause(std::chrono::milliseconds(150));
    }
    screen.MoveTo(area.x + 4, area.y + area.height - 4);
    ++pairs;
    // The removed pair's blink ends with it, and the board settles.
    Pause(std::chrono::milliseconds(400));
  }
  figures[kPeerMoves] = pairs;
  Pause(kSettle);
  RecordMemory(pid, figures, kLevelRss, kLevelPss);
  if (!ProcessorSeconds(pid)) return "GNOME Mahjongg ended";
  return "";
}

std::string Cell(const Program& program, Row row) {
  std::vector<double> values;
  for (const RunFigures& run : program.runs) {
    if (run[row]) values.push_back(*run[row]);
  }
  if (values.empty()) return "-";
  char text[32];
  const double median = Median(values);
  std::snprintf(text, sizeof text, median >= 100 ? "%.0f" : "%.1f", median);
  return text;
}

std::string FirstLineWith(const std::string& file, const std::string& key) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(key, 0) != 0) continue;
    const size_t colon = line.find(':');
    std::string value = colon == std::string::npos ? line : line.substr(colon + 1);
    value.erase(0, value.find_first_not_of(" \t"));
    return value;
  }
  return "unknown";
}

// The idle board's processor time by thread name, each the median over the starts (a start
// where a thread did not run counts 0).
void PrintIdleByThread(const Program& program) {
  std::map<std::string, std::vector<double>> byName;
  for (const RunFigures& run : program.runs) {
    for (const auto& [name, msPerSecond] : run.idleByThread) byName[name];
  }
  for (auto& [name, values] : byName) {
    for (const RunFigures& run : program.runs) {
      const auto found = run.idleByThread.find(name);
      values.push_back(found == run.idleByThread.end() ? 0.0 : found->second);
    }
  }
  if (byName.empty()) return;
  std::printf("%s idle on a board, CPU by thread (ms/s):", program.name.c_str());
  for (const auto& [name, values] : byName) std::printf(" %s %.1f;", name.c_str(), Median(values));
  std::printf("\n");
}

void PrintMachine() {
  utsname system{};
  uname(&system);
  std::printf("machine: %s, %ld cores, %s memory, Linux %s\n", FirstLineWith("/proc/cpuinfo", "model name").c_str(),
              sysconf(_SC_NPROCESSORS_ONLN), FirstLineWith("/proc/meminfo", "MemTotal").c_str(), system.release);
}

void PrintTable(const Program& game, const Program& peer) {
  std::printf("\n%-36s %16s %16s\n", "median of 5 starts", game.name.c_str(), peer.name.c_str());
  for (int row = 0; row < kRows; ++row) {
    std::printf("%-36s %16s %16s\n", kRowLabels[static_cast<size_t>(row)],
                row == kPeerMoves ? "-" : Cell(game, static_cast<Row>(row)).c_str(),
                Cell(peer, static_cast<Row>(row)).c_str());
  }
  for (const Program* program : {&game, &peer}) PrintIdleByThread(*program);
  for (const Program* program : {&game, &peer}) {
    if (!program->failure.empty()) std::printf("%s failed: %s\n", program->name.c_str(), program->failure.c_str());
  }
  PrintMachine();
  std::printf(
      "note: GNOME Mahjongg redraws only when something changes; the game presents when its picture changes:\n"
      "      at the display's refresh while its scenes move, ten times a second while only a hint's markers\n"
      "      turn, and on a still board once a second, for its clock.\n"
      "      Presents are the X server's damage reports on the program's window, a burst counting once. CPU\n"
      "      is each thread's time on a processor as the scheduler counts it, summed over the threads; by\n"
      "      thread, \"main\" is the program's first thread and a thread nobody named carries the program's\n"
      "      name (the game mixes its sound on SDL's thread, SDLAudioP2). The game's first screen is its\n"
      "      main menu (title card skipped by one click), the peer's its board.\n"
      "      The game's level is cleared by its developer key after its hint; the peer's is played as 72\n"
      "      pairs clicked where its hint blinks, of which about half remove a pair (a screenshot after one\n"
      "      run: 64 of 144 tiles left).\n");
}

template <typename Run>
void RunRepeatedly(Program& program, const Run& run) {
  for (int attempt = 0; attempt < kStarts; ++attempt) {
    RunFigures figures;
    const std::string why = run(figures);
    if (!why.empty()) {
      program.failure = why;
      return;
    }
    program.runs.push_back(figures);
  }
}

}  // namespace

int main() {
  Program game{"Zentaria", {}, ""};
  Program peer{"GNOME Mahjongg", {}, ""};
  if (access(kMahjonggProgram, X_OK) != 0) {
    peer.failure = "gnome-mahjongg is not installed (make bench installs it)";
  } else {
    RunRepeatedly(peer, RunPeer);
  }
  const GameFolderWithDeveloperKeys folder;
  if (!folder.Made()) {
    game.failure = std::string("the game is not built in ") + kGameFolder;
  } else {
    RunRepeatedly(game, [&folder](RunFigures& figures) { return RunGame(folder.Path(), figures); });
  }
  PrintTable(game, peer);
  return game.failure.empty() && peer.failure.empty() ? 0 : 1;
}
