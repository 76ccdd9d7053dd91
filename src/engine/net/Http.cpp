/*
 * Sends HTTP requests away from the caller and takes web addresses apart or puts their pieces
 * together. sendHttp picks the transport in use, runs it in a job and binds its response to the
 * callback; unless replaced, the transport is networkTransport, which drives one libcurl transfer
 * until it ends or a stop is requested. Failures come back as the error text of a response. The
 * helpers at the end work on strings alone and share no state with the transfer.
 */
#include "engine/net/Http.h"

#include "engine/base/Jobs.h"
#include "engine/base/Library.h"
#include "engine/base/Log.h"
#include "engine/base/Static.h"
#include "engine/values/Text.h"

#include <algorithm>
#include <curl/curl.h>
#include <memory>

namespace engine {
namespace {

constexpr long kMostRedirects = 5;
constexpr int kPollMilliseconds = 1000;

// Empty means that networkTransport is used.
Static<HttpTransport> replacedTransport;

/// Curl is loaded when it is first needed, which without a server is never: it brings the libraries of a dozen
/// protocols and ciphers with it, which would otherwise all be loaded before the window shows anything.
struct Curl {
    // decltype only names curl's functions without using them, so their types come from the header
    // while the addresses are looked up at run time.
    decltype(&curl_global_init) globalInit;
    decltype(&curl_easy_init) easyInit;
    decltype(&curl_easy_cleanup) easyCleanup;
    decltype(&curl_easy_setopt) easySetopt;
    decltype(&curl_easy_getinfo) easyGetinfo;
    decltype(&curl_easy_strerror) easyStrerror;
    decltype(&curl_multi_init) multiInit;
    decltype(&curl_multi_cleanup) multiCleanup;
    decltype(&curl_multi_add_handle) multiAddHandle;
    decltype(&curl_multi_remove_handle) multiRemoveHandle;
    decltype(&curl_multi_perform) multiPerform;
    decltype(&curl_multi_poll) multiPoll;
    decltype(&curl_multi_wakeup) multiWakeup;
    decltype(&curl_multi_info_read) multiInfoRead;
    decltype(&curl_slist_append) slistAppend;
    decltype(&curl_slist_free_all) slistFreeAll;
};

/// Null when the library is missing or is not the one expected.
const Curl* curl() {
    // A static local is initialised once, even when several threads arrive together. A failure is
    // remembered too, so it is logged once and not tried again.
    static const std::optional<Curl> loaded = []() -> std::optional<Curl> {
        // Static so that the library stays open as long as the function pointers into it are in
        // use.
        static Library library("libcurl.so.4");
        if (!library) {
            logError("The network library " + library.name() + " is missing");
            return std::nullopt;
        }
        Curl found{};
        library.find(found.globalInit, "curl_global_init");
        library.find(found.easyInit, "curl_easy_init");
        library.find(found.easyCleanup, "curl_easy_cleanup");
        library.find(found.easySetopt, "curl_easy_setopt");
        library.find(found.easyGetinfo, "curl_easy_getinfo");
        library.find(found.easyStrerror, "curl_easy_strerror");
        library.find(found.multiInit, "curl_multi_init");
        library.find(found.multiCleanup, "curl_multi_cleanup");
        library.find(found.multiAddHandle, "curl_multi_add_handle");
        library.find(found.multiRemoveHandle, "curl_multi_remove_handle");
        library.find(found.multiPerform, "curl_multi_perform");
        library.find(found.multiPoll, "curl_multi_poll");
        library.find(found.multiWakeup, "curl_multi_wakeup");
        library.find(found.multiInfoRead, "curl_multi_info_read");
        library.find(found.slistAppend, "curl_slist_append");
        library.find(found.slistFreeAll, "curl_slist_free_all");
        // hasAll comes first, so globalInit is not called through a pointer that was not found.
        // Curl must be initialised before its other functions are used.
        if (!library.hasAll() || found.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            logError("The network library " + library.name() + " cannot be used");
            return std::nullopt;
        }
        return found;
    }();
    return loaded ? &*loaded : nullptr;
}

/// Owns something of curl's.
template <class Handle, auto Curl::*release>
struct Releaser {
    // A handle can only have come from a loaded curl, so curl() is not null here; unique_ptr does
    // not call this for a null handle.
    void operator()(Handle* handle) const { (curl()->*release)(handle); }
};
template <class Handle, auto Curl::*release>
using Owned = std::unique_ptr<Handle, Releaser<Handle, release>>;
using HeaderList = Owned<curl_slist, &Curl::slistFreeAll>;

struct Download {
    std::string body;
    std::size_t limit = 0;
    bool tooLong = false;
};

// Curl calls this for each piece of the reply; its size argument is always 1 and therefore
// unnamed. Returning less than count makes curl fail the transfer, and tooLong records why. With a
// limit of 100 and 90 bytes held, 10 more are taken but 11 are refused.
std::size_t receive(char* bytes, std::size_t, std::size_t count, void* target) {
    auto& download = *static_cast<Download*>(target);
    download.tooLong = download.body.size() + count > download.limit;
    if (download.tooLong)
        return 0;
    download.body.append(bytes, count);
    return count;
}

/// A line break in a name or value would start a header of its own, so it is dropped.
HeaderList headerList(const Curl& curl, const HttpFields& headers) {
    // A header name with nothing after the colon removes curl's own header. Otherwise curl may
    // send Expect with a larger body and wait for the server's consent before sending the rest.
    curl_slist* list = curl.slistAppend(nullptr, "Expect:");
    for (const auto& [name, value] : headers) {
        std::string line = name + ": " + value;
        std::erase_if(line, [](char c) { return c == '\r' || c == '\n'; });
        list = curl.slistAppend(list, line.c_str());
    }
    return HeaderList(list);
}

// Curl keeps pointers to the headers, the download and the request's body, so all three must
// outlive the transfer. easySetopt takes variable arguments, so numbers must be passed exactly as
// long, or as curl_off_t for the large options.
void configure(const Curl& curl, CURL* easy, const HttpRequest& request, curl_slist* headers, Download& download) {
    curl.easySetopt(easy, CURLOPT_URL, request.url.c_str());
    curl.easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A request that begins with https may not be redirected down to plain http.
    curl.easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, request.url.starts_with("https") ? "https" : "http,https");
    // Only GET follows redirects; for other methods the caller gets the redirect itself as the
    // response.
    curl.easySetopt(easy, CURLOPT_FOLLOWLOCATION, long{request.method == "GET"});
    curl.easySetopt(easy, CURLOPT_MAXREDIRS, kMostRedirects);
    // Curl takes 0 as no time limit, so a timeout that rounds down to 0, such as 0.0004 s, becomes
    // 1 ms.
    curl.easySetopt(easy, CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(request.timeoutSeconds * 1000)));
    // Curl must not use signals for its timeouts, as they do not suit a program with several
    // threads.
    curl.easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
    // A name look-up cannot be interrupted; without this, stopping would wait for it.
    curl.easySetopt(easy, CURLOPT_QUICK_EXIT, 1L);
    curl.easySetopt(easy, CURLOPT_HTTPHEADER, headers);
    curl.easySetopt(easy, CURLOPT_WRITEFUNCTION, receive);
    curl.easySetopt(easy, CURLOPT_WRITEDATA, &download);
    // A GET ends here, so a body given with it is not sent.
    if (request.method == "GET")
        return;
    curl.easySetopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    // The size is given because the body may hold zero bytes, at which curl would otherwise stop.
    curl.easySetopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    curl.easySetopt(easy, CURLOPT_POSTFIELDS, request.body.data());
}

