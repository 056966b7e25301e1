#include "OstrinEgress/Places/PlaceQueries.hpp"

#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <utility>

namespace ostrin::egress {
namespace {

constexpr std::array<std::string_view, 8> placeSeparators{" near to ", " nearby ",   " near ",    " around ",
                                                          " round ",   " close to ", " next to ", " in "};

constexpr std::array<std::string_view, 24> trailingKinds{
    "coffee shops", "book shops", "bookshops", "bookstores", "cafes",     "cafés",          "restaurants",
    "pubs",         "bars",       "bakeries",  "museums",    "galleries", "parks",          "hotels",
    "gyms",         "pharmacies", "chemists",  "supermarkets", "cinemas", "libraries",      "markets",
    "hospitals",    "petrol stations", "gas stations"};

constexpr std::array<std::string_view, 35> descriptorWords{
    "good",  "best",   "cheap", "nice",  "great",    "local",       "nearby", "near",   "close",
    "vegan", "vegetarian", "italian", "indian", "chinese", "japanese", "thai", "mexican", "french",
    "open",  "late",   "new",   "old",   "big",      "small",       "quiet",  "cozy",   "cosy",
    "independent", "second", "hand", "secondhand", "used", "rare", "kids", "family"};

constexpr std::string_view categoryPrefix = "MKPOICategory";

const std::map<std::string_view, std::string_view>& symbolsByCategory() {
  static const std::map<std::string_view, std::string_view> table{
      {"AnimalService", "pawprint.fill"},
      {"Airport", "airplane"},
      {"AirportTerminal", "airplane"},
      {"AmusementPark", "figure.play"},
      {"Aquarium", "fish.fill"},
      {"ATM", "dollarsign.circle.fill"},
      {"AutomotiveDealership", "car.fill"},
      {"AutomotiveRepair", "wrench.and.screwdriver.fill"},
      {"Bakery", "birthday.cake.fill"},
      {"Bank", "building.columns.fill"},
      {"Baseball", "baseball.fill"},
      {"Basketball", "basketball.fill"},
      {"Beach", "beach.umbrella.fill"},
      {"Beauty", "comb.fill"},
      {"Bowling", "figure.bowling"},
      {"Brewery", "mug.fill"},
      {"Cafe", "cup.and.saucer.fill"},
      {"Campground", "tent.fill"},
      {"CarRental", "car.fill"},
      {"Castle", "building.columns.fill"},
      {"CommercialVehicleDealership", "truck.box.fill"},
      {"ConventionCenter", "person.3.fill"},
      {"Distillery", "wineglass.fill"},
      {"EVCharger", "bolt.car.fill"},
      {"Fairground", "figure.play"},
      {"FireStation", "flame.fill"},
      {"Fishing", "fish.fill"},
      {"FitnessCenter", "dumbbell.fill"},
      {"FoodMarket", "cart.fill"},
      {"Fortress", "building.columns.fill"},
      {"GasStation", "fuelpump.fill"},
      {"Golf", "figure.golf"},
      {"GoKart", "car.fill"},
      {"Hiking", "figure.hiking"},
      {"Hospital", "cross.fill"},
      {"Hotel", "bed.double.fill"},
      {"InformationBooth", "info.circle.fill"},
      {"Kayaking", "figure.outdoor.rowing"},
      {"Landmark", "star.fill"},
      {"Laundry", "washer.fill"},
      {"Library", "books.vertical.fill"},
      {"Mailbox", "envelope.fill"},
      {"Marina", "sailboat.fill"},
      {"MiniGolf", "figure.golf"},
      {"MotorbikeDealership", "motorcycle"},
      {"MovieTheater", "popcorn.fill"},
      {"Museum", "building.columns.fill"},
      {"MusicVenue", "music.note"},
      {"NationalMonument", "building.columns.fill"},
      {"NationalPark", "tree.fill"},
      {"Nightlife", "wineglass.fill"},
      {"Park", "tree.fill"},
      {"Parking", "parkingsign"},
      {"Pharmacy", "pills.fill"},
      {"PicnicArea", "fork.knife"},
      {"Planetarium", "moon.stars.fill"},
      {"Police", "shield.fill"},
      {"PostOffice", "envelope.fill"},
      {"PublicTransport", "tram.fill"},
      {"RangerStation", "tree.fill"},
      {"RestArea", "car.fill"},
      {"Restaurant", "fork.knife"},
      {"Restroom", "toilet.fill"},
      {"RockClimbing", "figure.climbing"},
      {"RVPark", "bus.fill"},
      {"ScenicView", "binoculars.fill"},
      {"School", "graduationcap.fill"},
      {"SkatePark", "figure.skateboarding"},
      {"Skating", "figure.skating"},
      {"Skiing", "figure.skiing.downhill"},
      {"Soccer", "soccerball"},
      {"Spa", "leaf.fill"},
      {"Stadium", "sportscourt.fill"},
      {"Store", "bag.fill"},
      {"Surfing", "figure.surfing"},
      {"Swimming", "figure.pool.swim"},
      {"Tennis", "tennisball.fill"},
      {"Theater", "theatermasks.fill"},
      {"TicketOffice", "ticket.fill"},
      {"University", "graduationcap.fill"},
      {"VisitorCenter", "info.circle.fill"},
      {"Volleyball", "volleyball.fill"},
      {"Winery", "wineglass.fill"},
      {"Zoo", "pawprint.fill"},
  };
  return table;
}

// One row of the kind table: the test on the kind's singular words, then the
// categories' raw values and the name words it gives.
struct KindRule {
  bool (*holds)(const std::set<std::string>& words);
  std::vector<std::string_view> categories;
  std::vector<std::string> nameWords;
};

bool holdsAny(const std::set<std::string>& words, std::initializer_list<std::string_view> listed) {
  return std::any_of(listed.begin(), listed.end(), [&](std::string_view word) { return words.contains(std::string(word)); });
}

const std::vector<KindRule>& kindRules() {
  using Words = const std::set<std::string>&;
  static const std::vector<KindRule> rules{
      {[](Words w) { return holdsAny(w, {"coffee", "cafe", "coffeehouse", "espresso"}); },
       {"Cafe"},
       {"coffee", "cafe", "espresso", "coffeehouse"}},
      {[](Words w) { return holdsAny(w, {"bakery"}); }, {"Bakery"}, {"bakery", "bakehouse", "boulangerie"}},
      {[](Words w) { return holdsAny(w, {"restaurant", "diner", "bistro", "eatery"}); },
       {"Restaurant"},
       {"restaurant", "diner", "bistro", "kitchen"}},
      {[](Words w) { return holdsAny(w, {"pub", "bar", "tavern"}); },
       {"Nightlife", "Brewery"},
       {"pub", "bar", "tavern", "inn"}},
      {[](Words w) { return holdsAny(w, {"museum"}); }, {"Museum"}, {"museum"}},
      {[](Words w) { return holdsAny(w, {"park"}) && !holdsAny(w, {"car", "parking"}); },
       {"Park", "NationalPark"},
       {"park", "garden", "gardens"}},
      {[](Words w) { return holdsAny(w, {"hotel", "motel", "hostel"}); },
       {"Hotel"},
       {"hotel", "motel", "hostel", "inn"}},
      {[](Words w) { return holdsAny(w, {"gym"}); }, {"FitnessCenter"}, {"gym", "fitness"}},
      {[](Words w) { return holdsAny(w, {"pharmacy", "chemist", "drugstore"}); },
       {"Pharmacy"},
       {"pharmacy", "chemist", "drugstore"}},
      {[](Words w) { return holdsAny(w, {"supermarket", "grocery"}); },
       {"FoodMarket"},
       {"supermarket", "market", "grocery", "groceries"}},
      {[](Words w) { return holdsAny(w, {"cinema"}) || (holdsAny(w, {"movie"}) && holdsAny(w, {"theater", "theatre"})); },
       {"MovieTheater"},
       {"cinema", "theater", "theatre"}},
      {[](Words w) { return holdsAny(w, {"library"}); }, {"Library"}, {"library"}},
      {[](Words w) { return holdsAny(w, {"hospital"}); }, {"Hospital"}, {"hospital"}},
      {[](Words w) { return holdsAny(w, {"station"}) && holdsAny(w, {"gas", "petrol"}); },
       {"GasStation"},
       {"gas", "petrol", "fuel"}},
  };
  return rules;
}

bool isQueryEdge(std::int32_t c) { return c < 0 || u_isUWhiteSpace(c) || c == '?' || c == '!' || c == '.'; }

// Lower-cased with the marks that diacritics leave after decomposition
// dropped, so "Café" and "cafe" read alike in every locale.
std::string foldedLower(std::string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* decomposition = icu::Normalizer2::getNFDInstance(status);
  const icu::UnicodeString source = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
  icu::UnicodeString split = U_SUCCESS(status) ? decomposition->normalize(source, status) : source;
  if (U_FAILURE(status)) split = source;
  icu::UnicodeString folded;
  for (std::int32_t at = 0; at < split.length();) {
    const UChar32 c = split.char32At(at);
    at += U16_LENGTH(c);
    if (u_charType(c) != U_NON_SPACING_MARK) folded += c;
  }
  folded.toLower(icu::Locale::getRoot());
  std::string out;
  folded.toUTF8String(out);
  return out;
}

// The runs of letters, each made singular the way the kind table expects.
std::set<std::string> singularLetterWords(std::string_view text) {
  const icu::UnicodeString source = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
  std::set<std::string> words;
  icu::UnicodeString word;
  const auto close = [&] {
    if (word.isEmpty()) return;
    std::string out;
    word.toUTF8String(out);
    word.remove();
    const std::size_t letters = static_cast<std::size_t>(icu::UnicodeString::fromUTF8(out).countChar32());
    if (letters >= 5 && out.ends_with("ies")) {
      out = out.substr(0, out.size() - 3) + "y";
    } else if (letters >= 4 && out.ends_with("s") && !out.ends_with("ss")) {
      out.pop_back();
    }
    words.insert(std::move(out));
  };
  for (std::int32_t at = 0; at < source.length();) {
    const UChar32 c = source.char32At(at);
    at += U16_LENGTH(c);
    if (u_isalpha(c)) {
      word += c;
    } else {
      close();
    }
  }
  close();
  return words;
}

std::vector<std::string> spaceSeparated(std::string_view text) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find(' ', start), text.size());
    if (end > start) words.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

}  // namespace

