#include "OstrinSpec/Network/SiteLabel.hpp"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>

namespace ostrin {
namespace {

bool isASCIILetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isASCIIDigit(char c) { return c >= '0' && c <= '9'; }

// The characters an address's authority may hold: unreserved, percent signs,
// sub-delimiters, ":", "@" and the brackets of an IP literal. Bytes past
// ASCII are let through for hosts written in other scripts.
bool isAuthorityCharacter(char c) {
  if (static_cast<unsigned char>(c) >= 0x80) return true;
  if (isASCIILetter(c) || isASCIIDigit(c)) return true;
  return std::string_view("-._~%!$&'()*+,;=:@[]").find(c) != std::string_view::npos;
}

bool hasSpaceOrControl(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7F;
  });
}

// The host of an absolute address "scheme://[userinfo@]host[:port]...", or
// none when the text is not one.
std::optional<std::string_view> hostOf(std::string_view address) {
  if (address.empty() || hasSpaceOrControl(address) || !isASCIILetter(address.front())) return std::nullopt;
  const std::size_t colon = address.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view scheme = address.substr(0, colon);
  const bool schemeIsValid = std::all_of(scheme.begin(), scheme.end(), [](char c) {
    return isASCIILetter(c) || isASCIIDigit(c) || c == '+' || c == '-' || c == '.';
  });
  if (!schemeIsValid || address.substr(colon + 1, 2) != "//") return std::nullopt;

  std::string_view authority = address.substr(colon + 3);
  authority = authority.substr(0, authority.find_first_of("/?#"));
  if (!std::all_of(authority.begin(), authority.end(), isAuthorityCharacter)) return std::nullopt;
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);

  std::string_view host;
  std::string_view rest;
  if (authority.starts_with('[')) {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    host = authority.substr(1, close - 1);
    rest = authority.substr(close + 1);
  } else {
    const std::size_t portColon = authority.find(':');
    host = authority.substr(0, portColon);
    rest = portColon == std::string_view::npos ? std::string_view() : authority.substr(portColon);
  }
  if (host.find_first_of("[]") != std::string_view::npos) return std::nullopt;
  if (!rest.empty()) {
    if (rest.front() != ':' || !std::all_of(rest.begin() + 1, rest.end(), isASCIIDigit)) return std::nullopt;
  }
  return host;
}

bool isOrUnder(std::string_view host, std::string_view domain) {
  return host == domain ||
         (host.size() > domain.size() && host.ends_with(domain) && host[host.size() - domain.size() - 1] == '.');
}

}  // namespace

std::optional<std::string> siteLabel(std::string_view address) {
  const auto host = hostOf(address);
  if (!host || host->empty()) return std::nullopt;
  icu::UnicodeString lowered =
      icu::UnicodeString::fromUTF8(icu::StringPiece(host->data(), static_cast<int32_t>(host->size())));
  lowered.toLower(icu::Locale::getRoot());
  std::string result;
  lowered.toUTF8String(result);

  if (isOrUnder(result, "wikipedia.org")) return "Wikipedia";
  if (isOrUnder(result, "wikidata.org")) return "Wikidata";
  if (result.starts_with("www.")) result.erase(0, 4);
  return result;
}

}  // namespace ostrin
