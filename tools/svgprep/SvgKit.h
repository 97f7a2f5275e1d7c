#pragma once

#include <tinyxml.h>

#include <map>
#include <memory>
#include <set>
#include <string>

namespace Svgprep {

// Pulls the pieces a drawing borrows from other SVG files of the data set (the shared kit:
// palette gradients, frames, the tile outline) into the drawing's own <defs>, so that the
// renderer, which refuses files outside the drawing's folder, sees one self-contained file.
//
// A borrowed piece is named as `href="<relative path>.svg#<id>"` (or `xlink:href`), or as
// `url(<relative path>.svg#<id>)` in a paint, clip or filter, the path relative to the
// drawing; what the piece itself refers to (`url(#x)`, `href="#x"`) comes
// along from its own file. Every file read must lie inside the data set's root.
class SvgKit {
 public:
  explicit SvgKit(std::string assetsRoot);

  // Rewrites the document's outside references to copies in its <defs>. False, with the
  // reason, for a reference to something other than an element of an SVG file of the data
  // set, for a missing file or id, or for a borrowed id the drawing already uses itself.
  bool Resolve(TiXmlDocument& document, const std::string& documentPath, std::string& error);

  // Every file read while resolving, for the build's dependency list.
  const std::set<std::string>& FilesRead() const { return filesRead_; }

 private:
  struct Import;

  const TiXmlDocument* Load(const std::string& path, std::string& error);
  bool ResolveElement(TiXmlElement& element, const std::string& baseFolder, Import& import, std::string& error);
  // Brings in the piece "<file>.svg#<id>" named relative to the folder; `id` receives its id.
  bool Borrow(const std::string& reference, const std::string& baseFolder, Import& import, std::string& id,
              std::string& error);
  bool ImportPiece(const std::string& file, const std::string& id, Import& import, std::string& error);

  std::string assetsRoot_;
  std::map<std::string, std::unique_ptr<TiXmlDocument>> documents_;
  std::set<std::string> filesRead_;
};

}  // namespace Svgprep
