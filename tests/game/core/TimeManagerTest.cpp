/*
 * Drives TimeManager's web time requests through real HTTP against a local server, with the device
 * clock frozen so each expected time is exact. A Requester starts the request as its own coroutine
 * and stores what the callback delivers, while the fixture steps engine frames until the answer is
 * in. The request address and clock offset are static state, so tests set them before asking and
 * the fixture resets them afterwards. The cases cover header parsing, fallback to the device time,
 * overlapping and abandoned requests, and how the current time advances between answers.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "FrozenDeviceClock.h"
#include "LocalServer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/WebClient.h"
#include "game/core/TimeManager.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::GameObject;
using game::TimeManager;

namespace {

/// The object that runs a request, as the game-state service or an incubation machine would.
struct Requester : engine::Behaviour {
    // Keeps every answer rather than the latest, so a callback that fires twice or not at all
    // shows up in the size.
    std::vector<DateTime> received;
    // The coroutine belongs to this object, not to the TimeManager, so deactivating this object
    // ends the request. The callback captures `this`, so the requester must outlive the request.
    void Ask() {
        StartCoroutine(TimeManager::Instance()->GetWebTime([this](DateTime t) { received.push_back(t); }));
    }
};

// Keeps a header value intact inside the query string: "22 Dec" becomes "22%20Dec", and the "+" of
// "+0200" becomes "%2B", since a bare plus in a query is commonly read as a space.
std::string PercentEncode(std::string_view text) {
    std::string out;
    // The bytes are taken as unsigned because std::isalnum is undefined for negative values other
    // than EOF, and "%02X" then yields exactly two digits.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_') {
            out += static_cast<char>(c);
        } else {
            // A percent sign, two hex digits and the terminating null fill exactly four bytes.
            char buffer[4];
            std::snprintf(buffer, sizeof buffer, "%%%02X", c);
            out += buffer;
        }
    }
    return out;
}

// The device is in UTC+8 and its clock stands at 2026-03-04 05:06:07 UTC (13:06:07 local).
class TimeManagerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // libcurl honours proxy settings from the environment, which could send these loopback
        // requests elsewhere.
        testing_support::UnsetProxyVariables();
        // The server's first line reports its port, so the URLs can only be built once this has
        // succeeded.
        const std::string line = server_.Start(TIME_TEST_SERVER);
        ASSERT_EQ(std::sscanf(line.c_str(), "PORT %d", &port_), 1) << "server said: " << line;
    }
    static void TearDownTestSuite() { server_.Stop(); }

    // Runs after the members below are initialised, so the engine already exists when the objects
    // are created.
    TimeManagerTest() {
        GameObject::Create("TimeManager")->AddComponent<TimeManager>();
        requester = GameObject::Create("requester")->AddComponent<Requester>();
    }
    // These settings are static and would otherwise leak into the next test. The body runs before
    // the members are destroyed, so the engine and the frozen clock are still there.
    ~TimeManagerTest() override {
        TimeManager::ResetRequestSettings();
    }

    static DateTime DeviceStart() { return DateTime(2026, 3, 4, 13, 6, 7, DateTimeKind::Local); }

    static std::string Url(const std::string& path) { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    static std::string DateUrl(std::string_view header) { return Url("/date?value=" + PercentEncode(header)); }

    // Steps frames until `requester` has `count` answers (bounded, so a fault fails instead of hanging).
    void AwaitAnswers(Requester& r, size_t count) {
        // The sleep gives the server real time to reply, since frames alone advance only the
        // engine's time. 5000 rounds of 2 ms allow at least ten seconds of waiting.
        for (int i = 0; i < 5000 && r.received.size() < count; ++i) {
            engine.Frame(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // A fatal assertion leaves only this helper, not the test that called it, so looping
        // callers check the size again before reading an answer.
        ASSERT_EQ(r.received.size(), count);
    }

    testing_support::FrozenDeviceClock deviceClock;  // first in, last out: every other member sees it
    engine::ScopedLogCapture log;
    engine::Engine engine;
    engine::WebClient& client = engine.Add<engine::WebClient>();
    Requester* requester = nullptr;

    static inline testing_support::LocalServer server_;
    static inline int port_ = 0;
};

struct HeaderCase {
    const char* header;
    DateTime expected;
    const char* logged;  // the conversion line, or null when none is expected
};

}  // namespace

TEST_F(TimeManagerTest, DateHeaderFormsBecomeLocalTime) {
    // 16:30 GMT plus the device's eight hours is 00:30 on the next day, and 18:30 at +0200 is the
    // same instant.
    const DateTime nextDay(2026, 12, 23, 0, 30, 0, DateTimeKind::Local);
    const HeaderCase cases[] = {
        {"Tue, 22 Dec 2026 16:30:00 GMT", nextDay,
         "Tue, 22 Dec 2026 16:30:00 GMT ，转换后的网络时间：2026/12/23 0:30:00"},
        {"Tue, 22 Dec 2026 18:30:00 +0200", nextDay,
         "Tue, 22 Dec 2026 18:30:00 +0200 ，转换后的网络时间：2026/12/23 0:30:00"},
        {"Tue, 22 Dec 2026 16:30:00 GMT+0000", nextDay, nullptr},
        // Neither marker: the general parser, whose result is handed on unconverted.
        {"2026-12-22T16:30:00Z", nextDay, nullptr},
        {"2026-12-23 00:30:00", DateTime(2026, 12, 23, 0, 30, 0), nullptr},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.header);
        log.Clear();
        // Without this the previous case's answer would satisfy AwaitAnswers at once.
        requester->received.clear();
        TimeManager::SetRequestAddress(DateUrl(c.header));
        requester->Ask();
        // StartCoroutine has already run the request up to its first wait, so the flag is set
        // before any frame is stepped.
        EXPECT_TRUE(TimeManager::Instance()->IsGeting());
        AwaitAnswers(*requester, 1);
        if (requester->received.size() != 1) continue;
        EXPECT_EQ(requester->received[0], c.expected) << requester->received[0].ToString("o");
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "开始获取服务器时间... 获取地址是: " + DateUrl(c.header)));
        // A null `logged` leaves the conversion line unchecked.
        if (c.logged) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Info, c.logged));
        }
        EXPECT_FALSE(TimeManager::Instance()->IsGeting());
    }
}

TEST_F(TimeManagerTest, FailuresHandOverTheDeviceTimeTakenAtTheStart) {
    struct FailureCase {
        std::string address;
        std::vector<const char*> errors;
        std::string warning;  // part of the one warning that says why the device time is used
    };
    const std::string deviceTime = "，使用设备本地时间";
    const FailureCase cases[] = {
        {Url("/nodate"), {"没有获取到key为DATE对应的Value值..."}, {}},
        {DateUrl(""), {"没有获取到key为DATE对应的Value值..."}, {}},
        {DateUrl("Tue, 32 Dec 2026 16:30:00 GMT"), {"时间转换错误..."}, {}},
        {Url("/status/500"), {}, "获取服务器时间失败（the server answered with HTTP status 500）" + deviceTime},
        {"http://127.0.0.1:" + std::to_string(testing_support::RefusingPort()) + "/", {}, "(libcurl error 7)）" + deviceTime},
        // Dates no true server gives: before the game existed, or years past the device clock.
        {DateUrl("Thu, 01 Jan 1970 00:00:00 GMT"), {}, "服务器时间 1970/1/1 8:00:00 不可信"},
        {DateUrl("Thu, 30 Dec 9999 12:00:00 GMT"), {}, "服务器时间 9999/12/30 20:00:00 不可信"},
        {DateUrl("Fri, 05 Mar 2027 12:00:00 GMT"), {}, "服务器时间 2027/3/5 20:00:00 不可信"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.address);
        log.Clear();
        requester->received.clear();
        // Undoes the hour added by the previous case, so each request starts at DeviceStart.
        DateTime::SetClockOffset(engine::TimeSpan(0));
        TimeManager::SetRequestAddress(c.address);
        requester->Ask();
        // Tells the two possible readings apart: a time taken at the start is 13:06:07, one taken
        // when the request fails would be 14:06:07.
        DateTime::SetClockOffset(engine::TimeSpan::FromHours(1));  // the clock moves on during the request
        AwaitAnswers(*requester, 1);
        if (requester->received.size() != 1) continue;
        EXPECT_EQ(requester->received[0], DeviceStart()) << requester->received[0].ToString("o");
        EXPECT_NE(requester->received[0], DateTime::MinValue);
        std::vector<std::string> errorLines;
        for (const auto& line : log.lines)
            if (line.level == engine::LogLevel::Error) errorLines.push_back(line.text);
        for (const char* error : c.errors) EXPECT_TRUE(log.Contains(engine::LogLevel::Error, error)) << error;
        if (c.errors.empty()) {
            EXPECT_TRUE(errorLines.empty()) << "a failed request logs only its start line";
        }
        // Wrapped in std::string so that the text is compared, not the pointers.
        if (std::string(c.errors.empty() ? "" : c.errors[0]) == "时间转换错误...") {
            EXPECT_EQ(errorLines.size(), 2u) << "the parser's reason, then the fixed line";
        }
        // A rejected date must not be reported as converted, even when it parsed correctly.
        for (const auto& line : log.lines)
            EXPECT_EQ(line.text.find("转换后的网络时间"), std::string::npos) << line.text;
        int warnings = 0;
        // Lines are counted so that a repeated warning fails too. The emptiness check is needed
        // because searching for an empty string succeeds in any line.
        for (const auto& line : log.lines)
            warnings += line.level == engine::LogLevel::Warning && !c.warning.empty() &&
                        line.text.find(c.warning) != std::string::npos;
        EXPECT_EQ(warnings, c.warning.empty() ? 0 : 1) << c.warning;
    }
}

TEST_F(TimeManagerTest, ATrueDateWithinAYearOfTheDeviceClockIsTaken) {
    // The device clock may be wrong by months either way; the server's date still wins.
    for (const char* header : {"Fri, 02 Jan 2026 00:00:00 GMT", "Thu, 04 Mar 2027 04:00:00 GMT"}) {
        SCOPED_TRACE(header);
        requester->received.clear();
        TimeManager::SetRequestAddress(DateUrl(header));
        requester->Ask();
        AwaitAnswers(*requester, 1);
        if (requester->received.size() != 1) continue;
        // The clock stands still here, so a refused date would have come back as exactly
        // DeviceStart.
        EXPECT_NE(requester->received[0], DeviceStart());
    }
}

// Needs neither engine nor server, hence no fixture. The scheme matches in either case, but a
// leading space is refused rather than trimmed.
TEST(TimeManagerAddress, OnlyHttpsAddressesWithAHostAreAccepted) {
    const std::pair<const char*, bool> cases[] = {
        {"https://www.example.com", true}, {"HTTPS://example.com/x", true}, {"http://example.com", false},
        {"https://", false},               {"ftp://example.com", false},    {"example.com", false},
        {"", false},                       {" https://example.com", false},
    };
    for (const auto& [address, accepted] : cases) EXPECT_EQ(TimeManager::IsHttpsAddress(address), accepted) << address;
}

TEST_F(TimeManagerTest, ASecondRequestWhileOneIsInFlightGetsTheDeviceTimeAtOnce) {
    TimeManager::SetRequestAddress(DateUrl("Tue, 22 Dec 2026 16:30:00 GMT"));
    Requester* second = GameObject::Create("second")->AddComponent<Requester>();
    requester->Ask();
    // Separates the two callers' times: the second must get 13:08:07, its own moment of asking,
    // not the first one's 13:06:07.
    DateTime::SetClockOffset(engine::TimeSpan::FromMinutes(2));
    second->Ask();
    ASSERT_EQ(second->received.size(), 1u) << "answered inside StartCoroutine";
    EXPECT_EQ(second->received[0], DeviceStart().AddMinutes(2));
    EXPECT_TRUE(requester->received.empty());
    // One start line for two calls shows that the second sent no request of its own.
    EXPECT_EQ(log.Count("开始获取服务器时间... 获取地址是: " + TimeManager::RequestAddress()), 1);

    AwaitAnswers(*requester, 1);
    EXPECT_EQ(requester->received[0], DateTime(2026, 12, 23, 0, 30, 0, DateTimeKind::Local));
    // The first request's completion must not answer the second caller again.
    EXPECT_EQ(second->received.size(), 1u);
}

TEST_F(TimeManagerTest, ARequestWhoseCallerIsDeactivatedNeverAnswersAndDoesNotBlockLaterOnes) {
    TimeManager::SetRequestAddress(DateUrl("Tue, 22 Dec 2026 16:30:00 GMT"));
    requester->Ask();
    requester->gameObject()->SetActive(false);
    // Checked before any frame runs: the flag has to clear with the deactivation itself, or the
    // next caller would be treated as overlapping and get the device time.
    EXPECT_FALSE(TimeManager::Instance()->IsGeting());

    Requester* later = GameObject::Create("later")->AddComponent<Requester>();
    later->Ask();
    AwaitAnswers(*later, 1);
    EXPECT_EQ(later->received[0], DateTime(2026, 12, 23, 0, 30, 0, DateTimeKind::Local)) << "a real network answer";
    // Extra frames give a late answer the chance to reach the deactivated requester.
    engine.RunFrames(10);
    EXPECT_TRUE(requester->received.empty());
}

TEST_F(TimeManagerTest, WithoutAWebClientTheCallbackStillComesWithTheDeviceTime) {
    // Removed before asking, so the request finds no client to send with and has to fall back by
    // itself.
    engine.Remove<engine::WebClient>();
    requester->Ask();
    engine.RunFrames(2);
    ASSERT_EQ(requester->received.size(), 1u);
    EXPECT_EQ(requester->received[0], DeviceStart());
    EXPECT_FALSE(TimeManager::Instance()->IsGeting());
}

// The incubation panel's live progress reads CurrentTime every frame: after a network answer it must
// run on from that answer with the run's own time, whatever the device clock does; after a failed
// request the device clock is all there is.
TEST_F(TimeManagerTest, CurrentTimeRunsOnFromTheLastAnswerAndFallsBackToTheDeviceWhenOffline) {
    TimeManager* time = TimeManager::Instance();
    EXPECT_FALSE(time->IsOnline());
    EXPECT_EQ(time->CurrentTime(), DeviceStart()) << "before any answer: the device";

    const DateTime network(2026, 12, 23, 0, 30, 0, DateTimeKind::Local);
    TimeManager::SetRequestAddress(DateUrl("Tue, 22 Dec 2026 16:30:00 GMT"));
    requester->Ask();
    AwaitAnswers(*requester, 1);
    ASSERT_TRUE(time->IsOnline());
    const DateTime answered = time->CurrentTime();
    EXPECT_GE(answered, network);
    // The bound is loose because the wait steps frames too: even all 5000 of them add only about
    // 83 seconds.
    EXPECT_LT(answered, network.AddSeconds(120)) << answered.ToString("o");

    DateTime::SetClockOffset(engine::TimeSpan::FromHours(5));  // the player moves the device clock on
    // 600 frames of 1/60 s make the ten seconds expected below.
    for (int i = 0; i < 600; ++i) engine.Frame(1.0f / 60);
    const double ran = (time->CurrentTime() - answered).TotalSeconds();
    EXPECT_NEAR(ran, 10.0, 0.05) << "ten seconds of frames, not five hours";

    TimeManager::SetRequestAddress("http://127.0.0.1:" + std::to_string(testing_support::RefusingPort()) + "/");
    requester->Ask();
    // Waits for two because the first answer was not cleared.
    AwaitAnswers(*requester, 2);
    EXPECT_FALSE(time->IsOnline());
    EXPECT_EQ(time->CurrentTime(), DeviceStart().AddHours(5)) << "offline: the device clock, moved or not";
}

TEST_F(TimeManagerTest, TheTestClockOffsetMovesTheNetworkAnswerAndTheDeviceAlike) {
    // 3600 seconds turn the usual 00:30 answer into 01:30 and move the device clock from 13:06:07
    // to 14:06:07.
    TimeManager::SetClockOffsetForTests(3600);
    TimeManager::SetRequestAddress(DateUrl("Tue, 22 Dec 2026 16:30:00 GMT"));
    requester->Ask();
    AwaitAnswers(*requester, 1);
    ASSERT_EQ(requester->received.size(), 1u);
    EXPECT_EQ(requester->received[0], DateTime(2026, 12, 23, 1, 30, 0, DateTimeKind::Local));
    EXPECT_EQ(DateTime::Now(), DeviceStart().AddHours(1));
    TimeManager::ResetRequestSettings();
    EXPECT_EQ(DateTime::Now(), DeviceStart()) << "reset puts the device clock back";
}
