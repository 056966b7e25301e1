#pragma once
// Where and how one search is sent, as a search provider describes it, and
// the form encoding of name and value pairs used for search query strings,
// form bodies and the encyclopedia's queries.

#include "OstrinSpec/Network/EgressRequest.hpp"

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ostrin::egress {

struct SearchEndpoint {
  enum class Method { get, post };
  // How a post body is written; not used for get.
  enum class Encoding { form, json };

  std::string url;
  Method method = Method::get;
  Encoding encoding = Encoding::form;
  // The name under which the person's words are sent.
  std::string queryParameter;
  // Further pairs sent with every search.
  std::map<std::string, std::string> parameters;
  std::map<std::string, std::string> headers;
  EgressIdentity identity = EgressIdentity::ostrin;

  bool operator==(const SearchEndpoint&) const = default;
};

// "GET" and "POST"; none for any other text.
std::optional<SearchEndpoint::Method> searchMethod(std::string_view rawValue);
const char* rawValue(SearchEndpoint::Method method);

// The pairs in the order given as name=value joined by "&"; every byte
// outside the unreserved characters becomes %XX, a space included.
std::string formURLEncoded(const std::vector<std::pair<std::string, std::string>>& pairs);

}  // namespace ostrin::egress

// Equal endpoints hash alike: the pairs count as sets, whatever order they
// were added in.
template <>
struct std::hash<ostrin::egress::SearchEndpoint> {
  std::size_t operator()(const ostrin::egress::SearchEndpoint& value) const noexcept;
};