std::optional<PlaceSplit> splitPlaceQuery(std::string_view words) {
  static const TextPattern kindCleanUp(
      R"(^(?i:(?:are\s+there\s+(?:any\s+)?|is\s+there\s+(?:an?\s+)?|find\s+(?:me\s+)?|search\s+for\s+|look\s+for\s+|show\s+me\s+|any\s+|some\s+|a\s+|an\s+|good\s+|nice\s+|great\s+)+))");
  static const TextPattern inWord(" in ", TextPattern::Case::insensitive);
  const std::string_view text = trimmingWhere(words, isQueryEdge);

  for (const std::string_view separator : placeSeparators) {
    const TextPattern pattern(TextPattern::escaped(separator), TextPattern::Case::insensitive);
    const auto found = pattern.find(text);
    if (!found) continue;
    const TextPattern::Range at = *found->group(0);
    const std::string kind = kindCleanUp.replacingFirst(trimmingSpacesAndLineBreaks(text.substr(0, at.start)), "");
    const std::string place = inWord.replacingAll(trimmingSpacesAndLineBreaks(text.substr(at.end)), ", ");
    if (kind.empty() || place.empty() || spaceSeparated(kind).size() >= 7) return std::nullopt;
    return PlaceSplit{kind, place};
  }
  return splitTrailingKind(text);
}

