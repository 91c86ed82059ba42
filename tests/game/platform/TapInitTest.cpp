// The start scene's login flow over the store-platform stand-in, from its shipped prefab: the wait
// for the SDK, the login, every compliance answer, the 重试 button where the player would otherwise
// be stuck, the game scene loaded exactly once, and the client token kept out of every log line and
// every text on screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/platform/RegisterPlatformTypes.h"
#include "game/platform/TapInit.h"
#include "game/ui/UiGameFixture.h"
#include "sdk/tap/TapStandIn.h"

namespace {

using engine::LogLevel;

class TapInitTest : public gameui_test::UiGameTest {
protected:
    TapInitTest() {
        game::RegisterPlatformTypes();
        tap().settings = sdk::TapStandInSettings{};
        engine.SetBuildList({"Scenes/Start", "Scenes/Game"});
        // Records the requested path and reports success without reading a scene file, which lets
        // the tests count loads.
        engine.SetSceneFileLoader([this](engine::Scene&, const std::string& path) {
            loads.push_back(path);
            // The load ended the start scene and its event system with it; the next case taps again.
            events = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
            return true;
        });
    }
    sdk::TapStandIn& tap() { return sdk::TapStandIn::Current(); }
    // Converts to frames at 60 per second and adds one, so at least the given time passes:
    // Seconds(3) runs 181 frames.
    void Seconds(double s) { Step(static_cast<int>(s * 60) + 1); }

