#include "OstrinEgress/Ledger/EgressLedger.hpp"

#include "OstrinEgress/Addresses/WebURL.hpp"
#include "OstrinEgress/Ledger/LedgerTime.hpp"
#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Concurrency/Cancellation.hpp"
#include "Platform/Files/FileDescriptor.hpp"
#include "Platform/Files/FileOpening.hpp"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ostrin::egress {

namespace {

EgressLedger::Failure cannotOpen(const std::string& path, const std::string& reason) {
  return EgressLedger::Failure(EgressLedger::FailureKind::cannotOpen,
                               "The network ledger at " + path + " could not be opened: " + reason);
}

EgressLedger::Failure cannotWrite(const std::string& reason) {
  return EgressLedger::Failure(EgressLedger::FailureKind::cannotWrite,
                               "The network ledger could not be written: " + reason);
}

std::string errorText(int error) { return std::strerror(error); }

int appendBytes(int descriptor, std::span<const std::byte> bytes) {
  // The descriptor is borrowed: release it so that it is not closed here.
  platform::FileDescriptor borrowed(descriptor);
  const int error = platform::writeAll(borrowed, bytes);
  borrowed.release();
  return error;
}

int forceToDisk(int descriptor) { return ::fsync(descriptor) == 0 ? 0 : errno; }

// Makes the new file's name itself durable, not only its bytes.
void syncFolder(const std::string& folder) {
  const platform::FileDescriptor handle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (handle.isOpen()) ::fsync(handle.get());
}

bool blankPiece(std::string_view piece) {
  return piece.find_first_not_of(" \t\r") == std::string_view::npos;
}

}  // namespace

std::string ledgerLine(const LedgerEntry& entry) {
  Encoder encoder;
  encodeValue(encoder, entry);
  // The object map writes its keys in ascending order with "/" unescaped.
  JSONValue::Object members = *JSONValue::parse(encoder.text()).objectValue();
  members["at"] = JSONValue(ledgerTimeText(entry.at));
  return JSONValue(std::move(members)).jsonText();
}

std::optional<LedgerEntry> entryFromLedgerLine(std::string_view line) {
  try {
    const JSONValue value = JSONValue::parse(line);
    const JSONValue::Object* members = value.objectValue();
    if (members == nullptr) return std::nullopt;
    const JSONValue* at = value.member("at");
    const std::string* atText = at != nullptr ? at->stringValue() : nullptr;
    if (atText == nullptr) return std::nullopt;
    const auto instant = dateFromLedgerTime(*atText);
    if (!instant) return std::nullopt;
    JSONValue::Object copy = *members;
    copy["at"] = JSONValue(isoDateText(*instant));
    const JSONValue readable(std::move(copy));
    return decodeValue<LedgerEntry>(Decoder(readable));
  } catch (const CodingError&) {
    return std::nullopt;
  }
}

std::shared_ptr<EgressLedger> EgressLedger::open(const std::string& path) { return open(path, Disk{}); }

std::shared_ptr<EgressLedger> EgressLedger::open(const std::string& path, Disk disk) {
  if (!disk.append) disk.append = appendBytes;
  if (!disk.force) disk.force = forceToDisk;

  const std::string folder = std::filesystem::path(path).parent_path().string();
  if (!folder.empty()) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) throw cannotOpen(path, error.message());
  }

  // Created owner-only from the start, and never through a link: a link put
  // at the ledger's place must not send the record somewhere else.
  constexpr int flags = O_RDWR | O_APPEND | O_CLOEXEC | O_NOFOLLOW;
  platform::FileDescriptor file(::open(path.c_str(), flags | O_CREAT | O_EXCL, 0600));
  bool created = file.isOpen();
  if (!created && errno == EEXIST) file = platform::FileDescriptor(::open(path.c_str(), flags));
  if (!file.isOpen()) throw cannotOpen(path, errorText(errno));
  struct stat facts {};
  if (::fstat(file.get(), &facts) != 0) throw cannotOpen(path, errorText(errno));
  if (!S_ISREG(facts.st_mode)) throw cannotOpen(path, "it is not a regular file");
  if (created) syncFolder(folder.empty() ? std::string(".") : folder);

  std::string bytes;
  char buffer[65536];
  for (off_t offset = 0;;) {
    const ssize_t count = ::pread(file.get(), buffer, sizeof buffer, offset);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) throw cannotOpen(path, errorText(errno));
    if (count == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(count));
    offset += count;
  }

  std::shared_ptr<EgressLedger> ledger(new EgressLedger(path, file.release(), std::move(disk)));
  ledger->readLines(bytes);
  return ledger;
}

