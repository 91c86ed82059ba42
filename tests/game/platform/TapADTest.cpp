// TapAD over the advertising stand-in: the request cases of the advertising service (show before
// load, verification before close, refused and repeated verdicts, failed loads, double start-up),
// the media key kept out of every log line, and the shipped overlay the player closes.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/platform/RegisterPlatformTypes.h"
#include "game/platform/TapAD.h"
#include "game/ui/UiGameFixture.h"
#include "sdk/ad/AdSdk.h"
#include "sdk/ad/AdStandIn.h"

namespace {

using engine::LogLevel;

class TapADTest : public gameui_test::UiGameTest {
protected:
    TapADTest() {
        game::RegisterPlatformTypes();
        sdk::AdStandIn::Current().settings = sdk::AdStandInSettings{};
    }
    sdk::AdStandInSettings& settings() { return sdk::AdStandIn::Current().settings; }
    void Seconds(double s) { Step(static_cast<int>(s * 60) + 1); }

    /// A service on its own object; its start-up runs on the next frame.
    game::TapAD* AddService(const std::string& key = std::string(64, 'k')) {
        auto* ad = engine::GameObject::Create("TapAD")->AddComponent<game::TapAD>();
        ad->mediaKey = key;
        return ad;
    }
    /// A started service with both advertisements loaded.
    game::TapAD* Ready() {
        game::TapAD* ad = AddService();
        Seconds(0.7);
        EXPECT_TRUE(ad->rewardAd && ad->interstitialAd);
        return ad;
    }
    int Count(std::string_view text) const {
        return static_cast<int>(std::count_if(log.lines.begin(), log.lines.end(),
                                              [&](const auto& l) { return l.text.find(text) != std::string::npos; }));
    }
    /// Watches the showing video to its end and closes it.
    void WatchAndClose() {
        Seconds(15.3);
        EXPECT_TRUE(sdk::AdStandIn::Current().RequestClose());
        Step(2);
    }
};

TEST_F(TapADTest, StartUpInitialisesOnceAndKeepsOneAdvertisementOfEachKindLoaded) {
    game::TapAD* ad = AddService();
    EXPECT_EQ(game::TapAD::Instance(), ad);
    Seconds(0.7);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "广告SDK 初始化成功: ok"));
    EXPECT_TRUE(ad->sdkInitSucceeded);
    EXPECT_EQ(Count("激励视频加载成功"), 1);
    EXPECT_EQ(Count("插屏广告加载成功"), 1);
    ad->Init();  // a second start-up: the SDK says success again, the loads are not doubled
    Seconds(0.7);
    EXPECT_EQ(Count("初始化成功"), 2);
    EXPECT_EQ(Count("激励视频加载成功"), 2);  // a fresh one replaced the first, released
    EXPECT_TRUE(ad->rewardAd && ad->rewardAd->IsValid());
}

TEST_F(TapADTest, AShowBeforeTheVideoHasLoadedStoresTheActionLoadsAndShowsNothing) {
    game::TapAD* ad = AddService();
    int rewards = 0;
    ad->ShowRewardAd([&] { ++rewards; });  // the SDK is not even initialised yet
    EXPECT_TRUE(log.Contains(LogLevel::Info, "暂时没有激励视频广告，正在加载..."));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "等待初始化 SDK"));
    EXPECT_TRUE(ad->pendingRewardCallback);
    Seconds(0.7);
    EXPECT_EQ(sdk::AdStandIn::Current().showing(), nullptr);  // loaded, not shown
    int second = 0;
    ad->ShowRewardAd([&] { ++second; });
    EXPECT_TRUE(log.Contains(LogLevel::Info, "激励视频展示已触发"));
    WatchAndClose();
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(TapADTest, TheRewardRunsOnVerificationBeforeTheCloseAndTheNextVideoLoadsAtOnce) {
    game::TapAD* ad = Ready();
    int rewards = 0;
    ad->ShowRewardAd([&] { ++rewards; });
    Seconds(15.3);
    EXPECT_EQ(rewards, 1);  // still on screen
    EXPECT_NE(sdk::AdStandIn::Current().showing(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "激励视频奖励回调: 验证通过, code=0, msg="));
    ASSERT_TRUE(sdk::AdStandIn::Current().RequestClose());
    Step(2);
    EXPECT_TRUE(ad->isLoadingReward);
    ad->ShowRewardAd([] {});
    EXPECT_TRUE(log.Contains(LogLevel::Info, "激励视频正在加载中，跳过重复请求"));
    Seconds(0.6);
    EXPECT_TRUE(ad->rewardAd && ad->rewardAd->IsValid());
    EXPECT_EQ(rewards, 1);
}

