#include "OstrinEgress/Updates/UpdateFeed.hpp"

#include "OstrinSpec/Language/CharacterText.hpp"

#include <expat.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <memory>

namespace ostrin::egress {

namespace {

struct Reader {
  std::vector<UpdateItem> items;
  bool inItem = false;
  bool inCData = false;
  std::string text;
  std::map<std::string, std::string> fields;
  std::map<std::string, std::string> enclosure;

  std::optional<std::string> field(const std::string& name) const {
    const auto found = fields.find(name);
    return found == fields.end() ? std::nullopt : std::optional(found->second);
  }
  std::optional<std::string> attribute(const std::string& name) const {
    const auto found = enclosure.find(name);
    return found == enclosure.end() ? std::nullopt : std::optional(found->second);
  }

  void makeItem() {
    UpdateItem item;
    const auto build = field("sparkle:version") ? field("sparkle:version") : attribute("sparkle:version");
    const auto url = attribute("url");
    const auto signature = attribute("sparkle:edSignature");
    if (!build || !url || url->empty() || !signature) return;
    item.build = *build;
    const auto shortVersion = field("sparkle:shortVersionString") ? field("sparkle:shortVersionString")
                                                                  : attribute("sparkle:shortVersionString");
    item.shortVersion = shortVersion.value_or(*build);
    item.url = *url;
    item.edSignature = *signature;
    item.minimumSystemVersion = field("sparkle:minimumSystemVersion");
    if (const auto length = attribute("length")) {
      std::string_view digits = *length;
      const bool negative = !digits.empty() && digits.front() == '-';
      if (!digits.empty() && (digits.front() == '+' || negative)) digits.remove_prefix(1);
      const bool onlyDigits =
          !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
      const std::string number = (negative ? "-" : "") + std::string(digits);
      std::int64_t value = 0;
      const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
      if (onlyDigits && error == std::errc() && end == number.data() + number.size()) item.length = value;
    }
    items.push_back(std::move(item));
  }
};

void XMLCALL onStart(void* context, const XML_Char* name, const XML_Char** attributes) {
  auto& reader = *static_cast<Reader*>(context);
  reader.text.clear();
  const std::string element(name);
  if (element == "item") {
    reader.inItem = true;
    reader.fields.clear();
    reader.enclosure.clear();
  } else if (element == "enclosure" && reader.inItem) {
    reader.enclosure.clear();
    for (int i = 0; attributes[i] != nullptr && attributes[i + 1] != nullptr; i += 2) {
      reader.enclosure[attributes[i]] = attributes[i + 1];
    }
  }
}

void XMLCALL onEnd(void* context, const XML_Char* name) {
  auto& reader = *static_cast<Reader*>(context);
  if (reader.inItem) {
    const std::string element(name);
    if (element == "sparkle:version" || element == "sparkle:shortVersionString" ||
        element == "sparkle:minimumSystemVersion") {
      reader.fields[element] = std::string(trimmingSpacesAndLineBreaks(reader.text));
    } else if (element == "item") {
      reader.inItem = false;
      reader.makeItem();
    }
  }
  reader.text.clear();
}

void XMLCALL onText(void* context, const XML_Char* text, int length) {
  auto& reader = *static_cast<Reader*>(context);
  if (!reader.inCData) reader.text.append(text, static_cast<std::size_t>(length));
}

void XMLCALL onCDataStart(void* context) { static_cast<Reader*>(context)->inCData = true; }
void XMLCALL onCDataEnd(void* context) { static_cast<Reader*>(context)->inCData = false; }

struct FreeParser {
  void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

}  // namespace

std::optional<std::vector<UpdateItem>> UpdateFeed::parse(std::string_view document) {
  const std::unique_ptr<std::remove_pointer_t<XML_Parser>, FreeParser> parser(XML_ParserCreate("UTF-8"));
  if (!parser) return std::nullopt;
  Reader reader;
  XML_SetUserData(parser.get(), &reader);
  XML_SetElementHandler(parser.get(), onStart, onEnd);
  XML_SetCharacterDataHandler(parser.get(), onText);
  XML_SetCdataSectionHandler(parser.get(), onCDataStart, onCDataEnd);
  // External entities are never fetched: no handler is set, and parameter
  // entities are not parsed.
  XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);
  if (document.size() > static_cast<std::size_t>(INT32_MAX)) return std::nullopt;
  if (XML_Parse(parser.get(), document.data(), static_cast<int>(document.size()), XML_TRUE) != XML_STATUS_OK) {
    return std::nullopt;
  }
  return reader.items;
}

std::vector<std::int64_t> UpdateFeed::versionParts(std::string_view version) {
  std::vector<std::int64_t> parts;
  std::size_t start = 0;
  while (start <= version.size()) {
    std::size_t end = version.find('.', start);
    if (end == std::string_view::npos) end = version.size();
    const std::string_view piece = version.substr(start, end - start);
    start = end + 1;
    if (piece.empty()) continue;
    std::size_t digits = 0;
    while (digits < piece.size() && piece[digits] >= '0' && piece[digits] <= '9') ++digits;
    // A numeric character of another kind (a fraction, another script's
    // numeral) right after the digits spoils the whole run.
    bool spoiled = false;
    if (digits < piece.size()) {
      std::int32_t offset = static_cast<std::int32_t>(digits);
      UChar32 point = 0;
      U8_NEXT(piece.data(), offset, static_cast<std::int32_t>(piece.size()), point);
      spoiled = point >= 0 && u_getNumericValue(point) != U_NO_NUMERIC_VALUE;
    }
    std::int64_t value = 0;
    if (digits > 0 && !spoiled) {
      const auto [end2, error] = std::from_chars(piece.data(), piece.data() + digits, value);
      if (error != std::errc() || end2 != piece.data() + digits) value = 0;
    }
    parts.push_back(value);
  }
  return parts;
}

bool UpdateFeed::isNewer(std::string_view version, std::string_view than) {
  const auto a = versionParts(version);
  const auto b = versionParts(than);
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    const std::int64_t left = i < a.size() ? a[i] : 0;
    const std::int64_t right = i < b.size() ? b[i] : 0;
    if (left != right) return left > right;
  }
  return false;
}

bool UpdateFeed::systemMeets(const std::array<std::int64_t, 3>& system, std::string_view minimum) {
  const auto parts = versionParts(minimum);
  for (std::size_t i = 0; i < 3; ++i) {
    const std::int64_t wanted = i < parts.size() ? parts[i] : 0;
    if (system[i] != wanted) return system[i] > wanted;
  }
  for (std::size_t i = 3; i < parts.size(); ++i) {
    if (parts[i] != 0) return false;
  }
  return true;
}

std::optional<UpdateItem> UpdateFeed::offer(const std::vector<UpdateItem>& items, std::string_view build,
                                            const std::optional<std::array<std::int64_t, 3>>& system) {
  std::optional<UpdateItem> choice;
  for (const UpdateItem& item : items) {
    if (!isNewer(item.build, build)) continue;
    if (item.minimumSystemVersion && (!system || !systemMeets(*system, *item.minimumSystemVersion))) continue;
    if (!choice || isNewer(item.build, choice->build)) choice = item;
  }
  return choice;
}

}  // namespace ostrin::egress
