#pragma once
// What one successful model call gives back.

#include "OstrinSpec/Coding/JSONValue.hpp"
#include "OstrinSpec/Model/ModelUsage.hpp"

#include <cstdint>

namespace ostrin {

struct ModelResponse {
  // A JSON string holding a plain answer, or the value that fits the request's schema.
  JSONValue value;
  ModelUsage usage;
  // Wall time of the call, rounded to the nearest millisecond.
  std::int64_t milliseconds = 0;

  bool operator==(const ModelResponse&) const = default;
};

}  // namespace ostrin
