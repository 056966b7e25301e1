#include "OstrinEngine/Driver/RequestReaders.hpp"

namespace ostrin::engine {

RequestReaders::~RequestReaders() = default;

}  // namespace ostrin::engine
