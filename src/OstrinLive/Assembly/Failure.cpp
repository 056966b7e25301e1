#include "OstrinLive/Assembly/Failure.hpp"

namespace ostrin::live {

Failure::Failure(std::variant<CannotPrepare, NotASandbox> value) : value_(std::move(value)) {
  if (const auto* prepare = std::get_if<CannotPrepare>(&value_)) {
    description_ = "Ostrin could not set up " + prepare->path + ": " + prepare->reason;
  } else {
    description_ = std::get<NotASandbox>(value_).message;
  }
}

Failure Failure::cannotPrepare(std::string path, std::string reason) {
  return Failure(CannotPrepare{std::move(path), std::move(reason)});
}

Failure Failure::notASandbox(std::string message) { return Failure(NotASandbox{std::move(message)}); }

}  // namespace ostrin::live
