#include "OstrinSpec/Compiling/PermissionSheet.hpp"

#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin {

PermissionSheet PermissionSheet::forConnection(Connection connection, std::string_view purpose,
                                               std::optional<std::string> refused, bool isOptional) {
  return {std::string(toString(connection)),
          connectTitle(connection),
          explanation(connection),
          refused ? std::move(*refused) : refusedText(connection),
          isOptional,
          connection,
          needsPermissionSentence(purpose)};
}

}  // namespace ostrin

std::size_t std::hash<ostrin::PermissionSheet>::operator()(const ostrin::PermissionSheet& value) const noexcept {
  return ostrin::hashFields(value.id, value.title, value.text, value.refused, value.isOptional, value.connection,
                            value.need);
}
