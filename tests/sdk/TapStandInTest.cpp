// The store-platform stand-in behaves like the platform's SDK: every answer on a later frame, once;
// the login screen answers as set up (by itself, or by the player's 登录/取消); compliance answers
// come in the order set up, repeated when told, and only to a registered handler.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/UserSettings.h"
#include "sdk/tap/TapSdk.h"
#include "sdk/tap/TapStandIn.h"

namespace {

constexpr float kFrame = 1.0f / 60;
const std::string kId = "abcdefghij01234567";
const std::string kToken(40, 'T');

struct RecordingInit : sdk::ITapInitCallback {
    std::vector<int> codes;
    std::vector<std::string> messages;
    void OnInitSuccess() override { codes.push_back(0); }
    void OnInitFail(int code, std::string message) override {
        codes.push_back(code);
        messages.push_back(std::move(message));
    }
};

class TapStandInTest : public ::testing::Test {
protected:
    TapStandInTest() { tap().settings = sdk::TapStandInSettings{}; }  // the code's defaults, not the build's
    sdk::TapStandIn& tap() { return sdk::TapStandIn::Current(); }
    void Step(int frames = 1) { engine.RunFrames(frames, kFrame); }
    void Seconds(double s) { Step(static_cast<int>(s / kFrame) + 1); }
    std::shared_ptr<RecordingInit> Init(const std::string& id = kId, const std::string& token = kToken) {
        auto callback = std::make_shared<RecordingInit>();
        tap().Init({id, token, 1, false, "CN", "zh_Hans"}, {{true, false}});
        tap().AddInitCallback(callback);
        return callback;
    }
    sdk::TapLoginResult Login(double seconds) {
        auto task = tap().LoginWithScopes({"basic_info"});
        Seconds(seconds);
        EXPECT_TRUE(task->IsDone());
        return task->IsDone() ? task->Result() : sdk::TapLoginResult{};
    }

