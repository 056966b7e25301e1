#include "OstrinAgentUI/Conversation/Turns.hpp"

#include "OstrinAgentUI/Runs/RunState.hpp"

namespace ostrin {

std::string Turns::sentence(std::string_view request) {
  std::string_view rest = request;
  while (!rest.empty()) {
    const auto end = rest.find('\n');
    const auto line = rest.substr(0, end);
    if (!line.empty()) return std::string(line);
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return std::string(request);
}

std::optional<Turns::Origin> Turns::origin(const RunState& run) {
  if (run.routine) return Origin{*run.routine, "Your routine, " + *run.routine, "clock.arrow.circlepath"};
  if (run.shortcut) {
    const auto text = "From Shortcuts: " + *run.shortcut;
    return Origin{text, text, "square.2.layers.3d"};
  }
  if (run.page) {
    const auto text = "From " + *run.page;
    return Origin{text, text, *run.page == "Home" ? "house" : "rectangle.stack"};
  }
  return std::nullopt;
}

}  // namespace ostrin
