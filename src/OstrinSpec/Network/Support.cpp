#include "OstrinSpec/Network/Support.hpp"

#include <algorithm>
#include <cctype>
#include <string>

namespace ostrin::Support {
namespace {

std::string lowered(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// The text with its percent escapes undone; none when an escape is broken.
bool decoded(std::string_view text, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    if (i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
        !std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
      return false;
    }
    out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
    i += 2;
  }
  return true;
}

}  // namespace

bool isSupportMail(std::string_view link) {
  const auto colon = link.find(':');
  if (colon == std::string_view::npos || lowered(link.substr(0, colon)) != "mailto") return false;
  std::string_view rest = link.substr(colon + 1);
  if (rest.find('#') != std::string_view::npos) return false;
  const auto question = rest.find('?');
  std::string path;
  if (!decoded(rest.substr(0, question), path) || lowered(path) != address) return false;
  if (question == std::string_view::npos) return true;
  std::string_view query = rest.substr(question + 1);
  while (true) {
    const auto amp = query.find('&');
    const std::string_view item = query.substr(0, amp);
    std::string name;
    if (!decoded(item.substr(0, item.find('=')), name)) return false;
    name = lowered(name);
    if (name != "subject" && name != "body") return false;
    if (amp == std::string_view::npos) return true;
    query = query.substr(amp + 1);
  }
}

}  // namespace ostrin::Support
