#pragma once

#include <sys/types.h>

#include <string>

// A virtual X server of the test's own (Xvfb), for a program the test starts and sends keys to:
// it takes a free display number itself, as scripts/run-on-xvfb.sh does, and is ended with
// this object.
class VirtualXServer {
 public:
  // Starts the server with a screen of that size ("1024x768x24"); Display() is empty when it
  // could not start.
  explicit VirtualXServer(const std::string& screen = "1024x768x24");
  ~VirtualXServer();
  VirtualXServer(const VirtualXServer&) = delete;
  VirtualXServer& operator=(const VirtualXServer&) = delete;

  // The display's name (":12"), as DISPLAY takes it.
  const std::string& Display() const { return display_; }

 private:
  pid_t server_ = -1;
  std::string display_;
};
