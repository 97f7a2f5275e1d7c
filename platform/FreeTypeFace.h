#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>

namespace Platform {

// A FreeType library and one face opened in it, each released by its own call. The face is
// declared after the library so that it is released first.
struct FreeTypeFace {
  struct LibraryDeleter {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
  };
  struct FaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
  };
  std::unique_ptr<FT_LibraryRec_, LibraryDeleter> library;
  std::unique_ptr<FT_FaceRec_, FaceDeleter> face;
};

}  // namespace Platform
