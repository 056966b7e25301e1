#pragma once
// The plain text of the documents that rich text readers open: RTF, Word
// (the ZIP-based .docx's main part and the older binary .doc), and
// OpenDocument text (its content part). Each reader answers the text, or
// the sentence that says why the document could not be read. A damaged or
// hostile document gives that sentence: it never crashes, loops or hangs
// the program, and XML is read with document types and entities off.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ostrin::platform {

struct DocumentText {
  // None when the document could not be read.
  std::optional<std::string> text;
  // The whole text is there; false when it was cut at a reader's limit.
  bool isComplete = true;
  // Why it could not be read, as a sentence ("The file is damaged.").
  std::string problem;

  static DocumentText read(std::string text, bool isComplete = true) { return {std::move(text), isComplete, {}}; }
  static DocumentText failed(std::string problem) { return {std::nullopt, false, std::move(problem)}; }
};

// RTF: paragraphs and line breaks become line feeds, tabs and table cells
// tabs; fonts, colours, styles, pictures and other hidden groups are left
// out. Characters are read in the document's code page (Windows-1252 when it
// names none, or one this reader does not know) and as \u escapes.
DocumentText rtfText(std::string_view bytes);

// The main part of a Word document (word/document.xml): the text runs, with
// paragraphs and breaks as line feeds and tabs as tabs; deleted revisions,
// field codes and comments are left out.
DocumentText wordprocessingText(std::string_view xml);

// The content part of an OpenDocument text (content.xml): paragraphs and
// headings with their spans, spaces, tabs and line breaks; notes,
// annotations and tracked deletions are left out.
DocumentText openDocumentText(std::string_view xml);

// A binary Word document (.doc), read by the antiword program from the
// open file, from its start whatever the file's offset; the program is ended when it runs past the time limit or writes
// more than the output limit.
DocumentText wordBinaryText(int file, std::chrono::milliseconds timeLimit, std::size_t outputLimit);

}  // namespace ostrin::platform