    /// The shipped start screen; its SDK initialisation runs now, its start routine on the next frame.
    game::TapInit* StartScreen() {
        root = LoadPrefab("Prefab/Platform/StartScreen");
        if (!root) return nullptr;
        return root->GetComponent<game::TapInit>();
    }
    // Gives null once the start screen is gone as well as for a path that does not exist, so
    // callers that dereference the result need the screen to be alive.
    engine::GameObject* At(std::string_view path) const {
        engine::Transform* t = root ? root->transform()->Find(path) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    // A button that exists but is inactive, itself or through a parent, counts as not shown; so
    // does one whose screen has gone.
    bool RetryShown() const {
        engine::GameObject* retry = At("RetryBtn");
        return retry && retry->activeInHierarchy();
    }
    // Counts the log lines that contain the text, at any level; a line holding it twice counts
    // once.
    int Count(std::string_view text) const {
        return static_cast<int>(std::count_if(log.lines.begin(), log.lines.end(),
                                              [&](const auto& l) { return l.text.find(text) != std::string::npos; }));
    }
    int GameLoads() const { return static_cast<int>(std::count(loads.begin(), loads.end(), "Scenes/Game")); }

    std::vector<std::string> loads;
    engine::Ref<engine::GameObject> root;
};

TEST_F(TapInitTest, TheDefaultFlowLogsInByItselfAfterAMomentAndLoadsTheGameSceneOnce) {
    ASSERT_NE(StartScreen(), nullptr);
    Seconds(0.7);
    EXPECT_TRUE(At("LoginOverlay/LoginPanel")->activeInHierarchy()) << "the player sees the login screen";
    EXPECT_TRUE(At("LoginOverlay/LoginPanel/Card/GuestBtn/GuestSelected")->activeInHierarchy());
    EXPECT_EQ(GameLoads(), 0);
    Seconds(3);
    EXPECT_EQ(GameLoads(), 1);
    const char* lines[] = {"TapSDK Init Finished, code: 0, error: ", "TapTap合规回调注册成功",
                           "登录成功，当前用户 ID：tap-union-guest-0001, openId: tap-open-guest-0001", "开始防沉迷认证",
                           "开始合规认证，用户标识: tap-open-guest-0001",
                           "具体检测结果，code: 500, msg: 认证通过，可以正常游戏", "正常登录", "转场登录"};
    // Checks that each line is present at Info level, not the order in which they came.
    for (const char* line : lines) EXPECT_TRUE(log.Contains(LogLevel::Info, line)) << line;
    // Initialisation, the start routine and the login each ask for it; it is registered once.
    EXPECT_EQ(Count("TapTap合规回调注册成功"), 1);
    EXPECT_FALSE(RetryShown());
}

TEST_F(TapInitTest, AnSdkReadyAt1point2SecondsLetsTheLoginStartAtTheNextPollAt1point5) {
    tap().settings.initSeconds = 1.2;
    ASSERT_NE(StartScreen(), nullptr);
    Step();  // the start routine begins
    // The clock starts after the first frame, when the start routine begins its wait, not when the
    // prefab is loaded.
    const double began = engine::Time::timeAsDouble();
    while (tap().loginCalls() == 0 && engine::Time::timeAsDouble() - began < 5) Step();
    // Readiness at 1.2 s is noticed only at the 1.5 s poll. The tolerance is one frame, since the
    // loop sees the login at the end of the frame in which it happened.
    EXPECT_NEAR(engine::Time::timeAsDouble() - began, 1.5, 1.0 / 60 + 1e-6);
}

TEST_F(TapInitTest, AnSdkThatNeverAnswersDelaysTheLoginByTenSecondsWithOneWarning) {
    for (sdk::TapInitOutcome outcome : {sdk::TapInitOutcome::Never, sdk::TapInitOutcome::Fail}) {
        tap().settings.init = outcome;
        log.lines.clear();
        loads.clear();
        ASSERT_NE(StartScreen(), nullptr);
        Step();
        // 9.9 s is 595 frames, about 9.92 s into the wait and still short of the ten-second limit;
        // the 0.2 s below adds 13 frames and passes it at about 10.13 s.
        Seconds(9.9);
        EXPECT_EQ(tap().loginCalls(), 0);
        EXPECT_EQ(Count("TapSDK初始化超时，尝试继续登录流程"), 0);
        Seconds(0.2);
        EXPECT_EQ(tap().loginCalls(), 1);
        EXPECT_EQ(Count("TapSDK初始化超时，尝试继续登录流程"), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "TapSDK初始化超时，尝试继续登录流程"));
        Seconds(3);
        // Searches for the shorter beginning of the message, so a second timeout warning with a
        // different ending would be counted too.
        EXPECT_EQ(Count("TapSDK初始化超时"), 1);
        if (outcome == sdk::TapInitOutcome::Never) {
            EXPECT_EQ(GameLoads(), 1) << "the platform's login still works";
        } else {
            EXPECT_TRUE(log.Contains(LogLevel::Info, "TapSDK Init Finished, code: 102, error: 初始化服务暂不可用"));
            EXPECT_TRUE(log.Contains(LogLevel::Info, "登录失败，抛出异常：SDK 初始化失败，无法登录 (code -4)"));
            EXPECT_EQ(GameLoads(), 0);
            EXPECT_TRUE(RetryShown());
        }
        // After the Never pass the load has already taken the screen away; after the Fail pass it
        // is still there and has to be removed before the next one is loaded. The logout then lets
        // the next pass begin without an account.
        if (root) engine::Object::Destroy(root.get());
        Step();
        tap().Logout();
    }
}

TEST_F(TapInitTest, SwitchingAccountLogsInAgainAndTheNext500LoadsWithoutTheTransferLine) {
    // The codes answer successive compliance checks: the first login gets 1001, which leads to a
    // second login, and that one gets 500.
    tap().settings.complianceCodes = {1001, 500};
    ASSERT_NE(StartScreen(), nullptr);
    Seconds(6);
    EXPECT_EQ(tap().loginCalls(), 2);
    EXPECT_EQ(GameLoads(), 1);
    // The default flow logs both 转场登录 and 正常登录; after a switch only the second appears, though the
    // game scene is still loaded.
    EXPECT_EQ(Count("转场登录"), 0);
    EXPECT_EQ(Count("正常登录"), 1);
}

TEST_F(TapInitTest, AResultTheSdkRepeatsLoadsTheGameSceneOnceAndA500WithoutALoginLoadsNothing) {
    // With an SDK that never reports ready the login waits ten seconds, which leaves time to
    // deliver a 500 before any login exists.
    tap().settings.init = sdk::TapInitOutcome::Never;
    tap().settings.complianceCodes = {1200};
    game::TapInit* init = StartScreen();
    ASSERT_NE(init, nullptr);
    Step();
    init->complianceCallBack()(500, "平台的结果");  // before any login: nobody waits to enter
    Step();
    EXPECT_EQ(GameLoads(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "合规认证通过，但没有登录在等待进入游戏，忽略该结果"));
    Seconds(12);  // logged in; the check answered 1200, so the login's action waits
    ASSERT_TRUE(init->enterGameCallBack);
    // Three passes arrive with no frame between them, before the requested load can end the start
    // scene. Only the first may use up the waiting login, hence one transfer line and one load.
    for (int i = 0; i < 3; ++i) init->complianceCallBack()(500, "平台的结果");  // all before the load
    Step();
    EXPECT_EQ(Count("转场登录"), 1);
    EXPECT_EQ(GameLoads(), 1);
}

TEST_F(TapInitTest, RepeatsAfterTheLoadAreNoLongerTheStartScenesBusiness) {
    tap().settings.complianceRepeats = 3;
    ASSERT_NE(StartScreen(), nullptr);
    Seconds(4);
    EXPECT_EQ(GameLoads(), 1);
    EXPECT_EQ(Count("具体检测结果，code: 500"), 1) << "the handler went with the start scene";
    EXPECT_FALSE(tap().complianceCallbackRegistered());
}

// Where the player would be stuck on the start screen, 重试 is offered and starts the login again.
TEST_F(TapInitTest, CancelFailureNetworkErrorLogOutAndRestrictionOfferRetryAndRetryEntersTheGame) {
    struct Case {
        sdk::TapLoginMode login;
        int code;
        const char* line;
        bool loggedOut;
    };
    const Case cases[] = {
        {sdk::TapLoginMode::Cancel, 500, "用户取消登录", false},
        {sdk::TapLoginMode::Fail, 500, "登录失败，抛出异常：网络连接失败 (code -1)", false},
        {sdk::TapLoginMode::Auto, 1200, "合规认证网络错误或客户端配置错误: 网络请求失败，请检查网络后重试", false},
        {sdk::TapLoginMode::Auto, 1000, "用户退出认证", true},
        {sdk::TapLoginMode::Auto, 1030, "用户被限制或其他情况，code: 1030, msg: 未成年人当前时段无法进入游戏", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        tap().settings = sdk::TapStandInSettings{};
        tap().settings.login = c.login;
        // Cancelled and failed logins never reach a compliance check, so their retry takes the
        // first 500. In the other cases the first try takes the blocking code and the retry takes
        // the 500 after it.
        tap().settings.complianceCodes = {c.code, 500};
        log.lines.clear();
        loads.clear();
        ASSERT_NE(StartScreen(), nullptr);
        Seconds(5);
        EXPECT_TRUE(log.Contains(c.code == 1200 ? LogLevel::Error : LogLevel::Info, c.line));
        EXPECT_EQ(GameLoads(), 0);
        // Code 500 marks the two cases where the login itself did not succeed, so there is no
        // account although loggedOut is false. After 1200 the account is kept; after 1000 and 1030
        // it has been logged out.
        EXPECT_EQ(!tap().currentAccount().has_value(), c.loggedOut || c.code == 500);
        ASSERT_TRUE(RetryShown());
        EXPECT_EQ(tap().loginCalls(), 1) << "nothing retries by itself";
        // Manual mode keeps the login panel open after the retry, so the test can choose the other
        // account. The identifier checked below then proves that the choice was used.
        tap().settings.login = sdk::TapLoginMode::Manual;
        Tap(CentreOf(At("RetryBtn")));  // the player presses 重试
        EXPECT_FALSE(RetryShown());
        EXPECT_TRUE(tap().loginOpen());
        Tap(CentreOf(At("LoginOverlay/LoginPanel/Card/TestAccountBtn")));
        EXPECT_TRUE(At("LoginOverlay/LoginPanel/Card/TestAccountBtn/TestAccountSelected")->activeInHierarchy());
        Tap(CentreOf(At("LoginOverlay/LoginPanel/Card/LoginBtn")));
        Seconds(2);
        EXPECT_EQ(GameLoads(), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Info, "开始合规认证，用户标识: tap-open-test-0002"));
        if (root) engine::Object::Destroy(root.get());
        Step();
        tap().Logout();
    }
}

TEST_F(TapInitTest, NoCurrentAccountOrAHandlerThatCannotRegisterIsLoggedAndNothingLoads) {
    tap().settings.registerThrows = true;
    game::TapInit* init = StartScreen();
    ASSERT_NE(init, nullptr);
    Seconds(3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "注册合规回调失败: 合规模块尚未就绪"));
    EXPECT_FALSE(init->_callbackRegistered);
    EXPECT_EQ(GameLoads(), 0) << "nobody hears the compliance result";
    tap().Logout();
    // Runs the compliance step directly with nobody logged in, a state the normal flow does not
    // reach here because the login comes first.
    init->StartCoroutine(init->ComplianceAsync());
    Step(3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "获取当前用户信息失败，无法启动合规认证"));
    EXPECT_TRUE(RetryShown());
}

