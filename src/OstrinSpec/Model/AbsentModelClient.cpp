#include "OstrinSpec/Model/AbsentModelClient.hpp"

#include <stdexcept>

namespace ostrin {

AbsentModelClient::AbsentModelClient(AgentAvailability availability) : availability_(availability) {
  if (isReady(availability)) throw std::invalid_argument("An absent model client needs a reason other than ready.");
}

AbsentModelClient::~AbsentModelClient() = default;

ModelInfo AbsentModelClient::describe() {
  return ModelInfo(availability_);
}

std::int64_t AbsentModelClient::tokenCount(std::string_view text) {
  return estimatedTokenCount(text);
}

ModelResponse AbsentModelClient::respond(const ModelRequest&, std::stop_token) {
  throw ModelError::unavailable(advice(availability_));
}

AsyncStream<std::string> AbsentModelClient::stream(const ModelRequest&) {
  auto [stream, continuation] = AsyncStream<std::string>::make();
  continuation.finish(std::make_exception_ptr(ModelError::unavailable(advice(availability_))));
  return stream;
}

}  // namespace ostrin
