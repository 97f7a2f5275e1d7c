#include "platform/PointerNews.h"

#include <condition_variable>
#include <mutex>

namespace Platform {
namespace {

struct Board {
  std::mutex lock;
  std::condition_variable moved;
  std::uint64_t count = 0;
};

// Never destroyed: a condition's destruction waits for the threads that wait on it, and a
// process may end through exit() while its pointer thread waits.
Board& TheBoard() {
  static auto* board = new Board;
  return *board;
}

}  // namespace

std::uint64_t PointerNews::Count() {
  Board& board = TheBoard();
  std::lock_guard guard(board.lock);
  return board.count;
}

std::uint64_t PointerNews::WaitPast(std::uint64_t seen) {
  Board& board = TheBoard();
  std::unique_lock guard(board.lock);
  board.moved.wait(guard, [&] { return board.count != seen; });
  return board.count;
}

void PointerNews::Post() {
  Board& board = TheBoard();
  {
    std::lock_guard guard(board.lock);
    ++board.count;
  }
  board.moved.notify_all();
}

}  // namespace Platform