TEST_F(TapADTest, ARefusedOrMissingVerdictOrAnEarlyCloseGivesNothing) {
    struct Case {
        sdk::AdVerifyOutcome outcome;
        double watch;
        bool warned;
    };
    const Case cases[] = {{sdk::AdVerifyOutcome::Failed, 15.3, true},
                          {sdk::AdVerifyOutcome::Never, 15.3, false},
                          {sdk::AdVerifyOutcome::Verified, 6, false}};
    game::TapAD* ad = Ready();
    for (const Case& c : cases) {
        log.lines.clear();
        settings().verify = c.outcome;
        int rewards = 0;
        ad->ShowRewardAd([&] { ++rewards; });
        Seconds(c.watch);
        ASSERT_TRUE(sdk::AdStandIn::Current().RequestClose());
        Seconds(0.8);
        EXPECT_EQ(rewards, 0);
        EXPECT_EQ(log.Contains(LogLevel::Warning, "激励视频验证未通过，不发放奖励"), c.warned);
        ASSERT_TRUE(ad->rewardAd && ad->rewardAd->IsValid());  // the next one is ready
    }
}

TEST_F(TapADTest, ARewardIsPaidAtMostOncePerShownVideoWhateverTheSdkDelivers) {
    game::TapAD* ad = Ready();
    int first = 0, second = 0;
    ad->ShowRewardAd([&] { ++first; });
    ad->ShowRewardAd([&] { ++second; });  // refused while the first video is on screen
    EXPECT_TRUE(log.Contains(LogLevel::Info, "激励视频正在展示，忽略新的请求"));
    Seconds(15.3);
    auto shown = ad->rewardAd;
    ASSERT_TRUE(shown);
    shown->rewardVerifiedEvent.Invoke({true, 1, "", 0, ""});  // the network repeats its verdict
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    ASSERT_TRUE(sdk::AdStandIn::Current().RequestClose());
    Step(2);
    // A request with no video ready stores its action; a stray verdict must not pay it.
    int stray = 0;
    ad->ShowRewardAd([&] { ++stray; });
    shown->rewardVerifiedEvent.Invoke({true, 1, "", 0, ""});
    EXPECT_EQ(stray, 0);
}

TEST_F(TapADTest, AFailedLoadIsNotRetriedUntilTheNextRequestWhichCanSucceed) {
    settings().loadResult = sdk::AdLoadResult::NoFill;
    game::TapAD* ad = AddService();
    Seconds(0.7);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "激励视频加载失败: 20001 / 没有匹配的广告"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "插屏广告加载失败: 20001 / 没有匹配的广告"));
    EXPECT_FALSE(ad->rewardAd);
    EXPECT_FALSE(ad->isLoadingReward);
    Seconds(2);
    EXPECT_EQ(Count("激励视频加载失败"), 1);  // nothing retries by itself
    settings().loadResult = sdk::AdLoadResult::Fill;
    ad->ShowInterstitialAd();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "暂时没有插屏广告，正在加载..."));
    Seconds(0.6);
    ASSERT_TRUE(ad->interstitialAd);
    ad->ShowInterstitialAd();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "插屏广告展示已触发"));
    ad->ShowInterstitialAd();  // a second death while it plays leaves it on screen
    EXPECT_TRUE(log.Contains(LogLevel::Info, "插屏广告正在展示，忽略新的请求"));
    EXPECT_NE(sdk::AdStandIn::Current().showing(), nullptr);
    Seconds(3.1);
    ASSERT_TRUE(sdk::AdStandIn::Current().RequestClose());
    Seconds(0.7);
    ad->ShowInterstitialAd();
    EXPECT_EQ(Count("插屏广告展示已触发"), 2);
}

