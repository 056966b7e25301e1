// A model server on a loopback port for the harness's shell tests: it prints
// its address, then streams the answer given as its arguments to every chat
// that asks for a stream (and gives it whole to any other) until standard
// input closes.

#include "../OstrinApple/FakeModelServer.hpp"

#include <iostream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  using ostrin::apple::Reply;
  const std::vector<std::string> pieces(argv + 1, argv + argc);
  const ostrin::apple::FakeModelServer server([&pieces](const ostrin::JSONValue& body) {
    const auto* streamed = body.member("stream");
    if (streamed == nullptr || streamed->boolValue() != true) {
      std::string whole;
      for (const auto& piece : pieces) whole += piece;
      return ostrin::apple::completion(whole);
    }
    std::vector<ostrin::platform::TestHTTPServer::Piece> events;
    for (const auto& piece : pieces) events.push_back({std::chrono::milliseconds(0), ostrin::apple::event(piece)});
    events.push_back({std::chrono::milliseconds(0), "data: [DONE]\n\n"});
    return Reply::streamed(std::move(events));
  });
  std::cout << server.http().address().url("") << std::endl;
  std::string ignored(std::istreambuf_iterator<char>(std::cin), {});
  return 0;
}
