#pragma once
// The current date and time as a web server tells it, so that day changes and incubation times do
// not depend on the device clock alone.

#include <functional>
#include <string>
#include <string_view>

#include "BaseSingleton.h"
#include "NetworkClock.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"
#include "engine/platform/DateTime.h"

namespace game {

/// Scene singleton. GetWebTime sends one GET to the request address, reads the response's Date
/// header and hands the callback a local date-time; when the server cannot be reached, or its
/// Date header is missing or unreadable, the device's local time taken when the request started.
/// Requests go through engine::WebRequest::Get (the app's main WebClient).
class TimeManager : public BaseSingleton<TimeManager> {
public:
    using Callback = std::function<void(engine::DateTime)>;

    /// A routine for the caller to run on its own object (StartCoroutine). `callback` receives one
    /// Local value exactly once, unless the caller's object is deactivated or destroyed first.
    /// While another request is in flight it is answered at once with the device's local time.
    engine::Routine GetWebTime(Callback callback);

    /// True from the start of a request until its callback has returned.
    bool IsGeting() const { return isGeting; }

    /// The time for clocks that run between requests (the incubation panel's live progress): the
    /// last network time plus the run's steady time since, while the last request was answered;
    /// the device's local time before any answer and after a failed request.
    engine::DateTime CurrentTime() const;
    bool IsOnline() const { return clock_.IsOnline(); }

    /// Moves every time this service hands out by `seconds`, the network's as well as the device's
    /// (engine::DateTime::SetClockOffset). For tests and scripted runs that skip ahead an hour; the
    /// app sets it only in builds with test settings. ResetRequestSettings puts it back to 0.
    static void SetClockOffsetForTests(double seconds);
    static double ClockOffsetForTests();

    /// Address and time-out of the request. Defaults come from the build settings
    /// GAME_NETWORK_TIME_URL and GAME_NETWORK_TIME_TIMEOUT; the app may override them at start-up.
    static void SetRequestAddress(std::string address);
    /// True for an https:// address with a host part. Only such an address may come from a
    /// settings file: over plain http anyone on the way could move the player's day.
    static bool IsHttpsAddress(std::string_view address);
    static const std::string& RequestAddress();
    /// Seconds for the whole request, connecting included; 0 or less means no limit.
    static void SetRequestTimeout(double seconds);
    static double RequestTimeout();
    /// Puts both settings back to the build defaults.
    static void ResetRequestSettings();

    static void Describe(engine::Fields<TimeManager>& f) { Behaviour::Describe(f); }

private:
    /// Static so that it never touches a destroyed TimeManager: it resumes on the caller's object.
    static engine::Routine RequestRoutine(engine::Ref<TimeManager> self, Callback callback);
    /// The text of a Date header as a Local value; the minimum date-time (logged) when unreadable.
    static engine::DateTime FormattingGMT(std::string gmt);

    bool isGeting = false;
    NetworkClock clock_;
};

}  // namespace game