// Runs the transfer through a multi handle because its poll can be woken from another thread,
// which ends the wait at once when a stop is requested.
CURLcode transfer(const Curl& curl, CURL* easy, std::stop_token stop) {
    const Owned<CURLM, &Curl::multiCleanup> multi(curl.multiInit());
    // Declared after multi, so it is destroyed first and cannot wake a handle that is already
    // freed. If the stop was requested before, it runs right here.
    const std::stop_callback wake(stop, [&] { curl.multiWakeup(multi.get()); });
    curl.multiAddHandle(multi.get(), easy);
    int running = 0;
    while (!stop.stop_requested() && curl.multiPerform(multi.get(), &running) == CURLM_OK && running > 0)
        curl.multiPoll(multi.get(), nullptr, 0, kPollMilliseconds, nullptr);
    // There is no message when the loop ended before the transfer did, and that counts as aborted.
    // The result is copied out because the message does not outlive removing the handle.
    const CURLMsg* outcome = curl.multiInfoRead(multi.get(), &running);
    const CURLcode result = outcome ? outcome->data.result : CURLE_ABORTED_BY_CALLBACK;
    curl.multiRemoveHandle(multi.get(), easy);
    return result;
}

int hexValue(char digit) {
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    return -1;
}

} // namespace

HttpResponse networkTransport(const HttpRequest& request, std::stop_token stop) {
    // The qualified name is needed because the variable hides the function.
    const Curl* curl = engine::curl();
    if (!curl)
        return {.error = "the network library is missing"};
    const HeaderList headers = headerList(*curl, request.headers);
    Download download{.limit = request.maxReplyBytes};
    // Declared after the headers and the download, so it is destroyed before what it points to.
    const Owned<CURL, &Curl::easyCleanup> easy(curl->easyInit());
    if (!easy)
        return {.error = "the network library did not start"};
    configure(*curl, easy.get(), request, headers.get(), download);
    // Only a failed transfer is an error here; a status such as 404 is returned with its body like
    // any other.
    if (const CURLcode result = transfer(*curl, easy.get(), stop); result != CURLE_OK)
        return {.error = download.tooLong ? "the reply is too long" : curl->easyStrerror(result)};
    long status = 0;
    curl->easyGetinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
    return {static_cast<int>(status), std::move(download.body)};
}

