#pragma once
// The network ledger: the append-only file in which every request that leaves
// the computer is written and forced to disk before it is sent, with its
// result written under the same id once known. Reading merges each request's
// two lines into one entry, so a request whose result never arrived still
// shows, with a failure that says so.

#include "OstrinSpec/Concurrency/Broadcast.hpp"
#include "OstrinSpec/Network/EgressLedgerReading.hpp"
#include "OstrinSpec/Network/LedgerEntry.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::egress {

// The failure text a leaving line carries until its result line replaces it.
inline constexpr std::string_view leavingText = "leaving this Mac; the result is on a later line with this id";
// What a request whose result line never reached the file says on reading.
inline constexpr std::string_view neverRecordedText = "left this Mac; its result was never recorded";

class EgressLedger final : public EgressLedgerReading {
 public:
  enum class FailureKind { cannotOpen, cannotWrite };
  class Failure : public std::runtime_error {
   public:
    Failure(FailureKind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
    FailureKind kind() const { return kind_; }

   private:
    FailureKind kind_;
  };

  // How bytes reach the disk: append them in one write, and force the file
  // to disk; each returns 0 or the error number. Tests put failing writes here.
  struct Disk {
    std::function<int(int descriptor, std::span<const std::byte> bytes)> append;
    std::function<int(int descriptor)> force;
  };

  // Opens the file, creating it (owner-only, never through a link) and its
  // folders when missing, and reads what it holds. Throws Failure cannotOpen.
  static std::shared_ptr<EgressLedger> open(const std::string& path);
  static std::shared_ptr<EgressLedger> open(const std::string& path, Disk disk);

  EgressLedger(const EgressLedger&) = delete;
  EgressLedger& operator=(const EgressLedger&) = delete;
  ~EgressLedger() override;

  const std::string& path() const { return path_; }
  // Lines found damaged when the file was opened.
  std::int64_t unreadableLines() const { return unreadableLines_; }

  std::vector<LedgerEntry> entries() override;
  Broadcast<LedgerEntry>::Listener newEntries() override;

  // Writes the leaving line of the entry and forces it to disk, after any
  // result lines still waiting; returns only then. Throws Failure
  // cannotWrite, and then the request must not be sent.
  void recordLeaving(const LedgerEntry& entry);
  // Holds the result, tells the listeners, writes its line and forces it to
  // disk. Throws Failure cannotWrite; the result stays held and its line is
  // tried again at the next write.
  void record(const LedgerEntry& entry);
  // Writes the result lines still waiting. Throws Failure cannotWrite.
  void flush();

  // Hand-offs to other apps, written as a leaving and a result line at once.
  void recordPlaceOpened(const std::string& host, const std::string& app, const std::string& query,
                         std::optional<UUID> run);
  void recordPageOpened(const std::string& address, const std::string& app, std::optional<UUID> run);
  void recordSearchInSafari(const std::string& words);
  void recordSent(const std::string& app, const std::string& summary, std::optional<UUID> run);

 private:
  EgressLedger(std::string path, int descriptor, Disk disk);
  void readLines(std::string_view bytes);
  void recordLeavingLocked(const LedgerEntry& entry);
  void recordLocked(const LedgerEntry& entry);
  void flushLocked();
  // Appends the bytes in one write (sealing a half line first) and forces
  // them to disk.
  void writeLocked(std::string bytes);
  void recordHandOff(LedgerEntry entry);

  const std::string path_;
  const int descriptor_;
  const Disk disk_;
  std::int64_t unreadableLines_ = 0;

  std::mutex lock_;
  std::vector<LedgerEntry> held_;
  std::vector<std::string> unsaved_;
  bool endsMidLine_ = false;
  Broadcast<LedgerEntry> subscribers_;
};

// The reader put in place of a ledger that could not be opened: no entries,
// and a stream of new ones that has already ended.
class SilentLedger final : public EgressLedgerReading {
 public:
  std::vector<LedgerEntry> entries() override;
  Broadcast<LedgerEntry>::Listener newEntries() override;
};

// One ledger line: keys in ascending order, absent fields left out, "/"
// unescaped, the time as ledger time text. Throws CodingError for an entry
// that cannot be written (text that is not UTF-8).
std::string ledgerLine(const LedgerEntry& entry);
// The entry of one line; none when the line does not read.
std::optional<LedgerEntry> entryFromLedgerLine(std::string_view line);

}  // namespace ostrin::egress
