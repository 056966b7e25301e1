#include "OstrinDesign/Shell/PageStack.hpp"

namespace ostrin {

Page PageStack::frontPage(const State& state) {
  return state.stillInFront.value_or(state.page);
}

std::optional<int> PageStack::makingStep(Page page, const State& state) {
  if (page == state.page && state.stillInFront && !state.readying) return state.makingStep;
  return std::nullopt;
}

bool PageStack::isInFront(Page page, const State& state) {
  return !makingStep(page, state) && page == frontPage(state);
}

std::vector<Page> PageStack::hosted(const State& state) {
  std::vector<Page> out;
  if (state.visited.contains(Page::home) || state.page == Page::home) out.push_back(Page::home);
  for (const Page page : {Page::agent, Page::storage, Page::health, Page::activity, Page::routines, Page::knowledge,
                          Page::privacy}) {
    if (state.visited.contains(page)) out.push_back(page);
  }
  if (state.page == Page::settings || frontPage(state) == Page::settings) out.push_back(Page::settings);
  return out;
}

std::string PageStack::busyMessage(const std::optional<std::string>& runningRequest) {
  return "\u201C" + runningRequest.value_or("") + "\u201D is still running. Stop it or let it finish, then ask again.";
}

std::string PageStack::agentSubtitle(bool webSearch) {
  if (webSearch) return "Ask for anything on this Mac. Web searches leave it and are listed in Privacy.";
  return "Ask for anything on this Mac. Anything that leaves it is listed in Privacy.";
}

}  // namespace ostrin
