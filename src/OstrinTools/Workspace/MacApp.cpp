#include "OstrinTools/Workspace/MacApp.hpp"

#include "OstrinSpec/Coding/Hashing.hpp"

std::size_t std::hash<ostrin::tools::MacApp>::operator()(const ostrin::tools::MacApp& value) const noexcept {
  return ostrin::hashFields(value.name, value.bundleIdentifier, value.location, value.processIdentifier,
                            value.isFrontmost, value.isHidden, value.isSystem);
}
