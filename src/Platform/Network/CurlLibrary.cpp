// libcurl's functions as this program calls them, each handing the call on to
// libcurl loaded on first use. Linked in at start, libcurl brings some thirty
// libraries of its own (TLS, Kerberos, LDAP, SSH, IDN, HTTP/2 …) into every
// process, though only a model server or the network ever needs them; so the
// program is linked against these definitions instead, and a process that
// never makes a request never loads any of them. The callers keep calling
// libcurl's own interface, from its own header.
//
// Built on its own (never in a unity batch, since curl's header wraps some of
// these names in macros) with hidden visibility, so no library that links
// libcurl itself can ever be handed these instead.

#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include "Platform/System/LoadedLibrary.hpp"

#include <cstdarg>
#include <optional>

namespace {

using ostrin::platform::foundIn;

// A version other than the one built against keeps its soname only while
// these functions keep their meaning, so the soname is what is loaded.
struct CurlFunctions {
  decltype(&curl_global_init) globalInit = nullptr;
  decltype(&curl_easy_init) easyInit = nullptr;
  decltype(&curl_easy_setopt) easySetopt = nullptr;
  decltype(&curl_easy_perform) easyPerform = nullptr;
  decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
  decltype(&curl_easy_cleanup) easyCleanup = nullptr;
  decltype(&curl_easy_strerror) easyStrerror = nullptr;
  decltype(&curl_free) free = nullptr;
  decltype(&curl_slist_append) slistAppend = nullptr;
  decltype(&curl_slist_free_all) slistFreeAll = nullptr;
  decltype(&curl_multi_init) multiInit = nullptr;
  decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
  decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
  decltype(&curl_multi_perform) multiPerform = nullptr;
  decltype(&curl_multi_poll) multiPoll = nullptr;
  decltype(&curl_multi_wakeup) multiWakeup = nullptr;
  decltype(&curl_multi_info_read) multiInfoRead = nullptr;
  decltype(&curl_multi_cleanup) multiCleanup = nullptr;
  decltype(&curl_url) url = nullptr;
  decltype(&curl_url_set) urlSet = nullptr;
  decltype(&curl_url_get) urlGet = nullptr;
  decltype(&curl_url_cleanup) urlCleanup = nullptr;
};

// Null when libcurl cannot be loaded or lacks a function; then it stays so
// for the life of the process, and every call fails as libcurl's own calls
// fail when it cannot start.
const CurlFunctions* curlFunctions() {
  static const std::optional<CurlFunctions> loaded = []() -> std::optional<CurlFunctions> {
    void* library = ostrin::platform::loadedLibrary(OSTRIN_CURL_LIBRARY);
    if (library == nullptr) return std::nullopt;
    CurlFunctions f;
    const bool complete =
        foundIn(library, "curl_global_init", f.globalInit) && foundIn(library, "curl_easy_init", f.easyInit) &&
        foundIn(library, "curl_easy_setopt", f.easySetopt) && foundIn(library, "curl_easy_perform", f.easyPerform) &&
        foundIn(library, "curl_easy_getinfo", f.easyGetinfo) && foundIn(library, "curl_easy_cleanup", f.easyCleanup) &&
        foundIn(library, "curl_easy_strerror", f.easyStrerror) && foundIn(library, "curl_free", f.free) &&
        foundIn(library, "curl_slist_append", f.slistAppend) &&
        foundIn(library, "curl_slist_free_all", f.slistFreeAll) && foundIn(library, "curl_multi_init", f.multiInit) &&
        foundIn(library, "curl_multi_add_handle", f.multiAddHandle) &&
        foundIn(library, "curl_multi_remove_handle", f.multiRemoveHandle) &&
        foundIn(library, "curl_multi_perform", f.multiPerform) && foundIn(library, "curl_multi_poll", f.multiPoll) &&
        foundIn(library, "curl_multi_wakeup", f.multiWakeup) &&
        foundIn(library, "curl_multi_info_read", f.multiInfoRead) &&
        foundIn(library, "curl_multi_cleanup", f.multiCleanup) && foundIn(library, "curl_url", f.url) &&
        foundIn(library, "curl_url_set", f.urlSet) && foundIn(library, "curl_url_get", f.urlGet) &&
        foundIn(library, "curl_url_cleanup", f.urlCleanup);
    if (!complete) return std::nullopt;
    return f;
  }();
  return loaded ? &*loaded : nullptr;
}

}  // namespace

