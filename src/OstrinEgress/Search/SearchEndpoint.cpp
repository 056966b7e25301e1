#include "OstrinEgress/Search/SearchEndpoint.hpp"

#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin::egress {

namespace {

bool isUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

std::size_t hashOfPairs(const std::map<std::string, std::string>& pairs) {
  std::size_t seed = pairs.size();
  for (const auto& [name, value] : pairs) ostrin::hashCombine(seed, ostrin::hashFields(name, value));
  return seed;
}

void appendEncoded(std::string& out, std::string_view text) {
  static constexpr char digits[] = "0123456789ABCDEF";
  for (const char byte : text) {
    const auto c = static_cast<unsigned char>(byte);
    if (isUnreserved(c)) {
      out += byte;
    } else {
      out += '%';
      out += digits[c >> 4];
      out += digits[c & 0x0F];
    }
  }
}

}  // namespace

std::optional<SearchEndpoint::Method> searchMethod(std::string_view rawValue) {
  if (rawValue == "GET") return SearchEndpoint::Method::get;
  if (rawValue == "POST") return SearchEndpoint::Method::post;
  return std::nullopt;
}

const char* rawValue(SearchEndpoint::Method method) {
  switch (method) {
    case SearchEndpoint::Method::get: return "GET";
    case SearchEndpoint::Method::post: return "POST";
  }
  return "GET";
}

std::string formURLEncoded(const std::vector<std::pair<std::string, std::string>>& pairs) {
  std::string out;
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    if (i > 0) out += '&';
    appendEncoded(out, pairs[i].first);
    out += '=';
    appendEncoded(out, pairs[i].second);
  }
  return out;
}

}  // namespace ostrin::egress

std::size_t std::hash<ostrin::egress::SearchEndpoint>::operator()(
    const ostrin::egress::SearchEndpoint& value) const noexcept {
  return ostrin::hashFields(value.url, value.method, value.encoding, value.queryParameter,
                            ostrin::egress::hashOfPairs(value.parameters),
                            ostrin::egress::hashOfPairs(value.headers), value.identity);
}