EgressLedger::EgressLedger(std::string path, int descriptor, Disk disk)
    : path_(std::move(path)), descriptor_(descriptor), disk_(std::move(disk)) {}

EgressLedger::~EgressLedger() { ::close(descriptor_); }

void EgressLedger::readLines(std::string_view bytes) {
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string_view piece = bytes.substr(start, end - start);
    start = end + 1;
    if (piece.empty() || blankPiece(piece)) continue;
    const auto entry = entryFromLedgerLine(piece);
    if (!entry) {
      ++unreadableLines_;
      continue;
    }
    bool replaced = false;
    for (LedgerEntry& held : held_) {
      if (held.id == entry->id) {
        held = *entry;
        replaced = true;
        break;
      }
    }
    if (!replaced) held_.push_back(*entry);
  }
  for (LedgerEntry& held : held_) {
    if (held.failure == leavingText) held.failure = std::string(neverRecordedText);
  }
  endsMidLine_ = !bytes.empty() && bytes.back() != '\n';
}

std::vector<LedgerEntry> EgressLedger::entries() {
  const std::lock_guard guard(lock_);
  return held_;
}

Broadcast<LedgerEntry>::Listener EgressLedger::newEntries() { return subscribers_.listen(); }

void EgressLedger::writeLocked(std::string bytes) {
  if (endsMidLine_) bytes.insert(bytes.begin(), '\n');
  if (const int error = disk_.append(descriptor_, std::as_bytes(std::span(bytes.data(), bytes.size())));
      error != 0) {
    endsMidLine_ = true;
    throw cannotWrite(errorText(error));
  }
  endsMidLine_ = false;
  unsaved_.clear();
  if (const int error = disk_.force(descriptor_); error != 0) throw cannotWrite(errorText(error));
}

void EgressLedger::flushLocked() {
  if (unsaved_.empty()) return;
  std::string bytes;
  for (const std::string& line : unsaved_) bytes += line + "\n";
  writeLocked(std::move(bytes));
}

void EgressLedger::flush() {
  const std::lock_guard guard(lock_);
  flushLocked();
}

void EgressLedger::recordLeaving(const LedgerEntry& entry) {
  const std::lock_guard guard(lock_);
  recordLeavingLocked(entry);
}

void EgressLedger::recordLeavingLocked(const LedgerEntry& entry) {
  flushLocked();
  LedgerEntry leaving = entry;
  leaving.at = cutToMilliseconds(entry.at);
  leaving.status.reset();
  leaving.bytesSent = 0;
  leaving.bytesReceived = 0;
  leaving.failure = std::string(leavingText);
  std::string line;
  try {
    line = ledgerLine(leaving);
  } catch (const CodingError& error) {
    throw cannotWrite(error.what());
  }
  writeLocked(line + "\n");
}

void EgressLedger::record(const LedgerEntry& entry) {
  const std::lock_guard guard(lock_);
  recordLocked(entry);
}

void EgressLedger::recordLocked(const LedgerEntry& entry) {
  LedgerEntry result = entry;
  result.at = cutToMilliseconds(entry.at);
  std::string line;
  try {
    line = ledgerLine(result);
  } catch (const CodingError& error) {
    throw cannotWrite(error.what());
  }
  held_.push_back(result);
  unsaved_.push_back(std::move(line));
  subscribers_.send(result);
  flushLocked();
}

