#include "OstrinEgress/Broker/CurlTransport.hpp"

#include "OstrinEgress/Addresses/PublicAddress.hpp"
#include "OstrinEgress/Text/AsciiCase.hpp"

#include <curl/curl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>

namespace ostrin::egress {

Transport::~Transport() = default;

namespace {

void initialiseOnce() {
  static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
  (void)initialised;
}

struct FreeEasy {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct FreeList {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// What the callbacks of one transfer share.
struct Transfer {
  const CurlTransport::Options* options = nullptr;
  std::size_t limit = 0;
  std::stop_token stop;
  TransferOutcome outcome;
  // Every address a socket was opened for, in order.
  std::vector<std::string> connected;
};

std::string addressText(const sockaddr* address) {
  char text[INET6_ADDRSTRLEN] = {};
  if (address->sa_family == AF_INET) {
    const auto* v4 = reinterpret_cast<const sockaddr_in*>(address);
    ::inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
  } else if (address->sa_family == AF_INET6) {
    const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
    ::inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
  }
  return text;
}

bool mayConnect(const Transfer& transfer, std::string_view address) {
  if (address.empty()) return false;
  return transfer.options->mayConnect ? transfer.options->mayConnect(address) : isPublicAddress(address);
}

// Called with the resolved address before the socket exists: a refused
// address never gets a socket, so not one byte goes to it.
curl_socket_t openSocket(void* context, curlsocktype, curl_sockaddr* address) {
  auto& transfer = *static_cast<Transfer*>(context);
  const std::string text = addressText(&address->addr);
  if (!mayConnect(transfer, text)) {
    transfer.outcome.refusedAddress = text.empty() ? std::string("an unknown address") : text;
    return CURL_SOCKET_BAD;
  }
  transfer.connected.push_back(text);
  return ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
}

std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* context) {
  auto& transfer = *static_cast<Transfer*>(context);
  const std::string_view line(data, size * count);
  if (line.rfind("HTTP/", 0) == 0) {
    // A new answer (after an interim one): its headers replace the last.
    transfer.outcome.headers.clear();
    return line.size();
  }
  const auto colon = line.find(':');
  if (colon == std::string_view::npos) return line.size();
  const std::string name = lowercasedASCII(trimmed(line.substr(0, colon)));
  const std::string value = trimmed(line.substr(colon + 1));
  transfer.outcome.headers[name] = value;
  if (name == "content-length") {
    std::size_t announced = 0;
    bool number = !value.empty();
    for (const char c : value) {
      if (c < '0' || c > '9') {
        number = false;
        break;
      }
      if (announced > (transfer.limit + 1) / 10 + 1) break;
      announced = announced * 10 + static_cast<std::size_t>(c - '0');
    }
    if (number && announced > transfer.limit) {
      transfer.outcome.overflowed = true;
      return 0;
    }
  }
  return line.size();
}

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* context) {
  auto& transfer = *static_cast<Transfer*>(context);
  const std::size_t length = size * count;
  if (transfer.outcome.overflowed) return 0;
  if (transfer.outcome.body.size() + length > transfer.limit) {
    transfer.outcome.overflowed = true;
    transfer.outcome.body.clear();
    return 0;
  }
  transfer.outcome.body.append(data, length);
  return length;
}

int onProgress(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto& transfer = *static_cast<Transfer*>(context);
  return transfer.stop.stop_requested() ? 1 : 0;
}

TransferOutcome::Failure failureOf(CURLcode code, long systemError) {
  using Failure = TransferOutcome::Failure;
  switch (code) {
    case CURLE_ABORTED_BY_CALLBACK: return Failure::cancelled;
    case CURLE_OPERATION_TIMEDOUT: return Failure::timedOut;
    case CURLE_COULDNT_RESOLVE_HOST: return Failure::hostNotFound;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_USE_SSL_FAILED: return Failure::insecure;
    case CURLE_COULDNT_CONNECT:
      return systemError == ENETUNREACH || systemError == ENETDOWN ? Failure::offline : Failure::other;
    default: return Failure::other;
  }
}

}  // namespace

CurlTransport::CurlTransport() : CurlTransport(Options{}) {}

CurlTransport::CurlTransport(Options options) : options_(std::move(options)) {}

TransferOutcome CurlTransport::transfer(const Hop& hop, std::size_t limit, std::stop_token stop) {
  initialiseOnce();
  Transfer transfer;
  transfer.options = &options_;
  transfer.limit = limit;
  transfer.stop = std::move(stop);

  const std::unique_ptr<CURL, FreeEasy> easy(curl_easy_init());
  if (!easy) {
    transfer.outcome.failure = TransferOutcome::Failure::other;
    transfer.outcome.failureCode = CURLE_FAILED_INIT;
    return transfer.outcome;
  }
  CURL* handle = easy.get();
  curl_easy_setopt(handle, CURLOPT_URL, hop.url.c_str());
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(handle, CURLOPT_NETRC, static_cast<long>(CURL_NETRC_IGNORED));
  // An empty proxy turns off the proxy variables of the environment: through
  // a proxy the peer's address could not be checked.
  curl_easy_setopt(handle, CURLOPT_PROXY, "");
  curl_easy_setopt(handle, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
  if (options_.trustedAuthorities) curl_easy_setopt(handle, CURLOPT_CAINFO, options_.trustedAuthorities->c_str());
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(hop.timeout.count()));
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(hop.timeout.count()));
  curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limit));
  curl_easy_setopt(handle, CURLOPT_FORBID_REUSE, 1L);
  curl_easy_setopt(handle, CURLOPT_FRESH_CONNECT, 1L);

  curl_easy_setopt(handle, CURLOPT_OPENSOCKETFUNCTION, openSocket);
  curl_easy_setopt(handle, CURLOPT_OPENSOCKETDATA, &transfer);
  curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, onHeader);
  curl_easy_setopt(handle, CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);

  std::unique_ptr<curl_slist, FreeList> pinned;
  for (const std::string& entry : options_.pinnedNames) {
    curl_slist* grown = curl_slist_append(pinned.get(), entry.c_str());
    if (grown != nullptr) {
      (void)pinned.release();
      pinned.reset(grown);
    }
  }
  if (pinned) curl_easy_setopt(handle, CURLOPT_RESOLVE, pinned.get());

  std::unique_ptr<curl_slist, FreeList> headers;
  const auto addHeader = [&](const std::string& line) {
    curl_slist* grown = curl_slist_append(headers.get(), line.c_str());
    if (grown != nullptr) {
      (void)headers.release();
      headers.reset(grown);
    }
  };
  for (const auto& [name, value] : hop.headers) addHeader(name + ": " + value);
  // libcurl would add these of its own accord.
  addHeader("Expect:");
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());

  if (hop.method == "POST") {
    // libcurl reads the body while it sends, so it must be the hop's own
    // text, which outlives the transfer, never a copy made here.
    curl_easy_setopt(handle, CURLOPT_POST, 1L);
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(hop.body ? hop.body->size() : 0));
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, hop.body ? hop.body->c_str() : "");
  } else {
    curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
  }

  const CURLcode code = curl_easy_perform(handle);
  TransferOutcome& outcome = transfer.outcome;

  long status = 0;
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
  long headerBytes = 0;
  curl_easy_getinfo(handle, CURLINFO_HEADER_SIZE, &headerBytes);
  long requestBytes = 0;
  curl_easy_getinfo(handle, CURLINFO_REQUEST_SIZE, &requestBytes);
  outcome.bytesSent = requestBytes;
  outcome.bytesReceived = headerBytes + static_cast<std::int64_t>(outcome.body.size());

  // libcurl stops an announced length over the limit before any callback.
  if (code == CURLE_FILESIZE_EXCEEDED) outcome.overflowed = true;
  if (outcome.overflowed) {
    outcome.body.clear();
    return outcome;
  }
  if (outcome.refusedAddress) {
    outcome.body.clear();
    return outcome;
  }
  if (code != CURLE_OK) {
    long systemError = 0;
    curl_easy_getinfo(handle, CURLINFO_OS_ERRNO, &systemError);
    outcome.failure = failureOf(code, systemError);
    if (*outcome.failure == TransferOutcome::Failure::cancelled && !transfer.stop.stop_requested()) {
      outcome.failure = TransferOutcome::Failure::other;
    }
    outcome.failureCode = static_cast<int>(code);
    return outcome;
  }
  // The answer must have come from an address that was checked when its
  // socket was opened; when that cannot be confirmed, it is withheld.
  const char* peer = nullptr;
  curl_easy_getinfo(handle, CURLINFO_PRIMARY_IP, &peer);
  const std::string peerText = peer != nullptr ? peer : "";
  bool checked = false;
  for (const std::string& address : transfer.connected) checked = checked || address == peerText;
  if (!checked || !mayConnect(transfer, peerText)) {
    outcome.refusedAddress = peerText.empty() ? hop.host : peerText;
    outcome.body.clear();
    return outcome;
  }
  if (status > 0) outcome.status = static_cast<int>(status);
  return outcome;
}

}  // namespace ostrin::egress
