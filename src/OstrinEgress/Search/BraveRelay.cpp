#include "OstrinEgress/Search/BraveRelay.hpp"

#include "OstrinEgress/Addresses/WebURL.hpp"
#include "OstrinEgress/Pages/ReadableText.hpp"
#include "OstrinSpec/Coding/CodingError.hpp"
#include "OstrinSpec/Coding/JSONValue.hpp"
#include "OstrinSpec/Network/OpenWeb.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace ostrin::egress {

namespace {

constexpr std::string_view notSetUpOnTheRelay =
    "Ostrin's web search isn't ready yet. Your words reached Ostrin's relay, and nothing was sent on to Brave.";

std::optional<JSONValue> parsed(std::string_view body) {
  try {
    return JSONValue::parse(body);
  } catch (const CodingError&) {
    return std::nullopt;
  }
}

std::optional<std::int64_t> wholeNumber(std::string_view text) {
  if (text.empty() || text.size() > 18) return std::nullopt;
  std::int64_t number = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  return number;
}

// "1 July" for "2025-07-01"; none when the text is no such date.
std::optional<std::string> dayAndMonth(std::string_view text) {
  std::vector<std::int64_t> numbers;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('-', start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start)
      if (const auto number = wholeNumber(text.substr(start, end - start))) numbers.push_back(*number);
    start = end + 1;
  }
  if (numbers.size() != 3 || numbers[1] < 1 || numbers[1] > 12 || numbers[2] < 1 || numbers[2] > 31)
    return std::nullopt;
  static constexpr std::array<std::string_view, 12> months{"January", "February", "March",     "April",
                                                           "May",     "June",     "July",      "August",
                                                           "September", "October", "November", "December"};
  return std::to_string(numbers[2]) + " " + std::string(months[static_cast<std::size_t>(numbers[1] - 1)]);
}

}  // namespace

std::optional<std::string> BraveRelay::unreadyReason() const {
  if (!address_) return std::string(OpenWeb::sentence);
  return std::nullopt;
}

SearchEndpoint BraveRelay::endpoint(std::int64_t count) const {
  if (!address_) throw EgressError::withText(EgressError::Kind::notSetUp, std::string(OpenWeb::sentence));
  std::string code;
  try {
    code = installCode_.value();
  } catch (const std::exception& error) {
    throw EgressError::withText(EgressError::Kind::notSetUp,
                                "Ostrin could not keep its install code, which the web search relay needs: " +
                                    std::string(error.what()) + " Nothing was sent.");
  }
  const std::int64_t clamped = std::clamp<std::int64_t>(count, 1, 20);
  return SearchEndpoint{*address_,
                        SearchEndpoint::Method::post,
                        SearchEndpoint::Encoding::json,
                        "q",
                        {{"install", code}, {"count", std::to_string(clamped)}},
                        {{"Accept", "application/json"}},
                        EgressIdentity::ostrin};
}

std::vector<WebResult> BraveRelay::results(std::string_view body, std::int64_t count) const {
  const std::optional<JSONValue> answer = parsed(body);
  const JSONValue* list = answer ? answer->member("results") : nullptr;
  if (list == nullptr || list->arrayValue() == nullptr)
    throw EgressError::withText(EgressError::Kind::unreadable, "The web search relay did not answer with search results.");
  std::vector<WebResult> results;
  if (count < 1) return results;
  for (const JSONValue& element : *list->arrayValue()) {
    if (element.objectValue() == nullptr) continue;
    const JSONValue* title = element.member("title");
    const JSONValue* url = element.member("url");
    if (title == nullptr || title->stringValue() == nullptr || url == nullptr || url->stringValue() == nullptr)
      continue;
    std::string tidiedTitle = ReadableText::tidy(*title->stringValue());
    if (tidiedTitle.empty()) continue;
    const std::optional<WebURL> address = parseWebURL(*url->stringValue());
    if (!address || (address->scheme != "http" && address->scheme != "https") || address->host.empty()) continue;
    const JSONValue* snippet = element.member("snippet");
    results.push_back(WebResult{std::move(tidiedTitle), *url->stringValue(),
                                snippet != nullptr && snippet->stringValue() != nullptr
                                    ? ReadableText::tidy(*snippet->stringValue())
                                    : std::string()});
    if (static_cast<std::int64_t>(results.size()) == count) break;
  }
  return results;
}

std::optional<EgressError> BraveRelay::failure(int status, std::string_view body) const {
  const std::optional<JSONValue> answer = parsed(body);
  const JSONValue* error = answer ? answer->member("error") : nullptr;
  if (error == nullptr || error->stringValue() == nullptr) return std::nullopt;
  if (status == 429 && *error->stringValue() == "limit") {
    std::string sentence = "Ostrin has used ";
    if (const JSONValue* limit = answer->member("limit")) {
      std::optional<double> number = limit->numberValue();
      if (const auto flag = limit->boolValue()) number = *flag ? 1 : 0;
      if (number && std::isfinite(*number) && std::fabs(*number) < 9e18)
        sentence += "all " + std::to_string(static_cast<std::int64_t>(std::trunc(*number))) + " of ";
    }
    sentence += "this month's searches of the open web on this Mac.";
    const JSONValue* resets = answer->member("resets");
    const std::optional<std::string> day =
        resets != nullptr && resets->stringValue() != nullptr ? dayAndMonth(*resets->stringValue()) : std::nullopt;
    sentence += day ? " They start again on " + *day + "." : std::string(" They start again next month.");
    sentence += " Nothing was sent to Brave.";
    return EgressError::withText(EgressError::Kind::limitReached, sentence);
  }
  if (status == 503 && *error->stringValue() == "not_configured")
    return EgressError::withText(EgressError::Kind::notSetUp, std::string(notSetUpOnTheRelay));
  return std::nullopt;
}

}  // namespace ostrin::egress
