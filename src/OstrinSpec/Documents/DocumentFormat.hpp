#pragma once
// The formats the document writer writes, with their file extensions and the
// words the person reads for them, the looks it lays documents out in, and
// the reading of a requested format out of a request's words.

#include "OstrinSpec/Coding/RawValues.hpp"

#include <optional>
#include <string_view>

namespace ostrin {

enum class DocumentFormat { pdf, word, rtf, markdown, spreadsheet };

template <>
struct RawValues<DocumentFormat> {
  static constexpr std::array<std::string_view, 5> texts{"pdf", "word", "rtf", "markdown", "spreadsheet"};
};

// "pdf", "docx", "rtf", "md", "xlsx".
std::string_view fileExtension(DocumentFormat format);
// "a PDF", "a Word document", "a rich text document", "a Markdown file", "a spreadsheet".
std::string_view phrase(DocumentFormat format);
// The format of a file extension given without its dot, in any letter case;
// "markdown" also names Markdown. Nothing else is taken (no "doc", "xls" or
// "txt", no leading dot).
std::optional<DocumentFormat> documentFormat(std::string_view fileExtension);
// The format a request's words ask for, if any: "turn this into a pdf",
// "make a Word doc", "a markdown summary", "make an excel sheet".
std::optional<DocumentFormat> requestedFormat(std::string_view request);

// The visual style the writer lays a document out in.
enum class DocumentLook { clean, classic };

template <>
struct RawValues<DocumentLook> {
  static constexpr std::array<std::string_view, 2> texts{"clean", "classic"};
};

}  // namespace ostrin
