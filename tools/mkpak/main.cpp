// mkpak <folder> <archive>: packs every file below the folder into an archive that the
// engine's archive layer reads, named by their paths relative to the folder.
#include <cstdio>

#include "platform/AtomicFile.h"
#include "tools/mkpak/PakWriter.h"

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: mkpak <folder> <archive>\n");
    return 2;
  }
  std::vector<Lumo::PakSourceFile> files;
  std::string archive, error;
  if (!Lumo::CollectFolder(argv[1], files, error) || !Lumo::BuildArchive(files, archive, error)) {
    std::fprintf(stderr, "mkpak: %s\n", error.c_str());
    return 1;
  }
  if (!Platform::WriteFileAtomically(argv[2], archive)) {
    std::fprintf(stderr, "mkpak: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
