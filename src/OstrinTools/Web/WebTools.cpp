#include "OstrinTools/Web/WebTools.hpp"

#include "OstrinSpec/Concurrency/Cancellation.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace ostrin::tools {

ToolSpec WebTools::spec(std::string name, std::string phrase, std::string title, std::string parameter,
                        ParameterRole role, std::string parameterPhrase, std::optional<WebSource> source) {
  return ToolSpec(std::move(name), "web", std::move(phrase), std::move(title),
                  {ToolParameter{std::move(parameter), std::move(parameterPhrase), role, false, false, true, {}}},
                  {Effect::reads, Effect::network}, RiskTier::read, Provenance::web, false, {}, {}, {}, source);
}

std::string WebTools::required(const Arguments& arguments, const std::string& name) {
  std::optional<std::string> text = arguments.text(name);
  if (!text)
    throw ToolFailure(ToolFailure::Kind::invalid,
                      arguments.spec.name + " needs " + name + ". " + arguments.describeParameter(name));
  return *text;
}

bool WebTools::isWhiteSpace(std::int32_t point) {
  return point >= 0 && u_hasBinaryProperty(point, UCHAR_WHITE_SPACE) != 0;
}

bool WebTools::holdsWhiteSpace(std::string_view text) {
  const auto length = static_cast<std::int32_t>(text.size());
  for (std::int32_t offset = 0; offset < length;) {
    UChar32 point = 0;
    U8_NEXT(text.data(), offset, length, point);
    if (isWhiteSpace(point)) return true;
  }
  return false;
}

std::string WebTools::joinedWords(const std::string& text) {
  std::string joined;
  bool gap = false;
  const auto length = static_cast<std::int32_t>(text.size());
  for (std::int32_t offset = 0; offset < length;) {
    const std::int32_t start = offset;
    UChar32 point = 0;
    U8_NEXT(text.data(), offset, length, point);
    if (isWhiteSpace(point)) {
      gap = true;
      continue;
    }
    if (gap && !joined.empty()) joined += ' ';
    gap = false;
    joined.append(text, static_cast<std::size_t>(start), static_cast<std::size_t>(offset - start));
  }
  return joined;
}

std::string WebTools::words(const Arguments& arguments, const std::string& name, const std::string& label) {
  const std::string joined = joinedWords(required(arguments, name));
  if (joined.empty())
    throw ToolFailure(ToolFailure::Kind::invalid, arguments.spec.name + " needs " + label + ", in the user's own words.");
  const std::size_t count = characterCount(joined);
  if (count > maximumWords)
    throw ToolFailure(ToolFailure::Kind::invalid, "The " + label + " is " + std::to_string(count) +
                                                      " characters long. It is a few words from the user's request, "
                                                      "at most " +
                                                      std::to_string(maximumWords) + " characters. Shorten it.");
  return joined;
}

ToolFailure WebTools::failure(const std::exception_ptr& error, const std::string& label) {
  try {
    std::rethrow_exception(error);
  } catch (const Cancellation&) {
    throw;
  } catch (const ToolFailure& failure) {
    return failure;
  } catch (const std::exception& other) {
    return ToolFailure(ToolFailure::Kind::refused, label + " was not carried out: " + other.what() +
                                                       " Tell the user; do not retry with different words.");
  }
}

}  // namespace ostrin::tools
