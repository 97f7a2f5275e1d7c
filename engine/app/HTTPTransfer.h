#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

#include "engine/base/Clock.h"

namespace Platform {
class TcpSocket;
}

namespace Lumo {

// How transfer results pass through a demo; the transfer's owner hands one in. While a demo
// plays, a request starts no worker and its result comes from the recording; while one
// records, each new result is stored under the transfer's id. Without one, every transfer
// runs live and nothing is stored.
class HTTPDemoLink {
 public:
  virtual ~HTTPDemoLink() = default;
  virtual bool Playing() = 0;
  virtual bool Recording() = 0;
  // While playing: the recorded result and content of that transfer, when its record is
  // the one due now.
  virtual bool TakeRecordedResult(std::int32_t transferId, int& result, std::string& content) = 0;
  virtual void RecordResult(std::int32_t transferId, int result, const std::string& content) = 0;
};

// Sends one prepared HTTP/1.1 request over TCP on a worker thread and collects the response
// body. The main thread polls the result (after UpdateStatus) and reads the content once the
// result has left kInProgress; the worker publishes the content before that result.
class HTTPTransfer {
 public:
  enum Result : int {
    kFinished = 0,  // the response was read to its end, or the connection closed
    kNotStarted = 1,
    kInProgress = 2,
    kNotFound = 3,      // status 404
    kFailedStatus = 4,  // any status but 200 and 404
    kAborted = 5,
    kSocketFailure = 6,  // no socket, or waiting on it failed
    kHostNotFound = 7,
    kConnectFailed = 8,
    kSendFailed = 9,
  };

  // WaitFinished polls on the clock; results pass through the demo link, or through none when
  // it is null (neither owned).
  HTTPTransfer(Clock& clock, HTTPDemoLink* demoLink);
  // Stops a running worker first.
  ~HTTPTransfer();
  HTTPTransfer(const HTTPTransfer&) = delete;
  HTTPTransfer& operator=(const HTTPTransfer&) = delete;

  // Stops a running worker and returns to kNotStarted with a new id.
  void Reset();
  // Resets and takes the host and port (80 unless named) from the URL: "http://host:8080/x",
  // "host/x" and "host" all work. The result becomes kInProgress.
  void PrepareTransfer(const std::string& url);
  // Prepares and starts the worker on the request, which is sent byte for byte: the caller
  // builds all of it (request line, headers, body).
  void SendRequest(const std::string& url, const std::string& request);
  // Passes the result through the demo stream; call it before reading the result.
  void UpdateStatus();
  // UpdateStatus every 20 ms while the request is under way.
  void WaitFinished();
  // Asks the worker to stop; it ends with kAborted.
  void Abort();

  int Result() const { return result_.load(std::memory_order_acquire); }
  const std::string& Content() const { return content_; }
  std::int32_t TransferId() const { return transferId_; }
  const std::string& Host() const { return host_; }
  int Port() const { return port_; }

 private:
  void RunTransfer();
  int Exchange(Platform::TcpSocket& socket, std::string& content);
  // Waits in 100 ms slices until the socket is ready as asked (true), someone else set done
  // (true), or the socket failed (false: done set, outcome kSocketFailure).
  bool WaitForSocket(const Platform::TcpSocket& socket, bool read, bool write, int& outcome);

  Clock& clock_;
  HTTPDemoLink* demoLink_;
  std::int32_t transferId_;
  std::string request_;
  std::string url_;
  std::string host_;
  int port_ = 80;
  std::string content_;
  std::atomic<bool> started_{false};
  std::atomic<bool> threadRunning_{false};
  std::atomic<bool> done_{false};
  std::atomic<bool> abortRequested_{false};
  std::atomic<int> result_{kNotStarted};
  int lastReportedResult_ = kNotStarted;
  std::thread worker_;
};

}  // namespace Lumo
