#include "OstrinVitals/Record/HealthRecord.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinVitals/Record/HealthRollUp.hpp"
#include "Platform/Storage/Compression.hpp"
#include "Platform/Storage/SQLiteDatabase.hpp"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

namespace ostrin::vitals {

using namespace std::chrono_literals;

namespace {

constexpr const char* fileName = "record.sqlite";
// A point is a few kilobytes of JSON; anything far larger is damage.
constexpr std::size_t pointLimit = 1 << 20;

double secondsOf(Date date) { return std::chrono::duration<double>(date.time_since_epoch()).count(); }

Date dateOf(double seconds) {
  return Date(std::chrono::duration_cast<Date::duration>(std::chrono::duration<double>(seconds)));
}

// Whole seconds, halves away from zero.
std::int64_t startKey(Date date) { return std::llround(secondsOf(date)); }

Date floorTo(Date date, double grain) { return dateOf(std::floor(secondsOf(date) / grain) * grain); }

std::uint64_t fileBytes(const std::string& path) {
  struct stat facts {};
  if (::lstat(path.c_str(), &facts) != 0 || !S_ISREG(facts.st_mode)) return 0;
  return static_cast<std::uint64_t>(facts.st_size);
}

// The record's folder, which only its owner may look into.
void makeFolder(const std::string& folder) {
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  ::chmod(folder.c_str(), 0700);
}

}  // namespace

// Holds the lock file beside the database for one writer's steps; another
// program's writer waits for it, up to a limit.
class HealthRecord::WriteLock {
 public:
  explicit WriteLock(const std::string& folder) {
    makeFolder(folder);
    descriptor_ = ::open((folder + "/record.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor_ < 0) return;
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (::flock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        ::close(descriptor_);
        descriptor_ = -1;
        return;
      }
      std::this_thread::sleep_for(10ms);
    }
  }
  ~WriteLock() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  WriteLock(const WriteLock&) = delete;
  WriteLock& operator=(const WriteLock&) = delete;
  bool held() const { return descriptor_ >= 0; }

 private:
  int descriptor_ = -1;
};

HealthRecord::HealthRecord(std::string folder) : folder_(std::move(folder)) {}

HealthRecord::~HealthRecord() = default;

std::optional<std::vector<std::uint8_t>> HealthRecord::pointBytes(const HealthPoint& point) {
  const auto packed = platform::zlibCompressed(encodedText(point));
  if (!packed) return std::nullopt;
  std::vector<std::uint8_t> bytes{pointFormat};
  bytes.insert(bytes.end(), packed->begin(), packed->end());
  return bytes;
}

std::optional<HealthPoint> HealthRecord::pointOf(const std::vector<std::uint8_t>& bytes) {
  if (bytes.empty() || bytes.front() != pointFormat) return std::nullopt;
  const auto text = platform::zlibExpanded(bytes.data() + 1, bytes.size() - 1, pointLimit);
  if (!text) return std::nullopt;
  try {
    return decodedFromText<HealthPoint>(std::string_view(reinterpret_cast<const char*>(text->data()), text->size()));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

platform::SQLiteDatabase* HealthRecord::open() {
  const std::string path = folder_ + "/" + fileName;
  if (database_) {
    struct stat facts {};
    if (::stat(path.c_str(), &facts) == 0) return database_.get();
    // Removed behind the record's back: start a fresh file.
    database_.reset();
  }
  makeFolder(folder_);
  std::string resolved = folder_;
  if (char* real = ::realpath(folder_.c_str(), nullptr)) {
    resolved = real;
    ::free(real);
  }
  auto database = platform::SQLiteDatabase::open(resolved + "/" + fileName, 5s);
  if (!database) return nullptr;
  auto version = database->prepare("PRAGMA user_version");
  if (!version || version->step() != platform::SQLiteStatement::Step::row) return nullptr;
  const auto layout = version->integer(0);
  version.reset();
  // A record of a later layout is left alone rather than written over.
  if (layout > layoutVersion) return nullptr;
  std::string setUp =
      "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA temp_store = MEMORY; PRAGMA secure_delete = ON;";
  for (const auto& grain : grains) {
    setUp += " CREATE TABLE IF NOT EXISTS " + std::string(grain.table) + "(start INTEGER PRIMARY KEY, point BLOB NOT NULL);";
  }
  setUp += " PRAGMA user_version = " + std::to_string(layoutVersion) + ";";
  if (!database->execute(setUp)) return nullptr;
  database_ = std::move(database);
  return database_.get();
}

bool HealthRecord::write(const HealthPoint& point, const char* table) {
  const auto bytes = pointBytes(point);
  if (!bytes) return false;
  auto statement = database_->prepare("INSERT OR REPLACE INTO " + std::string(table) + "(start, point) VALUES (?, ?)");
  return statement && statement->bind(1, startKey(point.start)) && statement->bind(2, *bytes) &&
         statement->step() == platform::SQLiteStatement::Step::done;
}

std::vector<HealthPoint> HealthRecord::readPoints(const char* table, Date from, Date to) {
  std::vector<HealthPoint> points;
  if (!database_) return points;
  auto statement = database_->prepare("SELECT point FROM " + std::string(table) + " WHERE start >= ? AND start < ? ORDER BY start");
  if (!statement || !statement->bind(1, secondsOf(from)) || !statement->bind(2, secondsOf(to))) return points;
  while (statement->step() == platform::SQLiteStatement::Step::row) {
    if (statement->isNull(0)) continue;
    if (auto point = pointOf(statement->blob(0))) points.push_back(std::move(*point));
  }
  return points;
}

std::optional<Date> HealthRecord::readDate(const std::string& sql) {
  if (!database_) return std::nullopt;
  auto statement = database_->prepare(sql);
  if (!statement || statement->step() != platform::SQLiteStatement::Step::row || statement->isNull(0)) return std::nullopt;
  return dateOf(statement->real(0));
}

bool HealthRecord::rollUp(Date last, Date point) {
  const Date lastQuarter = floorTo(last, 900);
  if (!(floorTo(point, 900) > lastQuarter)) return true;
  if (const auto quarter = combine(readPoints("minutes", lastQuarter, lastQuarter + 900s), lastQuarter)) {
    if (!write(*quarter, "quarters")) return false;
  }
  const Date lastHour = floorTo(lastQuarter, 3600);
  if (!(floorTo(point, 3600) > lastHour)) return true;
  if (const auto hour = combine(readPoints("quarters", lastHour, lastHour + 3600s), lastHour)) {
    if (!write(*hour, "hours")) return false;
  }
  return true;
}

bool HealthRecord::add(const HealthPoint& point) {
  const std::lock_guard guard(mutex_);
  const WriteLock lock(folder_);
  if (!lock.held() || !open()) return false;
  // One transaction, taken for writing at once, so another writer's minute
  // cannot land between this one's read of the newest minute and its roll-up.
  if (!database_->execute("BEGIN IMMEDIATE")) return false;
  const auto last = readDate("SELECT MAX(start) FROM minutes");
  bool written = write(point, "minutes") && (!last || rollUp(*last, point.start));
  const bool jumped = last && secondsOf(point.start) - secondsOf(*last) > clockJump;
  if (written && !jumped) {
    for (const auto& grain : grains) {
      auto prune = database_->prepare("DELETE FROM " + std::string(grain.table) + " WHERE start <= ?");
      written = written && prune && prune->bind(1, secondsOf(point.start) - grain.keep) &&
                prune->step() == platform::SQLiteStatement::Step::done;
    }
  }
  if (!written || !database_->execute("COMMIT")) {
    database_->execute("ROLLBACK");
    return false;
  }
  return true;
}

bool HealthRecord::transaction(const std::vector<HealthPoint>& hours, const std::vector<HealthPoint>& quarters,
                               const std::vector<HealthPoint>& minutes) {
  const std::lock_guard guard(mutex_);
  const WriteLock lock(folder_);
  if (!lock.held() || !open() || !database_->execute("BEGIN IMMEDIATE")) return false;
  bool written = true;
  for (const auto& point : hours) written = written && write(point, "hours");
  for (const auto& point : quarters) written = written && write(point, "quarters");
  for (const auto& point : minutes) written = written && write(point, "minutes");
  if (!written || !database_->execute("COMMIT")) {
    database_->execute("ROLLBACK");
    return false;
  }
  return true;
}

bool HealthRecord::checkpoint() {
  const std::lock_guard guard(mutex_);
  return open() && database_->execute("PRAGMA wal_checkpoint(TRUNCATE);");
}

std::vector<HealthPoint> HealthRecord::points(Date from, Date to) {
  const std::lock_guard guard(mutex_);
  if (!open() || !(from < to)) return {};
  const Date latest = readDate("SELECT MAX(start) FROM minutes").value_or(to);
  const double back = secondsOf(latest) - secondsOf(from);
  std::vector<const Grain*> chosen;
  if (back <= grains[0].keep - 7200) {
    chosen = {&grains[0]};
  } else if (back <= grains[1].keep - 7200) {
    chosen = {&grains[1], &grains[0]};
  } else {
    chosen = {&grains[2], &grains[1], &grains[0]};
  }
  std::vector<HealthPoint> result;
  Date cursor = from;
  for (const auto* grain : chosen) {
    auto part = readPoints(grain->table, cursor, to);
    if (!part.empty()) {
      cursor = part.back().start + std::chrono::duration_cast<Date::duration>(std::chrono::duration<double>(grain->seconds));
    }
    result.insert(result.end(), std::make_move_iterator(part.begin()), std::make_move_iterator(part.end()));
  }
  return result;
}

std::optional<Date> HealthRecord::firstDate() {
  const std::lock_guard guard(mutex_);
  if (!open()) return std::nullopt;
  std::optional<Date> first;
  for (const char* table : {"hours", "quarters", "minutes"}) {
    const auto date = readDate("SELECT MIN(start) FROM " + std::string(table));
    if (date && (!first || *date < *first)) first = date;
  }
  return first;
}

std::uint64_t HealthRecord::recordBytes() {
  const std::string path = folder_ + "/" + fileName;
  return fileBytes(path) + fileBytes(path + "-wal") + fileBytes(path + "-shm");
}

std::optional<bool> HealthRecord::isExcludedFromBackup() const {
  struct stat facts {};
  if (::stat(folder_.c_str(), &facts) != 0) return false;
  return std::nullopt;
}

std::uint64_t HealthRecord::erase() {
  const std::lock_guard guard(mutex_);
  const WriteLock lock(folder_);
  const auto bytes = recordBytes();
  database_.reset();
  const std::string path = folder_ + "/" + fileName;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) ::unlink((path + suffix).c_str());
  return bytes;
}

}  // namespace ostrin::vitals
