#include "OstrinVitals/Record/FixtureHealth.hpp"

#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "OstrinVitals/Record/HealthRecord.hpp"
#include "Platform/Files/FileDescriptor.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <system_error>

namespace ostrin::vitals {
namespace {

enum class FixtureKind { ordinaryDay, afternoon, busySpell };

std::int64_t fixtureSeconds(Date date) {
  return std::chrono::duration_cast<std::chrono::seconds>(date.time_since_epoch()).count();
}

HealthPoint fixturePoint(Date start, std::int64_t step, FixtureKind kind) {
  HealthPoint point;
  point.start = start;
  point.seconds = static_cast<double>(step);
  switch (kind) {
    case FixtureKind::ordinaryDay:
      point.cpu = 0.12;
      point.cpuPeak = 0.25;
      point.memory = 0.6;
      point.memoryPeak = 0.64;
      point.apps = {{"Google Chrome", 35, 2147483648, std::nullopt}, {"Mail", 2, 268435456, std::nullopt}};
      break;
    case FixtureKind::afternoon:
      point.cpu = 0.3;
      point.cpuPeak = 0.45;
      point.memory = 0.86;
      point.memoryPeak = 0.9;
      point.pressure = VitalsSnapshot::Pressure::warning;
      point.pressureShare = 1;
      point.swapBytes = 2147483648;
      point.apps = {{"Xcode", 80, 5368709120, std::nullopt}, {"Google Chrome", 35, 3221225472, std::nullopt}};
      break;
    case FixtureKind::busySpell:
      point.cpu = 0.92;
      point.cpuPeak = 1;
      point.memory = 0.7;
      point.memoryPeak = 0.74;
      point.apps = {{"Xcode", 610, 3221225472, std::nullopt}, {"Google Chrome", 30, 2147483648, std::nullopt}};
      break;
  }
  return point;
}

const char* const fixtureFiles[] = {"record.sqlite", "record.sqlite-wal", "record.sqlite-shm", "record.sqlite-journal"};

bool fixtureFileExists(const std::string& path) {
  struct stat facts {};
  return ::lstat(path.c_str(), &facts) == 0;
}

}  // namespace

std::vector<HealthPoint> FixtureHealth::points(Date from, Date to, const Calendar& calendar, std::int64_t step) {
  std::vector<HealthPoint> made;
  if (step <= 0) return made;
  const std::unique_ptr<icu::TimeZone> zone(
      icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(calendar.zone.identifier)));
  std::optional<Date> dayBefore;
  if (const auto today = calendar.startOfDay(to)) dayBefore = calendar.adding(Calendar::Unit::day, -1, *today);
  const auto fromSeconds = fixtureSeconds(from);
  // The smallest multiple of the step not before `from`.
  std::int64_t start = fromSeconds / step * step;
  if (start < fromSeconds || (start == fromSeconds && from > Date(std::chrono::seconds(start)))) start += step;
  const auto toSeconds = fixtureSeconds(to);
  for (; start + step <= toSeconds; start += step) {
    const Date at{std::chrono::seconds(start)};
    std::int32_t raw = 0;
    std::int32_t daylight = 0;
    UErrorCode status = U_ZERO_ERROR;
    zone->getOffset(static_cast<UDate>(start) * 1000, false, raw, daylight, status);
    if (U_FAILURE(status)) continue;
    const std::int64_t local = start + (static_cast<std::int64_t>(raw) + daylight) / 1000;
    const std::int64_t ofDay = ((local % 86400) + 86400) % 86400;
    const auto hour = ofDay / 3600;
    const auto minute = ofDay % 3600 / 60;
    if (hour < 8 || hour > 19) continue;
    FixtureKind kind = FixtureKind::ordinaryDay;
    if (dayBefore && hour == 15 && minute >= 30 && minute <= 44 && calendar.startOfDay(at) == dayBefore) {
      kind = FixtureKind::busySpell;
    } else if (hour == 14 || hour == 15) {
      kind = FixtureKind::afternoon;
    }
    made.push_back(fixturePoint(at, step, kind));
  }
  return made;
}

FixtureHealth::Seeded FixtureHealth::seed(const std::string& folder, Date now, const Calendar& calendar) {
  HealthRecord record(folder);
  const auto refusal = [&] {
    return ToolFailure(ToolFailure::Kind::refused,
                       folder + " already holds a record. A made-up week goes only into a folder with none.");
  };
  for (const char* name : fixtureFiles) {
    if (fixtureFileExists(folder + "/" + name)) throw refusal();
  }
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) throw std::system_error(error);
  // Made here, exclusively and without following a link, so that a record
  // that appeared since the look above is refused rather than written into.
  platform::FileDescriptor file(::open((folder + "/record.sqlite").c_str(),
                                       O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!file.isOpen()) {
    if (errno == EEXIST) throw refusal();
    throw std::system_error(errno, std::generic_category());
  }
  file.close();
  const auto quarters = points(now - std::chrono::seconds(691200), now, calendar, 900);
  const auto minutes = points(now - std::chrono::seconds(90000), now, calendar, 60);
  if (!record.transaction({}, quarters, minutes)) {
    // The record's files were made above and hold nothing of the person's,
    // so a week that could not be written leaves no empty record behind to
    // be taken for a seeded one.
    for (const char* name : fixtureFiles) ::unlink((folder + "/" + name).c_str());
    throw ToolFailure(ToolFailure::Kind::unavailable, "The made-up week could not be written into " + folder + ".");
  }
  record.checkpoint();
  return Seeded{static_cast<std::int64_t>(quarters.size()), static_cast<std::int64_t>(minutes.size())};
}

}  // namespace ostrin::vitals
