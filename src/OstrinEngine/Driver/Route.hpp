#pragma once
// Where routing sent a request: the intent it is handled as, whether it is
// handled with caution, whether the run may go online and to which sources,
// and a sentence to say before a conversational answer.

#include "OstrinSpec/Network/WebSource.hpp"

#include <optional>
#include <string>
#include <vector>

namespace ostrin::engine {

struct Route {
  // An intent label ("find_files", "chat") or the intent of a domain's request compiler.
  std::string intent;
  bool cautious = false;
  // True exactly for web_research.
  bool online = false;
  // In order of preference; empty unless online.
  std::vector<WebSource> sources;
  std::optional<std::string> preface;

  bool operator==(const Route&) const = default;
};

}  // namespace ostrin::engine
