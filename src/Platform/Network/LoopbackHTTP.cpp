#include "Platform/Network/LoopbackHTTP.hpp"

#include "Platform/System/SocketOwner.hpp"

#include <curl/curl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <utility>

namespace ostrin::platform {
namespace {

using Failure = LoopbackHTTP::Failure;

void initialiseCurl() {
  static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (initialised != CURLE_OK) throw Failure(Failure::Kind::failed, curl_easy_strerror(initialised));
}

// One request's state, reached from curl's callbacks.
struct Transfer {
  const LoopbackHTTP::Options* options = nullptr;
  const LoopbackHTTP::BodyReader* reader = nullptr;
  CURL* easy = nullptr;
  std::string body;
  std::exception_ptr readerFailure;
  bool notOurs = false;
  // The socket curl connects with; for a UNIX socket there is only ever one.
  curl_socket_t socket = CURL_SOCKET_BAD;
};

std::size_t receiveBody(char* data, std::size_t size, std::size_t count, void* context) {
  auto& transfer = *static_cast<Transfer*>(context);
  const std::size_t length = size * count;
  long status = 0;
  curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
  if (transfer.reader && status == 200) {
    try {
      (*transfer.reader)(std::string_view(data, length));
    } catch (...) {
      transfer.readerFailure = std::current_exception();
      return 0;  // anything but length ends the transfer
    }
  } else {
    transfer.body.append(data, length);
  }
  return length;
}

curl_socket_t openSocket(void* context, curlsocktype, curl_sockaddr* address) {
  auto& transfer = *static_cast<Transfer*>(context);
  const int socket = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
  if (socket < 0) return CURL_SOCKET_BAD;
  transfer.socket = socket;
  return socket;
}

// Runs once the connection stands and before anything is sent on it.
int checkPeer(void* context, char* serverAddress, char* localAddress, int serverPort, int localPort) {
  auto& transfer = *static_cast<Transfer*>(context);
  const auto& options = *transfer.options;
  bool ours = false;
  if (std::holds_alternative<LoopbackAddress::Socket>(options.address.place)) {
    ucred peer{};
    socklen_t size = sizeof peer;
    ours = transfer.socket != CURL_SOCKET_BAD &&
           ::getsockopt(transfer.socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == options.owner;
  } else {
    // The server's end of this very connection: its local end is the
    // server's address, its remote end ours.
    const auto server = SocketEndpoint::fromText(serverAddress, static_cast<std::uint16_t>(serverPort));
    const auto client = SocketEndpoint::fromText(localAddress, static_cast<std::uint16_t>(localPort));
    ours = server && client && tcpSocketOwner(options.procRoot, *server, *client) == options.owner;
  }
  if (ours) return CURL_PREREQFUNC_OK;
  transfer.notOurs = true;
  return CURL_PREREQFUNC_ABORT;
}

class Handles {
 public:
  Handles() : easy_(curl_easy_init()), multi_(curl_multi_init()) {
    if (!easy_ || !multi_) throw Failure(Failure::Kind::failed, "The HTTP library could not start a request.");
  }
  Handles(const Handles&) = delete;
  Handles& operator=(const Handles&) = delete;
  ~Handles() {
    if (added_) curl_multi_remove_handle(multi_, easy_);
    if (easy_) curl_easy_cleanup(easy_);
    if (multi_) curl_multi_cleanup(multi_);
    curl_slist_free_all(headers_);
  }

  CURL* easy() const { return easy_; }
  CURLM* multi() const { return multi_; }
  void header(const char* line) { headers_ = curl_slist_append(headers_, line); }
  curl_slist* headers() const { return headers_; }
  void start() {
    if (curl_multi_add_handle(multi_, easy_) != CURLM_OK) {
      throw Failure(Failure::Kind::failed, "The HTTP library could not start a request.");
    }
    added_ = true;
  }

 private:
  CURL* easy_;
  CURLM* multi_;
  curl_slist* headers_ = nullptr;
  bool added_ = false;
};

int pollMilliseconds(const LoopbackHTTP::Deadline& deadline) {
  if (!deadline) return 1000;
  const auto left = *deadline - ContinuousClock::now();
  return static_cast<int>(std::clamp<std::int64_t>(
      std::chrono::ceil<std::chrono::milliseconds>(left).count(), 0, 1000));
}

}  // namespace

LoopbackHTTP::Failure::Failure(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}

LoopbackHTTP::Failure::~Failure() = default;

LoopbackHTTP::Options LoopbackHTTP::optionsFor(LoopbackAddress address) {
  return Options{std::move(address), ::geteuid()};
}

LoopbackHTTP::LoopbackHTTP(Options options) : options_(std::move(options)) {}

LoopbackHTTP::Response LoopbackHTTP::get(std::string_view path, Deadline deadline, std::stop_token stop) const {
  return perform(path, nullptr, nullptr, deadline, std::move(stop));
}

LoopbackHTTP::Response LoopbackHTTP::post(std::string_view path, std::string_view json, Deadline deadline,
                                          std::stop_token stop) const {
  const std::string body(json);
  return perform(path, &body, nullptr, deadline, std::move(stop));
}

LoopbackHTTP::Response LoopbackHTTP::postReading(std::string_view path, std::string_view json,
                                                 const BodyReader& reader, Deadline deadline,
                                                 std::stop_token stop) const {
  const std::string body(json);
  return perform(path, &body, &reader, deadline, std::move(stop));
}

LoopbackHTTP::Response LoopbackHTTP::perform(std::string_view path, const std::string* json,
                                             const BodyReader* reader, Deadline deadline,
                                             std::stop_token stop) const {
  initialiseCurl();
  if (stop.stop_requested()) throw Failure(Failure::Kind::stopped, "The request was stopped.");

  Handles handles;
  Transfer transfer;
  transfer.options = &options_;
  transfer.reader = reader;
  transfer.easy = handles.easy();
  char error[CURL_ERROR_SIZE] = {};

  CURL* easy = handles.easy();
  const std::string url = options_.address.url(path);
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  if (const auto* socket = std::get_if<LoopbackAddress::Socket>(&options_.address.place)) {
    curl_easy_setopt(easy, CURLOPT_UNIX_SOCKET_PATH, socket->path.c_str());
  }
  // Straight to the address, whatever the environment says about proxies.
  curl_easy_setopt(easy, CURLOPT_PROXY, "");
  curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http");
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, receiveBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, openSocket);
  curl_easy_setopt(easy, CURLOPT_OPENSOCKETDATA, &transfer);
  curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, checkPeer);
  curl_easy_setopt(easy, CURLOPT_PREREQDATA, &transfer);
  if (json) {
    handles.header("Content-Type: application/json");
    // No wait for a "100 Continue" that a small server may never send.
    handles.header("Expect:");
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, json->c_str());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(json->size()));
  }
  if (reader) handles.header("Accept: text/event-stream");
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, handles.headers());
  handles.start();

  {
    CURLM* multi = handles.multi();
    const std::stop_callback wake(stop, [multi] { curl_multi_wakeup(multi); });
    while (true) {
      int running = 0;
      if (curl_multi_perform(multi, &running) != CURLM_OK) {
        throw Failure(Failure::Kind::failed, "The HTTP library failed in the middle of a request.");
      }
      if (running == 0) break;
      if (stop.stop_requested()) throw Failure(Failure::Kind::stopped, "The request was stopped.");
      const int wait = pollMilliseconds(deadline);
      if (wait == 0) throw Failure(Failure::Kind::timedOut, "The server did not answer in time.");
      curl_multi_poll(multi, nullptr, 0, wait, nullptr);
    }
  }

  CURLcode result = CURLE_OK;
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(handles.multi(), &left)) {
    if (message->msg == CURLMSG_DONE) result = message->data.result;
  }
  if (transfer.readerFailure) std::rethrow_exception(transfer.readerFailure);
  if (transfer.notOurs) {
    throw Failure(Failure::Kind::notOurs, "The server at " + url + " belongs to another user.");
  }
  if (result == CURLE_COULDNT_CONNECT) {
    throw Failure(Failure::Kind::unreachable, "Nothing answers at " + url + ".");
  }
  if (result != CURLE_OK) {
    throw Failure(Failure::Kind::failed, std::string(error[0] != '\0' ? error : curl_easy_strerror(result)));
  }
  Response response;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
  response.body = std::move(transfer.body);
  return response;
}

}  // namespace ostrin::platform