void EgressLedger::recordHandOff(LedgerEntry entry) {
  entry.id = UUID::random();
  entry.at = std::chrono::system_clock::now();
  // Both lines under one hold of the lock, so they are written back to back.
  const std::lock_guard guard(lock_);
  recordLeavingLocked(entry);
  recordLocked(entry);
}

void EgressLedger::recordPlaceOpened(const std::string& host, const std::string& app, const std::string& query,
                                     std::optional<UUID> run) {
  LedgerEntry entry;
  entry.purpose = LedgerEntry::Purpose::places;
  entry.host = host;
  entry.url = "Opened in " + app;
  entry.method = app;
  entry.framework = app;
  entry.query = query;
  entry.run = run;
  recordHandOff(std::move(entry));
}

void EgressLedger::recordPageOpened(const std::string& address, const std::string& app, std::optional<UUID> run) {
  LedgerEntry entry;
  entry.purpose = LedgerEntry::Purpose::page;
  const auto parsed = parseWebURL(address);
  entry.host = parsed && !parsed->host.empty() ? parsed->host : address;
  entry.url = "Opened in " + app;
  entry.method = app;
  entry.framework = app;
  entry.query = address;
  entry.run = run;
  recordHandOff(std::move(entry));
}

void EgressLedger::recordSearchInSafari(const std::string& words) {
  LedgerEntry entry;
  entry.purpose = LedgerEntry::Purpose::search;
  entry.host = "Your search engine";
  entry.url = "Opened in Safari";
  entry.method = "Safari";
  entry.framework = "Safari";
  entry.query = words;
  recordHandOff(std::move(entry));
}

void EgressLedger::recordSent(const std::string& app, const std::string& summary, std::optional<UUID> run) {
  LedgerEntry entry;
  entry.purpose = LedgerEntry::Purpose::mail;
  entry.host = "Your mail account";
  entry.url = "Sent through " + app;
  entry.method = app;
  entry.framework = app;
  entry.query = summary;
  entry.run = run;
  recordHandOff(std::move(entry));
}

std::vector<LedgerEntry> SilentLedger::entries() { return {}; }

Broadcast<LedgerEntry>::Listener SilentLedger::newEntries() {
  // The broadcast goes away at once, so the stream has ended when handed out.
  Broadcast<LedgerEntry> gone;
  return gone.listen();
}

LedgerEntry EgressLedger::frameworkCallLeaving(const FrameworkRequest& request) {
  LedgerEntry entry;
  entry.id = UUID::random();
  entry.at = cutToMilliseconds(std::chrono::system_clock::now());
  entry.purpose = request.purpose;
  entry.host = request.service;
  entry.url = request.call;
  entry.method = request.framework;
  entry.query = request.sent;
  entry.run = request.run;
  entry.framework = request.framework;
  try {
    recordLeaving(entry);
  } catch (const Failure& failure) {
    throw EgressError::withText(EgressError::Kind::ledgerUnavailable, failure.what());
  }
  return entry;
}

void EgressLedger::frameworkCallEnded(LedgerEntry entry, std::optional<std::string> failure) noexcept {
  entry.failure = std::move(failure);
  try {
    record(entry);
  } catch (...) {
    // The call has been made; the result stays held and is written with the
    // next line that gets through.
  }
}

void EgressLedger::frameworkCallFailed(const LedgerEntry& entry, const std::exception_ptr& error,
                                       const FrameworkFailureTranslation& translate) {
  std::optional<EgressError> translated = translate ? translate(error) : std::nullopt;
  bool canceled = false;
  try {
    std::rethrow_exception(error);
  } catch (const Cancellation&) {
    canceled = true;
  } catch (const EgressError& egress) {
    if (!translated) translated = egress;
  } catch (...) {
  }
  std::optional<std::string> failure = "canceled";
  if (!canceled) {
    failure = translated ? ledgerFailureText(std::make_exception_ptr(*translated)) : std::nullopt;
    if (!failure) failure = "failed";
  }
  frameworkCallEnded(entry, std::move(failure));
  if (translated) throw *translated;
  std::rethrow_exception(error);
}

}  // namespace ostrin::egress
