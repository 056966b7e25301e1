#include "OstrinTools/Finding/DocumentReader.hpp"

#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/Markdown.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "OstrinSpec/Documents/ZipBudget.hpp"
#include "OstrinTools/Catalog/ResultWording.hpp"
#include "Platform/Documents/DocumentText.hpp"
#include "Platform/Files/FileOpening.hpp"
#include "Platform/Files/ItemFacts.hpp"
#include "Platform/Documents/PDFDocument.hpp"
#include "Platform/Documents/TextDecoding.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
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
// How long the older Word reader may run; it reads files of up to
// richLimit bytes, and a damaged one must not hold the search up for long.
constexpr std::chrono::seconds wordReaderTime{10};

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

std::string lastComponent(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::int64_t countOf(std::string_view text) {
  return static_cast<std::int64_t>(characterCount(text));
}

// The file, opened as a regular file without following a link, or the
// failure that says why not.
platform::FileDescriptor openChecked(const std::string& path, const std::string& name, std::string_view action) {
  platform::Opened opened = platform::openRegularFileToRead(path);
  if (opened.error == platform::notRegularFile) {
    throw ToolFailure(Kind::refused, name + " is not an ordinary file, so it is not read.");
  }
  if (opened.error != 0) {
    throw toolFailure(std::system_error(opened.error, std::generic_category()), std::string(action) + " " + name);
  }
  return std::move(opened.descriptor);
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

std::optional<ContentType> typeOf(const std::string& path) {
  if (auto item = platform::itemFacts(path); item && item->contentType) return item->contentType;
  const std::string name = lastComponent(path);
  const std::string_view extension = platform::filenameExtension(name);
  if (extension.empty()) return ContentType::data();
  return ContentType::forFilenameExtension(extension);
}

Document readPDF(const std::string& path, const std::string& name, std::int64_t maximum) {
  const auto pdf = platform::PDFDocument::open(path);
  if (!pdf) throw ToolFailure(Kind::invalid, name + " could not be opened as a PDF. The file may be damaged.");
  if (pdf->isLocked()) {
    throw ToolFailure(Kind::permission, name + " is protected by a password, so its text cannot be read. Tell the user.");
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  std::string text;
  std::int64_t textCharacters = 0;
  std::int64_t counted = 0;
  std::int64_t shown = 0;
  bool exact = true;
  const int pages = pdf->pageCount();
  for (int i = 0; i < pages; ++i) {
    if (counted >= maximum && std::chrono::steady_clock::now() > deadline) {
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

Document readRich(const std::string& path, const std::string& name, const RichKind& kind, std::int64_t maximum) {
  const std::string named = (kind.name == "RTF" || kind.name == "OpenDocument text" ? "an " : "a ") +
                            std::string(kind.name);
  const auto cannotOpen = [&](const std::string& description) {
    return ToolFailure(Kind::invalid, name + " could not be opened as " + named + " file: " + description);
  };
  platform::Opened opened = platform::openRegularFileToRead(path);
  if (opened.error == platform::notRegularFile) {
    throw ToolFailure(Kind::refused, name + " is not an ordinary file, so it is not read.");
  }
  if (opened.error != 0) throw cannotOpen(sentenceOf(opened.error));
  struct stat info {};
  if (::fstat(opened.descriptor.get(), &info) != 0) throw cannotOpen(sentenceOf(errno));
  if (info.st_size > richLimit) {
    throw ToolFailure(Kind::refused, name + " is larger than " + std::to_string(richLimit / 1'000'000) +
                                         " MB, more than Ostrin reads as " + named + " file.");
  }
  platform::DocumentText read;
  if (kind.format == RichFormat::wordBinary) {
    read = platform::wordBinaryText(opened.descriptor.get(), wordReaderTime, static_cast<std::size_t>(unpackedLimit));
  } else {
    auto [bytes, error] = readUpTo(opened.descriptor, richLimit);
    if (error != 0) throw cannotOpen(sentenceOf(error));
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
        if (!found) throw cannotOpen("It holds no document text.");
        const std::string xml = ZipBudget::contents(*found, bytes, unpackedLimit);
        read = kind.format == RichFormat::wordprocessing ? platform::wordprocessingText(xml)
                                                         : platform::openDocumentText(xml);
      } catch (const ZipBudget::Problem& problem) {
        if (problem.kind() == ZipBudget::Problem::Kind::tooLarge) {
          throw ToolFailure(Kind::refused, name + " unpacks to more than " +
                                               std::to_string(unpackedLimit / 1'000'000) +
                                               " MB of text, more than Ostrin reads in one go.");
        }
        throw cannotOpen(problem.description());
      }
    }
  }
  if (!read.text) throw cannotOpen(read.problem);
  const std::int64_t characters = countOf(*read.text);
  return {std::string(kind.name), excerpt(*read.text, static_cast<std::size_t>(maximum)), characters,
          read.isComplete, std::nullopt, std::nullopt};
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
  const std::string name = lastComponent(path);
  const platform::FileDescriptor file = openChecked(path, name, "read");
  auto [bytes, error] = readUpTo(file, plainLimit + 1);
  if (error != 0) throw toolFailure(std::system_error(error, std::generic_category()), "read " + name);
  const bool isComplete = static_cast<std::int64_t>(bytes.size()) <= plainLimit;
  if (!isComplete) bytes.resize(static_cast<std::size_t>(plainLimit));
  auto text = decode(bytes, isComplete, strict);
  if (!text) return std::nullopt;
  if (text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
  return std::pair{std::move(*text), isComplete};
}

Document read(const std::string& path, std::int64_t maximum) {
  const std::string name = lastComponent(path);
  const auto type = typeOf(path);
  if (type && type->conforms(ContentType::pdf())) return readPDF(path, name, maximum);
  if (type) {
    for (const auto& kind : richKinds()) {
      if (type->conforms(kind.type)) return readRich(path, name, kind, maximum);
    }
  }
  const bool isText = type && Markdown::isTextLike(*type, ContentType::text());
  if (!type || type->isDynamic() || *type == ContentType::data() || isText) {
    const auto plain = readPlain(path, !isText);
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
  const std::string description = type->localizedDescription().value_or("file of a kind");
  throw ToolFailure(Kind::invalid, name + " is a " + description +
                                       ", which read_file cannot open. read_file reads plain text, Markdown, RTF, "
                                       "Word and PDF files.");
}

std::optional<std::string> quickText(const std::string& path, const std::optional<ContentType>& type,
                                     std::int64_t size) {
  if (!type || size <= 0) return std::nullopt;
  try {
    bool isDocument = type->conforms(ContentType::pdf());
    for (const auto& kind : richKinds()) isDocument = isDocument || type->conforms(kind.type);
    if (isDocument) {
      if (size > quickDocumentLimit) return std::nullopt;
      return read(path, quickBudget).text;
    }
    if (size <= quickTextLimit && Markdown::isTextLike(*type, ContentType::text())) {
      if (auto plain = readPlain(path, true)) return std::move(plain->first);
    }
  } catch (const ToolFailure&) {
  }
  return std::nullopt;
}

}  // namespace ostrin::tools::DocumentReader