std::optional<PlaceSplit> splitTrailingKind(std::string_view text) {
  static const TextPattern placeCleanUp(R"(^(?i:(?:find\s+(?:me\s+)?|show\s+me\s+|any\s+|some\s+|the\s+|best\s+|good\s+))+)");
  const std::string lower = lowercased(text);
  const auto kind = std::find_if(trailingKinds.begin(), trailingKinds.end(), [&](std::string_view candidate) {
    return lower.ends_with(" " + std::string(candidate));
  });
  if (kind == trailingKinds.end()) return std::nullopt;
  const CharacterText typed{std::string(text)};
  const std::size_t n = characterCount(*kind);
  if (typed.count() < n) return std::nullopt;
  const std::string place = placeCleanUp.replacingFirst(trimmingSpaces(typed.prefix(typed.count() - n)), "");
  const std::vector<std::string> placeWords = spaceSeparated(lowercased(place));
  if (placeWords.empty() || placeWords.size() > 3) return std::nullopt;
  for (const std::string& word : placeWords) {
    if (std::find(descriptorWords.begin(), descriptorWords.end(), word) != descriptorWords.end()) return std::nullopt;
  }
  return PlaceSplit{std::string(typed.suffix(typed.count() - n)), place};
}

std::optional<KindCategories> kindCategories(std::string_view kind) {
  const std::set<std::string> words = singularLetterWords(foldedLower(kind));
  for (const KindRule& rule : kindRules()) {
    if (!rule.holds(words)) continue;
    KindCategories found;
    for (const std::string_view category : rule.categories) found.categories.insert(categoryName(category));
    found.nameWords = rule.nameWords;
    return found;
  }
  return std::nullopt;
}

