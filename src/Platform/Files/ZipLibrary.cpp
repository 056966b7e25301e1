// libzip's functions as this program calls them, each handing the call on to
// libzip loaded on first use. Only writing a ZIP archive needs it (reading the
// ZIP-based documents does not), yet linked in at start it brings libcrypto,
// bz2, lzma and zstd into every process; so the program is linked against
// these definitions instead, and the callers keep calling libzip's own
// interface, from its own header.
//
// Built on its own with hidden visibility (see src/Platform/CMakeLists.txt).

// Declared without libzip's mark of an exported function, which would
// outweigh the hidden visibility this file is built with.
#define ZIP_EXTERN
#include <zip.h>

#include "Platform/System/LoadedLibrary.hpp"

#include <cstdarg>
#include <optional>

namespace {

using ostrin::platform::foundIn;

struct ZipFunctions {
  decltype(&zip_open) open = nullptr;
  decltype(&zip_close) close = nullptr;
  decltype(&zip_discard) discard = nullptr;
  decltype(&zip_strerror) strerror = nullptr;
  decltype(&zip_dir_add) dirAdd = nullptr;
  decltype(&zip_file_add) fileAdd = nullptr;
  decltype(&zip_file_set_external_attributes) fileSetExternalAttributes = nullptr;
  decltype(&zip_file_set_mtime) fileSetMtime = nullptr;
  decltype(&zip_set_file_compression) setFileCompression = nullptr;
  decltype(&zip_source_function) sourceFunction = nullptr;
  decltype(&zip_source_buffer) sourceBuffer = nullptr;
  decltype(&zip_source_free) sourceFree = nullptr;
  decltype(&zip_stat_init) statInit = nullptr;
  decltype(&zip_error_init) errorInit = nullptr;
  decltype(&zip_error_init_with_code) errorInitWithCode = nullptr;
  decltype(&zip_error_set) errorSet = nullptr;
  decltype(&zip_error_strerror) errorStrerror = nullptr;
  decltype(&zip_error_to_data) errorToData = nullptr;
  decltype(&zip_error_fini) errorFini = nullptr;
};

// Null when libzip cannot be loaded or lacks a function; then it stays so for
// the life of the process, and no archive can be opened for writing.
const ZipFunctions* zipFunctions() {
  static const std::optional<ZipFunctions> loaded = []() -> std::optional<ZipFunctions> {
    void* library = ostrin::platform::loadedLibrary(OSTRIN_ZIP_LIBRARY);
    if (library == nullptr) return std::nullopt;
    ZipFunctions f;
    const bool complete =
        foundIn(library, "zip_open", f.open) && foundIn(library, "zip_close", f.close) &&
        foundIn(library, "zip_discard", f.discard) && foundIn(library, "zip_strerror", f.strerror) &&
        foundIn(library, "zip_dir_add", f.dirAdd) && foundIn(library, "zip_file_add", f.fileAdd) &&
        foundIn(library, "zip_file_set_external_attributes", f.fileSetExternalAttributes) &&
        foundIn(library, "zip_file_set_mtime", f.fileSetMtime) &&
        foundIn(library, "zip_set_file_compression", f.setFileCompression) &&
        foundIn(library, "zip_source_function", f.sourceFunction) &&
        foundIn(library, "zip_source_buffer", f.sourceBuffer) && foundIn(library, "zip_source_free", f.sourceFree) &&
        foundIn(library, "zip_stat_init", f.statInit) && foundIn(library, "zip_error_init", f.errorInit) &&
        foundIn(library, "zip_error_init_with_code", f.errorInitWithCode) &&
        foundIn(library, "zip_error_set", f.errorSet) && foundIn(library, "zip_error_strerror", f.errorStrerror) &&
        foundIn(library, "zip_error_to_data", f.errorToData) && foundIn(library, "zip_error_fini", f.errorFini);
    if (!complete) return std::nullopt;
    return f;
  }();
  return loaded ? &*loaded : nullptr;
}

// Worded as libzip words its own errors, since callers show them the same way.
constexpr const char* zipMissing = "Can't load " OSTRIN_ZIP_LIBRARY;

}  // namespace

