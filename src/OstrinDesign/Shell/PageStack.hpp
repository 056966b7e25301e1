#pragma once
// How the shell draws the product's page state: which page is in front while
// another is being built beneath it, which making step a page is built to,
// which pages are hosted at all, and the texts the shell says around them.
// Pages stay alive while hidden; only settings is built anew on each visit.

#include "OstrinDesign/Shell/Pages.hpp"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ostrin::PageStack {

// The product's page state as the shell reads it.
struct State {
  Page page = Page::agent;
  std::optional<Page> stillInFront;
  std::set<Page> visited;
  bool readying = false;
  int makingStep = 0;
};

// The page still in front during a change, else the current page.
Page frontPage(const State& state);
// The step a page is being built to: only the current page, while another
// stays in front and it is not yet readying.
std::optional<int> makingStep(Page page, const State& state);
// Drawn opaque, on top, and taking clicks.
bool isInFront(Page page, const State& state);

// The pages the stack hosts, in stacking order: home when visited or
// current, the visited pages, and settings only while current or in front.
std::vector<Page> hosted(const State& state);

// The busy alert shown when a new request must wait for a running one.
inline constexpr const char* busyTitle = "Ostrin Kivo is working on another request";
std::string busyMessage(const std::optional<std::string>& runningRequest);

// The agent page's line under its title, by whether web searches are on.
std::string agentSubtitle(bool webSearch);

}  // namespace ostrin::PageStack
