#include "OstrinEngine/Driver/Stop.hpp"

#include <type_traits>
#include <utility>

namespace ostrin::engine {

Stop::Stop(Kind kind) : kind_(std::move(kind)) {}

const char* Stop::what() const noexcept {
  return std::visit(
      [](const auto& stop) -> const char* {
        if constexpr (std::is_same_v<std::decay_t<decltype(stop)>, Cancelled>) {
          return "cancelled";
        } else {
          return stop.text.c_str();
        }
      },
      kind_);
}

}  // namespace ostrin::engine
