#pragma once
// The machine's health over the last year, on disk: one point a minute for
// 26 hours, a quarter hour for 32 days and an hour for 367 days, in
// "record.sqlite" inside a folder of its own. Finished quarter hours and
// hours are rolled up as the minutes arrive; a span of any length is read
// back from the coarsest rows that cover it. The application and the
// routines helper may both write it: SQLite waits for the other writer, and
// a lock file beside the database keeps one writer's read-write-roll-up
// steps whole. Each point is stored as keyed JSON packed with zlib behind a
// format byte; the database's user_version says which layout it holds.

#include "OstrinSpec/Health/HealthRecordReading.hpp"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace ostrin::platform {
class SQLiteDatabase;
}

namespace ostrin::vitals {

class HealthRecord final : public HealthRecordReading {
 public:
  struct Grain {
    const char* table;
    double seconds;
    // Rows this many seconds or more before a new minute are dropped.
    double keep;
  };
  static constexpr Grain grains[] = {{"minutes", 60, 93600}, {"quarters", 900, 2764800}, {"hours", 3600, 31708800}};
  // A new minute more than this after the newest stored one is taken as a
  // clock that jumped: it is stored, but nothing is pruned against it.
  static constexpr double clockJump = 86400;
  static constexpr std::uint8_t pointFormat = 1;
  static constexpr int layoutVersion = 1;

  // Opens nothing until first used.
  explicit HealthRecord(std::string folder);
  ~HealthRecord() override;
  HealthRecord(const HealthRecord&) = delete;
  HealthRecord& operator=(const HealthRecord&) = delete;

  // Stores one minute point, rolls up the quarter hour (and hour) the newest
  // stored minute belonged to once the point lies past it, and prunes. All
  // or nothing: false when any of it could not be written, so the caller
  // still holds the point.
  bool add(const HealthPoint& point);
  // Writes prepared points as they are, in one transaction.
  bool transaction(const std::vector<HealthPoint>& hours, const std::vector<HealthPoint>& quarters,
                   const std::vector<HealthPoint>& minutes);

  // Copies the write-ahead log into the database file and empties it;
  // false when the record cannot be opened.
  bool checkpoint();

  std::vector<HealthPoint> points(Date from, Date to) override;
  std::optional<Date> firstDate() override;

  // Deletes the database files and returns what they measured.
  std::uint64_t erase();
  std::uint64_t recordBytes();
  // Linux keeps no mark that keeps a folder out of backups, so a folder that
  // exists gives no answer; one that cannot be looked at gives false. Reads
  // only the folder's path: safe from any thread at once.
  std::optional<bool> isExcludedFromBackup() const;

  const std::string& folder() const { return folder_; }

  // A stored point's bytes, and the point of such bytes (none when they are
  // damaged or of another format).
  static std::optional<std::vector<std::uint8_t>> pointBytes(const HealthPoint& point);
  static std::optional<HealthPoint> pointOf(const std::vector<std::uint8_t>& bytes);

 private:
  class WriteLock;

  platform::SQLiteDatabase* open();
  bool write(const HealthPoint& point, const char* table);
  std::vector<HealthPoint> readPoints(const char* table, Date from, Date to);
  std::optional<Date> readDate(const std::string& sql);
  bool rollUp(Date last, Date point);

  std::string folder_;
  std::mutex mutex_;
  std::unique_ptr<platform::SQLiteDatabase> database_;
};

}  // namespace ostrin::vitals
