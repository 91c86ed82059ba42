#pragma once
// One HTTP(S) GET and, once it is done, its outcome: status, body, headers or the error.
// WebClient fills it on the main thread; callers hold it by shared_ptr and may let go of it at
// any time (an abandoned transfer is cancelled at the next poll).

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// Why a request did not succeed.
enum class WebError {
    None,
    /// Nothing listened at the address, or the connection broke (refused, reset, unreachable).
    ConnectionFailed,
    /// The host name did not resolve.
    HostNotFound,
    /// The request's time limit passed.
    Timeout,
    /// The TLS handshake failed or the server's certificate was not trusted for the name.
    Tls,
    /// The server answered with a status of 400 or above; body and headers are kept.
    HttpStatus,
    /// The address is malformed or of a scheme other than http and https.
    InvalidAddress,
    /// No client was running, or it shut down before the answer came.
    Aborted,
    /// Anything else libcurl reports.
    Other,
};

/// Settings of one request.
struct WebRequestOptions {
    /// Limit for the whole transfer, connecting included; 0 or less means no limit.
    double timeoutSeconds = 10.0;
};

class WebRequest {
public:
    explicit WebRequest(std::string url) : url_(std::move(url)) {}

    /// Starts a GET on the engine's WebClient (WebClient::Main). Without one the request
    /// comes back already done, failed with WebError::Aborted.
    static std::shared_ptr<WebRequest> Get(std::string url, const WebRequestOptions& options = {});

    const std::string& Url() const { return url_; }
    /// True once a result (success or error) is in; it never changes afterwards.
    bool IsDone() const { return done_; }
    /// Done with a 2xx/3xx answer.
    bool Succeeded() const { return done_ && error_ == WebError::None; }
    WebError Error() const { return error_; }
    /// A readable reason when Error() is not None, for the log.
    const std::string& ErrorMessage() const { return errorMessage_; }
    /// The HTTP status, 0 when no answer came.
    long StatusCode() const { return statusCode_; }
    const std::string& Body() const { return body_; }
    /// Headers of the final answer in arrival order, names as sent.
    const std::vector<std::pair<std::string, std::string>>& ResponseHeaders() const { return headers_; }
    /// The first header named `name` (any letter case), or nullptr.
    const std::string* FindResponseHeader(std::string_view name) const;
    /// The value of FindResponseHeader, or "" when absent.
    std::string GetResponseHeader(std::string_view name) const;

    /// Receives one raw header line of the answer: the web client calls it for each line it reads
    /// (the fuzz target feeds it directly). Past kMaxHeaderBytes of one answer, lines are dropped.
    void AddHeaderLine(std::string_view line);
    /// The Date header is all the game reads; no honest server sends a tenth of this.
    static constexpr size_t kMaxHeaderBytes = 64 * 1024;

private:
    friend class WebClient;
    void Finish(WebError error, std::string message, long statusCode);

    std::string url_;
    bool done_ = false;
    WebError error_ = WebError::None;
    std::string errorMessage_;
    long statusCode_ = 0;
    std::string body_;
    std::vector<std::pair<std::string, std::string>> headers_;
    size_t headerBytes_ = 0;
};

}  // namespace engine
