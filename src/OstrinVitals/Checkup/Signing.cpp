#include "OstrinVitals/Checkup/Signing.hpp"

#include <array>
#include <string_view>

namespace ostrin::vitals::Signing {

std::optional<std::string> Signer::shownName() const {
  if (isApple) return "Apple";
  if (!name) return team;
  std::string shown = *name;
  static constexpr std::array<std::string_view, 5> kinds{
      "Developer ID Application: ", "Apple Development: ", "Apple Distribution: ", "Mac Developer: ",
      "3rd Party Mac Developer Application: "};
  for (const auto kind : kinds) {
    if (shown.starts_with(kind)) shown.erase(0, kind.size());
  }
  const auto open = shown.rfind('(');
  if (shown.ends_with(')') && open != std::string::npos) {
    std::string_view kept(shown.data(), open);
    while (!kept.empty() && (kept.front() == ' ' || kept.front() == '\t')) kept.remove_prefix(1);
    while (!kept.empty() && (kept.back() == ' ' || kept.back() == '\t')) kept.remove_suffix(1);
    return std::string(kept);
  }
  return shown;
}

std::optional<Signer> read(const std::string&) {
  return std::nullopt;
}

}  // namespace ostrin::vitals::Signing
