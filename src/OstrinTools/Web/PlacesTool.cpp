#include "OstrinTools/Web/PlacesTool.hpp"

#include "OstrinSpec/Network/PlaceFinding.hpp"
#include "OstrinTools/Catalog/ResultWording.hpp"
#include "OstrinTools/Web/WebTools.hpp"

#include <algorithm>

namespace ostrin::tools {

PlacesTool::PlacesTool(std::int64_t resultCount)
    : spec_(WebTools::spec("find_places",
                           "Find places, shops, restaurants and addresses on Apple Maps with the user's own words.",
                           "Search Apple Maps", "query", ParameterRole::query,
                           "What to look for and where, taken only from what the user typed", WebSource::places)),
      resultCount_(std::clamp<std::int64_t>(resultCount, 1, 10)) {}

std::string PlacesTool::placeLine(std::int64_t number, const PlaceResult& place,
                                  const std::optional<std::string>& area, const Locale& locale) {
  std::string line = std::to_string(number) + ". " + place.name;
  if (place.category) line += " (" + *place.category + ")";
  line += "\n   " + place.address;
  if (place.metres) {
    line += "\n   " + distanceText(*place.metres, locale) + " from " + area.value_or("the middle of the places found");
  }
  if (place.phone) line += "\n   phone " + *place.phone;
  if (place.website) line += "\n   " + *place.website;
  return line;
}

std::string PlacesTool::query(const ToolCall& call, const ToolContext& context) const {
  const std::string words = WebTools::words(Arguments(call, spec_), "query", "search");
  if (!context.places)
    throw ToolFailure(ToolFailure::Kind::unavailable,
                      "Apple Maps is not connected in this session, so nothing was sent.");
  return words;
}

std::vector<Change> PlacesTool::plan(const ToolCall& call, const ToolContext& context, std::stop_token) {
  query(call, context);
  return {};
}

ToolResult PlacesTool::run(const ToolCall& call, const ToolContext& context, std::stop_token stop) {
  const std::string words = query(call, context);
  PlacesFound found;
  try {
    found = context.places->placesFound(words, resultCount_, context.run, stop);
  } catch (...) {
    throw WebTools::failure(std::current_exception(), "The map search for \"" + words + "\"");
  }
  if (static_cast<std::int64_t>(found.places.size()) > resultCount_) found.places.resize(resultCount_);
  const auto n = static_cast<std::int64_t>(found.places.size());
  ToolResult result;
  result.count = n;
  if (n == 0) {
    result.digest = "Apple Maps found no place for \"" + words + "\".";
    result.data = JSONValue::object({{"query", words}, {"places", JSONValue::Array{}}});
    return result;
  }
  std::string detail;
  JSONValue::Array listed;
  for (std::int64_t index = 0; index < n; ++index) {
    const PlaceResult& place = found.places[static_cast<std::size_t>(index)];
    detail += (detail.empty() ? "" : "\n") + placeLine(index + 1, place, found.area, context.locale);
    listed.push_back(JSONValue::object({{"name", place.name},
                                        {"address", place.address},
                                        {"latitude", place.latitude},
                                        {"longitude", place.longitude}}));
  }
  result.digest = "Apple Maps found " + groupedDigits(n) + (n == 1 ? " place" : " places") + " for \"" + words + "\".";
  result.detail = detail + "\nSource: Apple Maps.";
  result.data =
      JSONValue::object({{"query", words}, {"places", JSONValue(std::move(listed))}, {"attribution", "Apple Maps"}});
  result.rich = RichResult{RichResult::Places{std::move(found)}};
  return result;
}

}  // namespace ostrin::tools
