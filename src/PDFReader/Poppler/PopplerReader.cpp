// The PDF reader library: poppler behind the C-style entry point that
// PDFDocument loads on first use.

#include "Platform/Documents/PDFReaderInterface.hpp"

#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Poppler reports every oddity of a damaged file on standard error; the
// reader's own answer says what matters.
void quiet(const std::string&, void*) {}

// The smallest document poppler accepts: a catalogue of no pages.
constexpr char emptyPDF[] =
    "%PDF-1.4\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n2 0 obj\n<< /Type /Pages /Kids [] /Count 0 >>\n"
    "endobj\ntrailer\n<< /Size 3 /Root 1 0 R >>\n%%EOF\n";

// Poppler builds its global state (encodings, character maps, font tables)
// when the first document opens and tears it down when the last one closes;
// a search that reads one PDF after another would pay for both every time.
// One empty document held open for the life of the process keeps that state
// alive. It is made before any other document, so the state is never built
// by two threads at once.
void keepGlobalStateAlive() {
  static const std::unique_ptr<poppler::document> held = [] {
    poppler::set_debug_error_function(quiet, nullptr);
    return std::unique_ptr<poppler::document>(
        poppler::document::load_from_raw_data(emptyPDF, static_cast<int>(sizeof emptyPDF - 1)));
  }();
}

poppler::document* documentOf(void* handle) {
  return static_cast<poppler::document*>(handle);
}

void* openDocument(const char* bytes, std::size_t length) {
  if (length > static_cast<std::size_t>(INT_MAX)) return nullptr;
  try {
    keepGlobalStateAlive();
    return poppler::document::load_from_raw_data(bytes, static_cast<int>(length));
  } catch (...) {
    return nullptr;
  }
}

void closeDocument(void* handle) {
  delete documentOf(handle);
}

int isLocked(void* handle) {
  try {
    return documentOf(handle)->is_locked() ? 1 : 0;
  } catch (...) {
    return 1;
  }
}

int pageCount(void* handle) {
  try {
    return documentOf(handle)->pages();
  } catch (...) {
    return 0;
  }
}

char* pageText(void* handle, int index, std::size_t* length) {
  try {
    const std::unique_ptr<poppler::page> page(documentOf(handle)->create_page(index));
    if (!page) return nullptr;
    const poppler::byte_array bytes = page->text().to_utf8();
    char* text = static_cast<char*>(std::malloc(bytes.size() + 1));
    if (text == nullptr) return nullptr;
    if (!bytes.empty()) std::memcpy(text, bytes.data(), bytes.size());
    text[bytes.size()] = '\0';
    *length = bytes.size();
    return text;
  } catch (...) {
    return nullptr;
  }
}

void freeText(char* text) {
  std::free(text);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) const OstrinPDFReader* ostrinPDFReader() {
  static const OstrinPDFReader reader{ostrin::platform::pdfReaderVersion, &openDocument, &closeDocument, &isLocked,
                                      &pageCount, &pageText, &freeText};
  return &reader;
}
