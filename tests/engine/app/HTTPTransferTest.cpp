/*
 * Runs HTTP transfers against a small server on the loopback address and checks the result code,
 * the body and the request bytes that come out. SendRequest starts a transfer, and the tests then
 * poll UpdateStatus until Result is no longer "in progress", as the result is read on the test's
 * thread while a worker does the network part. Further tests cover failures before a response, an
 * abort during the wait, the parsing of the URL, and a fake demo that supplies or records results.
 * The demo and the transfer share one manual clock, so times in the played demo are exact.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackHttpServer.h"
#include "ManualClock.h"
#include "StallWatch.h"
#include "engine/app/HTTPTransfer.h"

namespace {

using Lumo::HTTPTransfer;
using Reply = LoopbackHttpServer::Reply;

const std::string kRequest = "GET /scores HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";

// The processor time of the threads but the test's: the transfer's worker and the server.
long long OtherThreadsProcessorTime() {
  return Lumo::Testing::ThreadsProcessorTime(Lumo::Testing::OtherThreadsOfTheProcess());
}

// Polls as the main thread does until the result leaves "in progress", while the transfer's
// worker works: a worker that only waits (on the server, or on a name server) stalls it. The
// server's thread, when there is one, is left out: it looks every millisecond whether the
// worker has read a piece, and would keep a worker that never reads from stalling the wait.
int WaitForResult(HTTPTransfer& transfer, const LoopbackHttpServer* server = nullptr) {
  // The thread list is taken anew at each reading, so a worker that starts or ends during the wait
  // is counted correctly.
  Lumo::Testing::StallWatch watch("the transfer's result", "the worker's processor time in ms", [server] {
    std::set<std::string> threads = Lumo::Testing::OtherThreadsOfTheProcess();
    if (server) threads.erase(server->ThreadEntry());
    return Lumo::Testing::ThreadsProcessorTime(threads);
  });
  const bool ended = Lumo::Testing::WaitWhileAdvancing(
      watch,
      [&] {
        transfer.UpdateStatus();
        return transfer.Result() != HTTPTransfer::kInProgress;
      },
      std::chrono::milliseconds(5));
  // A stall is reported here without ending the test; the caller then gets "in progress" back, and
  // its own comparison fails as well.
  EXPECT_TRUE(ended) << watch.Stalled();
  return transfer.Result();
}

// Each case gives the server one reply. Where the connection stays open, the transfer must find
// the end of the body by itself: a Content-Length of 5 keeps "Hello" out of "HelloWorld", and
// chunks of 4 and 5 bytes join to "Wikipedia". The chunk size FFFFFFFF is -1 as a signed 32-bit
// number, so the body stops at "abc" and "more" is dropped.
TEST(HTTPTransferTest, CannedResponsesGiveTheirResultsAndBodies) {
  const struct {
    const char* name;
    // The pieces the server sends one after another, then whether it keeps the connection open
    // after them.
    Reply reply;
    int result;
    // Empty for the error statuses, even where the reply carries a body, as the 404 does.
    const char* content;
  } cases[] = {
      {"content length ends the body on an open connection",
       {{"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nHelloWorld"}, true},
       HTTPTransfer::kFinished,
       "Hello"},
      {"chunked body",
       {{"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nWiki\r\n5\r\npedia\r\n0\r\n\r\n"}, true},
       HTTPTransfer::kFinished,
       "Wikipedia"},
      {"chunks split across receives",
       {{"HTTP/1.1 200 OK\r\nTransfer-En", "coding: chunked\r\n\r\n4\r\nWi", "ki\r", "\n5\r\npedia\r\n0\r\n\r\n"},
        true},
       HTTPTransfer::kFinished,
       "Wikipedia"},
      {"a chunk size below zero ends the body",
       {{"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\nFFFFFFFF\r\nmore"}, true},
       HTTPTransfer::kFinished,
       "abc"},
      {"body until the connection closes",
       {{"HTTP/1.0 200 OK\r\n\r\nuntil", " closed"}, false},
       HTTPTransfer::kFinished,
       "until closed"},
      {"404", {{"HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nNot Found"}, true}, HTTPTransfer::kNotFound, ""},
      {"HTTP/1.0 500", {{"HTTP/1.0 500 Internal Server Error\r\n\r\n"}, true}, HTTPTransfer::kFailedStatus, ""},
      {"a status line too short to hold a status", {{"HTTP/1.1\r\n\r\nbody"}, true}, HTTPTransfer::kFailedStatus, ""},
      {"closed without any response", {{}, false}, HTTPTransfer::kFinished, ""},
  };
  for (const auto& c : cases) {
    // Declared before the transfer, so that the transfer is destroyed first, while its server and
    // clock still exist.
    LoopbackHttpServer server({c.reply});
    ManualClock clock;
    HTTPTransfer transfer(clock, nullptr);
    transfer.SendRequest("http://" + server.Address() + "/scores", kRequest);
    EXPECT_EQ(WaitForResult(transfer, &server), c.result) << c.name;
    EXPECT_EQ(transfer.Content(), c.content) << c.name;
    const std::vector<std::string> requests = server.Requests();
    // Must stop the test on a mismatch, since the next check reads the first element.
    ASSERT_EQ(requests.size(), 1u) << c.name;
    EXPECT_EQ(requests[0], kRequest) << c.name << ": the request goes byte for byte";
  }
}

TEST(HTTPTransferTest, FailuresBeforeAnyResponseHaveTheirOwnResults) {
  ManualClock clock;
  HTTPTransfer unresolvable(clock, nullptr);
  // The top-level name "invalid" is reserved and never resolves, so the failure comes from the
  // name lookup and not from a connection.
  unresolvable.SendRequest("http://unresolvable.invalid/", kRequest);
  EXPECT_EQ(WaitForResult(unresolvable), HTTPTransfer::kHostNotFound);

  HTTPTransfer refused(clock, nullptr);
  refused.SendRequest("127.0.0.1:" + std::to_string(LoopbackHttpServer::UnusedPort()), kRequest);
  EXPECT_EQ(WaitForResult(refused), HTTPTransfer::kConnectFailed);
}

TEST(HTTPTransferTest, AnAbortWhileTheWorkerWaitsEndsItAborted) {
  // A reply without pieces on a connection kept open: the server takes the request and never
  // answers.
  LoopbackHttpServer silent({{{}, true}});
  ManualClock clock;
  HTTPTransfer transfer(clock, nullptr);
  transfer.SendRequest(silent.Address(), kRequest);
  Lumo::Testing::StallWatch watch("the request at the server", "the other threads' processor time in ms",
                                  OtherThreadsProcessorTime);
  // Only once the request has reached the server is the worker sure to be past connecting, so the
  // abort falls into its wait for a response. The outcome is checked by the count of requests
  // below.
  Lumo::Testing::WaitWhileAdvancing(
      watch, [&] { return !silent.Requests().empty(); }, std::chrono::milliseconds(5));
  ASSERT_EQ(silent.Requests().size(), 1u) << watch.Stalled();
  EXPECT_EQ(transfer.Result(), HTTPTransfer::kInProgress);
  transfer.Abort();
  EXPECT_EQ(WaitForResult(transfer, &silent), HTTPTransfer::kAborted);
}

TEST(HTTPTransferTest, TheUrlNamesHostAndPort) {
  const struct {
    const char* url;
    const char* host;
    int port;
  } cases[] = {
      {"host:8080/path", "host", 8080},
      {"http://reports.example:81/x/y", "reports.example", 81},
      {"http://reports.example/x", "reports.example", 80},
      {"plainhost", "plainhost", 80},
  };
  for (const auto& c : cases) {
    ManualClock clock;
    HTTPTransfer transfer(clock, nullptr);
    // The id must grow with each prepared transfer, because a demo matches its records to
    // transfers by id.
    const std::int32_t before = transfer.TransferId();
    transfer.PrepareTransfer(c.url);
    EXPECT_EQ(transfer.Host(), c.host) << c.url;
    EXPECT_EQ(transfer.Port(), c.port) << c.url;
    EXPECT_EQ(transfer.Result(), HTTPTransfer::kInProgress) << c.url;
    EXPECT_GT(transfer.TransferId(), before) << c.url;
  }
}

// A demo that plays back one transfer's result once its clock reaches the record's time,
// and records what it is given.
class FakeDemo : public Lumo::HTTPDemoLink {
 public:
  explicit FakeDemo(ManualClock& clock) : clock_(clock) {}
  bool Playing() override { return playing; }
  bool Recording() override { return recording; }
  bool TakeRecordedResult(std::int32_t transferId, int& result, std::string& content) override {
    // The difference is taken as a signed number, so the order holds when the 32-bit clock wraps:
    // due at 0xFFFFFFF0 and now 0x10 gives 32, which is due. On false, result and content stay
    // untouched.
    if (!recordDue || transferId != dueId || static_cast<std::int32_t>(clock_.now - dueAt) < 0) return false;
    // A record is handed out once; later polls get false.
    recordDue = false;
    result = HTTPTransfer::kFinished;
    content = "recorded";
    return true;
  }
  void RecordResult(std::int32_t transferId, int result, const std::string& content) override {
    // Keeps repeats too, so that a test can see a result stored twice.
    records.push_back({transferId, result, content});
  }

  struct Record {
    std::int32_t id;
    int result;
    std::string content;
  };
  bool playing = false;
  bool recording = false;
  bool recordDue = false;
  std::int32_t dueId = 0;
  std::uint32_t dueAt = 0;
  std::vector<Record> records;

 private:
  ManualClock& clock_;
};

class HTTPTransferDemoTest : public ::testing::Test {
 protected:
  ManualClock clock_;
  // Must follow the clock, as members are initialised in the order of their declaration and the
  // demo binds to it.
  FakeDemo demo_{clock_};
};

TEST_F(HTTPTransferDemoTest, APlayedDemoSendsNothingAndItsWaitPollsTheClockUntilTheRecord) {
  demo_.playing = true;
  // Has no replies to give; it is there only to show that no request arrives.
  LoopbackHttpServer server({});
  HTTPTransfer transfer(clock_, &demo_);
  transfer.SendRequest(server.Address(), kRequest);
  transfer.UpdateStatus();
  EXPECT_EQ(transfer.Result(), HTTPTransfer::kInProgress) << "no result before the demo's record";

  // The record is due 100 ms on. The wait polls and then sleeps 20 ms, so the sixth poll
  // sees it and the sixth sleep ends the wait.
  const std::uint32_t start = clock_.now;
  demo_.recordDue = true;
  demo_.dueId = transfer.TransferId();
  // The polls fall at 0, 20, 40, 60, 80 and 100 ms: at 80 the difference is -20 and the record is
  // held back, at 100 it is 0 and the record is taken.
  demo_.dueAt = start + 100;
  transfer.WaitFinished();
  EXPECT_EQ(clock_.sleeps, 6);
  EXPECT_EQ(clock_.now - start, 120u);
  EXPECT_EQ(transfer.Result(), HTTPTransfer::kFinished);
  EXPECT_EQ(transfer.Content(), "recorded");
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(HTTPTransferDemoTest, ARecordedDemoStoresEachNewResultOnce) {
  demo_.recording = true;
  LoopbackHttpServer server({{{"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nHello"}, true}});
  HTTPTransfer transfer(clock_, &demo_);
  transfer.SendRequest(server.Address(), kRequest);
  ASSERT_EQ(WaitForResult(transfer, &server), HTTPTransfer::kFinished);
  // One more poll after the end, which must not store the finished result again.
  transfer.UpdateStatus();
  ASSERT_FALSE(demo_.records.empty());
  for (std::size_t i = 0; i < demo_.records.size(); ++i) {
    const FakeDemo::Record& record = demo_.records[i];
    EXPECT_EQ(record.id, transfer.TransferId());
    if (record.result == HTTPTransfer::kInProgress) {
      EXPECT_EQ(record.content, "") << "no content while in progress";
    }
    if (i > 0) {
      // Neighbours must differ: "in progress" then "finished" passes, "finished" twice fails. How
      // many records there are is left open.
      EXPECT_NE(record.result, demo_.records[i - 1].result);
    }
  }
  EXPECT_EQ(demo_.records.back().result, HTTPTransfer::kFinished);
  EXPECT_EQ(demo_.records.back().content, "Hello");
}

}  // namespace
