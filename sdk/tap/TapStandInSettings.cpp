#include "TapStandInSettings.h"

#include <charconv>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/platform/UserSettings.h"
#include "sdk/tap/TapBuildSettings.h"

namespace sdk {

namespace {

const engine::UserSettings* FileSettings() {
    return engine::Engine::Exists() ? engine::Engine::Current().Get<engine::UserSettings>() : nullptr;
}

}  // namespace

bool ParseTapInitOutcome(std::string_view text, TapInitOutcome& out) {
    if (text == "succeed")
        out = TapInitOutcome::Succeed;
    else if (text == "fail")
        out = TapInitOutcome::Fail;
    else if (text == "never")
        out = TapInitOutcome::Never;
    else
        return false;
    return true;
}

bool ParseTapLoginMode(std::string_view text, TapLoginMode& out) {
    if (text == "auto")
        out = TapLoginMode::Auto;
    else if (text == "manual")
        out = TapLoginMode::Manual;
    else if (text == "cancel")
        out = TapLoginMode::Cancel;
    else if (text == "fail")
        out = TapLoginMode::Fail;
    else
        return false;
    return true;
}

bool ParseTapComplianceCodes(std::string_view text, std::vector<int>& out) {
    std::vector<int> codes;
    while (true) {
        const size_t comma = text.find(',');
        std::string_view item = text.substr(0, comma);
        while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        int code = 0;
        const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), code);
        if (item.empty() || error != std::errc() || end != item.data() + item.size()) return false;
        codes.push_back(code);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    out = std::move(codes);
    return true;
}

TapStandInSettings TapStandInSettings::Defaults() {
    TapStandInSettings s;
    s.initSeconds = build::kTapInitSeconds;
    s.loginScreenSeconds = build::kTapLoginScreenSeconds;
    s.complianceSeconds = build::kTapComplianceSeconds;
    if (!ParseTapInitOutcome(build::kTapInit, s.init))
        engine::Debug::LogWarning("平台替身: 未知的初始化结果设置 {0}，按 succeed 处理", build::kTapInit);
    if (!ParseTapLoginMode(build::kTapLogin, s.login))
        engine::Debug::LogWarning("平台替身: 未知的登录方式设置 {0}，按 auto 处理", build::kTapLogin);
    if (!ParseTapComplianceCodes(build::kTapComplianceCodes, s.complianceCodes))
        engine::Debug::LogWarning("平台替身: 未知的合规结果设置 {0}，按 500 处理", build::kTapComplianceCodes);
    const engine::UserSettings* file = FileSettings();
    if (!file) return s;
    s.initSeconds = file->GetNumber("tapInitSeconds", s.initSeconds);
    s.loginScreenSeconds = file->GetNumber("tapLoginScreenSeconds", s.loginScreenSeconds);
    s.loginSeconds = file->GetNumber("tapLoginSeconds", s.loginSeconds);
    s.complianceSeconds = file->GetNumber("tapComplianceSeconds", s.complianceSeconds);
    s.complianceRepeats = file->GetInt("tapComplianceRepeats", s.complianceRepeats);
    if (file->Has("tapInit")) {
        const std::string text = file->GetString("tapInit", "");
        if (!ParseTapInitOutcome(text, s.init))
            engine::Debug::LogWarning("设置 tapInit 应为 succeed、fail 或 never，而不是 {0}", text);
    }
    if (file->Has("tapLogin")) {
        const std::string text = file->GetString("tapLogin", "");
        if (!ParseTapLoginMode(text, s.login))
            engine::Debug::LogWarning("设置 tapLogin 应为 auto、manual、cancel 或 fail，而不是 {0}", text);
    }
    if (file->Has("tapComplianceCode")) {
        const std::string text = file->GetString("tapComplianceCode", "");
        if (!ParseTapComplianceCodes(text, s.complianceCodes))
            engine::Debug::LogWarning("设置 tapComplianceCode 应为逗号分隔的结果码（如 \"1001,500\"），而不是 {0}", text);
    }
    return s;
}

TapClientConfig DefaultTapClientConfig() {
    TapClientConfig c;
    c.clientId = build::kTapClientId;
    c.clientToken = build::kTapClientToken;
    if (const engine::UserSettings* file = FileSettings()) {
        c.clientId = file->GetString("tapClientId", c.clientId);
        // The token is a secret of the build: a copy in a per-user file is not used (and not echoed).
        if (file->Has("tapClientToken"))
            engine::Debug::LogWarning("设置文件中的 tapClientToken 不会被使用：客户端令牌只来自构建设置");
    }
    return c;
}

}  // namespace sdk
