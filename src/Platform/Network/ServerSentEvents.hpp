#pragma once
// Reads a stream of server-sent events as its bytes arrive, in pieces cut
// anywhere: lines end at a line feed, a carriage return or both; "data:"
// lines are gathered and an empty line hands the event's data on. Comments
// and other fields carry nothing a reader here needs and are skipped.

#include <string>
#include <string_view>
#include <vector>

namespace ostrin::platform {

class ServerSentEvents {
 public:
  // The data of every event that the bytes complete, in order. An event
  // whose data spans several lines has them joined by line feeds.
  std::vector<std::string> feed(std::string_view bytes);

 private:
  void line(std::string_view text, std::vector<std::string>& events);

  std::string partial_;
  bool afterCarriageReturn_ = false;
  std::string data_;
  bool hasData_ = false;
};

}  // namespace ostrin::platform