extern "C" {

// Without libzip, opening fails as an internal error, which the error
// functions below describe by the library that is missing.
zip_t* zip_open(const char* path, int flags, int* error) {
  const auto* f = zipFunctions();
  if (f != nullptr) return f->open(path, flags, error);
  if (error != nullptr) *error = ZIP_ER_INTERNAL;
  return nullptr;
}

void zip_error_init(zip_error_t* error) {
  if (const auto* f = zipFunctions()) return f->errorInit(error);
  *error = zip_error_t{ZIP_ER_OK, 0, nullptr};
}

void zip_error_init_with_code(zip_error_t* error, int code) {
  if (const auto* f = zipFunctions()) return f->errorInitWithCode(error, code);
  *error = zip_error_t{code, 0, nullptr};
}

void zip_error_set(zip_error_t* error, int code, int systemError) {
  if (const auto* f = zipFunctions()) return f->errorSet(error, code, systemError);
  if (error != nullptr) *error = zip_error_t{code, systemError, nullptr};
}

const char* zip_error_strerror(zip_error_t* error) {
  const auto* f = zipFunctions();
  return f != nullptr ? f->errorStrerror(error) : zipMissing;
}

// An error made without libzip holds no text of its own to free.
void zip_error_fini(zip_error_t* error) {
  if (const auto* f = zipFunctions()) f->errorFini(error);
}

// libzip offers no form of this that takes its commands as a list, so the
// bitmap is made here as libzip makes it: one bit per command, up to a
// negative one.
zip_int64_t zip_source_make_command_bitmap(zip_source_cmd_t command, ...) {
  zip_int64_t bitmap = ZIP_SOURCE_MAKE_COMMAND_BITMASK(command);
  std::va_list commands;
  va_start(commands, command);
  for (int next = va_arg(commands, int); next >= 0; next = va_arg(commands, int)) {
    bitmap |= ZIP_SOURCE_MAKE_COMMAND_BITMASK(next);
  }
  va_end(commands);
  return bitmap;
}

// The functions below take an archive, a source or a callback's data, which
// only a loaded libzip gives.

int zip_close(zip_t* archive) {
  const auto* f = zipFunctions();
  return f != nullptr ? f->close(archive) : -1;
}

void zip_discard(zip_t* archive) {
  if (const auto* f = zipFunctions()) f->discard(archive);
}

const char* zip_strerror(zip_t* archive) {
  const auto* f = zipFunctions();
  return f != nullptr ? f->strerror(archive) : zipMissing;
}

zip_int64_t zip_dir_add(zip_t* archive, const char* name, zip_flags_t flags) {
  const auto* f = zipFunctions();
  return f != nullptr ? f->dirAdd(archive, name, flags) : -1;
}

zip_int64_t zip_file_add(zip_t* archive, const char* name, zip_source_t* source, zip_flags_t flags) {
  const auto* f = zipFunctions();
  return f != nullptr ? f->fileAdd(archive, name, source, flags) : -1;
}

int zip_file_set_external_attributes(zip_t* archive, zip_uint64_t index, zip_flags_t flags, zip_uint8_t system,
                                     zip_uint32_t attributes) {
  const auto* f = zipFunctions();
  return f != nullptr ? f->fileSetExternalAttributes(archive, index, flags, system, attributes) : -1;
}

int zip_file_set_mtime(zip_t* archive, zip_uint64_t index, time_t modified, zip_flags_t flags) {
  const auto* f = zipFunctions();
  return f != nullptr ? f->fileSetMtime(archive, index, modified, flags) : -1;
}

int zip_set_file_compression(zip_t* archive, zip_uint64_t index, zip_int32_t method, zip_uint32_t level) {
  const auto* f = zipFunctions();
  return f != nullptr ? f->setFileCompression(archive, index, method, level) : -1;
}

zip_source_t* zip_source_function(zip_t* archive, zip_source_callback callback, void* state) {
  const auto* f = zipFunctions();
  return f != nullptr ? f->sourceFunction(archive, callback, state) : nullptr;
}

zip_source_t* zip_source_buffer(zip_t* archive, const void* data, zip_uint64_t length, int freeWhenDone) {
  const auto* f = zipFunctions();
  return f != nullptr ? f->sourceBuffer(archive, data, length, freeWhenDone) : nullptr;
}

void zip_source_free(zip_source_t* source) {
  if (const auto* f = zipFunctions()) f->sourceFree(source);
}

void zip_stat_init(zip_stat_t* stat) {
  if (const auto* f = zipFunctions()) f->statInit(stat);
}

zip_int64_t zip_error_to_data(const zip_error_t* error, void* data, zip_uint64_t length) {
  const auto* f = zipFunctions();
  return f != nullptr ? f->errorToData(error, data, length) : -1;
}

}  // extern "C"
