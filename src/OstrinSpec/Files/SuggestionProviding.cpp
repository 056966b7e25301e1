#include "OstrinSpec/Files/SuggestionProviding.hpp"

namespace ostrin {

SuggestionProviding::~SuggestionProviding() = default;

}  // namespace ostrin
