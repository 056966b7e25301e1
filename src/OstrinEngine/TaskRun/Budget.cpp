#include "OstrinEngine/TaskRun/Budget.hpp"

#include "OstrinSpec/Coding/Hashing.hpp"

#include <algorithm>

namespace ostrin::engine {

Budget Budget::forContext(std::int64_t tokens) {
  const std::int64_t n = std::max<std::int64_t>(tokens, 2048);
  return {n * 18 / 100 * 3, n * 30 / 100 * 3, n * 15 / 100 * 3};
}

Budget Budget::halved() const {
  return {listing / 2, payload / 2, ledger / 2};
}

std::int64_t Budget::requestCharacters() const {
  return ledger;
}

}  // namespace ostrin::engine

std::size_t std::hash<ostrin::engine::Budget>::operator()(const ostrin::engine::Budget& value) const noexcept {
  return ostrin::hashFields(value.listing, value.payload, value.ledger);
}
