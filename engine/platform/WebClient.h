#pragma once
// HTTP(S) GET requests on libcurl's multi interface, without threads: Poll(), called once per
// frame on the main thread, moves every transfer on and completes the finished ones. Routines
// wait for a request with a predicate on WebRequest::IsDone().
//
// Certificates are always verified against the system's trust store, or against the CA bundle
// set with SetCaBundlePath; there is no switch to turn verification off.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "WebRequest.h"
#include "engine/core/EngineSystem.h"

namespace engine {

/// The engine's client is made by the app or a test fixture with `engine.Add<WebClient>()`;
/// WebRequest::Get uses it. Clients made on their own work the same, polled by their owner.
class WebClient final : public EngineSystem {
public:
    WebClient();
    /// Requests still in flight end as WebError::Aborted.
    ~WebClient() override;
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    /// The client WebRequest::Get uses: that of the engine that exists now, or null.
    static WebClient* Main();

    /// Queues a GET of `url` (http or https); the transfer starts at the next Poll. Never null;
    /// a request that cannot start comes back already done with its error.
    std::shared_ptr<WebRequest> Get(std::string url, const WebRequestOptions& options = {});
    /// Advances every transfer once and completes the finished ones. Main thread, once per
    /// frame; returns at once, without allocating, when nothing is in flight.
    void Poll();
    /// The engine calls this after Update and routines each frame.
    void BeforeLateUpdate() override { Poll(); }

    /// Trust only the certificates in this PEM file (tests use their own CA); empty restores
    /// the system's trust store. Applies to requests made afterwards.
    void SetCaBundlePath(std::filesystem::path path) { caBundle_ = std::move(path); }
    /// Requests in flight.
    size_t ActiveCount() const { return transfers_.size(); }

private:
    struct Transfer;
    static size_t OnHeader(char* data, size_t size, size_t count, void* user);
    void Configure(Transfer& transfer, const WebRequestOptions& options);
    void Complete(void* easy, int curlCode);
    void Remove(size_t index);
    void DropAbandoned();

    void* multi_ = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers_;
    std::filesystem::path caBundle_;
};

}  // namespace engine
