#include "OstrinTools/Web/ReadPageTool.hpp"

#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Network/PageReading.hpp"
#include "OstrinSpec/Network/WebAddress.hpp"
#include "OstrinSpec/Network/WebText.hpp"
#include "OstrinTools/Catalog/ResultWording.hpp"
#include "OstrinTools/Web/WebTools.hpp"

#include <algorithm>

namespace ostrin::tools {

namespace {

struct AddressParts {
  std::string scheme;
  std::string host;
  bool hasCredentials = false;
};

// The scheme, host and whether a user name or password is carried; none when
// the text has no "scheme://".
std::optional<AddressParts> partsOf(std::string_view text) {
  const std::size_t mark = text.find("://");
  if (mark == std::string_view::npos || mark == 0) return std::nullopt;
  AddressParts parts;
  parts.scheme = lowercased(text.substr(0, mark));
  std::string_view authority = text.substr(mark + 3);
  authority = authority.substr(0, authority.find_first_of("/?#"));
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
    parts.hasCredentials = true;
    authority.remove_prefix(at + 1);
  }
  if (authority.starts_with("[")) {
    authority = authority.substr(1, authority.find(']') == std::string_view::npos ? 0 : authority.find(']') - 1);
  } else if (const std::size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
    authority = authority.substr(0, colon);
  }
  parts.host = lowercased(authority);
  return parts;
}

}  // namespace

ReadPageTool::ReadPageTool(std::int64_t maximumCharacters, std::function<Date()> now)
    : spec_(WebTools::spec("read_page",
                           "Read the text of one web page: one whose address the user gave, or one a web search just "
                           "returned.",
                           "Read a web page", "url", ParameterRole::url, "The web address of the page, copied exactly",
                           std::nullopt)),
      maximumCharacters_(std::max<std::int64_t>(maximumCharacters, 1)),
      now_(std::move(now)) {}

std::string ReadPageTool::address(const ToolCall& call, const ToolContext& context) const {
  const Arguments arguments(call, spec_);
  const std::string text = WebTools::required(arguments, "url");
  const auto notAnAddress = [&] {
    return ToolFailure(ToolFailure::Kind::invalid,
                       "\"" + text +
                           "\" is not a web address. Give an address the user typed or a search returned, such as "
                           "https://www.example.com/articles/2024/solar-power.");
  };
  if (WebTools::holdsWhiteSpace(text)) throw notAnAddress();
  std::string address;
  if (text.find("://") != std::string::npos)
    address = text;
  else if (WebAddress::isWebAddress(text))
    address = "https://" + text;
  else
    throw notAnAddress();
  const std::optional<AddressParts> parts = partsOf(address);
  if (!parts || parts->host.find('.') == std::string::npos) throw notAnAddress();
  if (parts->scheme != "https")
    throw ToolFailure(ToolFailure::Kind::refused, "Only https pages are read, and this address uses " + parts->scheme +
                                                      ". Tell the user; do not change the address.");
  if (parts->hasCredentials)
    throw ToolFailure(ToolFailure::Kind::refused,
                      "The address carries a user name or password, which Ostrin does not send. Tell the user.");
  if (!context.pages)
    throw ToolFailure(ToolFailure::Kind::precondition,
                      "Reading web pages is not connected in this session, so nothing was fetched. Tell the user the "
                      "page could not be read.");
  return address;
}

std::vector<Change> ReadPageTool::plan(const ToolCall& call, const ToolContext& context, std::stop_token) {
  address(call, context);
  return {};
}

ToolResult ReadPageTool::run(const ToolCall& call, const ToolContext& context, std::stop_token stop) {
  const std::string asked = address(call, context);
  const std::optional<AddressParts> askedParts = partsOf(asked);
  PageText page;
  try {
    page = context.pages->read(asked, maximumCharacters_, context.run, stop);
  } catch (...) {
    throw WebTools::failure(std::current_exception(),
                            "Reading " + (askedParts && !askedParts->host.empty() ? askedParts->host : asked));
  }
  const std::string text = excerpt(page.text, static_cast<std::size_t>(maximumCharacters_));
  const std::string title(trimmingSpacesAndLineBreaks(page.title));
  const std::optional<AddressParts> pageParts = partsOf(page.url);
  const std::string host = pageParts && !pageParts->host.empty()     ? pageParts->host
                           : askedParts && !askedParts->host.empty() ? askedParts->host
                                                                      : page.url;
  const std::string label = title.empty() ? host : "\"" + title + "\" (" + host + ")";
  const auto n = static_cast<std::int64_t>(characterCount(text));

  ToolResult result;
  result.data = JSONValue::object({{"url", page.url}, {"title", title}, {"characters", n}});
  if (text.empty()) {
    result.digest = "Opened " + label + ", but the page has no readable text.";
    return result;
  }
  result.digest = "Read " + label + ": " + groupedDigits(n) + (n == 1 ? " character" : " characters") + " of text.";
  result.detail = text;
  const WebText read{title.empty() ? host : title, page.url, host, WebText::Part::page, text,
                     WebText::readStamp(now_()), ""};
  result.records.push_back(Records{std::string(webTextLabel), {read.json()}});
  return result;
}

}  // namespace ostrin::tools
