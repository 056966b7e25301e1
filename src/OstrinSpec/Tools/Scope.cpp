#include "OstrinSpec/Tools/Scope.hpp"

#include "OstrinSpec/Coding/Hashing.hpp"

#include <utility>

namespace ostrin {
namespace {

Scope::Trash standInInside(const std::string& holding) {
  std::string folder = holding;
  while (folder.size() > 1 && folder.ends_with('/')) folder.pop_back();
  if (!folder.ends_with('/')) folder += '/';
  return {Scope::Trash::StandIn{folder + "Trash"}};
}

}  // namespace

Scope::Scope(std::string home, std::vector<std::string> roots, std::vector<std::string> protectedPlaces,
             std::string holding, std::optional<Trash> trash)
    : home(std::move(home)),
      roots(std::move(roots)),
      protectedPlaces(std::move(protectedPlaces)),
      holding(std::move(holding)),
      trash(trash ? std::move(*trash) : standInInside(this->holding)) {}

}  // namespace ostrin

std::size_t std::hash<ostrin::Scope>::operator()(const ostrin::Scope& value) const noexcept {
  std::size_t trash = value.trash.place.index();
  if (const auto* standIn = value.trash.as<ostrin::Scope::Trash::StandIn>()) {
    ostrin::hashCombine(trash, ostrin::hashOf(standIn->folder));
  }
  return ostrin::hashFields(value.home, value.roots, value.protectedPlaces, value.holding, trash);
}
