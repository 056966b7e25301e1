#pragma once
// A certificate authority made for one test with the openssl command, and a
// small HTTPS server on an ephemeral loopback port that presents a
// certificate from it for one name, answering each request with the test's
// handler and recording what it read.

#include "../Platform/TemporaryFolder.hpp"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace ostrin::egress {

// A throw-away authority and one server certificate for `name`.
class TestAuthority {
 public:
  explicit TestAuthority(const std::string& name) {
    const std::string f = folder_.path();
    const std::string quiet = " >/dev/null 2>&1";
    const std::string commands[] = {
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 2 -subj /CN=ostrin-test-ca"
        " -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign"
        " -keyout " + f + "/ca.key -out " + f + "/ca.pem" + quiet,
        "openssl req -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -subj /CN=" + name + " -keyout " + f +
            "/server.key -out " + f + "/server.csr" + quiet,
        "printf 'subjectAltName=DNS:" + name + "\\nbasicConstraints=CA:FALSE\\n' > " + f + "/server.ext",
        "openssl x509 -req -in " + f + "/server.csr -CA " + f + "/ca.pem -CAkey " + f + "/ca.key -CAcreateserial" +
            " -days 2 -extfile " + f + "/server.ext -out " + f + "/server.pem" + quiet,
    };
    for (const std::string& command : commands) {
      if (std::system(command.c_str()) != 0) throw std::runtime_error("openssl could not make " + command);
    }
  }
  std::string authority() const { return folder_.path() + "/ca.pem"; }
  std::string certificate() const { return folder_.path() + "/server.pem"; }
  std::string key() const { return folder_.path() + "/server.key"; }

 private:
  platform::TemporaryFolder folder_;
};

class TestTLSServer {
 public:
  struct Request {
    std::string method;
    std::string path;
    // Names lower-cased.
    std::map<std::string, std::string> headers;
    std::string body;
  };
  // The raw bytes of the whole answer, status line included.
  using Handler = std::function<std::string(const Request&)>;

  TestTLSServer(const TestAuthority& authority, Handler handler) : handler_(std::move(handler)) {
    context_ = SSL_CTX_new(TLS_server_method());
    if (context_ == nullptr || SSL_CTX_use_certificate_file(context_, authority.certificate().c_str(),
                                                            SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_use_PrivateKey_file(context_, authority.key().c_str(), SSL_FILETYPE_PEM) != 1) {
      throw std::runtime_error("the test server cannot load its certificate");
    }
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0 || ::listen(listener_, 16) != 0) {
      throw std::runtime_error("the test server cannot listen");
    }
    port_ = ntohs(address.sin_port);
    wake_ = ::eventfd(0, EFD_CLOEXEC);
    accepting_ = std::thread([this] { acceptConnections(); });
  }

  TestTLSServer(const TestTLSServer&) = delete;
  TestTLSServer& operator=(const TestTLSServer&) = delete;

  ~TestTLSServer() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(wake_, &one, sizeof one);
    accepting_.join();
    ::close(listener_);
    ::close(wake_);
    SSL_CTX_free(context_);
  }

  int port() const { return port_; }
  int connections() const { return connections_; }
  std::vector<Request> requests() const {
    std::lock_guard guard(lock_);
    return requests_;
  }

 private:
  void acceptConnections() {
    while (true) {
      pollfd watched[2] = {{listener_, POLLIN, 0}, {wake_, POLLIN, 0}};
      if (::poll(watched, 2, -1) < 0 || watched[1].revents != 0) return;
      const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      ++connections_;
      serve(client);
      ::close(client);
    }
  }

  // One request per connection, served on the accepting thread.
  void serve(int client) {
    SSL* tls = SSL_new(context_);
    SSL_set_fd(tls, client);
    if (SSL_accept(tls) == 1) {
      std::string bytes;
      char buffer[4096];
      std::size_t headerEnd = std::string::npos;
      while (headerEnd == std::string::npos) {
        const int count = SSL_read(tls, buffer, sizeof buffer);
        if (count <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(count));
        headerEnd = bytes.find("\r\n\r\n");
      }
      if (headerEnd != std::string::npos) {
        Request request = parse(bytes.substr(0, headerEnd));
        std::size_t length = 0;
        if (const auto found = request.headers.find("content-length"); found != request.headers.end()) {
          length = std::stoul(found->second);
        }
        std::string body = bytes.substr(headerEnd + 4);
        while (body.size() < length) {
          const int count = SSL_read(tls, buffer, sizeof buffer);
          if (count <= 0) break;
          body.append(buffer, static_cast<std::size_t>(count));
        }
        request.body = body;
        {
          std::lock_guard guard(lock_);
          requests_.push_back(request);
        }
        const std::string answer = handler_(request);
        SSL_write(tls, answer.data(), static_cast<int>(answer.size()));
        SSL_shutdown(tls);
      }
    }
    SSL_free(tls);
    ERR_clear_error();
  }

  static Request parse(const std::string& head) {
    Request request;
    std::size_t start = 0;
    bool first = true;
    while (start < head.size()) {
      std::size_t end = head.find("\r\n", start);
      if (end == std::string::npos) end = head.size();
      const std::string line = head.substr(start, end - start);
      start = end + 2;
      if (first) {
        const std::size_t space = line.find(' ');
        request.method = line.substr(0, space);
        request.path = line.substr(space + 1, line.find(' ', space + 1) - space - 1);
        first = false;
        continue;
      }
      const std::size_t colon = line.find(':');
      if (colon == std::string::npos) continue;
      std::string name = line.substr(0, colon);
      for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      request.headers[name] = line.substr(line.find_first_not_of(' ', colon + 1));
    }
    return request;
  }

  Handler handler_;
  SSL_CTX* context_ = nullptr;
  int listener_ = -1;
  int wake_ = -1;
  int port_ = 0;
  std::atomic<int> connections_{0};
  std::thread accepting_;
  mutable std::mutex lock_;
  std::vector<Request> requests_;
};

}  // namespace ostrin::egress
