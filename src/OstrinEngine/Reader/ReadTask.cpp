#include "OstrinEngine/Reader/ReadTask.hpp"

namespace ostrin::engine {

bool ItemWords::isSpecific() const {
  if (!selection.kinds.empty() || !selection.extensions.empty() || !selection.exactNames.empty() ||
      !selection.mentions.empty() || selection.date || selection.copiesOf) {
    return true;
  }
  return unknown.size() < selection.names.size();
}

std::optional<ReadTask::Act> ReadTask::named(std::string_view text) {
  return fromString<Act>(text);
}

bool ReadTask::changesFiles(Act act) {
  switch (act) {
    case Act::move:
    case Act::copy:
    case Act::setAside:
    case Act::rename:
    case Act::makeFolder:
    case Act::write:
      return true;
    case Act::summarize:
    case Act::compare:
    case Act::find:
    case Act::answer:
      return false;
  }
  return false;
}

bool ReadTask::needsDestination() const {
  return (act == Act::move || act == Act::copy) && !destination;
}

}  // namespace ostrin::engine
