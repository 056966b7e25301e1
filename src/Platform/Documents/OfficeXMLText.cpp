#include "Platform/Documents/DocumentText.hpp"

#include <expat.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace ostrin::platform {
namespace {

constexpr char separator = '|';
constexpr std::string_view wordNamespace = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr std::string_view textNamespace = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
constexpr std::string_view officeNamespace = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";

// Splits an expanded name "namespace|local" as expat reports it.
std::pair<std::string_view, std::string_view> splitName(const XML_Char* name) {
  const std::string_view full(name);
  const auto at = full.find(separator);
  if (at == std::string_view::npos) return {{}, full};
  return {full.substr(0, at), full.substr(at + 1)};
}

// More text than any document holds: XML that makes more is built to
// exhaust memory (each small space element may ask for a thousand spaces).
constexpr std::size_t mostText = 64'000'000;

// What the two readers share: the text so far, and a count of open elements
// whose contents are left out.
struct Collector {
  std::string text;
  int hiddenDepth = 0;
  // Open paragraphs and headings (OpenDocument nests them in frames and notes).
  int paragraphDepth = 0;
  bool collecting = false;
  bool refused = false;
  XML_Parser parser = nullptr;
  bool isCut = false;

  void add(std::string_view piece) {
    if (isCut) return;
    if (text.size() + piece.size() > mostText) {
      text.append(piece.substr(0, mostText - text.size()));
      isCut = true;
      XML_StopParser(parser, XML_FALSE);
      return;
    }
    text.append(piece);
  }
};

// Document types and entity declarations are refused outright: with them an
// XML part can make its reader expand a few bytes into gigabytes or reach
// for files outside the document.
void refuse(void* data) {
  auto* collector = static_cast<Collector*>(data);
  collector->refused = true;
  XML_StopParser(collector->parser, XML_FALSE);
}
void XMLCALL refuseDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
  refuse(data);
}
void XMLCALL refuseEntity(void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*, const XML_Char*,
                          const XML_Char*, const XML_Char*) {
  refuse(data);
}

void XMLCALL characters(void* data, const XML_Char* text, int length) {
  auto* collector = static_cast<Collector*>(data);
  if (collector->collecting && collector->hiddenDepth == 0)
    collector->add(std::string_view(text, static_cast<std::size_t>(length)));
}

void XMLCALL wordStart(void* data, const XML_Char* name, const XML_Char**) {
  auto* collector = static_cast<Collector*>(data);
  const auto [space, local] = splitName(name);
  if (space != wordNamespace) return;
  if (local == "del" || local == "instrText" || local == "delText" || local == "commentReference") {
    ++collector->hiddenDepth;
    return;
  }
  if (collector->hiddenDepth > 0) return;
  if (local == "t") collector->collecting = true;
  else if (local == "tab") collector->add("\t");
  else if (local == "br" || local == "cr") collector->add("\n");
  else if (local == "noBreakHyphen") collector->add("\u2011");
}

void XMLCALL wordEnd(void* data, const XML_Char* name) {
  auto* collector = static_cast<Collector*>(data);
  const auto [space, local] = splitName(name);
  if (space != wordNamespace) return;
  if (local == "del" || local == "instrText" || local == "delText" || local == "commentReference") {
    --collector->hiddenDepth;
    return;
  }
  if (collector->hiddenDepth > 0) return;
  if (local == "t") collector->collecting = false;
  else if (local == "p") collector->add("\n");
}

bool isHiddenOpenDocument(std::string_view space, std::string_view local) {
  if (space == textNamespace) return local == "note" || local == "tracked-changes" || local == "bookmark-ref";
  return space == officeNamespace && local == "annotation";
}

void XMLCALL openDocumentStart(void* data, const XML_Char* name, const XML_Char** attributes) {
  auto* collector = static_cast<Collector*>(data);
  const auto [space, local] = splitName(name);
  if (isHiddenOpenDocument(space, local)) {
    ++collector->hiddenDepth;
    return;
  }
  if (space != textNamespace || collector->hiddenDepth > 0) return;
  if (local == "p" || local == "h") {
    ++collector->paragraphDepth;
    collector->collecting = true;
  } else if (!collector->collecting) {
    return;
  } else if (local == "tab") {
    collector->add("\t");
  } else if (local == "line-break") {
    collector->add("\n");
  } else if (local == "s") {
    long count = 1;
    for (const XML_Char** attribute = attributes; attribute[0] != nullptr; attribute += 2) {
      const auto [attributeSpace, attributeLocal] = splitName(attribute[0]);
      if (attributeSpace == textNamespace && attributeLocal == "c") count = std::strtol(attribute[1], nullptr, 10);
    }
    // A document that asks for millions of spaces is damaged; a line of them is plenty.
    collector->add(std::string(static_cast<std::size_t>(std::clamp<long>(count, 1, 1000)), ' '));
  }
}

void XMLCALL openDocumentEnd(void* data, const XML_Char* name) {
  auto* collector = static_cast<Collector*>(data);
  const auto [space, local] = splitName(name);
  if (isHiddenOpenDocument(space, local)) {
    --collector->hiddenDepth;
    return;
  }
  if (space != textNamespace || collector->hiddenDepth > 0) return;
  if ((local == "p" || local == "h") && collector->paragraphDepth > 0) {
    collector->add("\n");
    collector->collecting = --collector->paragraphDepth > 0;
  }
}

DocumentText parse(std::string_view xml, XML_StartElementHandler start, XML_EndElementHandler end,
                   XML_CharacterDataHandler text) {
  if (xml.size() > static_cast<std::size_t>(INT_MAX)) return DocumentText::failed("The document is too large.");
  const std::unique_ptr<std::remove_pointer_t<XML_Parser>, void (*)(XML_Parser)> parser(
      XML_ParserCreateNS("UTF-8", separator), &XML_ParserFree);
  if (!parser) return DocumentText::failed("There was not enough memory to read it.");
  Collector collector;
  collector.parser = parser.get();
  XML_SetUserData(parser.get(), &collector);
  XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);
  XML_SetStartDoctypeDeclHandler(parser.get(), refuseDoctype);
  XML_SetEntityDeclHandler(parser.get(), refuseEntity);
  XML_SetElementHandler(parser.get(), start, end);
  XML_SetCharacterDataHandler(parser.get(), text);
  const auto status = XML_Parse(parser.get(), xml.data(), static_cast<int>(xml.size()), XML_TRUE);
  if (collector.refused) return DocumentText::failed("It declares a document type or entities, which Ostrin does not read.");
  if (collector.isCut) return DocumentText::read(std::move(collector.text), false);
  if (status != XML_STATUS_OK) return DocumentText::failed("Its text is damaged.");
  return DocumentText::read(std::move(collector.text));
}

}  // namespace

DocumentText wordprocessingText(std::string_view xml) {
  return parse(xml, wordStart, wordEnd, characters);
}

DocumentText openDocumentText(std::string_view xml) {
  return parse(xml, openDocumentStart, openDocumentEnd, characters);
}

}  // namespace ostrin::platform
