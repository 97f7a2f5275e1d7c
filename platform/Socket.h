#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/UniqueFd.h"

namespace Platform {

// A non-blocking IPv4 TCP connection, the way the engine's HTTP transfer drives one: start a
// connect, wait on the socket in short slices, send and receive what is ready. Sending never
// raises SIGPIPE; a peer that went away is a failed send.
class TcpSocket {
 public:
  // Makes the socket; Valid() tells whether that worked.
  TcpSocket();

  bool Valid() const { return static_cast<bool>(fd_); }

  // The address of a dotted IPv4 text, or else the first IPv4 address the resolver gives
  // for the name (network byte order). False when neither works.
  static bool ResolveIPv4(const std::string& host, std::uint32_t& address);

  enum class ConnectStart { kConnected, kPending, kFailed };
  ConnectStart StartConnect(std::uint32_t address, int port);
  // Once a pending connect made the socket writable: true when it connected, false when it
  // was refused or failed otherwise (the socket's pending error says which).
  bool PendingConnectSucceeded() const;

  enum class WaitResult { kReady, kTimedOut, kFailed };
  // Waits at most that long until the socket is readable (when asked) or writable (when
  // asked). kFailed: the wait itself failed, or the socket has an exceptional condition.
  WaitResult Wait(bool read, bool write, int timeoutMs) const;

  // The count of bytes sent or received; 0 from Receive when the peer closed; -1 on failure
  // (nothing ready counts as a failure, as it did for the engine's original sockets).
  long Send(const char* bytes, std::size_t count) const;
  long Receive(char* buffer, std::size_t capacity) const;

 private:
  UniqueFd fd_;
};

}  // namespace Platform
