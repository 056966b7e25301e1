#pragma once
// The plain C-style entry point of the PDF reader, a small shared library of
// ours that PDFDocument loads on first use. Poppler and what it links (NSS,
// fontconfig, freetype, image codecs, colour management) come in only with
// that library, so a process that never reads a PDF never loads them. No
// exception and no C++ object crosses this boundary: documents are opaque
// handles and text comes back in a buffer that the reader frees.

#include <cstddef>

extern "C" {

struct OstrinPDFReader {
  // Raised whenever a function below changes its meaning; a library of
  // another version is not used.
  int version;
  // A document read from bytes that must stay unchanged until it is closed;
  // null when they are not a PDF that can be read.
  void* (*open)(const char* bytes, std::size_t length);
  void (*close)(void* document);
  // 1 when a password is needed to read it, 0 otherwise.
  int (*isLocked)(void* document);
  int (*pageCount)(void* document);
  // The page's text in UTF-8 (length in *length), to be given back through
  // freeText; null when the page or its text is missing.
  char* (*pageText)(void* document, int index, std::size_t* length);
  void (*freeText)(char* text);
};

// The reader's one exported symbol.
const OstrinPDFReader* ostrinPDFReader();
}

namespace ostrin::platform {

inline constexpr int pdfReaderVersion = 1;
inline constexpr const char* pdfReaderSymbol = "ostrinPDFReader";

}  // namespace ostrin::platform
