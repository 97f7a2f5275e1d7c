/*
 * Runs an IPv4 TCP connection on a descriptor that never blocks. An address from ResolveIPv4 goes
 * to StartConnect; if that is pending, Wait for writability comes next and then
 * PendingConnectSucceeded, before bytes are sent or received. Only the name lookup and Wait can
 * hold the caller up.
 */
#include "platform/Socket.h"

#include <netdb.h>
#include <sys/select.h>
#include <sys/socket.h>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <memory>
#include <netinet/in.h>

namespace Platform {

TcpSocket::TcpSocket() : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {}

bool TcpSocket::ResolveIPv4(const std::string& host, std::uint32_t& address) {
  in_addr dotted{};
  // Numeric text is settled here without asking the resolver. Both branches give network byte
  // order, which is why StartConnect stores the address unswapped but passes the port through
  // htons.
  if (::inet_pton(AF_INET, host.c_str(), &dotted) == 1) {
    address = dotted.s_addr;
    return true;
  }
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return false;
  // Frees the whole result list on return, so the address is copied out of it first.
  const std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> owner(found, ::freeaddrinfo);
  address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
  return true;
}

TcpSocket::ConnectStart TcpSocket::StartConnect(std::uint32_t address, int port) {
  sockaddr_in target{};
  target.sin_family = AF_INET;
  target.sin_addr.s_addr = address;
  target.sin_port = htons(static_cast<std::uint16_t>(port));
  if (::connect(fd_.Get(), reinterpret_cast<const sockaddr*>(&target), sizeof target) == 0) {
    return ConnectStart::kConnected;
  }
  // A non-blocking connect normally reports EINPROGRESS while the handshake goes on.
  return errno == EINPROGRESS ? ConnectStart::kPending : ConnectStart::kFailed;
}

bool TcpSocket::PendingConnectSucceeded() const {
  // A refused connect shows as a writable socket here: its error is kept on the socket.
  int error = 0;
  socklen_t length = sizeof error;
  return ::getsockopt(fd_.Get(), SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

TcpSocket::WaitResult TcpSocket::Wait(bool read, bool write, int timeoutMs) const {
  const int fd = fd_.Get();
  // An fd_set holds only descriptors below FD_SETSIZE; FD_SET on a higher one would write outside
  // it.
  if (fd >= FD_SETSIZE) return WaitResult::kFailed;
  fd_set readSet;
  fd_set writeSet;
  fd_set exceptionSet;
  FD_ZERO(&readSet);
  FD_ZERO(&writeSet);
  FD_ZERO(&exceptionSet);
  if (read) FD_SET(fd, &readSet);
  if (write) FD_SET(fd, &writeSet);
  FD_SET(fd, &exceptionSet);
  // Splits milliseconds into seconds and microseconds: 1500 gives 1 and 500000.
  timeval timeout{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
  const int ready = ::select(fd + 1, &readSet, &writeSet, &exceptionSet, &timeout);
  // A signal may cut the wait short, so kTimedOut can come before the full time has passed.
  if (ready < 0) return errno == EINTR ? WaitResult::kTimedOut : WaitResult::kFailed;
  if (FD_ISSET(fd, &exceptionSet)) return WaitResult::kFailed;
  if (FD_ISSET(fd, &readSet) || FD_ISSET(fd, &writeSet)) return WaitResult::kReady;
  return WaitResult::kTimedOut;
}

long TcpSocket::Send(const char* bytes, std::size_t count) const {
  return ::send(fd_.Get(), bytes, count, MSG_NOSIGNAL);
}

long TcpSocket::Receive(char* buffer, std::size_t capacity) const { return ::recv(fd_.Get(), buffer, capacity, 0); }

}  // namespace Platform
