#include "engine/net/Http.h"

#include "engine/base/Jobs.h"
#include "engine/base/Static.h"
#include "engine/values/Text.h"

#include <algorithm>
#include <curl/curl.h>
#include <memory>

namespace engine {
namespace {

constexpr long kMostRedirects = 5;
constexpr int kPollMilliseconds = 1000;

Static<HttpTransport> replacedTransport;

template <auto release>
struct Releaser {
    void operator()(auto* handle) const { release(handle); }
};

/// Owns something of curl's.
template <class Handle, auto release>
using Owned = std::unique_ptr<Handle, Releaser<release>>;
using HeaderList = Owned<curl_slist, curl_slist_free_all>;

struct Download {
    std::string body;
    std::size_t limit = 0;
    bool tooLong = false;
};

std::size_t receive(char* bytes, std::size_t, std::size_t count, void* target) {
    auto& download = *static_cast<Download*>(target);
    download.tooLong = download.body.size() + count > download.limit;
    if (download.tooLong)
        return 0;
    download.body.append(bytes, count);
    return count;
}

/// A line break in a name or value would start a header of its own, so it is dropped.
HeaderList headerList(const HttpFields& headers) {
    curl_slist* list = curl_slist_append(nullptr, "Expect:");
    for (const auto& [name, value] : headers) {
        std::string line = name + ": " + value;
        std::erase_if(line, [](char c) { return c == '\r' || c == '\n'; });
        list = curl_slist_append(list, line.c_str());
    }
    return HeaderList(list);
}

void configure(CURL* easy, const HttpRequest& request, curl_slist* headers, Download& download) {
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, request.url.starts_with("https") ? "https" : "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, long{request.method == "GET"});
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMostRedirects);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(request.timeoutSeconds * 1000)));
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // A name look-up cannot be interrupted; without this, stopping would wait for it.
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &download);
    if (request.method == "GET")
        return;
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
}

CURLcode transfer(CURL* easy, std::stop_token stop) {
    const Owned<CURLM, curl_multi_cleanup> multi(curl_multi_init());
    const std::stop_callback wake(stop, [&] { curl_multi_wakeup(multi.get()); });
    curl_multi_add_handle(multi.get(), easy);
    int running = 0;
    while (!stop.stop_requested() && curl_multi_perform(multi.get(), &running) == CURLM_OK && running > 0)
        curl_multi_poll(multi.get(), nullptr, 0, kPollMilliseconds, nullptr);
    const CURLMsg* outcome = curl_multi_info_read(multi.get(), &running);
    const CURLcode result = outcome ? outcome->data.result : CURLE_ABORTED_BY_CALLBACK;
    curl_multi_remove_handle(multi.get(), easy);
    return result;
}

std::string taken(char* text) {
    const Owned<char, curl_free> owned(text);
    return text ? text : "";
}

} // namespace

HttpResponse networkTransport(const HttpRequest& request, std::stop_token stop) {
    static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
    const HeaderList headers = headerList(request.headers);
    Download download{.limit = request.maxReplyBytes};
    const Owned<CURL, curl_easy_cleanup> easy(started == CURLE_OK ? curl_easy_init() : nullptr);
    if (!easy)
        return {.error = "the network library did not start"};
    configure(easy.get(), request, headers.get(), download);
    if (const CURLcode result = transfer(easy.get(), stop); result != CURLE_OK)
        return {.error = download.tooLong ? "the reply is too long" : curl_easy_strerror(result)};
    long status = 0;
    curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
    return {static_cast<int>(status), std::move(download.body)};
}

HttpTransport httpTransport() {
    return *replacedTransport ? *replacedTransport : networkTransport;
}

void setHttpTransport(HttpTransport transport) {
    replacedTransport = std::move(transport);
}

void sendHttp(Object* owner, HttpRequest request, std::function<void(const HttpResponse&)> callback) {
    const auto answer = [callback = std::move(callback)](HttpResponse response) -> JobResult {
        return callback ? std::bind_front(callback, std::move(response)) : JobResult();
    };
    runJob(
        owner,
        [answer, transport = httpTransport(), request = std::move(request)](std::stop_token stop) {
            return answer(transport(request, stop));
        },
        answer({.error = "the transport failed"}));
}

std::optional<Url> parseUrl(std::string_view text) {
    const Owned<CURLU, curl_url_cleanup> url(curl_url());
    if (text.find('\0') != text.npos ||
        curl_url_set(url.get(), CURLUPART_URL, std::string(text).c_str(), 0) != CURLUE_OK)
        return std::nullopt;
    const auto part = [&](CURLUPart which) {
        char* found = nullptr;
        curl_url_get(url.get(), which, &found, 0);
        return taken(found);
    };
    const std::string query = part(CURLUPART_QUERY);
    Url parsed{part(CURLUPART_SCHEME), part(CURLUPART_HOST), part(CURLUPART_PATH) + (query.empty() ? "" : "?") + query};
    return parsed.scheme == "http" || parsed.scheme == "https" ? std::optional(parsed) : std::nullopt;
}

std::string escapeUrl(std::string_view text) {
    return text.empty() ? "" : taken(curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())));
}

std::string unescapeUrl(std::string_view text) {
    return text.empty() ? "" : taken(curl_easy_unescape(nullptr, text.data(), static_cast<int>(text.size()), nullptr));
}

std::string queryString(const HttpFields& fields) {
    std::vector<std::string> pairs;
    for (const auto& [name, value] : fields)
        pairs.push_back(escapeUrl(name) + "=" + escapeUrl(value));
    return join(pairs, "&");
}

} // namespace engine
