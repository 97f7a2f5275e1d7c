/*
 * Plays a scripted HTTP server over plain sockets on a thread of its own. The constructor opens
 * the listener before starting the thread, and Serve then takes one connection per scripted reply,
 * records the request and sends the pieces. Socket waits go through WaitReadable, which polls in
 * short slices so that it notices stopping_; the destructor sets that flag, joins the thread and
 * only then closes the listener. The recorded requests are shared with the test's thread under
 * mutex_.
 */
#include "LoopbackHttpServer.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <netinet/in.h>
#include <sstream>
#include <string>

#include "ThreadSleeps.h"

namespace {

// How often a wait of the server looks whether the server goes.
constexpr int kSliceMs = 50;

// The address keeps port 0, so the system picks a free port, and getsockname reads back which one.
// Clients can connect as soon as this returns, even before the server accepts. Any failure aborts
// the test program.
int ListenOnLoopback(int& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 4) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    std::abort();
  }
  port = ntohs(address.sin_port);
  return fd;
}

// The bytes the client's end of the connection holds unread, from the kernel's table of the
// process's TCP sockets (each end's address and port in hexadecimal, the address as stored);
// none once that end is gone.
std::size_t UnreadByTheClient(int connection) {
  sockaddr_in server{};
  sockaddr_in client{};
  socklen_t length = sizeof server;
  if (::getsockname(connection, reinterpret_cast<sockaddr*>(&server), &length) != 0) return 0;
  length = sizeof client;
  if (::getpeername(connection, reinterpret_cast<sockaddr*>(&client), &length) != 0) return 0;
  char clientEnd[16];
  char serverEnd[16];
  std::snprintf(clientEnd, sizeof clientEnd, "%08X:%04X", client.sin_addr.s_addr, ntohs(client.sin_port));
  std::snprintf(serverEnd, sizeof serverEnd, "%08X:%04X", server.sin_addr.s_addr, ntohs(server.sin_port));
  std::ifstream table("/proc/self/net/tcp");
  std::string line;
  std::getline(table, line);  // the heading
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string slot, local, remote, state, queues;
    fields >> slot >> local >> remote >> state >> queues;
    const std::size_t colon = queues.find(':');
    // The server's own socket has a row with the two ends swapped; this picks the client's. The
    // queues field is "sent:received" in hexadecimal, so the unread bytes follow the colon.
    if (local == clientEnd && remote == serverEnd && colon != std::string::npos) {
      return std::stoul(queues.substr(colon + 1), nullptr, 16);
    }
  }
  return 0;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(std::vector<Reply> script) {
  listener_ = ListenOnLoopback(port_);
  thread_ = std::thread([this, script = std::move(script)]() mutable {
    threadEntry_ = Lumo::Testing::ThisThreadEntry();
    entryKnown_.release();
    Serve(std::move(script));
  });
  // Waits until the thread has stored its entry, so ThreadEntry can be read without a lock
  // afterwards.
  entryKnown_.acquire();
}

LoopbackHttpServer::~LoopbackHttpServer() {
  stopping_ = true;
  thread_.join();
  ::close(listener_);
}

std::vector<std::string> LoopbackHttpServer::Requests() {
  const std::lock_guard lock(mutex_);
  return requests_;
}

int LoopbackHttpServer::UnusedPort() {
  int port = 0;
  ::close(ListenOnLoopback(port));
  return port;
}

bool LoopbackHttpServer::WaitReadable(int fd) {
  while (!stopping_) {
    pollfd entry{fd, POLLIN, 0};
    // A hang-up or an error also counts as readable; the receive that follows reports it.
    if (::poll(&entry, 1, kSliceMs) > 0) return true;
  }
  return false;
}

// Returns what has arrived so far when the client closes, a receive fails or the server stops, so
// a request may be partial.
std::string LoopbackHttpServer::ReadRequest(int fd) {
  std::string request;
  for (;;) {
    const std::size_t headerEnd = request.find("\r\n\r\n");
    if (headerEnd != std::string::npos) {
      const std::size_t lengthAt = request.find("Content-Length: ");
      // Without the header the search gives npos, which is not below headerEnd, so the body counts
      // as empty. The 16 skips "Content-Length: ". With headerEnd at 60 and a length of 5, the
      // request is whole at 69 bytes.
      const std::size_t bodyLength =
          lengthAt < headerEnd ? std::strtoul(request.c_str() + lengthAt + 16, nullptr, 10) : 0;
      if (request.size() >= headerEnd + 4 + bodyLength) return request;
    }
    char buffer[4096];
    if (!WaitReadable(fd)) return request;
    const ssize_t count = ::recv(fd, buffer, sizeof buffer, 0);
    if (count <= 0) return request;
    request.append(buffer, static_cast<std::size_t>(count));
  }
}

void LoopbackHttpServer::Serve(std::vector<Reply> script) {
  for (const Reply& reply : script) {
    if (!WaitReadable(listener_)) return;
    const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) return;
    const std::string request = ReadRequest(connection);
    {
      // Recorded before any reply is sent, so a client that has its answer will find its request
      // in Requests.
      const std::lock_guard lock(mutex_);
      requests_.push_back(request);
    }
    for (std::size_t i = 0; i < reply.pieces.size(); ++i) {
      // Each piece comes to a receive of its own: the next goes once the client has read the last.
      while (i > 0 && UnreadByTheClient(connection) > 0 && !stopping_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      ::send(connection, reply.pieces[i].data(), reply.pieces[i].size(), MSG_NOSIGNAL);
    }
    if (reply.holdOpen) {
      // Until the client closes its end.
      char ignored[256];
      while (WaitReadable(connection) && ::recv(connection, ignored, sizeof ignored, 0) > 0) {
      }
    }
    ::close(connection);
  }
}
