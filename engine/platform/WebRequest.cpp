#include "WebRequest.h"

#include "WebClient.h"

namespace engine {

namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] + 32) : a[i];
        char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] + 32) : b[i];
        if (x != y) return false;
    }
    return true;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n')) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, const WebRequestOptions& options) {
    if (WebClient* client = WebClient::Main(); client != nullptr) return client->Get(std::move(url), options);
    auto request = std::make_shared<WebRequest>(std::move(url));
    request->Finish(WebError::Aborted, "no web client is running (the engine has no WebClient)", 0);
    return request;
}

const std::string* WebRequest::FindResponseHeader(std::string_view name) const {
    for (const auto& [headerName, value] : headers_) {
        if (EqualsIgnoreCase(headerName, name)) return &value;
    }
    return nullptr;
}

std::string WebRequest::GetResponseHeader(std::string_view name) const {
    const std::string* value = FindResponseHeader(name);
    return value != nullptr ? *value : std::string();
}

void WebRequest::AddHeaderLine(std::string_view line) {
    // Each status line opens a new answer (after a redirect or a 100 Continue): only the last
    // answer's headers describe the body.
    if (line.substr(0, 5) == "HTTP/") {
        headers_.clear();
        headerBytes_ = 0;
        return;
    }
    // A server that sends header lines without end must not grow memory without end.
    headerBytes_ += line.size();
    if (headerBytes_ > kMaxHeaderBytes) return;
    if (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
        // A folded continuation of the previous header's value.
        // Appended piece by piece: `" " + std::string(...)` makes GCC 12 warn of overlapping copies.
        if (!headers_.empty()) {
            std::string& value = headers_.back().second;
            value += ' ';
            value += Trim(line);
        }
        return;
    }
    size_t colon = line.find(':');
    if (colon == std::string_view::npos) return;  // the blank line that ends the headers
    headers_.emplace_back(std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1))));
}

void WebRequest::Finish(WebError error, std::string message, long statusCode) {
    error_ = error;
    errorMessage_ = std::move(message);
    statusCode_ = statusCode;
    done_ = true;
}

}  // namespace engine
