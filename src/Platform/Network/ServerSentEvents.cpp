#include "Platform/Network/ServerSentEvents.hpp"

namespace ostrin::platform {

std::vector<std::string> ServerSentEvents::feed(std::string_view bytes) {
  std::vector<std::string> events;
  for (const char c : bytes) {
    if (c == '\n' && afterCarriageReturn_) {
      // The second half of a "\r\n" that ended the line already.
      afterCarriageReturn_ = false;
      continue;
    }
    afterCarriageReturn_ = c == '\r';
    if (c == '\n' || c == '\r') {
      line(partial_, events);
      partial_.clear();
    } else {
      partial_ += c;
    }
  }
  return events;
}

void ServerSentEvents::line(std::string_view text, std::vector<std::string>& events) {
  if (text.empty()) {
    if (hasData_) events.push_back(std::move(data_));
    data_.clear();
    hasData_ = false;
    return;
  }
  const auto colon = text.find(':');
  const auto field = text.substr(0, colon);
  if (field != "data") return;
  auto value = colon == std::string_view::npos ? std::string_view() : text.substr(colon + 1);
  if (!value.empty() && value.front() == ' ') value.remove_prefix(1);
  if (hasData_) data_ += '\n';
  data_ += value;
  hasData_ = true;
}

}  // namespace ostrin::platform
