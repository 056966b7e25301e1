// Expat's functions as this program calls them, each handing the call on to
// libexpat loaded on first use. Only reading XML needs it (the text of Word
// and OpenDocument files, the update feed), so a process that reads none
// never loads it. The callers keep calling Expat's own interface, from its
// own header.
//
// Built on its own with hidden visibility (see src/Platform/CMakeLists.txt).

// Declared without any mark of an exported function, which would outweigh
// the hidden visibility this file is built with.
#define XMLIMPORT
#include <expat.h>

#include "Platform/System/LoadedLibrary.hpp"

#include <optional>

namespace {

using ostrin::platform::foundIn;

struct ExpatFunctions {
  decltype(&XML_ParserCreate) parserCreate = nullptr;
  decltype(&XML_ParserCreateNS) parserCreateNS = nullptr;
  decltype(&XML_ParserFree) parserFree = nullptr;
  decltype(&XML_SetUserData) setUserData = nullptr;
  decltype(&XML_SetParamEntityParsing) setParamEntityParsing = nullptr;
  decltype(&XML_SetStartDoctypeDeclHandler) setStartDoctypeDeclHandler = nullptr;
  decltype(&XML_SetEntityDeclHandler) setEntityDeclHandler = nullptr;
  decltype(&XML_SetElementHandler) setElementHandler = nullptr;
  decltype(&XML_SetCharacterDataHandler) setCharacterDataHandler = nullptr;
  decltype(&XML_SetCdataSectionHandler) setCdataSectionHandler = nullptr;
  decltype(&XML_Parse) parse = nullptr;
  decltype(&XML_StopParser) stopParser = nullptr;
};

// Null when libexpat cannot be loaded or lacks a function; then it stays so
// for the life of the process, and no parser can be made, as when there is
// no memory for one.
const ExpatFunctions* expatFunctions() {
  static const std::optional<ExpatFunctions> loaded = []() -> std::optional<ExpatFunctions> {
    void* library = ostrin::platform::loadedLibrary(OSTRIN_EXPAT_LIBRARY);
    if (library == nullptr) return std::nullopt;
    ExpatFunctions f;
    const bool complete = foundIn(library, "XML_ParserCreate", f.parserCreate) &&
                          foundIn(library, "XML_ParserCreateNS", f.parserCreateNS) &&
                          foundIn(library, "XML_ParserFree", f.parserFree) &&
                          foundIn(library, "XML_SetUserData", f.setUserData) &&
                          foundIn(library, "XML_SetParamEntityParsing", f.setParamEntityParsing) &&
                          foundIn(library, "XML_SetStartDoctypeDeclHandler", f.setStartDoctypeDeclHandler) &&
                          foundIn(library, "XML_SetEntityDeclHandler", f.setEntityDeclHandler) &&
                          foundIn(library, "XML_SetElementHandler", f.setElementHandler) &&
                          foundIn(library, "XML_SetCharacterDataHandler", f.setCharacterDataHandler) &&
                          foundIn(library, "XML_SetCdataSectionHandler", f.setCdataSectionHandler) &&
                          foundIn(library, "XML_Parse", f.parse) && foundIn(library, "XML_StopParser", f.stopParser);
    if (!complete) return std::nullopt;
    return f;
  }();
  return loaded ? &*loaded : nullptr;
}

}  // namespace

extern "C" {

XML_Parser XML_ParserCreate(const XML_Char* encoding) {
  const auto* f = expatFunctions();
  return f != nullptr ? f->parserCreate(encoding) : nullptr;
}

XML_Parser XML_ParserCreateNS(const XML_Char* encoding, XML_Char separator) {
  const auto* f = expatFunctions();
  return f != nullptr ? f->parserCreateNS(encoding, separator) : nullptr;
}

// The functions below take a parser, which only a loaded libexpat gives.

void XML_ParserFree(XML_Parser parser) {
  if (const auto* f = expatFunctions()) f->parserFree(parser);
}

void XML_SetUserData(XML_Parser parser, void* data) {
  if (const auto* f = expatFunctions()) f->setUserData(parser, data);
}

int XML_SetParamEntityParsing(XML_Parser parser, enum XML_ParamEntityParsing parsing) {
  const auto* f = expatFunctions();
  return f != nullptr ? f->setParamEntityParsing(parser, parsing) : 0;
}

void XML_SetStartDoctypeDeclHandler(XML_Parser parser, XML_StartDoctypeDeclHandler start) {
  if (const auto* f = expatFunctions()) f->setStartDoctypeDeclHandler(parser, start);
}

void XML_SetEntityDeclHandler(XML_Parser parser, XML_EntityDeclHandler handler) {
  if (const auto* f = expatFunctions()) f->setEntityDeclHandler(parser, handler);
}

void XML_SetElementHandler(XML_Parser parser, XML_StartElementHandler start, XML_EndElementHandler end) {
  if (const auto* f = expatFunctions()) f->setElementHandler(parser, start, end);
}

void XML_SetCharacterDataHandler(XML_Parser parser, XML_CharacterDataHandler handler) {
  if (const auto* f = expatFunctions()) f->setCharacterDataHandler(parser, handler);
}

void XML_SetCdataSectionHandler(XML_Parser parser, XML_StartCdataSectionHandler start, XML_EndCdataSectionHandler end) {
  if (const auto* f = expatFunctions()) f->setCdataSectionHandler(parser, start, end);
}

enum XML_Status XML_Parse(XML_Parser parser, const char* text, int length, int isFinal) {
  const auto* f = expatFunctions();
  return f != nullptr ? f->parse(parser, text, length, isFinal) : XML_STATUS_ERROR;
}

enum XML_Status XML_StopParser(XML_Parser parser, XML_Bool resumable) {
  const auto* f = expatFunctions();
  return f != nullptr ? f->stopParser(parser, resumable) : XML_STATUS_ERROR;
}

}  // extern "C"
