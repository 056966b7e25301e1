#pragma once
// A small HTTP server for tests, on an ephemeral loopback port or a UNIX
// socket: each request is answered by the test's handler, at once, piece by
// piece with pauses, or never (it then holds the connection until the client
// leaves or the server goes away). It records every request it reads.

#include "Platform/Network/LoopbackAddress.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace ostrin::platform {

class TestHTTPServer {
 public:
  struct Request {
    std::string method;
    std::string path;
    std::string body;
  };
  struct Piece {
    std::chrono::milliseconds after{0};
    std::string bytes;
  };
  struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    // When present, the body is sent as these pieces, each after its pause,
    // with no length given and the connection closed at the end.
    std::vector<Piece> pieces;
    // After what was sent, hold the connection open until the client leaves.
    bool hang = false;
    std::vector<std::string> headers;

    static Reply of(int status, std::string body, std::string contentType = "application/json") {
      Reply reply;
      reply.status = status;
      reply.body = std::move(body);
      reply.contentType = std::move(contentType);
      return reply;
    }
    // Server-sent events, each piece after its pause; hang holds on after them.
    static Reply streamed(std::vector<Piece> pieces, bool hang = false) {
      Reply reply = of(200, "", "text/event-stream");
      reply.pieces = std::move(pieces);
      reply.hang = hang;
      return reply;
    }
    // Headers and then nothing, ever.
    static Reply silent() { return streamed({}, true); }
  };
  using Handler = std::function<Reply(const Request&)>;

  // Listens on 127.0.0.1 at a port the system picks.
  explicit TestHTTPServer(Handler handler) : handler_(std::move(handler)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
      throw std::runtime_error("the test server cannot listen");
    }
    address_ = LoopbackAddress{LoopbackAddress::Port{"127.0.0.1", ntohs(address.sin_port)}};
    start();
  }

  // Listens on a UNIX socket at path.
  TestHTTPServer(const std::string& path, Handler handler) : handler_(std::move(handler)) {
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      throw std::runtime_error("the test server cannot listen");
    }
    address_ = LoopbackAddress{LoopbackAddress::Socket{path}};
    start();
  }

  TestHTTPServer(const TestHTTPServer&) = delete;
  TestHTTPServer& operator=(const TestHTTPServer&) = delete;

  ~TestHTTPServer() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(wake_, &one, sizeof one);
    accepting_.join();
    std::vector<std::thread> connections;
    {
      std::lock_guard guard(lock_);
      connections = std::move(connections_);
    }
    for (auto& connection : connections) connection.join();
    ::close(listener_);
    ::close(wake_);
  }

  const LoopbackAddress& address() const { return address_; }

  std::vector<Request> requests() const {
    std::lock_guard guard(lock_);
    return requests_;
  }

  // How many clients went away while a reply was still pausing or hanging.
  int clientsLeft() const {
    std::lock_guard guard(lock_);
    return clientsLeft_;
  }

 private:
  void start() {
    wake_ = ::eventfd(0, EFD_CLOEXEC);
    if (::listen(listener_, 16) != 0) throw std::runtime_error("the test server cannot listen");
    accepting_ = std::thread([this] { acceptConnections(); });
  }

  enum class Wait { readable, timedOut, closing };
  // Waits up to timeout (-1: for ever) for the fd to be readable.
  Wait waitReadable(int fd, int timeout) const {
    pollfd watched[2] = {{fd, POLLIN, 0}, {wake_, POLLIN, 0}};
    const int ready = ::poll(watched, 2, timeout);
    if (ready < 0 || watched[1].revents != 0) return Wait::closing;
    return ready == 0 ? Wait::timedOut : Wait::readable;
  }

  void acceptConnections() {
    while (waitReadable(listener_, -1) == Wait::readable) {
      const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      std::lock_guard guard(lock_);
      connections_.emplace_back([this, client] {
        serve(client);
        ::close(client);
      });
    }
  }

  void send(int client, const std::string& bytes) const {
    [[maybe_unused]] const auto sent = ::send(client, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  }

  // Pauses, unless the server goes away or the client leaves first; false then.
  bool pause(int client, std::chrono::milliseconds length) {
    const auto until = std::chrono::steady_clock::now() + length;
    while (true) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
      if (left.count() <= 0) return true;
      const Wait wait = waitReadable(client, static_cast<int>(left.count()));
      if (wait == Wait::closing) return false;
      if (wait == Wait::timedOut) continue;
      char byte;
      if (::recv(client, &byte, 1, MSG_PEEK | MSG_DONTWAIT) <= 0) {
        std::lock_guard guard(lock_);
        ++clientsLeft_;
        return false;
      }
      // More bytes from the client; nothing this server reads, so wait on.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  void serve(int client) {
    std::string received;
    std::size_t headerEnd = std::string::npos;
    std::size_t length = 0;
    char buffer[4096];
    while (true) {
      if (headerEnd != std::string::npos && received.size() >= headerEnd + 4 + length) break;
      if (waitReadable(client, -1) != Wait::readable) return;
      const auto got = ::recv(client, buffer, sizeof buffer, 0);
      if (got <= 0) return;
      received.append(buffer, static_cast<std::size_t>(got));
      if (headerEnd == std::string::npos && (headerEnd = received.find("\r\n\r\n")) != std::string::npos) {
        const auto at = lowercased(received.substr(0, headerEnd)).find("content-length:");
        if (at != std::string::npos) length = std::stoul(received.substr(at + 15));
      }
    }
    Request request;
    const auto firstSpace = received.find(' ');
    const auto secondSpace = received.find(' ', firstSpace + 1);
    request.method = received.substr(0, firstSpace);
    request.path = received.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    request.body = received.substr(headerEnd + 4, length);
    {
      std::lock_guard guard(lock_);
      requests_.push_back(request);
    }

    const Reply reply = handler_(request);
    std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " Answer\r\nContent-Type: " + reply.contentType +
                       "\r\nConnection: close\r\n";
    for (const auto& header : reply.headers) head += header + "\r\n";
    if (reply.pieces.empty() && !reply.hang) head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    send(client, head + "\r\n" + reply.body);
    for (const auto& piece : reply.pieces) {
      if (!pause(client, piece.after)) return;
      send(client, piece.bytes);
    }
    if (reply.hang) pause(client, std::chrono::hours(1));
  }

  static std::string lowercased(std::string text) {
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  }

  Handler handler_;
  int listener_ = -1;
  int wake_ = -1;
  LoopbackAddress address_{LoopbackAddress::Socket{}};
  std::thread accepting_;
  mutable std::mutex lock_;
  std::vector<std::thread> connections_;
  std::vector<Request> requests_;
  int clientsLeft_ = 0;
};

}  // namespace ostrin::platform
