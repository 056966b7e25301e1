#include "OstrinTools/Finding/DocumentReader.hpp"

#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/Markdown.hpp"
#include "OstrinSpec/Tools/ScopePlaces.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "OstrinSpec/Documents/ZipBudget.hpp"
#include "OstrinTools/Catalog/ResultWording.hpp"
#include "OstrinTools/Finding/TextCache.hpp"
#include "Platform/Documents/DocumentText.hpp"
#include "Platform/Files/AnchoredFolders.hpp"
#include "Platform/Files/FileOpening.hpp"
#include "Platform/Files/ItemFacts.hpp"
#include "Platform/Documents/PDFDocument.hpp"
#include "Platform/Documents/TextDecoding.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <chrono>
#include <system_error>
#include <vector>

namespace ostrin::tools::DocumentReader {
namespace {

using Kind = ToolFailure::Kind;
using platform::ContentType;

constexpr std::int64_t plainLimit = 4'000'000;
constexpr std::int64_t richLimit = 100'000'000;
constexpr std::int64_t unpackedLimit = 64'000'000;
constexpr std::int64_t quickDocumentLimit = 2'000'000;
constexpr std::int64_t quickTextLimit = 1'000'000;
constexpr std::int64_t quickBudget = 400'000;
// PDFs are held to the same size as the other documents.
constexpr std::int64_t pdfLimit = richLimit;
// How long the older Word reader may run, and how long a PDF's pages may be
// read; both read files of up to 100 MB, and a damaged or enormous one must
// not hold read_file or a search up for long.
constexpr std::chrono::seconds wordReaderTime{10};
constexpr std::chrono::seconds pdfReaderTime{10};

enum class RichFormat { rtf, wordprocessing, wordBinary, openDocument };

struct RichKind {
  ContentType type;
  RichFormat format;
  std::string_view name;
};

const std::vector<RichKind>& richKinds() {
  static const std::vector<RichKind> kinds = [] {
    std::vector<RichKind> out;
    const std::pair<std::string_view, std::pair<RichFormat, std::string_view>> rows[] = {
        {"public.rtf", {RichFormat::rtf, "RTF"}},
        {"org.openxmlformats.wordprocessingml.document", {RichFormat::wordprocessing, "Word document"}},
        {"com.microsoft.word.doc", {RichFormat::wordBinary, "Word document"}},
        {"org.oasis-open.opendocument.text", {RichFormat::openDocument, "OpenDocument text"}},
    };
    for (const auto& [identifier, row] : rows) {
      if (auto type = ContentType::withIdentifier(identifier); type && !type->isDynamic())
        out.push_back({*type, row.first, row.second});
    }
    return out;
  }();
  return kinds;
}

std::int64_t countOf(std::string_view text) {
  return static_cast<std::int64_t>(characterCount(text));
}

// How a document is read, decided by its type.
enum class Reader { pdf, rich, plain, none };

struct Plan {
  Reader reader = Reader::none;
  const RichKind* rich = nullptr;
  // A text type, read with the single-byte fallbacks allowed.
  bool isText = false;
};

Plan planFor(const std::optional<ContentType>& type) {
  if (type && type->conforms(ContentType::pdf())) return {Reader::pdf};
  if (type) {
    for (const auto& kind : richKinds()) {
      if (type->conforms(kind.type)) return {Reader::rich, &kind};
    }
  }
  const bool isText = type && Markdown::isTextLike(*type, ContentType::text());
  if (!type || type->isDynamic() || *type == ContentType::data() || isText) return {Reader::plain, nullptr, isText};
  return {};
}

// Opened as a regular file without following a link at its last component.
platform::Opened openByPath(const std::string& path) {
  return platform::openRegularFileToRead(path);
}

// Reached from an anchor without following any link on the way.
platform::Opened openWithin(const std::vector<std::string>& anchors, const std::string& path) {
  const platform::AnchoredFolder parent = platform::openParent(anchors, path);
  if (parent.error != 0) return {platform::FileDescriptor(), parent.error};
  return platform::openRegularFileToRead(parent.folder.get(), parent.name);
}

ToolFailure notOrdinary(const std::string& name) {
  return ToolFailure(Kind::refused, name + " is not an ordinary file, so it is not read.");
}

ToolFailure readFailure(int error, const std::string& name) {
  return toolFailure(std::system_error(error, std::generic_category()), "read " + name);
}

// Up to `limit` bytes of the file, or the error number of a failed read.
std::pair<std::string, int> readUpTo(const platform::FileDescriptor& file, std::int64_t limit) {
  std::string bytes;
  std::array<char, 1 << 16> buffer{};
  while (static_cast<std::int64_t>(bytes.size()) < limit) {
    const auto wanted = std::min<std::int64_t>(static_cast<std::int64_t>(buffer.size()),
                                               limit - static_cast<std::int64_t>(bytes.size()));
    const ssize_t length = ::read(file.get(), buffer.data(), static_cast<std::size_t>(wanted));
    if (length < 0) {
      if (errno == EINTR) continue;
      return {std::move(bytes), errno};
    }
    if (length == 0) break;
    bytes.append(buffer.data(), static_cast<std::size_t>(length));
  }
  return {std::move(bytes), 0};
}

std::string sentenceOf(int error) {
  return std::generic_category().message(error) + ".";
}

// The type the file's name gives it, as the item facts read it; a file
// without an ending is data until its first bytes are seen.
std::optional<ContentType> typeByName(const std::string& name) {
  const std::string_view extension = platform::filenameExtension(name);
  if (extension.empty()) return ContentType::data();
  return ContentType::forFilenameExtension(extension);
}

// A file without an ending is a program when it may be run and starts like
// one (a script's "#!" or an ELF header), by the same rule as the item facts.
std::optional<ContentType> typeOfOpen(const platform::FileDescriptor& file, const std::string& name) {
  if (!platform::filenameExtension(name).empty()) return typeByName(name);
  struct stat info {};
  if (::fstat(file.get(), &info) != 0 || (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) == 0) return ContentType::data();
  std::array<char, 4> head{};
  ssize_t length = 0;
  do {
    length = ::pread(file.get(), head.data(), head.size(), 0);
  } while (length < 0 && errno == EINTR);
  if ((length >= 4 && std::memcmp(head.data(), "\x7f" "ELF", 4) == 0) ||
      (length >= 2 && head[0] == '#' && head[1] == '!')) {
    return ContentType::unixExecutable();
  }
  return ContentType::data();
}

std::optional<std::pair<std::string, bool>> readPlainFrom(const platform::FileDescriptor& file,
                                                          const std::string& name, bool strict) {
  auto [bytes, error] = readUpTo(file, plainLimit + 1);
  if (error != 0) throw readFailure(error, name);
  const bool isComplete = static_cast<std::int64_t>(bytes.size()) <= plainLimit;
  if (!isComplete) bytes.resize(static_cast<std::size_t>(plainLimit));
  auto text = decode(bytes, isComplete, strict);
  if (!text) return std::nullopt;
  if (text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
  return std::pair{std::move(*text), isComplete};
}

Document readPDF(const platform::FileDescriptor& file, const std::string& name, std::int64_t maximum) {
  const auto damaged = [&] {
    return ToolFailure(Kind::invalid, name + " could not be opened as a PDF. The file may be damaged.");
  };
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) throw damaged();
  // Refused before a byte is read: poppler would read all of it, however
  // large (or sparse) it is.
  if (info.st_size > pdfLimit) {
    throw ToolFailure(Kind::refused, name + " is larger than " + std::to_string(pdfLimit / 1'000'000) +
                                         " MB, more than Ostrin reads as a PDF.");
  }
  if (const std::string problem = platform::PDFDocument::readerProblem(); !problem.empty()) {
    throw ToolFailure(Kind::invalid, name + " could not be opened as a PDF: the PDF reader could not be loaded (" +
                                         problem + ").");
  }
  const auto opened = std::chrono::steady_clock::now();
  auto [bytes, error] = readUpTo(file, pdfLimit);
  if (error != 0) throw damaged();
  const auto pdf = platform::PDFDocument::open(std::move(bytes));
  if (!pdf) throw damaged();
  if (pdf->isLocked()) {
    throw ToolFailure(Kind::permission, name + " is protected by a password, so its text cannot be read. Tell the user.");
  }
  const auto countingDeadline = opened + std::chrono::seconds(2);
  const auto readingDeadline = opened + pdfReaderTime;
  std::string text;
  std::int64_t textCharacters = 0;
  std::int64_t counted = 0;
  std::int64_t shown = 0;
  bool exact = true;
  const int pages = pdf->pageCount();
  for (int i = 0; i < pages; ++i) {
    const auto now = std::chrono::steady_clock::now();
    if ((counted >= maximum && now > countingDeadline) || now > readingDeadline) {
      exact = false;
      break;
    }
    const std::string pageText(trimmingSpacesAndLineBreaks(pdf->pageText(i)));
    if (pageText.empty()) continue;
    const std::string piece = (counted > 0 ? "\n\n" : "") + pageText;
    const std::int64_t pieceCharacters = countOf(piece);
    if (textCharacters < maximum) {
      text += piece;
      textCharacters += pieceCharacters;
      shown = i + 1;
    }
    counted += pieceCharacters;
  }
  return {"PDF", excerpt(text, static_cast<std::size_t>(maximum)), counted, exact, pages, shown};
}

std::string namedKind(const RichKind& kind) {
  return (kind.name == "RTF" || kind.name == "OpenDocument text" ? "an " : "a ") + std::string(kind.name);
}

ToolFailure cannotOpen(const std::string& name, const RichKind& kind, const std::string& description) {
  return ToolFailure(Kind::invalid, name + " could not be opened as " + namedKind(kind) + " file: " + description);
}

Document readRich(const platform::FileDescriptor& file, const std::string& name, const RichKind& kind,
                  std::int64_t maximum) {
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) throw cannotOpen(name, kind, sentenceOf(errno));
  if (info.st_size > richLimit) {
    throw ToolFailure(Kind::refused, name + " is larger than " + std::to_string(richLimit / 1'000'000) +
                                         " MB, more than Ostrin reads as " + namedKind(kind) + " file.");
  }
  platform::DocumentText read;
  if (kind.format == RichFormat::wordBinary) {
    read = platform::wordBinaryText(file.get(), wordReaderTime, static_cast<std::size_t>(unpackedLimit));
  } else {
    auto [bytes, error] = readUpTo(file, richLimit);
    if (error != 0) throw cannotOpen(name, kind, sentenceOf(error));
    if (kind.format == RichFormat::rtf) {
      read = platform::rtfText(bytes);
    } else {
      const std::string_view part = kind.format == RichFormat::wordprocessing ? "word/document.xml" : "content.xml";
      try {
        ZipBudget::unpackedSize(bytes, unpackedLimit, ZipBudget::isXMLPart);
        std::optional<ZipBudget::Member> found;
        for (auto& member : ZipBudget::members(bytes, ZipBudget::memberLimit)) {
          if (member.name == part) {
            found = std::move(member);
            break;
          }
        }
        if (!found) throw cannotOpen(name, kind, "It holds no document text.");
        const std::string xml = ZipBudget::contents(*found, bytes, unpackedLimit);
        read = kind.format == RichFormat::wordprocessing ? platform::wordprocessingText(xml)
                                                         : platform::openDocumentText(xml);
      } catch (const ZipBudget::Problem& problem) {
        if (problem.kind() == ZipBudget::Problem::Kind::tooLarge) {
          throw ToolFailure(Kind::refused, name + " unpacks to more than " +
                                               std::to_string(unpackedLimit / 1'000'000) +
                                               " MB of text, more than Ostrin reads in one go.");
        }
        throw cannotOpen(name, kind, problem.description());
      }
    }
  }
  if (!read.text) throw cannotOpen(name, kind, read.problem);
  const std::int64_t characters = countOf(*read.text);
  return {std::string(kind.name), excerpt(*read.text, static_cast<std::size_t>(maximum)), characters,
          read.isComplete, std::nullopt, std::nullopt};
}

// The whole reading of a document once its file is opened (or failed to
// open): the type decides the reader, and a failed opening is worded as
// that reader words it. When the file was reached through anchors, a link
// met on the way means the path was changed after it was checked.
Document readOpened(platform::Opened opened, const std::string& name, bool anchored, std::int64_t maximum) {
  const auto type = opened.error == 0 ? typeOfOpen(opened.descriptor, name) : typeByName(name);
  const Plan plan = planFor(type);
  if (plan.reader == Reader::none) {
    const std::string description = type->localizedDescription().value_or("file of a kind");
    throw ToolFailure(Kind::invalid, name + " is a " + description +
                                         ", which read_file cannot open. read_file reads plain text, Markdown, RTF, "
                                         "Word and PDF files.");
  }
  if (anchored && opened.error == ELOOP) {
    throw ToolFailure(Kind::refused, name + " was not read: a link took the place of a folder on its way, or of the "
                                            "file itself, after it was checked.");
  }
  if (opened.error == platform::notRegularFile) throw notOrdinary(name);
  switch (plan.reader) {
    case Reader::pdf:
      if (opened.error != 0) throw ToolFailure(Kind::invalid, name + " could not be opened as a PDF. The file may be damaged.");
      return readPDF(opened.descriptor, name, maximum);
    case Reader::rich:
      if (opened.error != 0) throw cannotOpen(name, *plan.rich, sentenceOf(opened.error));
      return readRich(opened.descriptor, name, *plan.rich, maximum);
    case Reader::plain: {
      if (opened.error != 0) throw readFailure(opened.error, name);
      const auto plain = readPlainFrom(opened.descriptor, name, !plan.isText);
      if (!plain) {
        throw ToolFailure(Kind::invalid, name + " does not hold readable text. read_file reads plain text, Markdown, "
                                                "RTF, Word and PDF files.");
      }
      std::string kind = "plain text";
      if (type) {
        static const auto markdown = ContentType::withIdentifier("net.daringfireball.markdown");
        if (Markdown::isMarkdownType(*type) || (markdown && type->conforms(*markdown))) kind = "Markdown";
      }
      const auto& [text, isComplete] = *plain;
      return {kind, excerpt(text, static_cast<std::size_t>(maximum)), countOf(text), isComplete, std::nullopt,
              std::nullopt};
    }
    case Reader::none:
      break;
  }
  throw ToolFailure(Kind::invalid, name + " could not be read.");
}

}  // namespace

