#pragma once
// A PDF opened for its text: whether it is locked by a password, how many
// pages it has, and the text of each page. Read from bytes already in
// memory, so the reader sees exactly the file that was opened and checked.
// Poppler does the reading, inside the PDF reader library, which is loaded
// on the first PDF and stays for the life of the process.

#include <memory>
#include <string>

namespace ostrin::platform {

class PDFDocument {
 public:
  // None when the bytes are not a PDF that can be read, or when the reader
  // library cannot be loaded (readerProblem says so).
  static std::unique_ptr<PDFDocument> open(std::string bytes);
  // Empty when the reader library is loaded (loading it if need be);
  // otherwise why it could not be.
  static std::string readerProblem();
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
