#include "Platform/Documents/PDFDocument.hpp"

#include "Platform/Documents/PDFReaderInterface.hpp"
#include "Platform/Documents/TextDecoding.hpp"

#include <dlfcn.h>

namespace ostrin::platform {
namespace {

struct LoadedReader {
  const OstrinPDFReader* reader = nullptr;
  std::string problem;
};

// Loaded once; a library that is missing or of another version stays
// missing for the life of the process.
const LoadedReader& loadedReader() {
  static const LoadedReader loaded = [] {
    LoadedReader result;
    // Never closed: poppler's global state lives in it for the process.
    void* library = ::dlopen(OSTRIN_PDF_READER_PATH, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
      const char* error = ::dlerror();
      result.problem = error != nullptr ? error : "The PDF reader library could not be loaded.";
      return result;
    }
    using Entry = const OstrinPDFReader* (*)();
    const auto entry = reinterpret_cast<Entry>(::dlsym(library, pdfReaderSymbol));
    const OstrinPDFReader* reader = entry != nullptr ? entry() : nullptr;
    if (reader == nullptr || reader->version != pdfReaderVersion) {
      result.problem = "The PDF reader library is not the one this program was built with.";
      return result;
    }
    result.reader = reader;
    return result;
  }();
  return loaded;
}

}  // namespace

struct PDFDocument::Document {
  const OstrinPDFReader* reader = nullptr;
  // The reader reads these bytes in place for as long as the handle lives.
  std::string bytes;
  void* handle = nullptr;

  Document() = default;
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;
  ~Document() {
    if (handle != nullptr) reader->close(handle);
  }
};

PDFDocument::PDFDocument(std::unique_ptr<Document> document) : document_(std::move(document)) {}
PDFDocument::~PDFDocument() = default;

std::string PDFDocument::readerProblem() {
  return loadedReader().problem;
}

std::unique_ptr<PDFDocument> PDFDocument::open(std::string bytes) {
  const OstrinPDFReader* reader = loadedReader().reader;
  if (reader == nullptr) return nullptr;
  auto document = std::make_unique<Document>();
  document->reader = reader;
  document->bytes = std::move(bytes);
  document->handle = reader->open(document->bytes.data(), document->bytes.size());
  if (document->handle == nullptr) return nullptr;
  return std::unique_ptr<PDFDocument>(new PDFDocument(std::move(document)));
}

bool PDFDocument::isLocked() const {
  return document_->reader->isLocked(document_->handle) != 0;
}

int PDFDocument::pageCount() const {
  return isLocked() ? 0 : document_->reader->pageCount(document_->handle);
}

std::string PDFDocument::pageText(int index) const {
  if (isLocked() || index < 0 || index >= pageCount()) return {};
  std::size_t length = 0;
  char* bytes = document_->reader->pageText(document_->handle, index, &length);
  if (bytes == nullptr) return {};
  std::string text(bytes, length);
  document_->reader->freeText(bytes);
  // Text that poppler could not map comes out malformed; none is better
  // than bytes that are not text.
  if (!isValidUTF8(text)) return {};
  return text;
}

}  // namespace ostrin::platform
