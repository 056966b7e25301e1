#pragma once
// The frame every area of the check-up is built in, shared by the files
// that build the areas: how readings, sections, findings and score parts are
// made, and the check-up's wording of percents, sizes, minutes, counts and
// dates. Private to the check-up.

#include "OstrinVitals/Checkup/CheckupReader.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ostrin::vitals {

// What a value this computer cannot tell reads.
inline constexpr const char* checkupNotReadable = "Not readable";

// One build: sections, findings and score parts as each area is made.
struct CheckupBuild {
  std::vector<CheckupSection> sections;
  std::vector<CheckupFinding> findings;
  std::vector<CheckupScore::Part> parts;

  // The section with the highest status of its readings, or the given one
  // when it has none.
  void section(CheckupArea area, std::string verdict, std::vector<CheckupReading> readings, CheckupStatus whenEmpty,
               std::optional<std::string> listTitle = std::nullopt, std::vector<CheckupItem> items = {});
  // The last section's score part, its lost points held to the cap.
  void part(CheckupArea area, std::int64_t lost, std::int64_t most);
  void finding(std::string id, CheckupArea area, CheckupStatus status, std::string title, std::string detail,
               std::string why, std::optional<CheckupAction> action);
};

CheckupReading checkupReading(std::string id, std::string title, std::string value, std::string meaning,
                              std::optional<std::string> why, CheckupStatus status, std::string source,
                              std::optional<CheckupAction> action = std::nullopt);
CheckupAction settingsAction(std::string address, std::string pane);

// A fraction as a whole percent, capped at 100%; "0%" for 0 or less.
std::string checkupPercent(double fraction);
std::string checkupMemoryBytes(std::uint64_t bytes);
std::string checkupFileBytes(std::uint64_t bytes);
// "1 snapshot", "0 snapshots".
std::string countWords(std::int64_t count, const std::string& one, const std::string& many);
// "45 min", "1 h", "1 h 30 min".
std::string minutesWords(std::int64_t minutes);
// Whole degrees Celsius in the person's locale.
std::string temperatureWords(double celsius);
// The date against now in the person's locale: "3 days ago".
std::string relativeWhen(Date date, Date now);
// Midnight of the day that holds the moment, in the local time zone.
Date startOfDay(Date moment);

// The areas after storage, in order.
void batteryArea(CheckupBuild& build, const std::optional<VitalsSnapshot>& snapshot, const CheckupReader::Facts& facts);
void energyArea(CheckupBuild& build, const std::optional<VitalsSnapshot>& snapshot, const CheckupReader::Slow& slow,
                Date now);
void stabilityArea(CheckupBuild& build, const CheckupReader::Slow& slow, const CheckupReader::Facts& facts, Date now);
void startupArea(CheckupBuild& build, const CheckupReader::Slow& slow);
void securityArea(CheckupBuild& build, const CheckupReader::Slow& slow);
void updatesArea(CheckupBuild& build, const CheckupReader::Slow& slow, const CheckupReader::Facts& facts, Date now);
void backupsArea(CheckupBuild& build);
void networkArea(CheckupBuild& build, const std::optional<VitalsSnapshot>& snapshot, const CheckupReader::Facts& facts);
void systemArea(CheckupBuild& build, const CheckupReader::Facts& facts);

}  // namespace ostrin::vitals