TEST_F(TapADTest, AFailedStartUpLogsAndEveryLaterRequestWaits) {
    settings().initSucceeds = false;
    game::TapAD* ad = AddService();
    Seconds(0.7);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "广告SDK 初始化失败: 10003 / 初始化服务暂不可用"));
    int rewards = 0;
    ad->ShowRewardAd([&] { ++rewards; });
    ad->ShowInterstitialAd();
    Seconds(1);
    EXPECT_EQ(Count("等待初始化 SDK"), 2);
    EXPECT_EQ(sdk::AdStandIn::Current().showing(), nullptr);
    EXPECT_EQ(rewards, 0);
}

TEST_F(TapADTest, TheMediaKeyNeverReachesTheLog) {
    const std::string canary = "CanaryKey" + std::string(55, 'Q');
    for (const std::string& key : {canary.substr(0, 40), canary}) {  // malformed (refused), then accepted
        game::TapAD* ad = AddService(key);
        Seconds(0.7);
        ad->ShowRewardAd([] {});
        Seconds(15.3);
        sdk::AdStandIn::Current().RequestClose();
        Step(2);
        ad->ShowInterstitialAd();
        Seconds(3.1);
        sdk::AdStandIn::Current().RequestClose();
        engine::Object::Destroy(ad->gameObject());
        Step();
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "广告SDK 初始化失败: 10002 / 媒体密钥格式无效"));
    for (const auto& line : log.lines) EXPECT_EQ(line.text.find("CanaryKey"), std::string::npos) << line.text;
}

TEST_F(TapADTest, ADestroyThatThrowsIsLoggedAndTheReferenceCleared) {
    game::TapAD* ad = Ready();
    settings().destroyThrows = true;
    ad->ShowInterstitialAd();
    Seconds(3.1);
    ASSERT_TRUE(sdk::AdStandIn::Current().RequestClose());
    Step(2);  // closed → released (throws) → loading again
    EXPECT_TRUE(log.Contains(LogLevel::Error, "释放广告时异常: 广告对象已被系统回收"));
    EXPECT_TRUE(ad->isLoadingInterstitial);
    EXPECT_FALSE(ad->interstitialAd);
}

TEST_F(TapADTest, TheFirstServiceIsKeptAcrossSceneLoadsAndALaterOneRemovesItself) {
    game::TapAD* first = AddService();
    Step();
    game::TapAD* second = AddService();
    engine::GameObject* secondObject = second->gameObject();
    engine::Ref<engine::GameObject> secondRef(secondObject);
    Step();
    EXPECT_EQ(game::TapAD::Instance(), first);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(first->gameObject()->scene(), &engine.keptScene());
}

TEST_F(TapADTest, TheShippedOverlayCoversTheScreenAndItsCloseButtonAppearsPartWay) {
    engine::GameObject* root = LoadPrefab("Prefab/Platform/TapAD");
    ASSERT_NE(root, nullptr);
    auto at = [&](std::string_view path) {
        engine::Transform* t = root->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    };
    game::TapAD* ad = game::TapAD::Instance();
    ASSERT_NE(ad, nullptr);
    Seconds(0.7);
    int rewards = 0;
    ad->ShowRewardAd([&] { ++rewards; });
    Step(2);
    engine::GameObject* panel = at("AdCanvas/AdPanel");
    engine::GameObject* close = at("AdCanvas/AdPanel/AdCloseBtn");
    ASSERT_TRUE(panel && close);
    EXPECT_TRUE(panel->activeInHierarchy());
    EXPECT_EQ(at("AdCanvas/AdPanel/AdLabel/Label")->GetComponent<engine::Text>()->text(), "广告");
    const auto* countdown = at("AdCanvas/AdPanel/Countdown/CountdownTxt")->GetComponent<engine::Text>();
    EXPECT_EQ(countdown->text(), "15秒");
    Seconds(4);
    EXPECT_FALSE(close->activeInHierarchy());
    Seconds(1.2);
    ASSERT_TRUE(close->activeInHierarchy());
    Tap(CentreOf(close));  // an early close: no reward
    EXPECT_FALSE(panel->activeInHierarchy());
    Seconds(1);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
