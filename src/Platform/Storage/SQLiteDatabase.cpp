#include "Platform/Storage/SQLiteDatabase.hpp"

#include <sqlite3.h>

#include <utility>

namespace ostrin::platform {

struct SQLiteDatabase::Handle {
  sqlite3* connection = nullptr;
};

namespace {

sqlite3_stmt* statementOf(void* statement) { return static_cast<sqlite3_stmt*>(statement); }

}  // namespace

std::unique_ptr<SQLiteDatabase> SQLiteDatabase::open(const std::string& path, std::chrono::milliseconds busyTimeout) {
  sqlite3* connection = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW;
  if (sqlite3_open_v2(path.c_str(), &connection, flags, nullptr) != SQLITE_OK) {
    sqlite3_close_v2(connection);
    return nullptr;
  }
  if (sqlite3_busy_timeout(connection, static_cast<int>(busyTimeout.count())) != SQLITE_OK) {
    sqlite3_close_v2(connection);
    return nullptr;
  }
  return std::unique_ptr<SQLiteDatabase>(new SQLiteDatabase(new Handle{connection}));
}

SQLiteDatabase::SQLiteDatabase(Handle* handle) : handle_(handle) {}

SQLiteDatabase::~SQLiteDatabase() {
  sqlite3_close_v2(handle_->connection);
  delete handle_;
}

bool SQLiteDatabase::execute(const std::string& sql) {
  return sqlite3_exec(handle_->connection, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::optional<SQLiteStatement> SQLiteDatabase::prepare(const std::string& sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(handle_->connection, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK ||
      statement == nullptr) {
    sqlite3_finalize(statement);
    return std::nullopt;
  }
  return SQLiteStatement(statement);
}

std::string SQLiteDatabase::lastError() const { return sqlite3_errmsg(handle_->connection); }

SQLiteStatement::SQLiteStatement(SQLiteStatement&& other) noexcept : statement_(std::exchange(other.statement_, nullptr)) {}

SQLiteStatement& SQLiteStatement::operator=(SQLiteStatement&& other) noexcept {
  if (this != &other) {
    sqlite3_finalize(statementOf(statement_));
    statement_ = std::exchange(other.statement_, nullptr);
  }
  return *this;
}

SQLiteStatement::~SQLiteStatement() { sqlite3_finalize(statementOf(statement_)); }

bool SQLiteStatement::bind(int index, std::int64_t value) {
  return sqlite3_bind_int64(statementOf(statement_), index, value) == SQLITE_OK;
}

bool SQLiteStatement::bind(int index, double value) {
  return sqlite3_bind_double(statementOf(statement_), index, value) == SQLITE_OK;
}

bool SQLiteStatement::bind(int index, const std::vector<std::uint8_t>& bytes) {
  return sqlite3_bind_blob64(statementOf(statement_), index, bytes.data(), bytes.size(), SQLITE_TRANSIENT) == SQLITE_OK;
}

SQLiteStatement::Step SQLiteStatement::step() {
  switch (sqlite3_step(statementOf(statement_))) {
    case SQLITE_ROW:
      return Step::row;
    case SQLITE_DONE:
      return Step::done;
    default:
      return Step::failed;
  }
}

bool SQLiteStatement::isNull(int column) { return sqlite3_column_type(statementOf(statement_), column) == SQLITE_NULL; }

std::int64_t SQLiteStatement::integer(int column) { return sqlite3_column_int64(statementOf(statement_), column); }

double SQLiteStatement::real(int column) { return sqlite3_column_double(statementOf(statement_), column); }

std::vector<std::uint8_t> SQLiteStatement::blob(int column) {
  const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(statementOf(statement_), column));
  const auto size = sqlite3_column_bytes(statementOf(statement_), column);
  if (bytes == nullptr || size <= 0) return {};
  return std::vector<std::uint8_t>(bytes, bytes + size);
}

}  // namespace ostrin::platform
