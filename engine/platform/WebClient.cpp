#include "WebClient.h"

#include <curl/curl.h>

#include <climits>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {

struct WebClient::Transfer {
    std::shared_ptr<WebRequest> request;
    CURL* easy = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

namespace {

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

WebError Classify(CURLcode code) {
    switch (code) {
        case CURLE_OK:
            return WebError::None;
        case CURLE_COULDNT_CONNECT:
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_PARTIAL_FILE:
            return WebError::ConnectionFailed;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return WebError::HostNotFound;
        case CURLE_OPERATION_TIMEDOUT:
            return WebError::Timeout;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_SHUTDOWN_FAILED:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_USE_SSL_FAILED:
            return WebError::Tls;
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL:
            return WebError::InvalidAddress;
        default:
            return WebError::Other;
    }
}

long TimeoutMilliseconds(double seconds) {
    if (!(seconds > 0)) return 0;  // libcurl's "no limit"; NaN lands here too
    double ms = std::ceil(seconds * 1000.0);
    return ms >= static_cast<double>(LONG_MAX) ? LONG_MAX : static_cast<long>(ms);
}

}  // namespace

WebClient::WebClient() {
    // Once per process; later calls would only count references.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised) Debug::LogError("WebClient: libcurl failed to initialise; every request will fail");
    multi_ = curl_multi_init();
}

WebClient::~WebClient() {
    while (!transfers_.empty()) {
        transfers_.back()->request->Finish(WebError::Aborted, "the web client shut down before the answer came", 0);
        Remove(transfers_.size() - 1);
    }
    curl_multi_cleanup(multi_);
}

WebClient* WebClient::Main() { return Engine::Exists() ? Engine::Current().Get<WebClient>() : nullptr; }

std::shared_ptr<WebRequest> WebClient::Get(std::string url, const WebRequestOptions& options) {
    auto request = std::make_shared<WebRequest>(std::move(url));
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->easy = multi_ != nullptr ? curl_easy_init() : nullptr;
    if (transfer->easy == nullptr) {
        request->Finish(WebError::Other, "libcurl could not create a transfer", 0);
        return request;
    }
    Configure(*transfer, options);
    if (curl_multi_add_handle(multi_, transfer->easy) != CURLM_OK) {
        curl_easy_cleanup(transfer->easy);
        request->Finish(WebError::Other, "libcurl could not queue the transfer", 0);
        return request;
    }
    transfers_.push_back(std::move(transfer));
    return request;
}

void WebClient::Configure(Transfer& transfer, const WebRequestOptions& options) {
    CURL* easy = transfer.easy;
    WebRequest& request = *transfer.request;
    long timeout = TimeoutMilliseconds(options.timeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_URL, request.Url().c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    // Only web addresses, also after a redirect: never file://, ftp:// and the like.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    // Signals for DNS time-outs would break a process that never expects them.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeout);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeout);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caBundle_.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, caBundle_.c_str());
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "ObstacleRun/1.0");
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &request.body_);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &WebClient::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &request);
}

size_t WebClient::OnHeader(char* data, size_t size, size_t count, void* user) {
    static_cast<WebRequest*>(user)->AddHeaderLine(std::string_view(data, size * count));
    return size * count;
}

void WebClient::Poll() {
    if (transfers_.empty()) return;
    DropAbandoned();
    int running = 0;
    curl_multi_perform(multi_, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
        if (message->msg == CURLMSG_DONE) Complete(message->easy_handle, message->data.result);
    }
}

void WebClient::DropAbandoned() {
    // Only this client still holds the request: nobody will read the answer.
    for (size_t i = transfers_.size(); i-- > 0;) {
        if (transfers_[i]->request.use_count() == 1) Remove(i);
    }
}

void WebClient::Complete(void* easy, int curlCode) {
    size_t index = 0;
    while (index < transfers_.size() && transfers_[index]->easy != easy) ++index;
    if (index == transfers_.size()) return;
    Transfer& transfer = *transfers_[index];
    auto code = static_cast<CURLcode>(curlCode);
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    WebError error = Classify(code);
    std::string message;
    if (error != WebError::None) {
        const char* detail = transfer.errorBuffer[0] != '\0' ? transfer.errorBuffer : curl_easy_strerror(code);
        message = fmt::format("{} (libcurl error {})", detail, curlCode);
    } else if (status >= 400) {
        error = WebError::HttpStatus;
        message = fmt::format("the server answered with HTTP status {}", status);
    }
    transfer.request->Finish(error, std::move(message), status);
    Remove(index);
}

void WebClient::Remove(size_t index) {
    Transfer& transfer = *transfers_[index];
    curl_multi_remove_handle(multi_, transfer.easy);
    curl_easy_cleanup(transfer.easy);
    transfers_[index] = std::move(transfers_.back());
    transfers_.pop_back();
}

}  // namespace engine
