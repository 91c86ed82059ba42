#include "TapStandIn.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace sdk {

namespace {

// The values themselves never leave these checks: errors name what is wrong, not the value.
bool ClientIdLooksValid(const std::string& id) {
    return id.size() == 18 && std::all_of(id.begin(), id.end(), [](unsigned char c) {
               return std::islower(c) != 0 || std::isdigit(c) != 0;
           });
}

bool ClientTokenLooksValid(const std::string& token) {
    return token.size() == 40 &&
           std::all_of(token.begin(), token.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

std::string ComplianceMessage(int code) {
    switch (code) {
        case 500: return "认证通过，可以正常游戏";
        case 1000: return "用户退出了实名认证";
        case 1001: return "用户选择切换账号";
        case 1200: return "网络请求失败，请检查网络后重试";
        case 1030: return "未成年人当前时段无法进入游戏";
        case 1050: return "未成年人今日游戏时长已用完";
        default: return "账号受到限制";
    }
}

}  // namespace

// Like a real SDK it needs no set-up call: the engine owns the one made on first use.
TapStandIn& TapStandIn::Current() {
    engine::Engine& engine = engine::Engine::Current();
    if (TapStandIn* existing = engine.Get<TapStandIn>()) return *existing;
    return engine.Add<TapStandIn>();
}

bool TapStandIn::Exists() { return engine::Engine::Exists() && engine::Engine::Current().Get<TapStandIn>() != nullptr; }

TapStandIn::TapStandIn() : settings(TapStandInSettings::Defaults()) {
    accounts_ = {{"tap-union-guest-0001", "tap-open-guest-0001", "游客"},
                 {"tap-union-test-0002", "tap-open-test-0002", "测试账号"}};
    queue_.reserve(8);
}

TapStandIn::~TapStandIn() = default;

void TapStandIn::OnEngineShutdown() {
    queue_.clear();
    initCallbacks_.clear();
    complianceCallback_ = nullptr;
    loginTask_.reset();
    display_ = nullptr;
}

void TapStandIn::SetDisplay(TapLoginDisplay* display) {
    display_ = display;
    // A display installed while the screen is up (its scene loaded late) shows it at once.
    if (display_ && loginOpen()) display_->OnLoginOpened({accounts_[0].name, accounts_[1].name}, selected_);
}

double TapStandIn::Now() const { return engine::Time::unscaledTimeAsDouble(); }

void TapStandIn::Later(double delay, std::function<void()> action) {
    Pending item;
    item.due = Now() + std::max(0.0, delay);
    item.frame = engine::Time::frameCount();
    item.order = nextOrder_++;
    item.action = std::move(action);
    queue_.push_back(std::move(item));
}

// --- initialisation ------------------------------------------------------------------------------

void TapStandIn::Init(const TapSdkOptions& options, const std::vector<TapComplianceOption>& /*moduleOptions*/) {
    clientId_ = options.clientId;
    clientToken_ = options.clientToken;
    // A new start of the game: the answers and the counts begin again.
    nextCompliance_ = 0;
    loginCalls_ = 0;
    complianceStarts_ = 0;
    initEnded_ = false;
    initError_.reset();
    std::optional<TapError> error;
    if (!ClientIdLooksValid(options.clientId))
        error = TapError{100, "clientId 格式无效（应为 18 位小写字母和数字）"};
    else if (!ClientTokenLooksValid(options.clientToken))
        error = TapError{101, "clientToken 格式无效（应为 40 位字母和数字）"};
    else if (settings.init == TapInitOutcome::Fail)
        error = TapError{102, "初始化服务暂不可用"};
    configValid_ = !error || error->code == 102;
    if (settings.init == TapInitOutcome::Never && !error) return;
    Later(settings.initSeconds, [this, error] { EndInit(error); });
}

void TapStandIn::EndInit(std::optional<TapError> error) {
    initEnded_ = true;
    initError_ = error;
    initialized_ = !error;
    std::vector<std::shared_ptr<ITapInitCallback>> callbacks = std::move(initCallbacks_);
    initCallbacks_.clear();
    for (const auto& callback : callbacks) {
        if (error)
            callback->OnInitFail(error->code, error->message);
        else
            callback->OnInitSuccess();
    }
}

void TapStandIn::AddInitCallback(std::shared_ptr<ITapInitCallback> callback) {
    if (!callback) return;
    if (!initEnded_) {
        initCallbacks_.push_back(std::move(callback));
        return;
    }
    // Added after the end: it still hears how initialisation went, on a later frame.
    Later(0, [this, callback] {
        if (initError_)
            callback->OnInitFail(initError_->code, initError_->message);
        else
            callback->OnInitSuccess();
    });
}

// --- login -----------------------------------------------------------------------------------------

TapTaskPtr<TapLoginResult> TapStandIn::LoginWithScopes(const std::vector<std::string>& scopes) {
    ++loginCalls_;
    auto task = std::make_shared<TapTask<TapLoginResult>>();
    TapLoginResult refused;
    if (loginOpen())
        refused.error = {-2, "已有登录正在进行"};
    else if (scopes.empty())
        refused.error = {-3, "登录权限范围为空"};
    else if (initEnded_ && initError_)
        refused.error = {-4, "SDK 初始化失败，无法登录"};
    if (refused.error.code != 0) {
        Later(0, [task, refused] { task->Complete(refused); });
        return task;
    }
    loginTask_ = task;
    loginAnswered_ = false;
    loginShownAt_ = Now();
    selected_ = 0;
    if (display_) display_->OnLoginOpened({accounts_[0].name, accounts_[1].name}, selected_);
    return task;
}

void TapStandIn::SelectAccount(int index) {
    if (!loginOpen() || index < 0 || index >= static_cast<int>(accounts_.size())) return;
    selected_ = index;
    if (display_) display_->OnAccountSelected(selected_);
}

void TapStandIn::ConfirmLogin() {
    if (!loginOpen()) return;
    TapLoginResult result;
    result.status = TapLoginResult::Status::Success;
    result.account = accounts_[static_cast<size_t>(selected_)];
    CloseLogin();
    FinishLogin(std::move(result), settings.loginSeconds);
}

void TapStandIn::CancelLogin() {
    if (!loginOpen()) return;
    TapLoginResult result;
    result.status = TapLoginResult::Status::Cancelled;
    result.error = {-5, "用户取消登录"};
    CloseLogin();
    FinishLogin(std::move(result), 0);
}

void TapStandIn::AnswerLoginScreen() {
    if (!loginOpen() || settings.login == TapLoginMode::Manual) return;
    if (Now() - loginShownAt_ < settings.loginScreenSeconds) return;
    switch (settings.login) {
        case TapLoginMode::Auto:
            ConfirmLogin();
            return;
        case TapLoginMode::Cancel:
            CancelLogin();
            return;
        case TapLoginMode::Fail: {
            TapLoginResult result;
            result.error = {-1, "网络连接失败"};
            CloseLogin();
            FinishLogin(std::move(result), settings.loginSeconds);
            return;
        }
        case TapLoginMode::Manual:
            return;
    }
}

void TapStandIn::CloseLogin() {
    loginAnswered_ = true;
    if (display_) display_->OnLoginClosed();
}

void TapStandIn::FinishLogin(TapLoginResult result, double delay) {
    TapTaskPtr<TapLoginResult> task = std::move(loginTask_);
    loginTask_.reset();
    Later(delay, [this, task, result = std::move(result)] {
        if (result.status == TapLoginResult::Status::Success) current_ = result.account;
        task->Complete(result);
    });
}

TapTaskPtr<TapAccountResult> TapStandIn::GetCurrentAccount() {
    auto task = std::make_shared<TapTask<TapAccountResult>>();
    Later(0, [this, task] {
        TapAccountResult result;
        if (settings.accountLookupFails) {
            result.failed = true;
            result.error = {-6, "读取账号信息失败"};
        } else {
            result.account = current_;
        }
        task->Complete(std::move(result));
    });
    return task;
}

void TapStandIn::Logout() {
    current_.reset();
    if (loginOpen()) CancelLogin();
}

// --- compliance ------------------------------------------------------------------------------------

void TapStandIn::RegisterComplianceCallback(ComplianceCallback callback) {
    if (settings.registerThrows && callback) throw std::runtime_error("合规模块尚未就绪");
    complianceCallback_ = std::move(callback);
}

void TapStandIn::StartCompliance(const std::string& openId) {
    ++complianceStarts_;
    const std::vector<int>& codes = settings.complianceCodes;
    int code = codes.empty() ? 500 : codes[std::min(nextCompliance_, codes.size() - 1)];
    ++nextCompliance_;
    // The platform cannot check an account it does not know, nor a game it cannot identify.
    if (!configValid_ || !current_ || current_->openId != openId) code = 1200;
    if (display_) display_->OnComplianceChecking(true);
    Later(settings.complianceSeconds, [this, code] {
        if (display_) display_->OnComplianceChecking(false);
        DeliverCompliance(code, std::max(1, settings.complianceRepeats));
    });
}

void TapStandIn::DeliverCompliance(int code, int remaining) {
    if (complianceCallback_) {
        ComplianceCallback callback = complianceCallback_;  // it may unregister itself
        callback(code, ComplianceMessage(code));
    }
    // A platform repeating itself: each further delivery on a frame of its own.
    if (remaining > 1) Later(0, [this, code, remaining] { DeliverCompliance(code, remaining - 1); });
}

// --- per frame ---------------------------------------------------------------------------------------

void TapStandIn::BeforeLateUpdate() {
    AnswerLoginScreen();
    Deliver();
}

void TapStandIn::Deliver() {
    const double now = Now();
    const int64_t frame = engine::Time::frameCount();
    // Due items in (time, order); anything queued this frame waits for a later one. An action may
    // queue more, so the list is re-read after every call.
    for (;;) {
        auto best = queue_.end();
        for (auto it = queue_.begin(); it != queue_.end(); ++it) {
            if (it->frame >= frame || it->due > now) continue;
            if (best == queue_.end() || it->due < best->due || (it->due == best->due && it->order < best->order))
                best = it;
        }
        if (best == queue_.end()) return;
        Pending item = std::move(*best);
        queue_.erase(best);
        item.action();
    }
}

}  // namespace sdk
