#include "OstrinEgress/Pages/PageReader.hpp"

#include "OstrinEgress/Addresses/WebURL.hpp"
#include "OstrinEgress/Pages/ReadableText.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Tools/ScopePlaces.hpp"

namespace ostrin::egress {

namespace {

bool isSpaceOrTab(char c) { return c == ' ' || c == '\t'; }
bool isWhiteByte(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The last piece of the address's path, without its query or fragment.
std::string lastAddressPiece(const std::string& absolute) {
  std::string_view path = absolute;
  if (const std::size_t scheme = path.find("://"); scheme != std::string_view::npos) {
    path.remove_prefix(scheme + 3);
    const std::size_t slash = path.find('/');
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash);
  }
  // An address whose path is only slashes names no piece.
  const std::string name = ScopePlaces::lastComponentOf(path.substr(0, path.find_first_of("?#")));
  return name == "/" ? std::string() : name;
}

}  // namespace

ContentType readContentType(std::string_view header) {
  const std::string lower = lowercased(header);
  ContentType type;
  std::size_t start = 0;
  while (start < lower.size()) {
    std::size_t end = lower.find(';', start);
    if (end == std::string::npos) end = lower.size();
    if (end > start) {
      std::string_view piece = std::string_view(lower).substr(start, end - start);
      while (!piece.empty() && isSpaceOrTab(piece.front())) piece.remove_prefix(1);
      while (!piece.empty() && isSpaceOrTab(piece.back())) piece.remove_suffix(1);
      type.mediaType = piece;
      break;
    }
    start = end + 1;
  }
  for (std::size_t at = lower.find("charset"); at != std::string::npos; at = lower.find("charset", at + 1)) {
    std::size_t i = at + 7;
    while (i < lower.size() && isWhiteByte(lower[i])) ++i;
    if (i >= lower.size() || lower[i] != '=') continue;
    ++i;
    while (i < lower.size() && isWhiteByte(lower[i])) ++i;
    if (i < lower.size() && lower[i] == '"') ++i;
    const std::size_t nameStart = i;
    while (i < lower.size() && !isWhiteByte(lower[i]) && lower[i] != ';' && lower[i] != '"') ++i;
    if (i == nameStart) continue;
    type.characterSet = lower.substr(nameStart, i - nameStart);
    break;
  }
  return type;
}

PageText PageReader::read(const std::string& url, std::int64_t limit, const std::optional<UUID>& run,
                          std::stop_token stop) {
  EgressRequest request;
  request.purpose = LedgerEntry::Purpose::page;
  request.url = url;
  request.method = EgressRequest::Method::get;
  request.run = run;
  request.identity = EgressIdentity::browser;
  const EgressResponse response = broker_->send(request, stop);
  if (response.status < 200 || response.status > 299)
    throw EgressError::withNumber(EgressError::Kind::status, response.status);

  const auto header = response.headers.find("content-type");
  const ContentType type = readContentType(header == response.headers.end() ? "" : header->second);
  const std::string decoded = ReadableText::decode(response.body, type.characterSet);
  const std::optional<WebURL> answering = parseWebURL(response.url);
  const std::string absolute = answering ? answering->absolute : response.url;

  ReadableText::Page page;
  if (type.mediaType == "text/html" || type.mediaType == "application/xhtml+xml" || type.mediaType.empty()) {
    page = ReadableText::fromHTML(decoded);
  } else if (type.mediaType.starts_with("text/")) {
    page = ReadableText::fromPlainText(decoded, lastAddressPiece(absolute));
  } else {
    throw EgressError::withText(EgressError::Kind::unreadable,
                                "The address holds " + type.mediaType + ", not a page of text.");
  }
  if (page.text.empty()) throw EgressError::plain(EgressError::Kind::noReadableText);
  if (page.title.empty() && answering) page.title = answering->host;
  return PageText{absolute, page.title, ReadableText::cut(page.text, limit)};
}

}  // namespace ostrin::egress
