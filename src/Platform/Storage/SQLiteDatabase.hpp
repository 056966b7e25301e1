#pragma once
// The project's one way into SQLite: a connection that waits for another
// writer rather than failing at once, statements whose every result is
// checked, and nothing of SQLite's own header outside this area.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ostrin::platform {

class SQLiteStatement;

class SQLiteDatabase {
 public:
  // Opens (creating when missing) the database file, refusing a path that
  // ends in a symbolic link, with a busy timeout so that a second program
  // writing the same file makes this one wait that long before a statement
  // fails. None when it cannot be opened.
  static std::unique_ptr<SQLiteDatabase> open(const std::string& path, std::chrono::milliseconds busyTimeout);
  ~SQLiteDatabase();
  SQLiteDatabase(const SQLiteDatabase&) = delete;
  SQLiteDatabase& operator=(const SQLiteDatabase&) = delete;

  // Runs SQL text without results (several statements allowed). False on
  // any failure.
  bool execute(const std::string& sql);
  // None when the text does not prepare.
  std::optional<SQLiteStatement> prepare(const std::string& sql);
  // The last failure's words, for logs.
  std::string lastError() const;

 private:
  struct Handle;
  explicit SQLiteDatabase(Handle* handle);
  Handle* handle_;
};

// One prepared statement; parameters count from 1, columns from 0.
class SQLiteStatement {
 public:
  enum class Step { row, done, failed };

  SQLiteStatement(SQLiteStatement&& other) noexcept;
  SQLiteStatement& operator=(SQLiteStatement&& other) noexcept;
  ~SQLiteStatement();

  bool bind(int index, std::int64_t value);
  bool bind(int index, double value);
  // The bytes are copied.
  bool bind(int index, const std::vector<std::uint8_t>& bytes);
  Step step();
  bool isNull(int column);
  std::int64_t integer(int column);
  double real(int column);
  std::vector<std::uint8_t> blob(int column);

 private:
  friend class SQLiteDatabase;
  explicit SQLiteStatement(void* statement) : statement_(statement) {}
  void* statement_;
};

}  // namespace ostrin::platform
