#include "Platform/Files/ZipWriter.hpp"

#include "Platform/Documents/TextDecoding.hpp"

#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <cstring>
#include <deque>

namespace ostrin::platform {
namespace {

// A file entry's data, opened only while libzip reads it.
struct FileSource {
  ZipWriter::Opener open;
  FileDescriptor file;
  std::time_t modified = 0;
  zip_error_t error{};
};

zip_int64_t readFileSource(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
  auto* source = static_cast<FileSource*>(state);
  switch (command) {
    case ZIP_SOURCE_OPEN:
      source->file = source->open();
      if (!source->file.isOpen()) {
        zip_error_set(&source->error, ZIP_ER_OPEN, errno != 0 ? errno : EIO);
        return -1;
      }
      return 0;
    case ZIP_SOURCE_READ: {
      while (true) {
        const ssize_t got = ::read(source->file.get(), data, length);
        if (got >= 0) return got;
        if (errno == EINTR) continue;
        zip_error_set(&source->error, ZIP_ER_READ, errno);
        return -1;
      }
    }
    case ZIP_SOURCE_CLOSE:
      source->file.close();
      return 0;
    case ZIP_SOURCE_STAT: {
      auto* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &source->error);
      if (stat == nullptr) return -1;
      zip_stat_init(stat);
      stat->mtime = source->modified;
      stat->valid |= ZIP_STAT_MTIME;
      return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR: return zip_error_to_data(&source->error, data, length);
    case ZIP_SOURCE_FREE:
      zip_error_fini(&source->error);
      delete source;
      return 0;
    case ZIP_SOURCE_SUPPORTS:
      return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                            ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_SUPPORTS, -1);
    default:
      zip_error_set(&source->error, ZIP_ER_OPNOTSUPP, 0);
      return -1;
  }
}

// A name that is not valid UTF-8 is stored byte for byte, without the flag
// that would claim UTF-8 for it (libzip refuses that claim for such a name).
zip_flags_t nameEncoding(const std::string& name) {
  return isValidUTF8(name) ? ZIP_FL_ENC_UTF_8 : ZIP_FL_ENC_GUESS;
}

std::uint32_t unixAttributes(unsigned type, unsigned mode) { return (type | (mode & 07777U)) << 16U; }

}  // namespace

struct ZipWriter::Archive {
  zip_t* zip = nullptr;
  std::string path;
  std::optional<std::string> problem;
  // Link targets live until the archive is written.
  std::deque<std::string> targets;

  void note(const char* what) {
    if (!problem) problem = what;
  }
  void noteArchiveError() {
    if (!problem) problem = zip_strerror(zip);
  }
  void placed(zip_int64_t index, unsigned attributes, std::time_t modified) {
    if (index < 0) return noteArchiveError();
    const auto at = static_cast<zip_uint64_t>(index);
    if (zip_file_set_external_attributes(zip, at, 0, ZIP_OPSYS_UNIX, attributes) != 0 ||
        zip_file_set_mtime(zip, at, modified, 0) != 0) {
      noteArchiveError();
    }
  }
};

ZipWriter::ZipWriter(const std::string& path) : archive_(std::make_unique<Archive>()) {
  archive_->path = path;
  int error = 0;
  archive_->zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_EXCL, &error);
  if (archive_->zip == nullptr) {
    zip_error_t described;
    zip_error_init_with_code(&described, error);
    archive_->problem = zip_error_strerror(&described);
    zip_error_fini(&described);
  }
}

ZipWriter::~ZipWriter() {
  if (archive_->zip != nullptr) zip_discard(archive_->zip);
}

void ZipWriter::addFolder(const std::string& name, unsigned mode, std::time_t modified) {
  if (archive_->zip == nullptr || archive_->problem) return;
  archive_->placed(zip_dir_add(archive_->zip, name.c_str(), nameEncoding(name)), unixAttributes(S_IFDIR, mode),
                   modified);
}

void ZipWriter::addFile(const std::string& name, Opener open, unsigned mode, std::time_t modified) {
  if (archive_->zip == nullptr || archive_->problem) return;
  auto* state = new FileSource{std::move(open), FileDescriptor(), modified, {}};
  zip_error_init(&state->error);
  zip_source_t* source = zip_source_function(archive_->zip, &readFileSource, state);
  if (source == nullptr) {
    zip_error_fini(&state->error);
    delete state;
    return archive_->noteArchiveError();
  }
  const zip_int64_t index = zip_file_add(archive_->zip, name.c_str(), source, nameEncoding(name));
  if (index < 0) zip_source_free(source);
  archive_->placed(index, unixAttributes(S_IFREG, mode), modified);
}

void ZipWriter::addLink(const std::string& name, const std::string& target, std::time_t modified) {
  if (archive_->zip == nullptr || archive_->problem) return;
  const std::string& kept = archive_->targets.emplace_back(target);
  zip_source_t* source = zip_source_buffer(archive_->zip, kept.data(), kept.size(), 0);
  if (source == nullptr) return archive_->noteArchiveError();
  const zip_int64_t index = zip_file_add(archive_->zip, name.c_str(), source, nameEncoding(name));
  if (index < 0) zip_source_free(source);
  archive_->placed(index, unixAttributes(S_IFLNK, 0777), modified);
  if (index >= 0) zip_set_file_compression(archive_->zip, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
}

std::optional<std::string> ZipWriter::finish() {
  if (archive_->zip == nullptr) return archive_->problem ? archive_->problem : std::optional<std::string>("no archive");
  if (archive_->problem) {
    zip_discard(archive_->zip);
    archive_->zip = nullptr;
    ::unlink(archive_->path.c_str());
    return archive_->problem;
  }
  if (zip_close(archive_->zip) != 0) {
    std::string problem = zip_strerror(archive_->zip);
    zip_discard(archive_->zip);
    archive_->zip = nullptr;
    ::unlink(archive_->path.c_str());
    return problem;
  }
  archive_->zip = nullptr;
  return std::nullopt;
}

}  // namespace ostrin::platform
