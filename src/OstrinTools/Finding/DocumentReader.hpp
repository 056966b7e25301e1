#pragma once
// One document on disk turned into plain text within a character budget:
// plain text and Markdown (UTF-8, UTF-16 with a byte order mark,
// Windows-1252, ISO Latin 1), RTF, Word (.docx and the older .doc),
// OpenDocument text and PDF. It answers the text, how many characters the
// whole document holds and whether that count is exact, and for a PDF its
// pages; and it refuses, with a sentence for the model, what it cannot or
// will not read. Files are opened without following a link and only when
// they are regular files, so neither a link nor a FIFO can be read through
// it; every reader then reads the open file, never the path again.

#include "Platform/Files/ContentType.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ostrin::tools::DocumentReader {

struct Document {
  // "plain text", "Markdown", "RTF", "Word document", "OpenDocument text" or "PDF".
  std::string kind;
  // Cut to the budget.
  std::string text;
  // User-perceived characters counted in the document.
  std::int64_t characters = 0;
  // The count covers the whole document.
  bool isCountExact = true;
  // A PDF's pages, and how many leading pages the text covers.
  std::optional<std::int64_t> pages;
  std::optional<std::int64_t> pagesShown;

  bool operator==(const Document&) const = default;
};

// Throws ToolFailure.
Document read(const std::string& path, std::int64_t maximum);
// The same, for a file reached from the longest anchor that holds its path
// (an allowed folder) without following any link on the way: a folder
// swapped for a link after the path was checked makes the read fail rather
// than lead elsewhere.
Document readWithin(const std::vector<std::string>& anchors, const std::string& path, std::int64_t maximum);

// The text of a plain file and whether all of it was read (at most
// 4,000,000 bytes are); none when the bytes are not text. Strict reading
// allows no single-byte fallback. Throws ToolFailure when the file cannot be
// opened or read.
std::optional<std::pair<std::string, bool>> readPlain(const std::string& path, bool strict);

// The searchable text of a file whose type and size are known: small PDFs
// and rich documents, and small text files. None for any other file and
// whenever reading fails. With anchors, the file is reached from them as
// readWithin reaches it, and a link on the way gives no text.
std::optional<std::string> quickText(const std::string& path, const std::optional<platform::ContentType>& type,
                                     std::int64_t size, const std::vector<std::string>& anchors = {});

// Bytes as text: UTF-16 after its byte order mark, else UTF-8 (up to three
// bytes cut at the end of an incomplete read are dropped), else, unless
// strict, Windows-1252 or ISO Latin 1. None for bytes with a zero byte.
std::optional<std::string> decode(std::string_view bytes, bool isComplete, bool strict);

}  // namespace ostrin::tools::DocumentReader
