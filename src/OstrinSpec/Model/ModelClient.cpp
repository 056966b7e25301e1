#include "OstrinSpec/Model/ModelClient.hpp"

namespace ostrin {

ModelClient::~ModelClient() = default;

std::int64_t ModelClient::estimatedTokenCount(std::string_view text) {
  return (static_cast<std::int64_t>(text.size()) + 3) / 4;
}

}  // namespace ostrin
