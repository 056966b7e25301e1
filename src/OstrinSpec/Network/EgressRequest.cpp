#include "OstrinSpec/Network/EgressRequest.hpp"

namespace ostrin {

const char* methodText(EgressRequest::Method method) {
  switch (method) {
    case EgressRequest::Method::get: return "GET";
    case EgressRequest::Method::post: return "POST";
  }
  return "GET";
}

}  // namespace ostrin
