#include "OstrinEngine/Kernel/JournalStoring.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "Platform/Files/FileDescriptor.hpp"
#include "Platform/Files/FileOpening.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <memory>
#include <span>
#include <string_view>
#include <system_error>
#include <utility>

namespace ostrin::engine {
namespace {

[[noreturn]] void fail(int error, const std::string& what) {
  throw std::system_error(error, std::generic_category(), what);
}

// Makes the folder and every missing folder above it, owner-only. Folders
// that exist are left as they are.
void makeFolders(const std::string& folder) {
  if (folder.empty()) return;
  struct stat info {};
  if (::stat(folder.c_str(), &info) == 0) {
    if (!S_ISDIR(info.st_mode)) fail(ENOTDIR, "The undo folder " + folder + " is not a folder");
    return;
  }
  if (errno != ENOENT) fail(errno, "The undo folder " + folder + " cannot be reached");
  const auto slash = folder.find_last_of('/');
  if (slash != std::string::npos && slash > 0) makeFolders(folder.substr(0, slash));
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) fail(errno, "The undo folder " + folder + " cannot be made");
  // The process's file mask may have taken bits away; it can never add any.
  ::chmod(folder.c_str(), 0700);
}

// The steps as stored: compact JSON, keys sorted, "/" unescaped. Throws a
// CodingError for steps that cannot be written (invalid UTF-8, NaN).
std::string journalText(const std::vector<UndoStep>& steps) {
  return JSONValue::parse(encodedText(steps)).jsonText();
}

std::optional<std::string> readWhole(const std::string& path) {
  auto opened = platform::openToRead(path);
  if (opened.error != 0) return std::nullopt;
  std::string text;
  char buffer[8192];
  while (true) {
    const ssize_t got = ::read(opened.descriptor.get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (got == 0) return text;
    text.append(buffer, static_cast<std::size_t>(got));
  }
}

// Held by the lock on its file. The file goes before the lock does, so that
// one who opened it meanwhile finds, once it has the lock, that the file it
// locked is no longer the one at the path, and makes a new one.
class FileClaim final : public JournalStoring::Claim {
 public:
  FileClaim(std::string path, platform::FileDescriptor lock) : path_(std::move(path)), lock_(std::move(lock)) {}
  ~FileClaim() override { ::unlink(path_.c_str()); }

 private:
  std::string path_;
  platform::FileDescriptor lock_;
};

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

JournalStoring::Claim::~Claim() = default;

JournalStoring::~JournalStoring() = default;

FileJournal::FileJournal(std::string folder) : folder_(std::move(folder)) {
  while (folder_.size() > 1 && folder_.ends_with('/')) folder_.pop_back();
}

FileJournal::~FileJournal() = default;

std::string FileJournal::pathOf(const UUID& run) const {
  return folder_ + "/" + run.text() + ".json";
}

std::optional<std::vector<UndoStep>> FileJournal::load(const UUID& run) {
  const auto text = readWhole(pathOf(run));
  if (!text) return std::nullopt;
  try {
    return decodedFromText<std::vector<UndoStep>>(*text);
  } catch (const CodingError&) {
    return std::nullopt;
  }
}

void FileJournal::save(const UUID& run, const std::vector<UndoStep>& steps) {
  const std::string path = pathOf(run);
  if (steps.empty()) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) fail(errno, "The undo record " + path + " cannot be removed");
    return;
  }
  makeFolders(folder_);
  const std::string text = journalText(steps);

  // A temporary file of the owner's alone, written whole, then renamed over
  // the journal: the rename is the one moment the journal changes.
  std::string temporary;
  platform::Opened opened;
  do {
    temporary = folder_ + "/." + run.text() + "." + UUID::random().text() + ".tmp";
    opened = platform::createNewFile(temporary, 0600);
  } while (opened.error == EEXIST);
  if (opened.error != 0) fail(opened.error, "The undo record " + path + " cannot be written");
  const auto abandon = [&](int error) {
    ::unlink(temporary.c_str());
    fail(error, "The undo record " + path + " cannot be written");
  };
  // The file mask may have left it narrower than owner read and write.
  ::fchmod(opened.descriptor.get(), 0600);
  if (const int error = platform::writeAll(opened.descriptor, std::as_bytes(std::span(text.data(), text.size())));
      error != 0) {
    abandon(error);
  }
  if (::fsync(opened.descriptor.get()) != 0) abandon(errno);
  if (const int error = opened.descriptor.close(); error != 0) abandon(error);
  if (::rename(temporary.c_str(), path.c_str()) != 0) abandon(errno);
  ::chmod(path.c_str(), 0600);
}

std::unique_ptr<JournalStoring::Claim> FileJournal::claimPutBack(const UUID& run) {
  const std::string path = folder_ + "/." + run.text() + ".lock";
  while (true) {
    platform::FileDescriptor lock(::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    // Without a folder there is no journal on disk for anyone to share, and a
    // folder that refuses the lock file refuses every other process too.
    if (!lock.isOpen()) return std::make_unique<Claim>();
    if (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
      if (errno == EWOULDBLOCK) return nullptr;
      return std::make_unique<Claim>();
    }
    struct stat locked {}, named {};
    if (::fstat(lock.get(), &locked) == 0 && ::lstat(path.c_str(), &named) == 0 && sameFile(locked, named)) {
      return std::make_unique<FileClaim>(path, std::move(lock));
    }
  }
}

NoJournal::~NoJournal() = default;

std::unique_ptr<JournalStoring::Claim> NoJournal::claimPutBack(const UUID&) {
  return std::make_unique<Claim>();
}

std::optional<std::vector<UndoStep>> NoJournal::load(const UUID&) {
  return std::nullopt;
}

void NoJournal::save(const UUID&, const std::vector<UndoStep>&) {}

}  // namespace ostrin::engine
