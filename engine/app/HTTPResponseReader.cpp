#include "engine/app/HTTPResponseReader.h"

#include <algorithm>
#include <string_view>

#include "engine/base/NumberText.h"
#include "engine/base/TextConversion.h"

namespace Lumo {
namespace {

constexpr std::string_view kTransferEncoding = "Transfer-Encoding: ";
constexpr std::string_view kContentLength = "Content-Length: ";

}  // namespace

bool HTTPResponseReader::Step() {
  if (!headersDone_) return ReadHeaderLine();
  return chunked_ ? ReadChunked() : ReadPlain();
}

bool HTTPResponseReader::ReadHeaderLine() {
  const std::size_t end = buffer_.find("\r\n", position_);
  if (end == std::string::npos) return false;
  const std::string_view line = std::string_view(buffer_).substr(position_, end - position_);
  position_ = end + 2;
  if (line.starts_with("HTTP/1.")) {
    // "HTTP/1.1 200 OK": the status is the three characters from index 9. A line too short
    // to hold them is no answer the transfer can use.
    const std::string_view status = line.size() > 9 ? line.substr(9, 3) : std::string_view();
    if (status == "404") {
      failedStatus_ = 3;
    } else if (status != "200") {
      failedStatus_ = 4;
    }
  } else if (line.starts_with(kTransferEncoding)) {
    chunked_ = chunked_ || line.substr(kTransferEncoding.size()) != "identity";
  } else if (line.starts_with(kContentLength)) {
    contentLength_ = LeadingInteger(line.substr(kContentLength.size()));
  } else if (line.empty()) {
    headersDone_ = true;
  }
  return true;
}

bool HTTPResponseReader::ReadChunked() {
  bool progressed = false;
  if (chunkRemaining_ == 0) {
    const std::size_t end = buffer_.find("\r\n", position_);
    if (end == std::string::npos) return false;
    int size = 0;
    const std::string line = TrimWhitespace(std::string_view(buffer_).substr(position_, end - position_));
    // The last chunk has the size 0; a size that reads as less, or not at all, ends the body too.
    if (!ParseInteger("0x" + line, size) || size <= 0) {
      complete_ = true;
      return true;
    }
    chunkRemaining_ = static_cast<std::size_t>(size);
    position_ = end + 2;
    progressed = true;
  }
  const std::size_t taken = std::min(chunkRemaining_, Buffered());
  if (taken == 0) return progressed;
  content_.append(buffer_, position_, taken);
  chunkRemaining_ -= taken;
  position_ += taken;
  if (chunkRemaining_ == 0) position_ += 2;  // the CR LF that closes the chunk
  return true;
}

bool HTTPResponseReader::ReadPlain() {
  const std::size_t buffered = Buffered();
  if (buffered == 0) return false;
  if (contentLength_ < 1) {
    content_.append(buffer_, position_, buffered);
    position_ += buffered;
    return true;
  }
  const std::size_t taken = std::min(static_cast<std::size_t>(contentLength_), buffered);
  content_.append(buffer_, position_, taken);
  position_ += taken;
  contentLength_ -= static_cast<int>(taken);
  if (contentLength_ == 0) complete_ = true;
  return true;
}

}  // namespace Lumo
