#pragma once

#include <cstddef>
#include <string>

namespace Lumo {

// Reads an HTTP/1.x response as its bytes arrive, just far enough to find the body: the
// status line, "Content-Length" and chunked transfer encoding. The transfer's worker feeds
// it what it receives and steps it until it needs more.
class HTTPResponseReader {
 public:
  void Append(const char* bytes, std::size_t count) { buffer_.append(bytes, count); }

  // One step over what is buffered: a header line, a chunk's size or body bytes. False when
  // nothing could be done without more bytes.
  bool Step();

  // The transfer's result for a status other than 200: 3 for 404, 4 for any other (a status
  // line too short to hold a status included); 0 while neither was seen.
  int FailedStatus() const { return failedStatus_; }
  // The body has ended: its content length was reached, or a chunk size of zero, below zero
  // or unreadable closed it.
  bool Complete() const { return complete_; }
  std::string& Content() { return content_; }

 private:
  bool ReadHeaderLine();
  bool ReadChunked();
  bool ReadPlain();
  std::size_t Buffered() const { return position_ < buffer_.size() ? buffer_.size() - position_ : 0; }

  std::string buffer_;
  std::size_t position_ = 0;  // may run ahead of the buffer by the CR LF after a chunk
  bool headersDone_ = false;
  bool chunked_ = false;
  std::size_t chunkRemaining_ = 0;
  int contentLength_ = 0;  // below 1: the body runs until the connection closes
  int failedStatus_ = 0;
  bool complete_ = false;
  std::string content_;
};

}  // namespace Lumo
