#pragma once
// A PDF opened for its text: whether it is locked by a password, how many
// pages it has, and the text of each page. Read by poppler, from the very
// file that was checked to be a regular file and not a link.

#include <memory>
#include <string>

namespace ostrin::platform {

class PDFDocument {
 public:
  // None when the file cannot be opened, is not a regular file (or is a
  // link), or is not a PDF that can be read.
  static std::unique_ptr<PDFDocument> open(const std::string& path);
  ~PDFDocument();
  PDFDocument(const PDFDocument&) = delete;
  PDFDocument& operator=(const PDFDocument&) = delete;

  // A password is needed to read it.
  bool isLocked() const;
  int pageCount() const;
  // The page's text in UTF-8; empty when the page or its text is missing.
  std::string pageText(int index) const;

 private:
  struct Document;
  explicit PDFDocument(std::unique_ptr<Document> document);
  std::unique_ptr<Document> document_;
};

}  // namespace ostrin::platform
