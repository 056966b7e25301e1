#pragma once
// HTTP to a server of this user on this machine, and nowhere else: no proxy,
// no redirect, and a connection is used only once its other end is known to
// belong to the expected user (the kernel's socket table for a TCP port, the
// peer's credentials for a UNIX socket). Every request ends at its deadline on
// the continuous clock or at a stop request, at once, mid-transfer included.

#include "Platform/System/ContinuousClock.hpp"
#include "Platform/Network/LoopbackAddress.hpp"

#include <functional>
#include <optional>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <string_view>

namespace ostrin::platform {

class LoopbackHTTP {
 public:
  struct Options {
    LoopbackAddress address;
    // The user the server must run as.
    unsigned owner;
    // Where the kernel's tables are read, "/proc" but for tests.
    std::string procRoot = "/proc";
  };

  struct Response {
    long status = 0;
    std::string body;
  };

  class Failure : public std::runtime_error {
   public:
    enum class Kind {
      stopped,
      timedOut,
      // Something listens there, but it is not the expected user's.
      notOurs,
      // Nothing accepts connections there.
      unreachable,
      // The exchange broke off; the message says how.
      failed,
    };
    Failure(Kind kind, const std::string& message);
    ~Failure() override;
    Kind kind() const { return kind_; }

   private:
    Kind kind_;
  };

  using Deadline = std::optional<ContinuousClock::time_point>;
  // Receives the body of a successful (200) response as it arrives; what it
  // throws ends the request and is thrown on.
  using BodyReader = std::function<void(std::string_view)>;

  // Options with the current process's effective user as the owner.
  static Options optionsFor(LoopbackAddress address);

  explicit LoopbackHTTP(Options options);

  // Throw Failure. Any status comes back as a Response.
  Response get(std::string_view path, Deadline deadline, std::stop_token stop = {}) const;
  Response post(std::string_view path, std::string_view json, Deadline deadline, std::stop_token stop = {}) const;
  // As post, but a 200 body goes to reader as it arrives rather than into the
  // Response; any other status keeps its body in the Response.
  Response postReading(std::string_view path, std::string_view json, const BodyReader& reader, Deadline deadline,
                       std::stop_token stop = {}) const;

 private:
  Response perform(std::string_view path, const std::string* json, const BodyReader* reader, Deadline deadline,
                   std::stop_token stop) const;

  Options options_;
};

}  // namespace ostrin::platform
