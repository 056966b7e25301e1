// SQLite's functions as this program calls them, each handing the call on to
// libsqlite3 loaded on first use. Only the paths that keep a database (the
// health record) need it, so a process that opens none never loads it. The
// callers keep calling SQLite's own interface, from its own header.
//
// Built on its own with hidden visibility (see src/Platform/CMakeLists.txt).

#include <sqlite3.h>

#include "Platform/System/LoadedLibrary.hpp"

#include <optional>

namespace {

using ostrin::platform::foundIn;

struct SQLiteFunctions {
  decltype(&sqlite3_open_v2) openV2 = nullptr;
  decltype(&sqlite3_close_v2) closeV2 = nullptr;
  decltype(&sqlite3_busy_timeout) busyTimeout = nullptr;
  decltype(&sqlite3_exec) exec = nullptr;
  decltype(&sqlite3_prepare_v2) prepareV2 = nullptr;
  decltype(&sqlite3_finalize) finalize = nullptr;
  decltype(&sqlite3_errmsg) errmsg = nullptr;
  decltype(&sqlite3_bind_int64) bindInt64 = nullptr;
  decltype(&sqlite3_bind_double) bindDouble = nullptr;
  decltype(&sqlite3_bind_blob64) bindBlob64 = nullptr;
  decltype(&sqlite3_step) step = nullptr;
  decltype(&sqlite3_column_type) columnType = nullptr;
  decltype(&sqlite3_column_int64) columnInt64 = nullptr;
  decltype(&sqlite3_column_double) columnDouble = nullptr;
  decltype(&sqlite3_column_blob) columnBlob = nullptr;
  decltype(&sqlite3_column_bytes) columnBytes = nullptr;
};

// Null when libsqlite3 cannot be loaded or lacks a function; then it stays so
// for the life of the process, and no database can be opened, as when its
// file cannot be.
const SQLiteFunctions* sqliteFunctions() {
  static const std::optional<SQLiteFunctions> loaded = []() -> std::optional<SQLiteFunctions> {
    void* library = ostrin::platform::loadedLibrary(OSTRIN_SQLITE_LIBRARY);
    if (library == nullptr) return std::nullopt;
    SQLiteFunctions f;
    const bool complete =
        foundIn(library, "sqlite3_open_v2", f.openV2) && foundIn(library, "sqlite3_close_v2", f.closeV2) &&
        foundIn(library, "sqlite3_busy_timeout", f.busyTimeout) && foundIn(library, "sqlite3_exec", f.exec) &&
        foundIn(library, "sqlite3_prepare_v2", f.prepareV2) && foundIn(library, "sqlite3_finalize", f.finalize) &&
        foundIn(library, "sqlite3_errmsg", f.errmsg) && foundIn(library, "sqlite3_bind_int64", f.bindInt64) &&
        foundIn(library, "sqlite3_bind_double", f.bindDouble) &&
        foundIn(library, "sqlite3_bind_blob64", f.bindBlob64) && foundIn(library, "sqlite3_step", f.step) &&
        foundIn(library, "sqlite3_column_type", f.columnType) &&
        foundIn(library, "sqlite3_column_int64", f.columnInt64) &&
        foundIn(library, "sqlite3_column_double", f.columnDouble) &&
        foundIn(library, "sqlite3_column_blob", f.columnBlob) &&
        foundIn(library, "sqlite3_column_bytes", f.columnBytes);
    if (!complete) return std::nullopt;
    return f;
  }();
  return loaded ? &*loaded : nullptr;
}

}  // namespace

extern "C" {

int sqlite3_open_v2(const char* filename, sqlite3** connection, int flags, const char* vfs) {
  const auto* f = sqliteFunctions();
  if (f != nullptr) return f->openV2(filename, connection, flags, vfs);
  *connection = nullptr;
  return SQLITE_CANTOPEN;
}

// Closing no connection is nothing to do, as in SQLite itself.
int sqlite3_close_v2(sqlite3* connection) {
  const auto* f = sqliteFunctions();
  return f != nullptr ? f->closeV2(connection) : SQLITE_OK;
}

const char* sqlite3_errmsg(sqlite3* connection) {
  const auto* f = sqliteFunctions();
  return f != nullptr ? f->errmsg(connection) : "the database library (" OSTRIN_SQLITE_LIBRARY ") could not be loaded";
}

// Finalizing no statement is nothing to do, as in SQLite itself.
int sqlite3_finalize(sqlite3_stmt* statement) {
  const auto* f = sqliteFunctions();
  return f != nullptr ? f->finalize(statement) : SQLITE_OK;
}

// The functions below take a connection or a statement, which only a loaded
// libsqlite3 gives.

int sqlite3_busy_timeout(sqlite3* connection, int milliseconds) {
  const auto* f = sqliteFunctions();
  return f != nullptr ? f->busyTimeout(connection, milliseconds) : SQLITE_MISUSE;
}

int sqlite3_exec(sqlite3* connection, const char* sql, int (*callback)(void*, int, char**, char**), void* context,
                 char** message) {
  const auto* f = sqliteFunctions();
  return f != nullptr ? f->exec(connection, sql, callback, context, message) : SQLITE_MISUSE;
}

int sqlite3_prepare_v2(sqlite3* connection, const char* sql, int length, sqlite3_stmt** statement, const char** tail) {
  const auto* f = sqliteFunctions();
  if (f != nullptr) return f->prepareV2(connection, sql, length, statement, tail);
  *statement = nullptr;
  return SQLITE_MISUSE;
}

int sqlite3_bind_int64(sqlite3_stmt* statement, int index, sqlite3_int64 value) {
  const auto* f = sqliteFunctions();
  return f != nullptr ? f->bindInt64(statement, index, value) : SQLITE_MISUSE;
}

int sqlite3_bind_double(sqlite3_stmt* statement, int index, double value) {
  const auto* f = sqliteFunctions();
  return f != nullptr ? f->bindDouble(statement, index, value) : SQLITE_MISUSE;
}

int sqlite3_bind_blob64(sqlite3_stmt* statement, int index, const void* bytes, sqlite3_uint64 size,
                        void (*release)(void*)) {
  const auto* f = sqliteFunctions();
  return f != nullptr ? f->bindBlob64(statement, index, bytes, size, release) : SQLITE_MISUSE;
}

int sqlite3_step(sqlite3_stmt* statement) {
  const auto* f = sqliteFunctions();
  return f != nullptr ? f->step(statement) : SQLITE_MISUSE;
}

int sqlite3_column_type(sqlite3_stmt* statement, int column) {
  const auto* f = sqliteFunctions();
  return f != nullptr ? f->columnType(statement, column) : SQLITE_NULL;
}

sqlite3_int64 sqlite3_column_int64(sqlite3_stmt* statement, int column) {
  const auto* f = sqliteFunctions();
  return f != nullptr ? f->columnInt64(statement, column) : 0;
}

double sqlite3_column_double(sqlite3_stmt* statement, int column) {
  const auto* f = sqliteFunctions();
  return f != nullptr ? f->columnDouble(statement, column) : 0.0;
}

const void* sqlite3_column_blob(sqlite3_stmt* statement, int column) {
  const auto* f = sqliteFunctions();
  return f != nullptr ? f->columnBlob(statement, column) : nullptr;
}

int sqlite3_column_bytes(sqlite3_stmt* statement, int column) {
  const auto* f = sqliteFunctions();
  return f != nullptr ? f->columnBytes(statement, column) : 0;
}

}  // extern "C"