HttpTransport httpTransport() {
    return *replacedTransport ? *replacedTransport : networkTransport;
}

void setHttpTransport(HttpTransport transport) {
    replacedTransport = std::move(transport);
}

void sendHttp(Object* owner, HttpRequest request, std::function<void(const HttpResponse&)> callback) {
    // Binds the response to the callback without calling it; with no callback the result is empty.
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
    // Refuses spaces and control characters. The cast keeps bytes above 127, which may be negative
    // as char, from counting as control characters.
    if (std::ranges::any_of(text, [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 127; }))
        return std::nullopt;
    const std::size_t schemeEnd = text.find("://");
    if (schemeEnd == text.npos)
        return std::nullopt;
    std::string scheme(text.substr(0, schemeEnd));
    std::ranges::transform(scheme, scheme.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
    if (scheme != "http" && scheme != "https")
        return std::nullopt;
    std::string_view rest = text.substr(schemeEnd + 3);
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    rest.remove_prefix(authority.size());
    // What stands before the last @ is a user name or password and is dropped.
    std::string_view host = authority.substr(authority.rfind('@') == authority.npos ? 0 : authority.rfind('@') + 1);
    std::string_view port;
    if (host.starts_with('[')) {
        const std::size_t close = host.find(']');
        if (close == host.npos || (close + 1 < host.size() && host[close + 1] != ':'))
            return std::nullopt;
        // For "[x]:80" the bracket closes at 2, so the port starts at 4. For "[x]" alone that lies
        // past the end, where substr would throw, hence the min.
        port = host.substr(std::min(close + 2, host.size()));
        host = host.substr(0, close + 1);
    } else if (const std::size_t colon = host.find(':'); colon != host.npos) {
        port = host.substr(colon + 1);
        host = host.substr(0, colon);
    }
    // Digits and length are checked first, so stoi can neither throw nor overflow. An empty port
    // is accepted. The port is only checked and does not go into the result.
    const bool portNumber = std::ranges::all_of(port, [](char c) { return c >= '0' && c <= '9'; }) &&
                            port.size() <= 5 && (port.empty() || std::stoi(std::string(port)) <= 65535);
    const bool hostShaped =
        !host.empty() && host != "[]" && (host.starts_with('[') || host.find_first_of("[]") == host.npos);
    if (!hostShaped || !portNumber)
        return std::nullopt;
    // The fragment goes first, so that a question mark inside it is not taken for the start of a
    // query.
    rest = rest.substr(0, rest.find('#'));
    const std::size_t queryStart = rest.find('?');
    std::string path(rest.substr(0, queryStart));
    if (path.empty())
        path = "/";
    const std::string_view query = queryStart == rest.npos ? std::string_view() : rest.substr(queryStart + 1);
    // The path carries the query with it: no path and the query x=1 give "/?x=1", while a question
    // mark with nothing after it is dropped.
    return Url{scheme, std::string(host), path + (query.empty() ? "" : "?") + std::string(query)};
}

// Works byte by byte, so a space becomes %20 and a letter of two UTF-8 bytes becomes two escapes.
// A slash is escaped as well, so pass single parts and not a whole address.
std::string escapeUrl(std::string_view text) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::string escaped;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (plain || c == '-' || c == '.' || c == '_' || c == '~') {
            escaped += c;
        } else {
            escaped += '%';
            escaped += kDigits[byte >> 4];
            escaped += kDigits[byte & 15];
        }
    }
    return escaped;
}

std::string unescapeUrl(std::string_view text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie within the text. A percent sign without two hex digits after it is
        // kept as it is, and so is a plus sign.
        const int high = text[i] == '%' && i + 2 < text.size() ? hexValue(text[i + 1]) : -1;
        const int low = high >= 0 ? hexValue(text[i + 2]) : -1;
        if (low < 0) {
            plain += text[i];
            continue;
        }
        // "%41" gives 4 * 16 + 1 = 65, the letter A.
        plain += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return plain;
}

// Escaping both sides keeps an & or = in the data from splitting a pair: "a b" with "1&2" becomes
// a%20b=1%262. The leading question mark is left to the caller.
std::string queryString(const HttpFields& fields) {
    std::vector<std::string> pairs;
    for (const auto& [name, value] : fields)
        pairs.push_back(escapeUrl(name) + "=" + escapeUrl(value));
    return join(pairs, "&");
}

} // namespace engine
