#include "OstrinSpec/Network/OpenWeb.hpp"

#include <utility>

namespace ostrin::OpenWeb {

ReplyOffer offer(std::string searchWords) {
  return {std::string(title), std::string(title), std::nullopt, std::nullopt, std::move(searchWords), std::nullopt};
}

}  // namespace ostrin::OpenWeb
