#include "AdStandInSettings.h"

#include "engine/core/Debug.h"
#include "sdk/ad/AdBuildSettings.h"

namespace sdk {

bool ParseAdLoadResult(std::string_view text, AdLoadResult& out) {
    if (text == "fill") out = AdLoadResult::Fill;
    else if (text == "nofill") out = AdLoadResult::NoFill;
    else if (text == "nonetwork") out = AdLoadResult::NoNetwork;
    else return false;
    return true;
}

bool ParseAdVerifyOutcome(std::string_view text, AdVerifyOutcome& out) {
    if (text == "verified") out = AdVerifyOutcome::Verified;
    else if (text == "failed") out = AdVerifyOutcome::Failed;
    else if (text == "never") out = AdVerifyOutcome::Never;
    else return false;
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
    return s;
}

AdAccount DefaultAdAccount() {
    AdAccount a;
    a.mediaId = build::kMediaId;
    a.mediaKey = build::kMediaKey;
    a.rewardId = build::kRewardId;
    a.interstitialId = build::kInterstitialId;
    return a;
}

}  // namespace sdk
