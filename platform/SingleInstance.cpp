#include "platform/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "platform/Folders.h"

namespace Platform {
namespace {

std::string RuntimePath(const std::string& productName, const char* suffix) {
  return RuntimeFolder() + "/" + SafePathComponent(productName + suffix);
}

// The socket address of the path, or false when the path is too long for one.
bool SocketAddress(const std::string& path, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

UniqueFd Listen(const std::string& path) {
  sockaddr_un address;
  if (!SocketAddress(path, address)) return {};
  UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!socket) return {};
  ::unlink(path.c_str());  // a socket left by a copy that crashed; we hold the lock now
  if (::bind(socket.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(socket.Get(), 4) != 0) {
    return {};
  }
  return socket;
}

bool SameUser(int connection) {
  ucred peer{};
  socklen_t length = sizeof peer;
  return ::getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == ::getuid();
}

}  // namespace

std::unique_ptr<SingleInstance> SingleInstance::Acquire(const std::string& productName) {
  std::error_code ignored;
  std::filesystem::create_directories(RuntimeFolder(), ignored);
  const std::string lockPath = RuntimePath(productName, "Mutex") + ".lock";
  UniqueFd lock(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  if (!lock || ::flock(lock.Get(), LOCK_EX | LOCK_NB) != 0) return nullptr;
  const std::string socketPath = RuntimePath(productName, "Notify") + ".sock";
  UniqueFd listener = Listen(socketPath);
  return std::unique_ptr<SingleInstance>(new SingleInstance(std::move(lock), std::move(listener), socketPath));
}

bool SingleInstance::NotifyRunning(const std::string& productName) {
  sockaddr_un address;
  if (!SocketAddress(RuntimePath(productName, "Notify") + ".sock", address)) return false;
  // The connection is the knock: the running copy takes it and hangs up. A copy that holds
  // the lock but does not take knocks yet (it is still starting, or stands in a box before its
  // window) is not waited for once its queue of knocks is full.
  UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  return socket && ::connect(socket.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
}

SingleInstance::SingleInstance(UniqueFd lock, UniqueFd listener, std::string socketPath)
    : lock_(std::move(lock)), listener_(std::move(listener)), socketPath_(std::move(socketPath)) {}

SingleInstance::~SingleInstance() {
  knocks_.Stop();
  if (listener_) ::unlink(socketPath_.c_str());
}

void SingleInstance::HearKnocks(std::function<void()> onKnock) {
  if (!listener_) return;
  knocks_.Start(listener_.Get(), [this, onKnock = std::move(onKnock)] {
    if (TakeKnocks() && onKnock) onKnock();
  });
}

bool SingleInstance::TakeKnocks() {
  bool knocked = false;
  for (;;) {
    UniqueFd connection(::accept4(listener_.Get(), nullptr, nullptr, SOCK_CLOEXEC));
    if (!connection) break;
    knocked = SameUser(connection.Get()) || knocked;
  }
  if (knocked) knocked_ = true;
  return knocked;
}

bool SingleInstance::TakeNotification() { return knocked_.exchange(false); }

}  // namespace Platform
