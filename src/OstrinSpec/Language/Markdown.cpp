#include "OstrinSpec/Language/Markdown.hpp"

#include "OstrinSpec/Language/CharacterText.hpp"
#include "Platform/Files/ContentType.hpp"

#include <algorithm>
#include <string>

namespace ostrin::Markdown {

using platform::ContentType;

bool isMarkdownType(const ContentType& type) {
  if (type.identifier() == "net.daringfireball.markdown") return true;
  if (!type.isDynamic()) return false;
  const auto extensions = type.filenameExtensions();
  return std::any_of(extensions.begin(), extensions.end(), [](const std::string& extension) {
    const std::string lowered = ostrin::lowercased(extension);
    return lowered == "md" || lowered == "markdown";
  });
}

bool isTextLike(const ContentType& type, const ContentType& asked) {
  if (type.conforms(asked)) return true;
  if (!isMarkdownType(type)) return false;
  static const ContentType textTypes[] = {ContentType::utf8PlainText(), ContentType::plainText(),
                                          ContentType::text(),          ContentType::data(),
                                          ContentType::item(),          ContentType::content()};
  return std::find(std::begin(textTypes), std::end(textTypes), asked) != std::end(textTypes);
}

}  // namespace ostrin::Markdown
