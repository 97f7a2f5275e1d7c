#pragma once

#include <atomic>
#include <mutex>
#include <semaphore>
#include <string>
#include <thread>
#include <vector>

// An HTTP server on 127.0.0.1 for the transfer's tests, answering one connection after
// another from a script. For each connection it reads the request (to the blank line and a
// Content-Length body), sends the reply's pieces, each once the client has read the one before
// so that each comes to a receive of its own, then closes the connection or holds it open
// until the client closes it. Its waits for a connection or a request cost no processor time;
// its wait for the client to read looks every millisecond, so a test's wait on the transfer
// leaves the server's thread out (ThreadEntry). Every wait ends when the server goes: the
// server stops when its script is done or when it goes.
class LoopbackHttpServer {
 public:
  struct Reply {
    std::vector<std::string> pieces;
    bool holdOpen = false;
  };

  explicit LoopbackHttpServer(std::vector<Reply> script);
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  int Port() const { return port_; }
  // "127.0.0.1:port".
  std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }
  // The requests received so far, each whole.
  std::vector<std::string> Requests();

  // The server's thread as /proc names it ("<pid>/task/<tid>").
  const std::string& ThreadEntry() const { return threadEntry_; }

  // A port on which nothing listens: connecting to it is refused.
  static int UnusedPort();

 private:
  void Serve(std::vector<Reply> script);
  // False when the server is stopping.
  bool WaitReadable(int fd);
  std::string ReadRequest(int fd);

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::vector<std::string> requests_;
  std::string threadEntry_;
  std::binary_semaphore entryKnown_{0};
  std::thread thread_;
};
