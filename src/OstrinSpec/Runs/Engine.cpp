#include "OstrinSpec/Runs/Engine.hpp"

namespace ostrin {

Engine::~Engine() = default;

}  // namespace ostrin
