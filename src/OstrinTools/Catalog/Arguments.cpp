#include "OstrinTools/Catalog/Arguments.hpp"

#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace ostrin::tools {
namespace {

ToolFailure invalid(std::string message) {
  return ToolFailure(ToolFailure::Kind::invalid, std::move(message));
}

// A finite number read from the whole text, as the C locale writes numbers.
std::optional<double> numberFromText(std::string_view text) {
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    if (text.starts_with('+') || text.starts_with('-')) return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

Arguments::Arguments(const ToolCall& call, const ToolSpec& spec) : spec(spec), values(call.arguments) {
  if (call.tool != spec.name) throw invalid("This call is for " + call.tool + ", not " + spec.name + ".");
  for (const auto& [name, value] : values) {
    const bool known = std::any_of(spec.parameters.begin(), spec.parameters.end(),
                                   [&](const ToolParameter& parameter) { return parameter.name == name; });
    if (known) continue;
    std::string message = spec.name + " has no argument named \"" + name + "\". ";
    if (spec.parameters.empty()) {
      message += "It takes no arguments.";
    } else {
      message += "Its arguments are: ";
      for (std::size_t i = 0; i < spec.parameters.size(); ++i) {
        message += (i > 0 ? ", " : "") + spec.parameters[i].name;
      }
      message += ".";
    }
    throw invalid(message);
  }
}

std::string Arguments::describeParameter(std::string_view name) const {
  for (const auto& parameter : spec.parameters) {
    if (parameter.name == name) return parameter.name + ": " + parameter.phrase + ".";
  }
  return {};
}

std::vector<std::string> Arguments::texts(std::string_view name) const {
  const auto needs = [&] {
    return invalid(spec.name + " needs " + std::string(name) + ". " + describeParameter(name));
  };
  const auto found = values.find(name);
  if (found == values.end() || found->second.isNull()) throw needs();
  const JSONValue::Array* list = found->second.arrayValue();
  const JSONValue::Array single{found->second};
  std::vector<std::string> out;
  for (const auto& element : list ? *list : single) {
    const std::string* text = element.stringValue();
    if (!text) {
      throw invalid(spec.name + ": every entry of " + std::string(name) + " must be text. " + describeParameter(name));
    }
    const std::string_view trimmed = trimmingSpacesAndLineBreaks(*text);
    if (!trimmed.empty()) out.emplace_back(trimmed);
  }
  if (out.empty()) throw needs();
  return out;
}

std::optional<std::string> Arguments::text(std::string_view name) const {
  const auto found = values.find(name);
  if (found == values.end() || found->second.isNull()) return std::nullopt;
  const JSONValue* value = &found->second;
  if (const auto* list = value->arrayValue(); list && list->size() == 1) value = &list->front();
  if (const std::string* text = value->stringValue()) {
    const std::string_view trimmed = trimmingSpacesAndLineBreaks(*text);
    if (trimmed.empty()) return std::nullopt;
    return std::string(trimmed);
  }
  if (const auto number = value->numberValue(); number && std::trunc(*number) == *number && std::fabs(*number) < 1e15) {
    return std::to_string(static_cast<std::int64_t>(*number));
  }
  throw invalid(spec.name + ": " + std::string(name) + " must be one piece of text. " + describeParameter(name));
}

std::optional<double> Arguments::number(std::string_view name) const {
  const auto found = values.find(name);
  if (found == values.end() || found->second.isNull()) return std::nullopt;
  if (const auto number = found->second.numberValue(); number && std::isfinite(*number)) return *number;
  if (const std::string* text = found->second.stringValue()) {
    const std::string_view trimmed = trimmingSpacesAndLineBreaks(*text);
    if (trimmed.empty()) return std::nullopt;
    if (const auto number = numberFromText(trimmed)) return number;
  }
  throw invalid(spec.name + ": " + std::string(name) + " must be a number. " + describeParameter(name));
}

std::optional<bool> Arguments::flag(std::string_view name) const {
  const auto found = values.find(name);
  if (found == values.end() || found->second.isNull()) return std::nullopt;
  if (const auto flag = found->second.boolValue()) return flag;
  if (const std::string* text = found->second.stringValue()) {
    const std::string word = lowercased(trimmingSpacesAndLineBreaks(*text));
    if (word.empty()) return std::nullopt;
    if (word == "true" || word == "yes") return true;
    if (word == "false" || word == "no") return false;
  }
  throw invalid(spec.name + ": " + std::string(name) + " must be true or false. " + describeParameter(name));
}

std::string Arguments::foldedName(std::string_view text) {
  // Plain ASCII, as most names and much text are, is composed already, and
  // its only white space besides the space is the tab: the fold is done
  // without ICU.
  if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    std::string out(text);
    for (char& c : out) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c == '\t') c = ' ';
    }
    return out;
  }
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* composed = icu::Normalizer2::getNFCInstance(status);
  const icu::UnicodeString unicode =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
  std::string normal;
  (U_SUCCESS(status) ? composed->normalize(unicode, status) : unicode).toUTF8String(normal);
  const std::string lower = lowercased(normal);
  const icu::UnicodeString folded =
      icu::UnicodeString::fromUTF8(icu::StringPiece(lower.data(), static_cast<std::int32_t>(lower.size())));
  icu::UnicodeString spaced;
  for (std::int32_t at = 0; at < folded.length();) {
    const UChar32 c = folded.char32At(at);
    at += U16_LENGTH(c);
    spaced += (c == 0x09 || u_charType(c) == U_SPACE_SEPARATOR) ? UChar32{0x20} : c;
  }
  std::string out;
  spaced.toUTF8String(out);
  return out;
}

}  // namespace ostrin::tools
