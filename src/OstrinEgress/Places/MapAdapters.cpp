#include "OstrinEgress/Places/MapAdapters.hpp"

#include "OstrinSpec/Concurrency/Cancellation.hpp"

namespace ostrin::egress {

MapSearching::~MapSearching() = default;
PlaceLocating::~PlaceLocating() = default;
AreaSearching::~AreaSearching() = default;

std::optional<EgressError> serviceFailure(const std::exception_ptr& error, std::string_view service,
                                          std::string_view failed) {
  try {
    std::rethrow_exception(error);
  } catch (const EgressError& egress) {
    return egress;
  } catch (const Cancellation&) {
    return std::nullopt;
  } catch (const std::exception& other) {
    return EgressError::withText(EgressError::Kind::connectionFailed, std::string(service) + ": " + other.what());
  } catch (...) {
    return EgressError::withText(EgressError::Kind::connectionFailed, std::string(service) + ": " + std::string(failed));
  }
}

std::optional<EgressError> mapKitFailure(const std::exception_ptr& error) {
  return serviceFailure(error, "Apple Maps", "the map service failed.");
}

}  // namespace ostrin::egress
