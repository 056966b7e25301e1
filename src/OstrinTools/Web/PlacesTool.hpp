#pragma once
// The agent's tool "find_places": finds places, shops, restaurants and
// addresses on the map service with the person's own words, lists them with
// their distances and shows them as a places card. It changes nothing on the
// computer.

#include "OstrinSpec/Network/PlaceResult.hpp"
#include "OstrinSpec/Tools/Tool.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace ostrin::tools {

class PlacesTool : public Tool {
 public:
  // The result count is held within 1...10.
  explicit PlacesTool(std::int64_t resultCount);

  ToolSpec spec() const override { return spec_; }
  // No changes. Throws ToolFailure.
  std::vector<Change> plan(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;
  // Throws ToolFailure.
  ToolResult run(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;

  std::int64_t resultCount() const { return resultCount_; }

  // "2. Name (Category)" with the address, the distance from the area (or
  // from the middle of the places found), the phone and the website under it.
  static std::string placeLine(std::int64_t number, const PlaceResult& place, const std::optional<std::string>& area,
                               const Locale& locale);

 private:
  std::string query(const ToolCall& call, const ToolContext& context) const;

  ToolSpec spec_;
  std::int64_t resultCount_;
};

}  // namespace ostrin::tools
