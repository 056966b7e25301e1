#pragma once
// The network ledger: the append-only file in which every request that leaves
// the computer is written and forced to disk before it is sent, with its
// result written under the same id once known. Reading merges each request's
// two lines into one entry, so a request whose result never arrived still
// shows, with a failure that says so.

#include "OstrinSpec/Concurrency/Broadcast.hpp"
#include "OstrinSpec/Network/EgressError.hpp"
#include "OstrinSpec/Network/EgressLedgerReading.hpp"
#include "OstrinSpec/Network/FrameworkRequest.hpp"
#include "OstrinSpec/Network/LedgerEntry.hpp"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace ostrin::egress {

// The failure text a leaving line carries until its result line replaces it.
inline constexpr std::string_view leavingText = "leaving this Mac; the result is on a later line with this id";
// What a request whose result line never reached the file says on reading.
inline constexpr std::string_view neverRecordedText = "left this Mac; its result was never recorded";

class EgressLedger final : public EgressLedgerReading {
 public:
  // A service's reading of an error its framework threw: the egress error
  // the caller sees, or none when the service has no wording for it.
  using FrameworkFailureTranslation = std::function<std::optional<EgressError>(const std::exception_ptr&)>;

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

  // Makes a framework call that sends words off the computer, between a
  // leaving line written first and a result line under the same id. When
  // the leaving line cannot be written the call is not made and
  // EgressError ledgerUnavailable is thrown. The call runs without holding
  // the ledger, so other requests' lines may fall between the two. Returns
  // the call's value, or throws its error as `translate` words it (the
  // error itself when there is no wording); a result line that cannot be
  // written changes nothing.
  template <class Call>
  std::invoke_result_t<Call&> recordFrameworkCall(const FrameworkRequest& request,
                                                  const FrameworkFailureTranslation& translate, Call&& call) {
    const LedgerEntry entry = frameworkCallLeaving(request);
    try {
      if constexpr (std::is_void_v<std::invoke_result_t<Call&>>) {
        call();
        frameworkCallEnded(entry, std::nullopt);
      } else {
        auto value = call();
        frameworkCallEnded(entry, std::nullopt);
        return value;
      }
    } catch (...) {
      frameworkCallFailed(entry, std::current_exception(), translate);
    }
  }

 private:
  // Writes the call's leaving line; throws EgressError ledgerUnavailable.
  LedgerEntry frameworkCallLeaving(const FrameworkRequest& request);
  // Records the result line, ignoring a failure to write it.
  void frameworkCallEnded(LedgerEntry entry, std::optional<std::string> failure) noexcept;
  // Records the failed call's result line and throws what the caller sees.
  [[noreturn]] void frameworkCallFailed(const LedgerEntry& entry, const std::exception_ptr& error,
                                        const FrameworkFailureTranslation& translate);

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
