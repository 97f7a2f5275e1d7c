#pragma once

#include <cstdio>
// libjpeg needs FILE declared first.
#include <jerror.h>
#include <jpeglib.h>

#include <csetjmp>

namespace Lumo::ImageLib {

// libjpeg's standard error manager whose fatal errors jump back to the caller's setjmp
// instead of ending the process, and whose messages are not printed.
struct JpegErrorJump {
  jpeg_error_mgr manager{};
  std::jmp_buf jump;

  jpeg_error_mgr* Install() {
    jpeg_std_error(&manager);
    manager.error_exit = [](j_common_ptr info) { std::longjmp(reinterpret_cast<JpegErrorJump*>(info->err)->jump, 1); };
    manager.output_message = [](j_common_ptr) {};
    return &manager;
  }
};

}  // namespace Lumo::ImageLib
