#include "OstrinDesign/Style/SidebarRow.hpp"

#include "OstrinDesign/Style/OstrinFormat.hpp"

namespace ostrin {

std::string trailingText(const SidebarRow::Trailing& trailing, const Locale& locale) {
  if (const auto* count = std::get_if<SidebarRow::Count>(&trailing)) return OstrinFormat::number(count->value, locale);
  if (const auto* badge = std::get_if<SidebarRow::Badge>(&trailing)) return badge->text;
  return {};
}

}  // namespace ostrin