std::vector<PlaceResult> filterByKind(std::vector<PlaceResult> results, const KindCategories& kind) {
  std::vector<PlaceResult> kept;
  for (const PlaceResult& result : results) {
    if (result.category && kind.categories.contains(*result.category)) {
      kept.push_back(result);
      continue;
    }
    const std::string name = " " + foldedLower(result.name) + " ";
    if (std::any_of(kind.nameWords.begin(), kind.nameWords.end(), [&](const std::string& word) {
          return name.find(" " + word + " ") != std::string::npos || name.find(" " + word + "s ") != std::string::npos;
        })) {
      kept.push_back(result);
    }
  }
  return kept.empty() ? results : kept;
}

std::string categoryName(std::string_view rawValue) {
  if (rawValue.starts_with(categoryPrefix)) rawValue.remove_prefix(categoryPrefix.size());
  const icu::UnicodeString source = icu::UnicodeString::fromUTF8(icu::StringPiece(rawValue.data(), static_cast<std::int32_t>(rawValue.size())));
  std::vector<icu::UnicodeString> words;
  for (std::int32_t at = 0; at < source.length();) {
    const UChar32 c = source.char32At(at);
    at += U16_LENGTH(c);
    const bool upper = u_isUUppercase(c) || (u_toupper(c) == c && u_tolower(c) != c);
    if (words.empty() || upper) words.emplace_back();
    words.back() += c;
  }
  std::string name;
  for (std::size_t index = 0; index < words.size(); ++index) {
    icu::UnicodeString word = words[index];
    if (index > 0) {
      word.toLower(icu::Locale::getRoot());
      name += ' ';
    }
    word.toUTF8String(name);
  }
  return name;
}

std::optional<std::string> categorySymbol(std::string_view category) {
  const auto& table = symbolsByCategory();
  if (const auto found = table.find(category); found != table.end()) return std::string(found->second);
  return std::nullopt;
}

std::optional<std::string> symbolFallback(std::string_view symbol) {
  if (symbol == "figure.outdoor.rowing") return "figure.rower";
  if (symbol == "figure.skateboarding") return "figure.skating";
  return std::nullopt;
}

