#pragma once
// The time of day as last told by the network, carried forward by the run's own steady clock, so
// that moving the device clock does not move it. Offline it is the device clock.

#include <optional>

#include "engine/platform/DateTime.h"

namespace game {

/// Plain value: TimeManager keeps one and tells it each request's outcome.
class NetworkClock {
public:
    /// A request answered with `networkTime` when the steady clock read `steadySeconds`.
    void Received(const engine::DateTime& networkTime, double steadySeconds) {
        networkTime_ = networkTime;
        steadyAtReceipt_ = steadySeconds;
    }
    /// A request failed: the device clock is all there is until the next answer.
    void Lost() { networkTime_.reset(); }
    bool IsOnline() const { return networkTime_.has_value(); }

    /// The last network time plus the steady seconds since it came (never less than it), or the
    /// device's local time when offline.
    engine::DateTime Now(double steadySeconds) const {
        if (!networkTime_) return engine::DateTime::Now();
        const double since = steadySeconds > steadyAtReceipt_ ? steadySeconds - steadyAtReceipt_ : 0.0;
        return networkTime_->AddSeconds(since);
    }

private:
    std::optional<engine::DateTime> networkTime_;
    double steadyAtReceipt_ = 0;
};

}  // namespace game