extern "C" {

CURLcode curl_global_init(long flags) {
  const auto* f = curlFunctions();
  return f != nullptr ? f->globalInit(flags) : CURLE_FAILED_INIT;
}

CURL* curl_easy_init() {
  const auto* f = curlFunctions();
  return f != nullptr ? f->easyInit() : nullptr;
}

// The one value after the option is read as the type the option's number
// says, as libcurl itself reads it.
CURLcode curl_easy_setopt(CURL* curl, CURLoption option, ...) {
  const auto* f = curlFunctions();
  if (f == nullptr) return CURLE_FAILED_INIT;
  std::va_list values;
  va_start(values, option);
  CURLcode result;
  if (option < CURLOPTTYPE_OBJECTPOINT) {
    result = f->easySetopt(curl, option, va_arg(values, long));
  } else if (option < CURLOPTTYPE_FUNCTIONPOINT) {
    result = f->easySetopt(curl, option, va_arg(values, void*));
  } else if (option < CURLOPTTYPE_OFF_T) {
    result = f->easySetopt(curl, option, va_arg(values, void (*)()));
  } else if (option < CURLOPTTYPE_BLOB) {
    result = f->easySetopt(curl, option, va_arg(values, curl_off_t));
  } else {
    result = f->easySetopt(curl, option, va_arg(values, curl_blob*));
  }
  va_end(values);
  return result;
}

CURLcode curl_easy_perform(CURL* curl) {
  const auto* f = curlFunctions();
  return f != nullptr ? f->easyPerform(curl) : CURLE_FAILED_INIT;
}

// Every piece of information is written through a pointer.
CURLcode curl_easy_getinfo(CURL* curl, CURLINFO info, ...) {
  const auto* f = curlFunctions();
  if (f == nullptr) return CURLE_FAILED_INIT;
  std::va_list values;
  va_start(values, info);
  void* into = va_arg(values, void*);
  va_end(values);
  return f->easyGetinfo(curl, info, into);
}

void curl_easy_cleanup(CURL* curl) {
  if (const auto* f = curlFunctions()) f->easyCleanup(curl);
}

const char* curl_easy_strerror(CURLcode code) {
  const auto* f = curlFunctions();
  return f != nullptr ? f->easyStrerror(code) : "The HTTP library (" OSTRIN_CURL_LIBRARY ") could not be loaded.";
}

void curl_free(void* pointer) {
  if (const auto* f = curlFunctions()) f->free(pointer);
}

curl_slist* curl_slist_append(curl_slist* list, const char* line) {
  const auto* f = curlFunctions();
  return f != nullptr ? f->slistAppend(list, line) : nullptr;
}

void curl_slist_free_all(curl_slist* list) {
  if (const auto* f = curlFunctions()) f->slistFreeAll(list);
}

CURLM* curl_multi_init() {
  const auto* f = curlFunctions();
  return f != nullptr ? f->multiInit() : nullptr;
}

CURLMcode curl_multi_add_handle(CURLM* multi, CURL* curl) {
  const auto* f = curlFunctions();
  return f != nullptr ? f->multiAddHandle(multi, curl) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* curl) {
  const auto* f = curlFunctions();
  return f != nullptr ? f->multiRemoveHandle(multi, curl) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_perform(CURLM* multi, int* running) {
  const auto* f = curlFunctions();
  return f != nullptr ? f->multiPerform(multi, running) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_poll(CURLM* multi, curl_waitfd extra[], unsigned int extraCount, int milliseconds, int* ready) {
  const auto* f = curlFunctions();
  return f != nullptr ? f->multiPoll(multi, extra, extraCount, milliseconds, ready) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_wakeup(CURLM* multi) {
  const auto* f = curlFunctions();
  return f != nullptr ? f->multiWakeup(multi) : CURLM_BAD_HANDLE;
}

CURLMsg* curl_multi_info_read(CURLM* multi, int* left) {
  const auto* f = curlFunctions();
  return f != nullptr ? f->multiInfoRead(multi, left) : nullptr;
}

CURLMcode curl_multi_cleanup(CURLM* multi) {
  const auto* f = curlFunctions();
  return f != nullptr ? f->multiCleanup(multi) : CURLM_BAD_HANDLE;
}

CURLU* curl_url() {
  const auto* f = curlFunctions();
  return f != nullptr ? f->url() : nullptr;
}

CURLUcode curl_url_set(CURLU* url, CURLUPart part, const char* text, unsigned int flags) {
  const auto* f = curlFunctions();
  return f != nullptr ? f->urlSet(url, part, text, flags) : CURLUE_BAD_HANDLE;
}

CURLUcode curl_url_get(CURLU* url, CURLUPart part, char** text, unsigned int flags) {
  const auto* f = curlFunctions();
  return f != nullptr ? f->urlGet(url, part, text, flags) : CURLUE_BAD_HANDLE;
}

void curl_url_cleanup(CURLU* url) {
  if (const auto* f = curlFunctions()) f->urlCleanup(url);
}

}  // extern "C"
