/*
 * Copies elements of other SVG files into a drawing and turns the references to them into local
 * ones. Resolve walks the drawing's elements, ResolveElement finds the references in their
 * attributes, Borrow splits a reference into file and id, and ImportPiece makes the copy, then
 * calls itself for the ids that copy mentions in its own file. An Import carries the state of one
 * drawing through these calls, while the parsed files and the list of files read stay with the kit
 * between calls.
 */
#include "tools/svgprep/SvgKit.h"

#include <filesystem>
#include <vector>

namespace Svgprep {

namespace fs = std::filesystem;

namespace {

bool IsReferenceAttribute(const std::string& name) { return name == "href" || name == "xlink:href"; }

// Lists the element and everything below it, parents before children. Callers walk this list
// rather than the tree, so elements inserted later are not visited; inserting a TinyXML node does
// not move the others, so the pointers stay good.
void CollectElements(TiXmlElement* element, std::vector<TiXmlElement*>& elements) {
  elements.push_back(element);
  for (TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
    CollectElements(child, elements);
  }
}

void CollectIds(const TiXmlElement* element, std::set<std::string>& ids) {
  if (const char* id = element->Attribute("id")) ids.insert(id);
  for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
    CollectIds(child, ids);
  }
}

// Searches depth first, the element itself before its children, so if an id occurs twice in a file
// the first in document order is taken.
const TiXmlElement* FindById(const TiXmlElement* element, const std::string& id) {
  if (const char* own = element->Attribute("id"); own && id == own) return element;
  for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
    if (const TiXmlElement* found = FindById(child, id)) return found;
  }
  return nullptr;
}

// The ids an attribute value names in its own file: "#x" and every "url(#x)".
std::vector<std::string> LocalIds(const std::string& name, const std::string& value) {
  std::vector<std::string> ids;
  if (IsReferenceAttribute(name) && value.starts_with('#')) ids.push_back(value.substr(1));
  for (std::size_t at = value.find("url(#"); at != std::string::npos; at = value.find("url(#", at + 1)) {
    const std::size_t end = value.find(')', at);
    // "url(#ab)" has at 0 and end 7, so the two characters from position 5 give "ab".
    if (end != std::string::npos) ids.push_back(value.substr(at + 5, end - at - 5));
  }
  return ids;
}

}  // namespace

// One drawing being resolved: where the pieces go, the ids the drawing has of its own, and
// the ids already brought in (with the file each came from).
struct SvgKit::Import {
  TiXmlElement* root = nullptr;
  TiXmlElement* defs = nullptr;
  std::set<std::string> ownIds;
  std::map<std::string, std::string> importedFrom;
};

SvgKit::SvgKit(std::string assetsRoot) : assetsRoot_(fs::absolute(assetsRoot).lexically_normal().string()) {}

// Parses a file once and keeps it, so the pointer stays valid as long as the kit. A failed load is
// neither kept nor listed in filesRead_.
const TiXmlDocument* SvgKit::Load(const std::string& path, std::string& error) {
  if (const auto found = documents_.find(path); found != documents_.end()) return found->second.get();
  auto document = std::make_unique<TiXmlDocument>();
  if (!document->LoadFile(path.c_str(), TIXML_ENCODING_UTF8) || !document->RootElement()) {
    error = path + ": cannot be read as XML (" + document->ErrorDesc() + ")";
    return nullptr;
  }
  filesRead_.insert(path);
  return (documents_[path] = std::move(document)).get();
}

bool SvgKit::Resolve(TiXmlDocument& document, const std::string& documentPath, std::string& error) {
  TiXmlElement* root = document.RootElement();
  if (!root) {
    error = documentPath + ": no root element";
    return false;
  }
  std::vector<TiXmlElement*> elements;
  CollectElements(root, elements);
  Import import;
  import.root = root;
  // Taken while the tree holds only the drawing's own elements; ImportPiece checks borrowed ids
  // against this set.
  CollectIds(root, import.ownIds);
  const std::string folder = fs::absolute(documentPath).parent_path().lexically_normal().string();
  for (TiXmlElement* element : elements) {
    if (!ResolveElement(*element, folder, import, error)) {
      // A failure can leave copies and rewritten attributes behind, so the document must not be
      // used after it.
      error = documentPath + ": " + error;
      return false;
    }
  }
  return true;
}

