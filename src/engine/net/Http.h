#pragma once

#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Object;

/// Names and values in order: headers, or the fields of a query.
using HttpFields = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    HttpFields headers;
    std::string body;
    /// For the whole exchange.
    double timeoutSeconds = 30;
    /// A longer reply fails the request.
    std::size_t maxReplyBytes = 8 << 20;
};

struct HttpResponse {
    /// 0 when no complete reply came; error then says why.
    int status = 0;
    std::string body;
    std::string error;

    bool ok() const { return status >= 200 && status < 300; }
};

/// Carries out one request, blocking, on a worker thread. It must return soon after it is asked to stop.
using HttpTransport = std::function<HttpResponse(const HttpRequest&, std::stop_token)>;

/// The real network: http and https only, with certificates checked. Only a GET follows redirects.
HttpResponse networkTransport(const HttpRequest& request, std::stop_token stop);

/// The run's transport, which is the real network unless replaced. A worker takes a copy made on the main thread.
HttpTransport httpTransport();
void setHttpTransport(HttpTransport transport);

/// Sends in the background and calls back on the main thread, also after a failure, unless the owner ends first.
void sendHttp(Object* owner, HttpRequest request, std::function<void(const HttpResponse&)> callback = {});

struct Url {
    std::string scheme;
    std::string host;
    /// With the query.
    std::string path;
};

/// Nothing unless the text is an absolute http or https address.
std::optional<Url> parseUrl(std::string_view text);
/// Percent-encodes all but letters, digits and "-._~".
std::string escapeUrl(std::string_view text);
std::string unescapeUrl(std::string_view text);
/// "a=1&b=2", escaped.
std::string queryString(const HttpFields& fields);

} // namespace engine
