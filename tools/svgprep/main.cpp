// svgprep: readies one drawing of the data set for rsvg-convert. It brings the pieces the
// drawing borrows from other SVG files (the shared kit) into the drawing itself, checks
// that it declares its size in whole pixels and that its text is drawn by exactly the
// fonts it names, and writes the self-contained result. Any broken rule fails with the
// drawing and the rule named, so that no picture is made with a piece or a face missing.
//
//   svgprep --assets <data set root> --input <drawing.svg> --output <ready.svg>
//           [--depfile <file> --target <what the build makes from it>]
//
// The dependency file lists every file read as a prerequisite of the target, for the build
// to remake the picture when the kit changes.
#include <tinyxml.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/svgprep/SvgFonts.h"
#include "tools/svgprep/SvgKit.h"

namespace {

struct Options {
  std::string assets;
  std::string input;
  std::string output;
  std::string depfile;
  std::string target;
};

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    if (name == "--assets") {
      options.assets = argv[i + 1];
    } else if (name == "--input") {
      options.input = argv[i + 1];
    } else if (name == "--output") {
      options.output = argv[i + 1];
    } else if (name == "--depfile") {
      options.depfile = argv[i + 1];
    } else if (name == "--target") {
      options.target = argv[i + 1];
    } else {
      return false;
    }
  }
  return argc % 2 == 1 && !options.assets.empty() && !options.input.empty() && !options.output.empty() &&
         options.depfile.empty() == options.target.empty();
}

// "58", "58px": a whole number of pixels.
bool IsPixelLength(const char* value) {
  if (!value) return false;
  std::string text = value;
  if (text.ends_with("px")) text.resize(text.size() - 2);
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos && text != "0";
}

// Spaces in a path are written escaped, as make and ninja read them.
std::string Escaped(const std::string& path) {
  std::string escaped;
  for (const char c : path) {
    if (c == ' ') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

bool WriteDepfile(const Options& options, const Svgprep::SvgKit& kit) {
  std::ofstream out(options.depfile, std::ios::binary | std::ios::trunc);
  // The drawing itself first: a rule whose list came out empty would count as never made.
  out << Escaped(options.target) << ": " << Escaped(std::filesystem::absolute(options.input).string());
  for (const std::string& file : kit.FilesRead()) out << " " << Escaped(file);
  out << "\n";
  return static_cast<bool>(out.flush());
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "svgprep: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: svgprep --assets <root> --input <drawing.svg> --output <ready.svg> [--depfile <file> --target "
                 "<name>]\n");
    return 2;
  }
  TiXmlBase::SetCondenseWhiteSpace(false);
  TiXmlDocument document;
  if (!document.LoadFile(options.input.c_str(), TIXML_ENCODING_UTF8) || !document.RootElement()) {
    return Fail(options.input + ": cannot be read as XML (" + document.ErrorDesc() + ")");
  }
  const TiXmlElement* root = document.RootElement();
  if (!IsPixelLength(root->Attribute("width")) || !IsPixelLength(root->Attribute("height"))) {
    return Fail(options.input + ": the drawing does not declare its width and height in whole pixels");
  }
  Svgprep::SvgKit kit(options.assets);
  std::string error;
  if (!kit.Resolve(document, options.input, error)) return Fail(error);
  bool fontsGood = true;
  for (const std::string& problem : Svgprep::CheckFonts(document)) {
    Fail(options.input + ": " + problem);
    fontsGood = false;
  }
  if (!fontsGood) return 1;
  // One line, no indentation: nothing is added to the text of <text> elements.
  TiXmlPrinter printer;
  printer.SetIndent("");
  printer.SetLineBreak("");
  document.Accept(&printer);
  std::ofstream out(options.output, std::ios::binary | std::ios::trunc);
  if (!(out << printer.Str() << "\n") || !out.flush()) return Fail("cannot write " + options.output);
  if (!options.depfile.empty() && !WriteDepfile(options, kit)) return Fail("cannot write " + options.depfile);
  return 0;
}
