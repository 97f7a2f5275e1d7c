/*
 * Runs one HTTP request on a worker thread, or takes its result from a playing demo. SendRequest
 * resets the old transfer, parses the URL and starts the worker, which connects, sends, feeds the
 * received bytes to a response reader and publishes content and result. The threads share atomic
 * flags: done_ stops the worker's loops, started_ keeps WaitFinished polling, and threadRunning_
 * tells Reset that there is a worker to stop.
 */
#include "engine/app/HTTPTransfer.h"

#include "engine/app/HTTPResponseReader.h"
#include "engine/base/NumberText.h"
#include "platform/Socket.h"

namespace Lumo {
namespace {

// Also bounds how long a waiting worker takes to notice done_.
constexpr int kSocketWaitMs = 100;
constexpr int kTransferPollMs = 20;
constexpr std::size_t kReceiveSize = 256;

std::atomic<std::int32_t> gNextTransferId{1};

std::int32_t NewTransferId() { return gNextTransferId.fetch_add(1); }

}  // namespace

HTTPTransfer::HTTPTransfer(Clock& clock, HTTPDemoLink* demoLink)
    : clock_(clock), demoLink_(demoLink), transferId_(NewTransferId()) {}

HTTPTransfer::~HTTPTransfer() {
  Abort();
  // Destroying a std::thread that is still joinable would terminate the program.
  if (worker_.joinable()) worker_.join();
}

// Only raises flags and does not wait; the worker sees them at its next check.
void HTTPTransfer::Abort() {
  abortRequested_ = true;
  done_ = true;
}

void HTTPTransfer::Reset() {
  if (threadRunning_) {
    Abort();
    WaitFinished();
  }
  // A worker that ended by itself still has to be joined before worker_ can be assigned again.
  // After this, no other thread touches the fields cleared below.
  if (worker_.joinable()) worker_.join();
  transferId_ = NewTransferId();
  result_ = kNotStarted;
  lastReportedResult_ = kNotStarted;
  content_.clear();
  url_.clear();
  request_.clear();
  done_ = false;
  abortRequested_ = false;
}

void HTTPTransfer::PrepareTransfer(const std::string& url) {
  Reset();
  // Together with the one in Reset, each request draws two ids. Results are recorded under these
  // ids, so drawing more or fewer changes what recordings are keyed by.
  transferId_ = NewTransferId();
  url_ = url;
  port_ = 80;
  const std::size_t slashes = url.find("//");
  const std::size_t hostStart = slashes == std::string::npos ? 0 : slashes + 2;
  const std::size_t hostEnd = url.find('/', hostStart);
  host_ = url.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
  const std::size_t colon = host_.find(':');
  if (colon != std::string::npos) {
    port_ = LeadingInteger(std::string_view(host_).substr(colon + 1));
    host_.resize(colon);
  }
  result_ = kInProgress;
}

void HTTPTransfer::SendRequest(const std::string& url, const std::string& request) {
  PrepareTransfer(url);
  request_ = request;
  started_ = true;
  // started_ stays set here, so WaitFinished polls until UpdateStatus has taken the recorded
  // result.
  if (demoLink_ && demoLink_->Playing()) return;  // the result comes from the demo
  // Set before the thread exists; set afterwards, it could overwrite the false of a worker that
  // had already finished.
  threadRunning_ = true;
  worker_ = std::thread([this] { RunTransfer(); });
}

void HTTPTransfer::UpdateStatus() {
  HTTPDemoLink* const link = demoLink_;
  if (!link) return;
  if (link->Playing()) {
    int recorded = kInProgress;
    std::string content;
    if (link->TakeRecordedResult(transferId_, recorded, content)) {
      content_ = std::move(content);
      result_ = recorded;
      lastReportedResult_ = recorded;
      started_ = false;
    }
    return;
  }
  if (!link->Recording()) return;
  const int result = Result();
  if (result == lastReportedResult_) return;
  // While the request is in progress the worker may be writing content_, so it is not read and an
  // empty text is stored.
  link->RecordResult(transferId_, result, result == kInProgress ? std::string() : content_);
  lastReportedResult_ = result;
}

void HTTPTransfer::WaitFinished() {
  while (started_) {
    UpdateStatus();
    clock_.Sleep(kTransferPollMs);
  }
}

// True can also mean that done_ was set, so callers check done_ before using the socket.
bool HTTPTransfer::WaitForSocket(const Platform::TcpSocket& socket, bool read, bool write, int& outcome) {
  while (!done_) {
    switch (socket.Wait(read, write, kSocketWaitMs)) {
      case Platform::TcpSocket::WaitResult::kReady:
        return true;
      case Platform::TcpSocket::WaitResult::kFailed:
        done_ = true;
        outcome = kSocketFailure;
        return false;
      case Platform::TcpSocket::WaitResult::kTimedOut:
        break;
    }
  }
  return true;
}

// An outcome still at kInProgress on return means that no failure was met; RunTransfer turns it
// into kFinished or kAborted.
int HTTPTransfer::Exchange(Platform::TcpSocket& socket, std::string& content) {
  int outcome = kInProgress;
  if (!socket.Valid()) return kSocketFailure;
  std::uint32_t address = 0;
  if (done_) return outcome;
  if (!Platform::TcpSocket::ResolveIPv4(host_, address)) return kHostNotFound;

  switch (socket.StartConnect(address, port_)) {
    case Platform::TcpSocket::ConnectStart::kFailed:
      return kConnectFailed;
    case Platform::TcpSocket::ConnectStart::kPending:
      // A pending connection reports its end by becoming writable, whether it succeeded or not,
      // hence the second question.
      if (!WaitForSocket(socket, false, true, outcome)) return kConnectFailed;
      if (!done_ && !socket.PendingConnectSucceeded()) return kConnectFailed;
      break;
    case Platform::TcpSocket::ConnectStart::kConnected:
      break;
  }

  for (std::size_t sent = 0; sent < request_.size() && !done_;) {
    if (!WaitForSocket(socket, false, true, outcome)) return outcome;
    if (done_) break;
    const long count = socket.Send(request_.data() + sent, request_.size() - sent);
    if (count < 1) return kSendFailed;
    // Send may accept only part of the request; the loop goes on from there.
    sent += static_cast<std::size_t>(count);
  }
  if (done_) return outcome;

  HTTPResponseReader reader;
  bool progressed = false;
  for (;;) {
    // More bytes are awaited only once the reader can do nothing with those it has; otherwise the
    // worker could wait for data that had already arrived.
    if (!progressed) {
      if (!WaitForSocket(socket, true, false, outcome)) break;
      char received[kReceiveSize];
      const long count = socket.Receive(received, sizeof received);
      // Leaves the outcome as it is, so a body without a stated length ends normally when the
      // connection closes.
      if (count < 1) break;  // closed, or nothing came
      reader.Append(received, static_cast<std::size_t>(count));
    }
    progressed = reader.Step();
    if (reader.FailedStatus() != 0) {
      outcome = reader.FailedStatus();
      done_ = true;
    }
    if (reader.Complete() || done_) break;
  }
  content = std::move(reader.Content());
  return outcome;
}

void HTTPTransfer::RunTransfer() {
  std::string content;
  int outcome = kInProgress;
  {
    Platform::TcpSocket socket;
    outcome = Exchange(socket, content);
  }
  // An abort outranks whatever outcome the interrupted exchange came to.
  if (abortRequested_) {
    outcome = kAborted;
  } else if (outcome == kInProgress) {
    outcome = kFinished;
  }
  done_ = true;
  // The content first: whoever sees the result may read it at once.
  content_ = std::move(content);
  result_.store(outcome, std::memory_order_release);
  // Cleared after the result is stored, so a caller leaving WaitFinished finds the final result.
  started_ = false;
  threadRunning_ = false;
}

}  // namespace Lumo
