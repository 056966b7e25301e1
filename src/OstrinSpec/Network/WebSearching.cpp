#include "OstrinSpec/Network/WebSearching.hpp"

namespace ostrin {

WebSearching::~WebSearching() = default;

}  // namespace ostrin
