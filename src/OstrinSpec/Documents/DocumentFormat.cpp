#include "OstrinSpec/Documents/DocumentFormat.hpp"

#include "OstrinSpec/Language/RequestWords.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace ostrin {
namespace {

using RequestWords::SplitPhrases;

bool holdsAny(const std::vector<std::string>& words, std::initializer_list<std::string_view> wanted) {
  return std::any_of(words.begin(), words.end(), [&](const std::string& word) {
    return std::find(wanted.begin(), wanted.end(), word) != wanted.end();
  });
}

bool occurs(const SplitPhrases& phrases, const std::vector<std::string>& words) {
  return !RequestWords::matches(phrases, words).empty();
}

// "pdf" with "a", "as", "into", "in" or "to" among the two words before it.
bool pdfIsTheObject(const std::vector<std::string>& words) {
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (words[i] != "pdf") continue;
    for (std::size_t back = 1; back <= 2 && back <= i; ++back) {
      const std::string& before = words[i - back];
      if (before == "a" || before == "as" || before == "into" || before == "in" || before == "to") return true;
    }
  }
  return false;
}

}  // namespace

std::string_view fileExtension(DocumentFormat format) {
  switch (format) {
    case DocumentFormat::pdf: return "pdf";
    case DocumentFormat::word: return "docx";
    case DocumentFormat::rtf: return "rtf";
    case DocumentFormat::markdown: return "md";
    case DocumentFormat::spreadsheet: return "xlsx";
  }
  return {};
}

std::string_view phrase(DocumentFormat format) {
  switch (format) {
    case DocumentFormat::pdf: return "a PDF";
    case DocumentFormat::word: return "a Word document";
    case DocumentFormat::rtf: return "a rich text document";
    case DocumentFormat::markdown: return "a Markdown file";
    case DocumentFormat::spreadsheet: return "a spreadsheet";
  }
  return {};
}

std::optional<DocumentFormat> documentFormat(std::string_view extension) {
  std::string lower(extension);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  for (const auto format : allCases<DocumentFormat>()) {
    if (fileExtension(format) == lower) return format;
  }
  if (lower == "markdown") return DocumentFormat::markdown;
  return std::nullopt;
}

std::optional<DocumentFormat> requestedFormat(std::string_view request) {
  static const SplitPhrases wordPhrases({"word document*", "word doc", "word docs", "word file*", "in word", "docx"});
  static const SplitPhrases rtfPhrases({"rtf", "rich text"});
  static const SplitPhrases markdownPhrases({"markdown"});
  static const SplitPhrases spreadsheetPhrases({"spreadsheet", "spreadsheets", "excel", "xlsx"});

  const std::vector<std::string> words = RequestWords::words(request);
  if (holdsAny(words, {"pdf", "pdfs"}) &&
      holdsAny(words, {"write", "make", "save", "export", "turn", "into", "as", "create", "put"}) &&
      pdfIsTheObject(words)) {
    return DocumentFormat::pdf;
  }
  if (occurs(wordPhrases, words)) return DocumentFormat::word;
  if (occurs(rtfPhrases, words)) return DocumentFormat::rtf;
  if (occurs(markdownPhrases, words)) return DocumentFormat::markdown;
  if (occurs(spreadsheetPhrases, words) && holdsAny(words, {"make", "create", "put", "turn", "into", "as", "export",
                                                            "save", "write", "build", "give", "generate"})) {
    return DocumentFormat::spreadsheet;
  }
  return std::nullopt;
}

}  // namespace ostrin
