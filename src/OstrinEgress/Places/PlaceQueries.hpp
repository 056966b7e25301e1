#pragma once
// How the places service reads a person's words for places before it asks
// anything: a kind of place and the place to search near ("cafes near the
// station", "Lisbon museums"), the categories and name words a kind stands
// for, the display name and symbol of a category, and each result's distance
// from where the search was made. Plain text and arithmetic; nothing is sent.

#include "OstrinSpec/Network/PlaceResult.hpp"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::egress {

struct PlaceSplit {
  // "cafes" in "cafes near the station".
  std::string kind;
  // "the station"; a further " in " becomes ", " ("Soho, London").
  std::string place;

  bool operator==(const PlaceSplit&) const = default;
};

struct KindCategories {
  // Category display names, as a result's category carries them.
  std::set<std::string> categories;
  // Words a matching place's name may hold.
  std::vector<std::string> nameWords;

  bool operator==(const KindCategories&) const = default;
};

// The kind and the place, split at the first separator of a fixed order
// (" near to ", " nearby ", " near ", …, " in ") that occurs, or else at a
// kind of place that ends the words; none when the words name no kind and
// place.
std::optional<PlaceSplit> splitPlaceQuery(std::string_view words);
// "Lisbon cafés": a plural kind at the end after one to three place words
// that do not describe a place ("vegan cafes" is not split).
std::optional<PlaceSplit> splitTrailingKind(std::string_view text);

// The categories and name words of a kind of place; none for a kind outside
// the table ("car park", "theatre" alone).
std::optional<KindCategories> kindCategories(std::string_view kind);

// The results of the kind: those of one of its categories, or whose name
// holds one of its name words (or it with an "s") as a whole word, in any
// case and with or without accents; all of them when none is.
std::vector<PlaceResult> filterByKind(std::vector<PlaceResult> results, const KindCategories& kind);

// "FitnessCenter" or "MKPOICategoryFitnessCenter" as "Fitness center".
std::string categoryName(std::string_view rawValue);
// The symbol drawn for a category's raw value without its prefix; none when
// the table has none (the search then draws "mappin").
std::optional<std::string> categorySymbol(std::string_view category);
// The replacement of a symbol that a system cannot draw; none when it has none.
std::optional<std::string> symbolFallback(std::string_view symbol);

// The results in their order, each with its distance in metres on the WGS-84
// ellipsoid from the point, or, when fromMiddle is set, from the middle of
// the box that holds them all.
std::vector<PlaceResult> placeDistances(std::vector<PlaceResult> results, double latitude, double longitude,
                                        bool fromMiddle);
// The length in metres of the shortest path between two points on the WGS-84
// ellipsoid.
double ellipsoidMetres(double latitude1, double longitude1, double latitude2, double longitude2);

}  // namespace ostrin::egress
