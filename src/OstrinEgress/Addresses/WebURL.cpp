#include "OstrinEgress/Addresses/WebURL.hpp"

#include "OstrinEgress/Text/AsciiCase.hpp"

#include <curl/curl.h>

#include <memory>

namespace ostrin::egress {

namespace {

struct FreeURL {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using URLHandle = std::unique_ptr<CURLU, FreeURL>;

std::optional<std::string> part(CURLU* url, CURLUPart which, unsigned flags = 0) {
  char* text = nullptr;
  if (curl_url_get(url, which, &text, flags) != CURLUE_OK || text == nullptr) return std::nullopt;
  std::string out(text);
  curl_free(text);
  return out;
}

std::optional<WebURL> described(CURLU* url) {
  WebURL out;
  out.scheme = lowercasedASCII(part(url, CURLUPART_SCHEME).value_or(""));
  std::string host = part(url, CURLUPART_HOST, CURLU_URLDECODE).value_or("");
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  out.host = std::move(host);
  out.hasCredentials = part(url, CURLUPART_USER).has_value() || part(url, CURLUPART_PASSWORD).has_value();
  const auto absolute = part(url, CURLUPART_URL);
  if (!absolute) return std::nullopt;
  out.absolute = *absolute;
  return out;
}

}  // namespace

std::string schemeOf(std::string_view text) {
  std::size_t end = 0;
  while (end < text.size()) {
    const char c = text[end];
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
    if (!letter && !(end > 0 && other)) break;
    ++end;
  }
  if (end == 0 || end >= text.size() || text[end] != ':') return {};
  return lowercasedASCII(text.substr(0, end));
}

namespace {

// The parser reads "https:///name" and "https:/name" as naming the host
// "name", though no host follows "//" there; such an address names none. A
// reference with no scheme and no "//" is a path and has no host of its own.
bool hostFollowsTwoSlashes(std::string_view text) {
  const std::string scheme = schemeOf(text);
  const std::string_view rest = scheme.empty() ? text : text.substr(scheme.size() + 1);
  if (scheme.empty() && !rest.starts_with("//")) return true;
  return rest.starts_with("//") && rest.size() > 2 && rest[2] != '/' && rest[2] != '\\';
}

}  // namespace

std::optional<WebURL> parseWebURL(std::string_view text) {
  if (!hostFollowsTwoSlashes(text)) return std::nullopt;
  URLHandle url(curl_url());
  if (!url) return std::nullopt;
  const std::string owned(text);
  if (curl_url_set(url.get(), CURLUPART_URL, owned.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
    return std::nullopt;
  }
  return described(url.get());
}

std::optional<WebURL> resolveWebURL(std::string_view base, std::string_view location) {
  if (!hostFollowsTwoSlashes(base) || !hostFollowsTwoSlashes(location)) return std::nullopt;
  URLHandle url(curl_url());
  if (!url) return std::nullopt;
  const std::string ownedBase(base);
  const std::string ownedLocation(location);
  if (curl_url_set(url.get(), CURLUPART_URL, ownedBase.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK ||
      curl_url_set(url.get(), CURLUPART_URL, ownedLocation.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
    return std::nullopt;
  }
  return described(url.get());
}

}  // namespace ostrin::egress
