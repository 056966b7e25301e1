#include "OstrinSpec/Network/WebConsent.hpp"

namespace ostrin {

WebConsent::~WebConsent() = default;

}  // namespace ostrin