std::optional<std::string> decode(std::string_view bytes, bool isComplete, bool strict) {
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
    return platform::decodeUTF16(bytes, bytes.front() == '\xFE');
  }
  if (bytes.find('\0') != std::string_view::npos) return std::nullopt;
  for (std::size_t drop = 0; drop <= (isComplete ? 0u : 3u) && drop <= bytes.size(); ++drop) {
    const std::string_view kept = bytes.substr(0, bytes.size() - drop);
    if (platform::isValidUTF8(kept)) return std::string(kept);
  }
  if (strict) return std::nullopt;
  if (auto text = platform::decodeWindows1252(bytes)) return text;
  return platform::decodeLatin1(bytes);
}

std::optional<std::pair<std::string, bool>> readPlain(const std::string& path, bool strict) {
  const std::string name = ScopePlaces::lastComponentOf(path);
  const platform::Opened opened = openByPath(path);
  if (opened.error == platform::notRegularFile) throw notOrdinary(name);
  if (opened.error != 0) throw readFailure(opened.error, name);
  return readPlainFrom(opened.descriptor, name, strict);
}

Document read(const std::string& path, std::int64_t maximum) {
  return readOpened(openByPath(path), ScopePlaces::lastComponentOf(path), false, maximum);
}

Document readWithin(const std::vector<std::string>& anchors, const std::string& path, std::int64_t maximum) {
  return readOpened(openWithin(anchors, path), ScopePlaces::lastComponentOf(path), true, maximum);
}

