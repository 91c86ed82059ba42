#include "AdStandInSettings.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/platform/UserSettings.h"
#include "sdk/ad/AdBuildSettings.h"

namespace sdk {

namespace {

const engine::UserSettings* FileSettings() {
    return engine::Engine::Exists() ? engine::Engine::Current().Get<engine::UserSettings>() : nullptr;
}

// Ids are 64-bit; the file holds JSON numbers, exact up to 2^53, far above any slot id. A value
// outside that (1e300, a fraction, a negative) is refused before the cast, which would be undefined.
int64_t IdSetting(const engine::UserSettings& file, std::string_view key, int64_t fallback) {
    const double value = file.GetNumber(key, static_cast<double>(fallback));
    constexpr double kExactLimit = 9007199254740992.0;  // 2^53
    if (value >= 0 && value <= kExactLimit && value == static_cast<double>(static_cast<int64_t>(value)))
        return static_cast<int64_t>(value);
    engine::Debug::LogWarning("设置 {0} 应为 0 到 2^53 之间的整数，而不是 {1}；沿用构建设置", std::string(key), value);
    return fallback;
}

// Durations of the stand-in: seconds from 0 to a day. Anything else (negative, huge, not
// finite once cast to float) keeps the build's value.
double SecondsSetting(const engine::UserSettings& file, std::string_view key, double fallback) {
    const double value = file.GetNumber(key, fallback);
    if (value >= 0 && value <= 86400) return value;
    engine::Debug::LogWarning("设置 {0} 应为 0 到 86400 秒，而不是 {1}；沿用构建设置", std::string(key), value);
    return fallback;
}

}  // namespace

bool ParseAdLoadResult(std::string_view text, AdLoadResult& out) {
    if (text == "fill")
        out = AdLoadResult::Fill;
    else if (text == "nofill")
        out = AdLoadResult::NoFill;
    else if (text == "nonetwork")
        out = AdLoadResult::NoNetwork;
    else
        return false;
    return true;
}

bool ParseAdVerifyOutcome(std::string_view text, AdVerifyOutcome& out) {
    if (text == "verified")
        out = AdVerifyOutcome::Verified;
    else if (text == "failed")
        out = AdVerifyOutcome::Failed;
    else if (text == "never")
        out = AdVerifyOutcome::Never;
    else
        return false;
    return true;
}

AdStandInSettings AdStandInSettings::Defaults() {
    AdStandInSettings s;
    s.initSeconds = build::kInitSeconds;
    s.loadSeconds = build::kLoadSeconds;
    s.expirySeconds = build::kExpirySeconds;
    s.verifySeconds = build::kVerifySeconds;
    if (!ParseAdLoadResult(build::kLoadResult, s.loadResult))
        engine::Debug::LogWarning("广告替身: 未知的加载结果设置 {0}，按 fill 处理", build::kLoadResult);
    if (!ParseAdVerifyOutcome(build::kVerify, s.verify))
        engine::Debug::LogWarning("广告替身: 未知的验证结果设置 {0}，按 verified 处理", build::kVerify);
    const engine::UserSettings* file = FileSettings();
    if (!file) return s;
    s.initSucceeds = file->GetBool("adInitSucceeds", s.initSucceeds);
    s.initSeconds = SecondsSetting(*file, "adInitSeconds", s.initSeconds);
    s.loadSeconds = SecondsSetting(*file, "adLoadSeconds", s.loadSeconds);
    s.expirySeconds = SecondsSetting(*file, "adExpirySeconds", s.expirySeconds);
    s.verifySeconds = SecondsSetting(*file, "adVerifySeconds", s.verifySeconds);
    s.showFails = file->GetBool("adShowFails", s.showFails);
    s.rewardSeconds = static_cast<float>(SecondsSetting(*file, "adRewardSeconds", s.rewardSeconds));
    s.rewardClosableAfter = static_cast<float>(SecondsSetting(*file, "adRewardClosableAfter", s.rewardClosableAfter));
    s.interstitialSeconds = static_cast<float>(SecondsSetting(*file, "adInterstitialSeconds", s.interstitialSeconds));
    s.interstitialClosableAfter =
        static_cast<float>(SecondsSetting(*file, "adInterstitialClosableAfter", s.interstitialClosableAfter));
    if (file->Has("adLoadResult")) {
        const std::string text = file->GetString("adLoadResult", "");
        if (!ParseAdLoadResult(text, s.loadResult))
            engine::Debug::LogWarning("设置 adLoadResult 应为 fill、nofill 或 nonetwork，而不是 {0}", text);
    }
    if (file->Has("adVerify")) {
        const std::string text = file->GetString("adVerify", "");
        if (!ParseAdVerifyOutcome(text, s.verify))
            engine::Debug::LogWarning("设置 adVerify 应为 verified、failed 或 never，而不是 {0}", text);
    }
    return s;
}

AdAccount DefaultAdAccount() {
    AdAccount a;
    a.mediaId = build::kMediaId;
    a.mediaKey = build::kMediaKey;
    a.rewardId = build::kRewardId;
    a.interstitialId = build::kInterstitialId;
    if (const engine::UserSettings* file = FileSettings()) {
        a.mediaId = IdSetting(*file, "adMediaId", a.mediaId);
        a.rewardId = IdSetting(*file, "adRewardId", a.rewardId);
        a.interstitialId = IdSetting(*file, "adInterstitialId", a.interstitialId);
        // The key is a secret of the build: a copy in a per-user file is not used (and not echoed).
        if (file->Has("adMediaKey"))
            engine::Debug::LogWarning("设置文件中的 adMediaKey 不会被使用：媒体密钥只来自构建设置");
    }
    return a;
}

}  // namespace sdk
