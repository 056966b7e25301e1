#include "Platform/Documents/PDFDocument.hpp"

#include "Platform/Files/FileOpening.hpp"
#include "Platform/Documents/TextDecoding.hpp"

#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page.h>

#include <mutex>

namespace ostrin::platform {
namespace {

// Poppler reports every oddity of a damaged file on standard error; the
// reader's own answer says what matters.
void quiet(const std::string&, void*) {}

}  // namespace

struct PDFDocument::Document {
  std::unique_ptr<poppler::document> pdf;
};

PDFDocument::PDFDocument(std::unique_ptr<Document> document) : document_(std::move(document)) {}
PDFDocument::~PDFDocument() = default;

std::unique_ptr<PDFDocument> PDFDocument::open(const std::string& path) {
  static std::once_flag silenced;
  std::call_once(silenced, [] { poppler::set_debug_error_function(quiet, nullptr); });
  const Opened opened = openRegularFileToRead(path);
  if (opened.error != 0) return nullptr;
  // Poppler opens files by name; the descriptor's own name makes it open the
  // file checked above, whatever happens at the path meanwhile.
  const std::string ownName = "/proc/self/fd/" + std::to_string(opened.descriptor.get());
  std::unique_ptr<poppler::document> pdf(poppler::document::load_from_file(ownName));
  if (!pdf) return nullptr;
  auto document = std::make_unique<Document>();
  document->pdf = std::move(pdf);
  return std::unique_ptr<PDFDocument>(new PDFDocument(std::move(document)));
}

bool PDFDocument::isLocked() const {
  return document_->pdf->is_locked();
}

int PDFDocument::pageCount() const {
  return isLocked() ? 0 : document_->pdf->pages();
}

std::string PDFDocument::pageText(int index) const {
  if (isLocked() || index < 0 || index >= document_->pdf->pages()) return {};
  const std::unique_ptr<poppler::page> page(document_->pdf->create_page(index));
  if (!page) return {};
  const poppler::byte_array bytes = page->text().to_utf8();
  std::string text(bytes.begin(), bytes.end());
  // Text that poppler could not map comes out malformed; none is better
  // than bytes that are not text.
  if (!isValidUTF8(text)) return {};
  return text;
}

}  // namespace ostrin::platform
