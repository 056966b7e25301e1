#include "Platform/Network/ServerSentEvents.hpp"

#include <gtest/gtest.h>

namespace ostrin::platform {
namespace {

TEST(ServerSentEvents, HandsOnEachEventsDataWhereverTheBytesAreCut) {
  const std::string stream =
      ": a comment\n"
      "data: {\"a\":1}\n\n"
      "event: update\r\n"
      "data:no space\r\n"
      "id: 7\r\n\r\n"
      "data: first\rdata: second\r\r"
      "data\n\n"
      "retry: 10\n\n"
      "data: [DONE]\n\n"
      "data: unfinished";
  const std::vector<std::string> expected{"{\"a\":1}", "no space", "first\nsecond", "", "[DONE]"};
  for (const std::size_t cut : {std::size_t{1}, std::size_t{2}, std::size_t{7}, stream.size()}) {
    ServerSentEvents events;
    std::vector<std::string> got;
    for (std::size_t at = 0; at < stream.size(); at += cut) {
      for (auto& event : events.feed(std::string_view(stream).substr(at, cut))) got.push_back(event);
    }
    EXPECT_EQ(got, expected) << "pieces of " << cut;
  }
}

}  // namespace
}  // namespace ostrin::platform
