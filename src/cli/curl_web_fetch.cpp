// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/curl_web_fetch.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <memory>
#include <string_view>

#include "online/online_services.h"

namespace wayloom {

namespace {

struct Transfer {
    const FetchRequest& request;
    FetchResult& result;
    bool full = false;
    bool refused = false;
};

// Each piece of the body, cut at the limit; taking less than was given ends the transfer.
std::size_t Take(char* data, std::size_t, std::size_t size, void* user) {
    Transfer& transfer = *static_cast<Transfer*>(user);
    const FetchRequest& request = transfer.request;
    FetchResult& result = transfer.result;
    std::string_view piece(data, size);
    if (request.limit) piece = piece.substr(0, request.limit - result.bytes);
    result.bytes += piece.size();
    if (request.sink) transfer.refused = !request.sink(piece);
    else result.body.append(piece);
    transfer.full = request.limit && result.bytes >= request.limit;
    return transfer.full || transfer.refused ? 0 : size;
}

// libcurl, loaded when the converter first asks a service: linked in, it and the libraries it needs
// (TLS, compression, name lookup) would be mapped into every conversion, some 6 MB of each one's
// memory, for the trip sheet's few requests.
struct CurlLibrary {
    CURL* (*init)() = nullptr;
    void (*cleanup)(CURL*) = nullptr;
    CURLcode (*setopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*perform)(CURL*) = nullptr;
    bool loaded() const { return init && cleanup && setopt && perform; }
};

const CurlLibrary& Curl() {
    static const CurlLibrary library = [] {
        CurlLibrary curl;
        void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!handle) return curl;
        const auto symbol = [handle]<typename Function>(Function*& function, const char* name) {
            function = reinterpret_cast<Function*>(dlsym(handle, name));
        };
        symbol(curl.init, "curl_easy_init");
        symbol(curl.cleanup, "curl_easy_cleanup");
        symbol(curl.setopt, "curl_easy_setopt");
        symbol(curl.perform, "curl_easy_perform");
        return curl;
    }();
    return library;
}

}  // namespace

FetchResult CurlWebFetch::fetch(const FetchRequest& request) {
    FetchResult result;
    const CurlLibrary& library = Curl();
    if (!library.loaded()) return result;  // no libcurl: as no connection
    const std::unique_ptr<CURL, void (*)(CURL*)> curl(library.init(), library.cleanup);
    if (!curl) return result;
    CURL* handle = curl.get();
    // The loaded function under the library's own name, which curl.h's checks of each option's type
    // call by that name.
    const auto curl_easy_setopt = library.setopt;
    Transfer transfer{request, result};
    const std::string agent = ProgramUserAgent(WAYLOOM_VERSION);
    // A redirect keeps the scheme: never from https to plain http, nor to a file or another protocol.
    const bool secure = std::string_view(request.url).starts_with("https:");
    curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 50L);
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http");
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(handle, CURLOPT_USERAGENT, agent.c_str());
    curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, "");  // what the library can unpack
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(deadline_.count()));
    // No byte for `timeout`: curl counts it in whole seconds.
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, std::max(1L, static_cast<long>((timeout_.count() + 999) / 1000)));
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, Take);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    // curl keeps no cache, so `noCache` asks nothing more.
    const auto start = std::chrono::steady_clock::now();
    const CURLcode code = library.perform(handle);
    // Ended by the deadline rather than by a stall: curl's clock may end it a moment before ours.
    const bool late = code == CURLE_OPERATION_TIMEDOUT &&
                      std::chrono::steady_clock::now() - start + std::chrono::milliseconds(100) >= deadline_;

    // Cut off at the deadline, the body is incomplete: nothing of it is used.
    if (late) result.body.clear();
    if (late) result.status = FetchStatus::NoConnection;
    else if (transfer.refused) result.status = FetchStatus::SinkFailed;
    // A failing read ends the body: what came before a broken connection counts.
    else if (result.bytes > 0) result.status = FetchStatus::Ok;
    else if (code == CURLE_OK) result.status = FetchStatus::Empty;  // the server answered, with nothing
    else result.status = FetchStatus::NoConnection;
    return result;
}

}  // namespace wayloom
