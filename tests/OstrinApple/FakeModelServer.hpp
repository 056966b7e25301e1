#pragma once
// A chat-completions model server for tests, on a loopback port (or a UNIX
// socket) of its own: it lists one model, tells its context size, counts
// tokens one per word, and answers chats as the test's handler says.

#include "../Platform/TestHTTPServer.hpp"
#include "OstrinApple/LanguageModel/ModelServer.hpp"
#include "OstrinSpec/Coding/JSONValue.hpp"
#include "OstrinSpec/Model/ModelError.hpp"

#include <unistd.h>

#include <cctype>
#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace ostrin {

// Failures in test messages, by case and sentence.
inline void PrintTo(const ModelError& error, std::ostream* out) {
  *out << "ModelError #" << error.kind().index() << " \"" << error.what() << "\"";
}

}  // namespace ostrin

namespace ostrin::apple {

using platform::TestHTTPServer;
using Reply = TestHTTPServer::Reply;

struct FakeModelReplies {
  Reply models = Reply::of(200, R"({"object":"list","data":[{"id":"tiny-model","object":"model"}]})");
  Reply props = Reply::of(200, R"({"default_generation_settings":{"n_ctx":8192}})");
  bool countsTokens = true;
};

class FakeModelServer {
 public:
  using Chat = std::function<Reply(const JSONValue& body)>;

  explicit FakeModelServer(Chat chat, FakeModelReplies replies = {})
      : server_([chat = std::move(chat), replies](const TestHTTPServer::Request& request) {
          return route(request, chat, replies);
        }) {}

  // As the client sees it. The limit of its quick questions is far above
  // what a loaded test machine takes to answer one, so a slow answer never
  // reads as a server that is not there.
  std::shared_ptr<const ModelServer> model(unsigned owner = ::geteuid()) const {
    auto options = platform::LoopbackHTTP::optionsFor(server_.address());
    options.owner = owner;
    return std::make_shared<const ModelServer>(platform::LoopbackHTTP(options), std::chrono::seconds(10));
  }

  // The bodies of the chats it was sent, in order.
  std::vector<JSONValue> chats() const {
    std::vector<JSONValue> bodies;
    for (const auto& request : server_.requests()) {
      if (request.path == "/v1/chat/completions") bodies.push_back(JSONValue::parse(request.body));
    }
    return bodies;
  }

  const TestHTTPServer& http() const { return server_; }

 private:
  static Reply route(const TestHTTPServer::Request& request, const Chat& chat, const FakeModelReplies& replies) {
    if (request.path == "/v1/models") return replies.models;
    if (request.path == "/props") return replies.props;
    if (request.path == "/tokenize") {
      if (!replies.countsTokens) return Reply::of(404, "Not Found", "text/plain");
      const JSONValue asked = JSONValue::parse(request.body);
      const auto* content = asked.member("content");
      std::string tokens;
      bool inWord = false;
      for (const char c : *content->stringValue()) {
        const bool blank = std::isspace(static_cast<unsigned char>(c)) != 0;
        if (!blank && !inWord) tokens += tokens.empty() ? "1" : ",1";
        inWord = !blank;
      }
      return Reply::of(200, R"({"tokens":[)" + tokens + "]}");
    }
    if (request.path == "/v1/chat/completions") return chat(JSONValue::parse(request.body));
    return Reply::of(404, "Not Found", "text/plain");
  }

  TestHTTPServer server_;
};

// A whole answer as the server gives it.
inline Reply completion(const std::string& content, int promptTokens = 12, int completionTokens = 3,
                        const std::string& finish = "stop") {
  return Reply::of(200, R"({"object":"chat.completion","choices":[{"index":0,"message":{"role":"assistant",)"
                            R"("content":)" + JSONValue(content).jsonText() + R"(},"finish_reason":")" + finish +
                            R"("}],"usage":{"prompt_tokens":)" + std::to_string(promptTokens) +
                            R"(,"completion_tokens":)" + std::to_string(completionTokens) + "}}");
}

// One streamed event carrying a piece of text.
inline std::string event(const std::string& piece) {
  return "data: {\"choices\":[{\"index\":0,\"delta\":{\"content\":" + JSONValue(piece).jsonText() + "}}]}\n\n";
}

}  // namespace ostrin::apple