std::vector<PlaceResult> placeDistances(std::vector<PlaceResult> results, double latitude, double longitude,
                                        bool fromMiddle) {
  if (results.empty()) return results;
  if (fromMiddle) {
    const auto [south, north] = std::minmax_element(results.begin(), results.end(), [](const auto& a, const auto& b) {
      return a.latitude < b.latitude;
    });
    const auto [west, east] = std::minmax_element(results.begin(), results.end(), [](const auto& a, const auto& b) {
      return a.longitude < b.longitude;
    });
    latitude = (south->latitude + north->latitude) * 0.5;
    longitude = (west->longitude + east->longitude) * 0.5;
  }
  for (PlaceResult& result : results) result.metres = ellipsoidMetres(latitude, longitude, result.latitude, result.longitude);
  return results;
}

// Vincenty's inverse solution on the WGS-84 ellipsoid, good to well under a
// millimetre. For points nearly opposite each other, where its iteration
// does not settle, the great circle of the mean radius stands in: no pair of
// places a search returns is that far apart.
double ellipsoidMetres(double latitude1, double longitude1, double latitude2, double longitude2) {
  constexpr double a = 6378137.0;
  constexpr double f = 1 / 298.257223563;
  constexpr double b = (1 - f) * a;
  constexpr double radians = std::numbers::pi / 180;
  const double L = (longitude2 - longitude1) * radians;
  const double U1 = std::atan((1 - f) * std::tan(latitude1 * radians));
  const double U2 = std::atan((1 - f) * std::tan(latitude2 * radians));
  const double sinU1 = std::sin(U1), cosU1 = std::cos(U1), sinU2 = std::sin(U2), cosU2 = std::cos(U2);

  double lambda = L;
  double sinSigma = 0, cosSigma = 0, sigma = 0, cosSquaredAlpha = 0, cos2SigmaM = 0;
  for (int iteration = 0; iteration < 200; ++iteration) {
    const double sinLambda = std::sin(lambda), cosLambda = std::cos(lambda);
    sinSigma = std::hypot(cosU2 * sinLambda, cosU1 * sinU2 - sinU1 * cosU2 * cosLambda);
    if (sinSigma == 0) return 0;
    cosSigma = sinU1 * sinU2 + cosU1 * cosU2 * cosLambda;
    sigma = std::atan2(sinSigma, cosSigma);
    const double sinAlpha = cosU1 * cosU2 * sinLambda / sinSigma;
    cosSquaredAlpha = 1 - sinAlpha * sinAlpha;
    cos2SigmaM = cosSquaredAlpha != 0 ? cosSigma - 2 * sinU1 * sinU2 / cosSquaredAlpha : 0;
    const double C = f / 16 * cosSquaredAlpha * (4 + f * (4 - 3 * cosSquaredAlpha));
    const double previous = lambda;
    lambda = L + (1 - C) * f * sinAlpha *
                     (sigma + C * sinSigma * (cos2SigmaM + C * cosSigma * (-1 + 2 * cos2SigmaM * cos2SigmaM)));
    if (std::abs(lambda - previous) < 1e-12) {
      const double uSquared = cosSquaredAlpha * (a * a - b * b) / (b * b);
      const double A = 1 + uSquared / 16384 * (4096 + uSquared * (-768 + uSquared * (320 - 175 * uSquared)));
      const double B = uSquared / 1024 * (256 + uSquared * (-128 + uSquared * (74 - 47 * uSquared)));
      const double deltaSigma =
          B * sinSigma *
          (cos2SigmaM + B / 4 *
                            (cosSigma * (-1 + 2 * cos2SigmaM * cos2SigmaM) -
                             B / 6 * cos2SigmaM * (-3 + 4 * sinSigma * sinSigma) * (-3 + 4 * cos2SigmaM * cos2SigmaM)));
      return b * A * (sigma - deltaSigma);
    }
  }
  constexpr double meanRadius = (2 * a + b) / 3;
  const double phi1 = latitude1 * radians, phi2 = latitude2 * radians;
  const double h = std::pow(std::sin((phi2 - phi1) / 2), 2) +
                   std::cos(phi1) * std::cos(phi2) * std::pow(std::sin(L / 2), 2);
  return 2 * meanRadius * std::asin(std::min(1.0, std::sqrt(h)));
}

}  // namespace ostrin::egress
