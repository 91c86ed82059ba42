#include "TapInit.h"

#include <exception>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "sdk/tap/TapSdk.h"
#include "sdk/tap/TapStandInSettings.h"

namespace game {

namespace {

constexpr int kGameSceneBuildIndex = 1;
constexpr float kInitPollSeconds = 0.5f;
constexpr float kInitWaitLimitSeconds = 10.0f;

}  // namespace

void TapInit::TapInitCallback::OnInitSuccess() {
    if (_callback) _callback(0, std::string());
}

void TapInit::TapInitCallback::OnInitFail(int errorCode, std::string errorMsg) {
    if (_callback) _callback(errorCode, std::move(errorMsg));
}

void TapInit::Describe(engine::Fields<TapInit>& f) {
    Behaviour::Describe(f);
    f.Field("retryBtn", &TapInit::retryBtn);
    f.Field("statusTxt", &TapInit::statusTxt);
}

// --- lifecycle -------------------------------------------------------------------------------------

void TapInit::Awake() {
    const sdk::TapClientConfig client = sdk::DefaultTapClientConfig();
    sdk::TapSdkOptions options;
    options.clientId = client.clientId;
    options.clientToken = client.clientToken;
    options.screenOrientation = 1;
    options.enableLog = false;
    options.region = "CN";
    options.preferredLanguage = "zh_Hans";
    sdk::TapComplianceOption compliance;
    compliance.showSwitchAccount = true;
    compliance.useAgeRange = false;
    sdk::TapSdk& tap = sdk::TapSdk::Current();
    tap.Init(options, std::vector<sdk::TapComplianceOption>{compliance});
    engine::Ref<TapInit> self(this);
    // The SDK may answer after this scene has gone: the handler then has no one to tell.
    initCallback = std::make_shared<TapInitCallback>([self](int code, std::string message) {
        if (TapInit* init = self.get()) init->OnInitFinished(code, message);
    });
    tap.AddInitCallback(initCallback);
    if (retryBtn) retryBtn->gameObject()->SetActive(false);
    ShowStatus("正在初始化…");
}

void TapInit::Start() { StartCoroutine(WaitForSDKInitAndLogin()); }

void TapInit::OnEnable() {
    if (retryBtn) retryBtn->onClick.Add(this, &TapInit::RetryBtnEvent);
    if (_sdkInited) EnsureComplianceCallbackRegistered();
}

void TapInit::OnDisable() {
    if (retryBtn) retryBtn->onClick.Remove(this, &TapInit::RetryBtnEvent);
    if (!_callbackRegistered) return;
    sdk::TapSdk::Current().RegisterComplianceCallback(nullptr);
    _callbackRegistered = false;
}

// --- initialisation --------------------------------------------------------------------------------

void TapInit::OnInitFinished(int code, const std::string& message) {
    engine::Debug::Log("TapSDK Init Finished, code: {0}, error: {1}", code, message);
    if (code != 0) return;
    _sdkInited = true;
    EnsureComplianceCallbackRegistered();
}

engine::Routine TapInit::WaitForSDKInitAndLogin() {
    float waited = 0;
    while (!_sdkInited && waited < kInitWaitLimitSeconds) {
        waited += kInitPollSeconds;
        co_await engine::WaitForSeconds(kInitPollSeconds);
    }
    if (!_sdkInited) engine::Debug::LogWarning("TapSDK初始化超时，尝试继续登录流程");
    EnsureComplianceCallbackRegistered();
    StartCoroutine(LoginAsync([this] { EnterGame(); }));
}

void TapInit::EnsureComplianceCallbackRegistered() {
    if (_callbackRegistered) return;
    try {
        sdk::TapSdk::Current().RegisterComplianceCallback(complianceCallBack());
        _callbackRegistered = true;
        engine::Debug::Log("TapTap合规回调注册成功");
    } catch (const std::exception& e) {
        engine::Debug::LogError("注册合规回调失败: {0}", e.what());
    }
}

std::function<void(int, std::string)> TapInit::complianceCallBack() {
    engine::Ref<TapInit> self(this);
    return [self](int code, std::string msg) {
        if (TapInit* init = self.get()) init->OnComplianceResult(code, msg);
    };
}

// --- login and compliance ----------------------------------------------------------------------------

engine::Routine TapInit::LoginAsync(std::function<void()> loginScuuessCallBack) {
    ShowStatus("正在登录…");
    sdk::TapTaskPtr<sdk::TapLoginResult> task = sdk::TapSdk::Current().LoginWithScopes({"basic_info"});
    engine::WaitUntil answered([task] { return task->IsDone(); });
    co_await answered;
    const sdk::TapLoginResult& result = task->Result();
    switch (result.status) {
        case sdk::TapLoginResult::Status::Success:
            engine::Debug::Log("登录成功，当前用户 ID：{0}, openId: {1}", result.account.unionId, result.account.openId);
            enterGameCallBack = std::move(loginScuuessCallBack);
            EnsureComplianceCallbackRegistered();
            StartCoroutine(ComplianceAsync());
            break;
        case sdk::TapLoginResult::Status::Cancelled:
            engine::Debug::Log("用户取消登录");
            OfferRetry("已取消登录");
            break;
        case sdk::TapLoginResult::Status::Failed:
            engine::Debug::Log("登录失败，抛出异常：{0}", result.error.ToString());
            OfferRetry("登录失败，请检查网络后重试");
            break;
    }
}

engine::Routine TapInit::ComplianceAsync() {
    engine::Debug::Log("开始防沉迷认证");
    ShowStatus("正在进行防沉迷认证…");
    sdk::TapTaskPtr<sdk::TapAccountResult> task = sdk::TapSdk::Current().GetCurrentAccount();
    engine::WaitUntil answered([task] { return task->IsDone(); });
    co_await answered;
    const sdk::TapAccountResult& result = task->Result();
    if (result.failed) {
        OfferRetry("读取账号信息失败，请重试");
        co_return;
    }
    if (!result.account) {
        engine::Debug::LogError("获取当前用户信息失败，无法启动合规认证");
        OfferRetry("读取账号信息失败，请重试");
        co_return;
    }
    engine::Debug::Log("开始合规认证，用户标识: {0}", result.account->openId);
    sdk::TapSdk::Current().StartCompliance(result.account->openId);
}

void TapInit::OnComplianceResult(int code, const std::string& msg) {
    engine::Debug::Log("具体检测结果，code: {0}, msg: {1}", code, msg);
    switch (code) {
        case 500:
            engine::Debug::Log("正常登录");
            if (gameSceneRequested) return;  // the platform said it again: the scene is on its way
            if (!enterGameCallBack) {
                engine::Debug::LogWarning("合规认证通过，但没有登录在等待进入游戏，忽略该结果");
                return;
            }
            ShowStatus("认证通过，正在进入游戏…");
            enterGameCallBack();
            return;
        case 1000:
            engine::Debug::Log("用户退出认证");
            sdk::TapSdk::Current().Logout();
            OfferRetry("已退出认证，请重新登录");
            return;
        case 1001:
            StartCoroutine(LoginAsync([this] { LoadGameScene(); }));
            return;
        case 1200:
            engine::Debug::LogError("合规认证网络错误或客户端配置错误: {0}", msg);
            OfferRetry("网络错误，请检查网络后重试");
            return;
        default:
            engine::Debug::Log("用户被限制或其他情况，code: {0}, msg: {1}", code, msg);
            sdk::TapSdk::Current().Logout();
            OfferRetry(msg.c_str());
            return;
    }
}

void TapInit::EnterGame() {
    engine::Debug::Log("转场登录");
    LoadGameScene();
}

void TapInit::LoadGameScene() {
    if (gameSceneRequested) return;
    gameSceneRequested = true;
    engine::SceneManager::LoadScene(kGameSceneBuildIndex);
}

// --- the start screen ----------------------------------------------------------------------------------

void TapInit::RetryBtnEvent() {
    if (retryBtn) retryBtn->gameObject()->SetActive(false);
    StartCoroutine(LoginAsync([this] { EnterGame(); }));
}

void TapInit::ShowStatus(const char* text) {
    if (statusTxt) statusTxt->SetText(text);
}

void TapInit::OfferRetry(const char* status) {
    ShowStatus(status);
    if (retryBtn) retryBtn->gameObject()->SetActive(true);
}

}  // namespace game