TEST_F(TapInitTest, TheHandlerIsUnregisteredWhenTheStartScreenGoes) {
    game::TapInit* init = StartScreen();
    ASSERT_NE(init, nullptr);
    Seconds(1);
    EXPECT_TRUE(tap().complianceCallbackRegistered());
    // Disabling the component is enough to unregister the handler; the object need not be
    // destroyed.
    init->SetEnabled(false);
    EXPECT_FALSE(tap().complianceCallbackRegistered());
    EXPECT_FALSE(init->_callbackRegistered);
    init->SetEnabled(true);  // initialised: enabling registers it again
    EXPECT_TRUE(tap().complianceCallbackRegistered());
}

TEST_F(TapInitTest, TheClientTokenNeverReachesTheLogOrTheScreen) {
    const std::string token = sdk::DefaultTapClientConfig().clientToken;
    // Makes sure the searches below look for a full token, as a short text could match by chance.
    ASSERT_EQ(token.size(), 40u);
    tap().settings.complianceCodes = {1200, 1030, 500};
    tap().settings.login = sdk::TapLoginMode::Fail;
    int screensSeen = 0;
    // Returns without counting when the screen is gone, so the total of screensSeen shows whether
    // every look really happened.
    auto screenKeepsItOut = [&] {
        if (!root) return;
        std::vector<engine::Text*> texts;
        root->GetComponentsInChildren<engine::Text>(texts, true);
        EXPECT_FALSE(texts.empty());
        for (const engine::Text* t : texts) EXPECT_EQ(t->text().find(token), std::string::npos) << t->text();
        ++screensSeen;
    };
    ASSERT_NE(StartScreen(), nullptr);
    Seconds(3);
    tap().settings.login = sdk::TapLoginMode::Auto;
    // The failed login used no compliance code, so the three retries get 1200, 1030 and 500 in
    // turn. Each pass looks twice, at the screen offering the retry and 0.7 s later with the login
    // under way, which gives 3 × 2 = 6 looks; the game loads only after the last.
    for (int i = 0; i < 3; ++i) {  // a failed login, a network error, a restriction, then in
        screenKeepsItOut();
        Tap(CentreOf(At("RetryBtn")));
        Seconds(0.7);
        screenKeepsItOut();
        Seconds(1.3);
    }
    EXPECT_EQ(GameLoads(), 1);
    EXPECT_EQ(screensSeen, 6);
    EXPECT_EQ(tap().clientId(), sdk::DefaultTapClientConfig().clientId);
    // The log is not cleared during this test, so the search covers initialisation, all four
    // logins and every compliance answer.
    for (const auto& line : log.lines) EXPECT_EQ(line.text.find(token), std::string::npos) << line.text;
}

}  // namespace