bool SvgKit::ResolveElement(TiXmlElement& element, const std::string& baseFolder, Import& import, std::string& error) {
  for (TiXmlAttribute* attribute = element.FirstAttribute(); attribute; attribute = attribute->Next()) {
    std::string value = attribute->ValueStr();
    if (IsReferenceAttribute(attribute->Name())) {
      if (value.starts_with('#') || value.starts_with("data:")) continue;
      std::string id;
      if (!Borrow(value, baseFolder, import, id, error)) return false;
      attribute->SetValue("#" + id);
      continue;
    }
    // Paint, clip and filter references: "url(<file>.svg#<id>)" anywhere in the value.
    bool changed = false;
    for (std::size_t at = value.find("url("); at != std::string::npos; at = value.find("url(", at + 4)) {
      const std::size_t end = value.find(')', at);
      if (end == std::string::npos || value[at + 4] == '#') continue;
      std::string id;
      if (!Borrow(value.substr(at + 4, end - at - 4), baseFolder, import, id, error)) return false;
      // For "url(kit.svg#gold)", at is 0 and end 16: the 12 characters from position 4 become
      // "#gold", and the search goes on from position 4 of the shortened value.
      value.replace(at + 4, end - at - 4, "#" + id);
      changed = true;
    }
    if (changed) attribute->SetValue(value);
  }
  return true;
}

bool SvgKit::Borrow(const std::string& reference, const std::string& baseFolder, Import& import, std::string& id,
                    std::string& error) {
  const std::size_t hash = reference.find('#');
  if (hash == std::string::npos || !reference.substr(0, hash).ends_with(".svg")) {
    error = "\"" + reference + "\" is not an element of an SVG file; only <file>.svg#<id> may be borrowed";
    return false;
  }
  // From "/data/ui", "../kit/frames.svg" becomes "/data/kit/frames.svg". Folding the ".." gives a
  // file one spelling whichever folder it is named from, which the lookup in Load and the
  // comparison in ImportPiece depend on.
  const fs::path file = (fs::path(baseFolder) / reference.substr(0, hash)).lexically_normal();
  const fs::path inRoot = file.lexically_relative(assetsRoot_);
  // Under the root "/data", "/other/a.svg" comes out as "../other/a.svg" and is refused. An
  // absolute path in the reference replaces the folder in the join above, so it has to pass this
  // test too.
  if (inRoot.empty() || *inRoot.begin() == "..") {
    error = "\"" + reference + "\" lies outside the data set";
    return false;
  }
  id = reference.substr(hash + 1);
  return ImportPiece(file.string(), id, import, error);
}

bool SvgKit::ImportPiece(const std::string& file, const std::string& id, Import& import, std::string& error) {
  if (const auto found = import.importedFrom.find(id); found != import.importedFrom.end()) {
    if (found->second == file) return true;
    error = "the id \"" + id + "\" is borrowed from both " + found->second + " and " + file;
    return false;
  }
  if (import.ownIds.contains(id)) {
    error = "borrows \"" + id + "\" from " + file + " but has an element of that id itself";
    return false;
  }
  const TiXmlDocument* source = Load(file, error);
  if (!source) return false;
  const TiXmlElement* piece = FindById(source->RootElement(), id);
  if (!piece) {
    error = file + " has no element \"" + id + "\"";
    return false;
  }
  if (!import.defs) {
    // Placed in front of the drawing's other content, and only once something is borrowed. TinyXML
    // inserts a clone, so the pointer to keep is the one returned, not this local.
    TiXmlElement defs("defs");
    TiXmlNode* first = import.root->FirstChild();
    TiXmlNode* placed = first ? import.root->InsertBeforeChild(first, defs) : import.root->InsertEndChild(defs);
    import.defs = placed->ToElement();
  }
  TiXmlElement* copy = import.defs->InsertEndChild(*piece)->ToElement();
  std::set<std::string> broughtIds;
  // Ids nested in the piece arrive with it, so they are checked and recorded too, not just the one
  // asked for.
  CollectIds(copy, broughtIds);
  for (const std::string& brought : broughtIds) {
    if (import.ownIds.contains(brought)) {
      error = "borrows \"" + brought + "\" from " + file + " but has an element of that id itself";
      return false;
    }
    import.importedFrom.emplace(brought, file);
  }

  // What the piece refers to comes from its own file.
  std::vector<TiXmlElement*> elements;
  CollectElements(copy, elements);
  const std::string folder = fs::path(file).parent_path().string();
  for (TiXmlElement* element : elements) {
    if (!ResolveElement(*element, folder, import, error)) return false;
    for (const TiXmlAttribute* attribute = element->FirstAttribute(); attribute; attribute = attribute->Next()) {
      for (const std::string& local : LocalIds(attribute->Name(), attribute->ValueStr())) {
        // The copy's ids were recorded before this call, so pieces that refer to each other end at
        // the importedFrom lookup instead of being copied forever. A reference to an id its file
        // lacks fails the whole drawing.
        if (!ImportPiece(file, local, import, error)) return false;
      }
    }
  }
  return true;
}

}  // namespace Svgprep
