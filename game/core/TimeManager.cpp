#include "TimeManager.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/platform/WebRequest.h"

#ifndef GAME_NETWORK_TIME_URL
#error "GAME_NETWORK_TIME_URL must come from the build settings (game/core/CMakeLists.txt)"
#endif
#ifndef GAME_NETWORK_TIME_TIMEOUT
#error "GAME_NETWORK_TIME_TIMEOUT must come from the build settings (game/core/CMakeLists.txt)"
#endif

namespace game {

namespace {

struct RequestSettings {
    std::string address = GAME_NETWORK_TIME_URL;
    double timeoutSeconds = GAME_NETWORK_TIME_TIMEOUT;
    double testClockOffsetSeconds = 0;
};

RequestSettings& Settings() {
    static RequestSettings settings;
    return settings;
}

/// Clears the in-flight flag however the routine ends: completed, stopped with its object, or
/// destroyed with the engine. Without it one abandoned request would leave the flag set for good
/// and every later caller would get the device clock instead of the network time.
struct InFlightFlag {
    engine::Ref<TimeManager> owner;
    bool* flag;
    ~InFlightFlag() {
        if (owner) *flag = false;
    }
};

void EraseAll(std::string& text, std::string_view word) {
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at)) text.erase(at, word.size());
}

std::string ToUpper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string FailureText(const engine::WebRequest& request) {
    return request.ErrorMessage().empty() ? std::string("unknown error") : request.ErrorMessage();
}

/// No answer from before this game existed can be true.
engine::DateTime EarliestPlausible() { return engine::DateTime(2026, 1, 1, 0, 0, 0, engine::DateTimeKind::Local); }

/// A server date a year past both the device clock and the earliest date is taken for a broken
/// or hostile server: trusted, it would move the stored day so far ahead that no later day counts.
/// A device clock set back does not make a true date implausible until a year has passed.
bool IsPlausible(const engine::DateTime& network, const engine::DateTime& device) {
    const engine::DateTime earliest = EarliestPlausible();
    const engine::DateTime anchor = device.Ticks() > earliest.Ticks() ? device : earliest;
    return network.Ticks() >= earliest.Ticks() && network.Ticks() <= anchor.AddDays(366).Ticks();
}

}  // namespace

bool TimeManager::IsHttpsAddress(std::string_view address) {
    constexpr std::string_view scheme = "https://";
    if (address.size() <= scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(address[i])) != scheme[i]) return false;
    return true;
}

void TimeManager::SetRequestAddress(std::string address) { Settings().address = std::move(address); }
const std::string& TimeManager::RequestAddress() { return Settings().address; }
void TimeManager::SetRequestTimeout(double seconds) { Settings().timeoutSeconds = seconds; }
double TimeManager::RequestTimeout() { return Settings().timeoutSeconds; }
void TimeManager::ResetRequestSettings() {
    if (Settings().testClockOffsetSeconds != 0) engine::DateTime::SetClockOffset(engine::TimeSpan(0));
    Settings() = RequestSettings{};
}

void TimeManager::SetClockOffsetForTests(double seconds) {
    Settings().testClockOffsetSeconds = seconds;
    engine::DateTime::SetClockOffset(engine::TimeSpan::FromSeconds(seconds));
}

double TimeManager::ClockOffsetForTests() { return Settings().testClockOffsetSeconds; }

engine::DateTime TimeManager::CurrentTime() const { return clock_.Now(engine::Time::unscaledTimeAsDouble()); }

engine::Routine TimeManager::GetWebTime(Callback callback) {
    return RequestRoutine(engine::Ref<TimeManager>(this), std::move(callback));
}

engine::Routine TimeManager::RequestRoutine(engine::Ref<TimeManager> self, Callback callback) {
    if (!self || self->isGeting) {
        if (callback) callback(engine::DateTime::Now());
        co_return;
    }
    self->isGeting = true;
    InFlightFlag inFlight{self, &self->isGeting};
    const std::string address = RequestAddress();
    engine::Debug::Log("开始获取服务器时间... 获取地址是: {0}", address);
    engine::DateTime result = engine::DateTime::Now();
    engine::WebRequestOptions options;
    options.timeoutSeconds = RequestTimeout();
    std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get(address, options);
    // A named awaitable: GCC 12 destroys the temporaries of a co_await expression twice when a
    // routine is stopped while waiting there, which would release the request one time too many.
    engine::WaitUntil requestDone([request] { return request->IsDone(); });
    co_await requestDone;

    bool answered = false;
    if (!request->Succeeded()) {
        // Why matters to whoever reads the log: a wrong address, no network and a certificate that
        // does not verify all end on the device clock.
        engine::Debug::LogWarning("获取服务器时间失败（{0}），使用设备本地时间 {1}", FailureText(*request),
                                  result.ToString());
    } else {
        const std::string* date = request->FindResponseHeader("DATE");
        if (request->ResponseHeaders().empty() || !date || date->empty()) {
            engine::Debug::LogError("没有获取到key为DATE对应的Value值...");
        } else {
            engine::DateTime network = FormattingGMT(*date);
            // An unreadable header keeps the device time: the minimum date-time would read as a
            // day change and as an incubation started two thousand years ago.
            if (network != engine::DateTime::MinValue && !IsPlausible(network, result)) {
                engine::Debug::LogWarning("服务器时间 {0} 不可信（早于 {1} 或比设备时钟晚一年以上），使用设备本地时间",
                                          network.ToString(), EarliestPlausible().ToString("yyyy-MM-dd"));
            } else if (network != engine::DateTime::MinValue) {
                result = network.AddSeconds(Settings().testClockOffsetSeconds);
                answered = true;
                engine::Debug::Log("{0} ，转换后的网络时间：{1}", *date, result.ToString());
            }
        }
    }
    if (self) {
        if (answered)
            self->clock_.Received(result, engine::Time::unscaledTimeAsDouble());
        else
            self->clock_.Lost();
    }
    if (callback) callback(result);
}

engine::DateTime TimeManager::FormattingGMT(std::string gmt) {
    std::string_view pattern;
    if (gmt.find("+0") != std::string::npos) {
        EraseAll(gmt, "GMT");
        pattern = "ddd, dd MMM yyyy HH':'mm':'ss zzz";
    } else if (ToUpper(gmt).find("GMT") != std::string::npos) {
        pattern = "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
    }
    engine::DateTime parsed;
    std::string error;
    const bool ok = pattern.empty() ? engine::DateTime::TryParse(gmt, parsed, &error)
                                    : engine::DateTime::TryParseExact(gmt, pattern, parsed, &error);
    if (!ok) {
        engine::Debug::LogError("{0}", error);
        engine::Debug::LogError("时间转换错误...");
        return engine::DateTime::MinValue;
    }
    // The exact forms carry their zone, so the parser already gives the instant; the general
    // form is handed on as it was read.
    return pattern.empty() ? parsed : parsed.ToLocalTime();
}

}  // namespace game
