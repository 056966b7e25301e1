#include "OstrinEngine/TaskRun/EgressChecks.hpp"

#include "OstrinEngine/TaskRun/StepTexts.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"
#include "OstrinSpec/Tools/ToolResult.hpp"
#include "OstrinSpec/Tools/ToolSpec.hpp"
#include "OstrinSpec/Network/WebAddress.hpp"

#include <algorithm>

namespace ostrin::engine {
namespace {

bool isWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The pieces of the text between runs of white space (a no-break space counts).
std::vector<std::string> whiteSpacePieces(std::string_view text) {
  const std::string spaced = replacingAll(text, "\u00A0", " ");
  std::vector<std::string> pieces;
  std::string current;
  for (const char c : spaced) {
    if (isWhiteSpace(c)) {
      if (!current.empty()) pieces.push_back(std::move(current));
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) pieces.push_back(std::move(current));
  return pieces;
}

// A cleaned address split into the scheme it was written with (or none) and the rest.
struct CleanAddress {
  std::string scheme;
  std::string rest;
};

CleanAddress split(std::string cleanedText) {
  for (const char* scheme : {"https://", "http://"}) {
    if (cleanedText.starts_with(scheme)) return {scheme, cleanedText.substr(std::string_view(scheme).size())};
  }
  return {{}, std::move(cleanedText)};
}

CleanAddress cleaned(std::string_view text) {
  return split(cleanWebAddress(text));
}

std::string joinedWords(const std::vector<std::string>& words, std::size_t limit) {
  std::string joined;
  for (std::size_t i = 0; i < std::min(limit, words.size()); ++i) {
    if (i > 0) joined += ", ";
    joined += words[i];
  }
  return joined;
}

// The address written by the person (a cleaned request address) lets the
// value leave: the same address, and no other scheme than the one typed.
bool restsOnTypedAddress(const CleanAddress& value, const std::set<std::string>& typedAddresses) {
  for (const auto& typed : typedAddresses) {
    const CleanAddress address = cleaned(typed);
    if (address.rest != value.rest) continue;
    if (address.scheme.empty() || value.scheme.empty() || address.scheme == value.scheme) return true;
  }
  return false;
}

}  // namespace

std::string cleanWebAddress(std::string_view text) {
  std::string lowered = lowercased(trimmingSpacesAndLineBreaks(text));
  std::string scheme;
  for (const char* written : {"https://", "http://"}) {
    if (lowered.starts_with(written)) {
      scheme = written;
      lowered.erase(0, scheme.size());
      break;
    }
  }
  if (lowered.starts_with("www.")) lowered.erase(0, 4);
  const std::string_view trailing = "/.,;:!?)\"'";
  while (!lowered.empty() && trailing.find(lowered.back()) != std::string_view::npos) lowered.pop_back();
  const std::string_view leading = "(\"'";
  std::size_t start = 0;
  while (start < lowered.size() && leading.find(lowered[start]) != std::string_view::npos) ++start;
  return scheme + lowered.substr(start);
}

std::string webAddressKey(std::string_view text) {
  return cleaned(text).rest;
}

std::vector<std::string> webAddressesIn(std::string_view text) {
  std::vector<std::string> addresses;
  std::set<std::string> keys;
  const std::string_view trimmed = "()[]<>\"'.,;:!?";
  for (auto& piece : whiteSpacePieces(text)) {
    std::string_view candidate = piece;
    while (!candidate.empty() && trimmed.find(candidate.front()) != std::string_view::npos) candidate.remove_prefix(1);
    while (!candidate.empty() && trimmed.find(candidate.back()) != std::string_view::npos) candidate.remove_suffix(1);
    if (candidate.empty() || !WebAddress::isWebAddress(candidate)) continue;
    if (!keys.insert(webAddressKey(candidate)).second) continue;
    addresses.emplace_back(candidate);
  }
  return addresses;
}

std::set<std::string> requestWebAddresses(std::string_view text) {
  std::set<std::string> addresses;
  for (const auto& address : webAddressesIn(text)) addresses.insert(cleanWebAddress(address));
  return addresses;
}

std::optional<std::string> checkEgressArguments(const JSONValue::Object& arguments, const ToolSpec& spec,
                                                std::string_view typed, const std::set<std::string>& searchAddresses) {
  const auto typedList = RequestWords::words(typed);
  const std::set<std::string> typedWords(typedList.begin(), typedList.end());
  const std::set<std::string> typedAddresses = requestWebAddresses(typed);
  for (const auto& parameter : spec.parameters) {
    if (!parameter.leavesDevice) continue;
    const auto found = arguments.find(parameter.name);
    if (found == arguments.end()) continue;
    for (const JSONValue* value : argumentValues(found->second)) {
      switch (value->kind()) {
        case JSONValue::Kind::number:
          if (!typedWords.contains(valueText(*value))) {
            return parameter.name + " would send a number the request does not contain.";
          }
          break;
        case JSONValue::Kind::string: {
          const std::string& text = *value->stringValue();
          if (parameter.role == ParameterRole::url) {
            if (restsOnTypedAddress(cleaned(text), typedAddresses) ||
                searchAddresses.contains(std::string(trimmingSpacesAndLineBreaks(text)))) {
              break;
            }
            return parameter.name +
                   " would open an address that is neither in the request nor among this run's search results: " +
                   text + ".";
          }
          std::vector<std::string> missing;
          for (auto& word : RequestWords::words(text)) {
            if (!typedWords.contains(word)) missing.push_back(std::move(word));
          }
          if (!missing.empty()) {
            return parameter.name + " would send words the request does not contain: " + joinedWords(missing, 5) + ".";
          }
          break;
        }
        case JSONValue::Kind::array:
        case JSONValue::Kind::object:
          return parameter.name + " would send a value that cannot be checked against the request.";
        case JSONValue::Kind::boolean:
        case JSONValue::Kind::null:
          break;
      }
    }
  }
  return std::nullopt;
}

std::vector<OutgoingValue> outgoingValues(const JSONValue::Object& arguments, const ToolSpec& spec) {
  const bool marksLeaving =
      std::any_of(spec.parameters.begin(), spec.parameters.end(), [](const auto& p) { return p.leavesDevice; });
  if (!marksLeaving && spec.tier != RiskTier::outward) return {};
  std::vector<OutgoingValue> values;
  for (const auto& parameter : spec.parameters) {
    if (marksLeaving && !parameter.leavesDevice) continue;
    const auto found = arguments.find(parameter.name);
    if (found == arguments.end()) continue;
    values.push_back({valueText(found->second), parameter.role});
  }
  return values;
}

std::vector<Outbound> outboundOf(const JSONValue::Object& arguments, const ToolSpec& spec) {
  const auto values = outgoingValues(arguments, spec);
  if (values.empty()) return {};
  if (spec.source) {
    std::string words;
    for (const auto& value : values) words += (words.empty() ? "" : " ") + value.text;
    return Outbound::forSource(words, *spec.source);
  }
  std::vector<Outbound> records;
  for (const auto& value : values) {
    const auto host = value.role == ParameterRole::url ? webAddressHost(value.text) : std::nullopt;
    if (host) {
      records.push_back({Outbound::Service::site, *host, value.text, std::nullopt, std::nullopt});
    } else {
      records.push_back({Outbound::Service::other, "The internet", value.text, std::nullopt, std::nullopt});
    }
  }
  return records;
}

bool opensGivenAddress(const ToolSpec& spec) {
  return std::any_of(spec.parameters.begin(), spec.parameters.end(), [](const auto& parameter) {
    return !parameter.isOptional && parameter.leavesDevice && parameter.role == ParameterRole::url;
  });
}

std::optional<std::string> whoSeesAddressText(const JSONValue::Object& arguments, const ToolSpec& spec) {
  if (outgoingValues(arguments, spec).empty()) return std::nullopt;
  if (spec.source) {
    switch (*spec.source) {
      case WebSource::weather:
      case WebSource::places:
      case WebSource::area:
        return "Apple sees this Mac's IP address, as it does for its own apps.";
      case WebSource::facts:
        return "Wikipedia sees this Mac's IP address, as with any browser.";
      case WebSource::openWeb:
        return "The relay sees this Mac's IP address and keeps no record of it; Brave does not see it.";
    }
  }
  if (opensGivenAddress(spec)) return "The site sees this Mac's IP address, as with any browser.";
  return "Whoever receives it sees this Mac's IP address.";
}

std::optional<std::string> outgoingText(const JSONValue::Object& arguments, const ToolSpec& spec) {
  const auto values = outgoingValues(arguments, spec);
  if (values.empty()) return std::nullopt;
  std::string text;
  for (const auto& value : values) text += (text.empty() ? "" : "\n") + value.text;
  return text;
}

std::vector<WebResult> webResultsForModel(const ToolResult& result) {
  std::vector<WebResult> pairs;
  if (!result.data) return pairs;
  const JSONValue* results = result.data->member("results");
  if (!results || !results->arrayValue()) return pairs;
  for (const auto& element : *results->arrayValue()) {
    const JSONValue* url = element.member("url");
    if (!url || !url->stringValue()) continue;
    const std::string address(trimmingSpacesAndLineBreaks(*url->stringValue()));
    if (!lowercased(address).starts_with("https://")) continue;
    if (whiteSpacePieces(address).size() != 1 || address.find("\u2028") != std::string::npos) continue;
    std::string title;
    if (const JSONValue* given = element.member("title"); given && given->stringValue()) {
      std::string_view rest = *given->stringValue();
      while (!rest.empty()) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        std::string_view line = rest.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) title += (title.empty() ? "" : " ") + std::string(line);
        rest.remove_prefix(std::min(end + 1, rest.size()));
      }
      title = std::string(CharacterText(title).prefix(120));
    }
    pairs.push_back({std::move(title), address});
  }
  return pairs;
}

}  // namespace ostrin::engine
