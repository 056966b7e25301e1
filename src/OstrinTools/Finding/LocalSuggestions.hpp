#pragma once
// Housekeeping proposals worked out from the allowed folders and the home
// volume: downloads left unopened for months, very large files, old
// screenshots, old installers, and how much space is free. It only reads;
// acting on a card is a request the person makes.

#include "OstrinSpec/Coding/Date.hpp"
#include "OstrinSpec/Tools/Scope.hpp"
#include "OstrinSpec/Files/SuggestionProviding.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::tools {

struct FileHit;

struct LocalSuggestions final : SuggestionProviding {
  static constexpr std::int64_t staleDays = 90;
  static constexpr std::int64_t largeBytes = 100'000'000;
  static constexpr std::int64_t screenshotDays = 30;

  Scope scope;
  // The clock.
  std::function<Date()> now;

  LocalSuggestions(Scope scope, std::function<Date()> now);

  // Empty when stopped before the work starts or when the work fails.
  std::vector<SuggestionCard> suggestions(std::stop_token stop) override;

  // Blocking: four searches of the scope's folders, then the home volume.
  static std::vector<SuggestionCard> cards(const Scope& scope, Date now);

  struct Total {
    std::string metric;
    std::int64_t count = 0;
    bool isComplete = true;
    bool operator==(const Total&) const = default;
  };
  // The hits' sizes summed, "Over " the sum when the search was cut; none
  // without hits.
  static std::optional<Total> totalMetric(const std::vector<FileHit>& hits, bool isComplete);
  // "1 file", "12 files", "More than 5,000 files".
  static std::string countText(std::string_view noun, std::int64_t count, bool isComplete);
};

}  // namespace ostrin::tools