    engine::ScopedLogCapture log;
    engine::Engine engine;
};

TEST_F(TapStandInTest, InitialisationAnswersEachCallbackOnceAfterItsTimeAndALateCallbackStillHearsIt) {
    tap().settings.initSeconds = 0.5;
    auto first = Init();
    Step();
    EXPECT_TRUE(first->codes.empty());
    Seconds(0.5);
    EXPECT_EQ(first->codes, std::vector<int>{0});
    EXPECT_TRUE(tap().initialized());
    auto late = std::make_shared<RecordingInit>();
    tap().AddInitCallback(late);
    EXPECT_TRUE(late->codes.empty());  // never inside the call
    Step(2);
    EXPECT_EQ(late->codes, std::vector<int>{0});
    Seconds(2);
    EXPECT_EQ(first->codes.size(), 1u);
}

TEST(TapStandInInit, BadAccountValuesFailInitialisationWithoutNamingThemAndNeverMeansSilence) {
    struct Case {
        std::string id, token;
        sdk::TapInitOutcome outcome;
        std::vector<int> codes;
    };
    const std::vector<Case> cases = {
        {"ABCDEFGHIJ01234567", kToken, sdk::TapInitOutcome::Succeed, {100}},  // upper case
        {"abc", kToken, sdk::TapInitOutcome::Succeed, {100}},
        {kId, "short-Token-Canary", sdk::TapInitOutcome::Succeed, {101}},
        {kId, kToken, sdk::TapInitOutcome::Fail, {102}},
        {kId, kToken, sdk::TapInitOutcome::Never, {}},
        {"abc", kToken, sdk::TapInitOutcome::Never, {100}},  // a bad id is refused even then
    };
    for (const Case& c : cases) {
        engine::Engine fresh;  // a stand-in of its own
        sdk::TapStandIn::Current().settings = sdk::TapStandInSettings{};
        sdk::TapStandIn::Current().settings.init = c.outcome;
        auto callback = std::make_shared<RecordingInit>();
        sdk::TapStandIn::Current().Init({c.id, c.token, 1, false, "CN", "zh_Hans"}, {});
        sdk::TapStandIn::Current().AddInitCallback(callback);
        fresh.RunFrames(60, kFrame);
        EXPECT_EQ(callback->codes, c.codes) << c.id << " " << c.token;
        for (const std::string& m : callback->messages) EXPECT_EQ(m.find("Canary"), std::string::npos) << m;
    }
}

TEST_F(TapStandInTest, TheLoginScreenAnswersAsSetUp) {
    using Status = sdk::TapLoginResult::Status;
    struct Case {
        sdk::TapLoginMode mode;
        Status status;
        int errorCode;
    };
    for (const Case& c : {Case{sdk::TapLoginMode::Auto, Status::Success, 0}, Case{sdk::TapLoginMode::Cancel, Status::Cancelled, -5},
                          Case{sdk::TapLoginMode::Fail, Status::Failed, -1}}) {
        tap().settings.login = c.mode;
        auto task = tap().LoginWithScopes({"basic_info"});
        EXPECT_TRUE(tap().loginOpen());
        Seconds(tap().settings.loginScreenSeconds - 0.05);
        EXPECT_TRUE(tap().loginOpen());  // the player sees it for a moment
        Seconds(0.3);
        ASSERT_TRUE(task->IsDone());
        EXPECT_EQ(task->Result().status, c.status);
        EXPECT_EQ(task->Result().error.code, c.errorCode);
        EXPECT_EQ(tap().currentAccount().has_value(), c.status == Status::Success);
        tap().Logout();
    }
}

TEST_F(TapStandInTest, AManualLoginWaitsForThePlayerAndASecondLoginMeanwhileIsRefused) {
    tap().settings.login = sdk::TapLoginMode::Manual;
    auto task = tap().LoginWithScopes({"basic_info"});
    Seconds(5);
    EXPECT_FALSE(task->IsDone());
    auto second = tap().LoginWithScopes({"basic_info"});
    Step(2);
    ASSERT_TRUE(second->IsDone());
    EXPECT_EQ(second->Result().error.code, -2);
    tap().SelectAccount(1);
    tap().SelectAccount(7);  // no such account: the choice stays
    tap().ConfirmLogin();
    EXPECT_FALSE(tap().loginOpen());
    Seconds(tap().settings.loginSeconds);
    ASSERT_TRUE(task->IsDone());
    EXPECT_EQ(task->Result().account.name, "测试账号");
    EXPECT_EQ(tap().currentAccount()->openId, task->Result().account.openId);
    tap().CancelLogin();  // nothing showing: ignored
    EXPECT_TRUE(tap().currentAccount());
}

TEST_F(TapStandInTest, ComplianceAnswersInTurnRepeatsOnFramesOfTheirOwnAndReachesOnlyARegisteredHandler) {
    Init();
    const sdk::TapLoginResult login = Login(1);
    std::vector<std::pair<int64_t, int>> heard;
    tap().RegisterComplianceCallback([&](int code, std::string) { heard.emplace_back(engine::Time::frameCount(), code); });
    tap().settings.complianceCodes = {1001, 500};
    tap().settings.complianceRepeats = 2;
    for (int i = 0; i < 3; ++i) {
        tap().StartCompliance(login.account.openId);
        Seconds(tap().settings.complianceSeconds + 0.1);
    }
    ASSERT_EQ(heard.size(), 6u);
    const std::vector<int> codes = {heard[0].second, heard[2].second, heard[4].second};
    EXPECT_EQ(codes, (std::vector<int>{1001, 500, 500}));  // the last answer stays
    EXPECT_EQ(heard[1].second, heard[0].second);
    EXPECT_GT(heard[1].first, heard[0].first);
    tap().StartCompliance("someone-else");
    Seconds(1);
    EXPECT_EQ(heard.back().second, 1200);  // an account the platform has not logged in
    tap().RegisterComplianceCallback(nullptr);
    const size_t before = heard.size();
    tap().StartCompliance(login.account.openId);
    Seconds(1);
    EXPECT_EQ(heard.size(), before);
}

TEST_F(TapStandInTest, RegisteringThrowsWhenToldAndAnAccountLookupFailsWhenTold) {
    tap().settings.registerThrows = true;
    EXPECT_THROW(tap().RegisterComplianceCallback([](int, std::string) {}), std::runtime_error);
    EXPECT_NO_THROW(tap().RegisterComplianceCallback(nullptr));
    tap().settings.accountLookupFails = true;
    auto account = tap().GetCurrentAccount();
    Step(2);
    ASSERT_TRUE(account->IsDone());
    EXPECT_TRUE(account->Result().failed);
}

TEST(TapComplianceCodes, ParseAListOrRefuseItWhole) {
    struct Case {
        const char* text;
        bool ok;
        std::vector<int> codes;
    };
    const Case cases[] = {{"500", true, {500}},          {"1001,500", true, {1001, 500}}, {" 1200 , 500 ", true, {1200, 500}},
                          {"", false, {7}},              {"500,", false, {7}},            {"5OO", false, {7}},
                          {"1001,,500", false, {7}},     {"99999999999", false, {7}}};
    for (const Case& c : cases) {
        std::vector<int> out{7};
        EXPECT_EQ(sdk::ParseTapComplianceCodes(c.text, out), c.ok) << c.text;
        EXPECT_EQ(out, c.codes) << c.text;
    }
}

// The per-user file overrides what it may: behaviour and the client id, never the secret token.
TEST(TapStandInSettingsFile, OverridesTheNonSecretValuesAndIgnoresAToken) {
    engine::ScopedLogCapture log;
    engine::Engine engine;
    engine::UserSettings file;
    ASSERT_TRUE(file.LoadText(R"({"tapClientId": "fileclientid000001", "tapClientToken": "FileTokenCanary",
                                  "tapInit": "never", "tapLogin": "sometimes", "tapComplianceCode": "1200",
                                  "tapComplianceSeconds": 2})",
                              "test"));
    engine.AddSystem(&file);
    const sdk::TapClientConfig client = sdk::DefaultTapClientConfig();
    EXPECT_EQ(client.clientId, "fileclientid000001");
    EXPECT_NE(client.clientToken, "FileTokenCanary");
    EXPECT_EQ(client.clientToken.size(), 40u);
    const sdk::TapStandInSettings s = sdk::TapStandInSettings::Defaults();
    EXPECT_EQ(s.init, sdk::TapInitOutcome::Never);
    EXPECT_EQ(s.login, sdk::TapLoginMode::Auto);  // a bad value keeps the build's, with a line
    EXPECT_EQ(s.complianceCodes, std::vector<int>{1200});
    EXPECT_EQ(s.complianceSeconds, 2.0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "设置 tapLogin 应为 auto、manual、cancel 或 fail，而不是 sometimes"));
    for (const auto& line : log.lines) {
        EXPECT_EQ(line.text.find("FileTokenCanary"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(client.clientToken), std::string::npos) << line.text;
    }
    engine.RemoveSystem(&file);
}

}  // namespace