std::optional<std::string> quickText(const std::string& path, const std::optional<ContentType>& type,
                                     std::int64_t size, const std::vector<std::string>& anchors) {
  if (!type || size <= 0) return std::nullopt;
  bool isDocument = type->conforms(ContentType::pdf());
  for (const auto& kind : richKinds()) isDocument = isDocument || type->conforms(kind.type);
  if (isDocument ? size > quickDocumentLimit
                 : size > quickTextLimit || !Markdown::isTextLike(*type, ContentType::text())) {
    return std::nullopt;
  }
  // Searches read the same files again and again; a file's text is kept
  // while the file stays as it was read. 32 MB holds the texts of tens of
  // thousands of small documents.
  static TextCache cache(32 << 20);
  try {
    platform::Opened opened = anchors.empty() ? openByPath(path) : openWithin(anchors, path);
    if (opened.error != 0) return std::nullopt;
    const auto key = TextCache::keyOf(path, opened.descriptor.get());
    if (key) {
      if (auto known = cache.find(*key)) return known;
    }
    std::optional<std::string> text;
    if (isDocument) {
      text = readOpened(std::move(opened), ScopePlaces::lastComponentOf(path), false, quickBudget).text;
    } else if (auto plain = readPlainFrom(opened.descriptor, ScopePlaces::lastComponentOf(path), true)) {
      text = std::move(plain->first);
    }
    if (text && key) cache.store(*key, *text);
    return text;
  } catch (const ToolFailure&) {
  }
  return std::nullopt;
}

}  // namespace ostrin::tools::DocumentReader
