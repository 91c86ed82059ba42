// The advertising stand-in behaves like a network SDK: every answer comes on a later frame, once;
// loads take time, fail as told and expire; a shown advertisement freezes scaled time, can be
// closed only part-way in, and a rewarded video's verdict comes before its closed event.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/AllocationCounter.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/UserSettings.h"
#include "sdk/ad/AdSdk.h"
#include "sdk/ad/AdStandIn.h"

namespace {

constexpr float kFrame = 1.0f / 60;
const std::string kKey(64, 'k');

class AdStandInTest : public ::testing::Test {
protected:
    AdStandInTest() {
        sdk::AdStandIn::Current().settings = sdk::AdStandInSettings{};  // the code's defaults, not the build's
    }
    sdk::AdStandInSettings& settings() { return sdk::AdStandIn::Current().settings; }
    void Step(int frames = 1) { engine.RunFrames(frames, kFrame); }
    void Seconds(double s) { Step(static_cast<int>(s / kFrame) + 1); }

    void InitOk() {
        bool ok = false;
        sdk::AdSdk::Init(
            {1, kKey}, [&](std::string) { ok = true; }, [](sdk::AdError) {});
        Seconds(settings().initSeconds);
        ASSERT_TRUE(ok);
    }
    std::shared_ptr<sdk::RewardVideoAd> LoadReward(int64_t slot = 7) {
        std::shared_ptr<sdk::RewardVideoAd> out;
        sdk::AdSdk::CreateAdNative()->LoadRewardVideoAd(
            {slot}, [&](auto ad) { out = ad; }, [](sdk::AdError) {});
        Seconds(settings().loadSeconds);
        return out;
    }

    engine::ScopedLogCapture log;
    engine::Engine engine;
};

TEST_F(AdStandInTest, InitialisationAnswersOnALaterFrameExactlyOnceAndAgainWhenRepeated) {
    int successes = 0, failures = 0;
    bool flagSeenInside = false;
    sdk::AdSdk::Init(
        {1, kKey},
        [&](std::string) {
            ++successes;
            flagSeenInside = sdk::AdSdk::IsInitialized();
        },
        [&](sdk::AdError) { ++failures; });
    EXPECT_EQ(successes, 0);  // never inside the call
    Step();
    EXPECT_EQ(successes, 0);  // 0.1 s have not passed
    Seconds(0.2);
    EXPECT_EQ(successes, 1);
    EXPECT_TRUE(flagSeenInside);
    Seconds(1);
    EXPECT_EQ(successes, 1);
    sdk::AdSdk::Init(
        {1, kKey}, [&](std::string) { ++successes; }, [&](sdk::AdError) { ++failures; });
    Seconds(0.2);
    EXPECT_EQ(successes, 2);
    EXPECT_EQ(failures, 0);
}

TEST_F(AdStandInTest, BadAccountValuesAndAnUnavailableServiceFailInitialisation) {
    struct Case {
        int64_t mediaId;
        std::string key;
        bool serviceUp;
    };
    const Case cases[] = {{0, kKey, true}, {1, "short", true}, {1, std::string(63, 'a') + "!", true}, {1, kKey, false}};
    for (const Case& c : cases) {
        settings().initSucceeds = c.serviceUp;
        int failures = 0;
        sdk::AdSdk::Init(
            {c.mediaId, c.key}, [](std::string) {}, [&](sdk::AdError) { ++failures; });
        Seconds(0.2);
        EXPECT_EQ(failures, 1) << c.key;
        EXPECT_FALSE(sdk::AdSdk::IsInitialized());
    }
}

TEST_F(AdStandInTest, LoadsTakeTheirTimeAndFailAsTold) {
    InitOk();
    auto native = sdk::AdSdk::CreateAdNative();
    struct Case {
        sdk::AdLoadResult result;
        int64_t slot;
        const char* code;
    };
    const Case cases[] = {{sdk::AdLoadResult::Fill, 5, ""},
                          {sdk::AdLoadResult::NoFill, 5, "20001"},
                          {sdk::AdLoadResult::NoNetwork, 5, "-8"},
                          {sdk::AdLoadResult::Fill, 0, "40018"},
                          {sdk::AdLoadResult::Fill, -3, "40018"}};
    for (const Case& c : cases) {
        settings().loadResult = c.result;
        int loaded = 0, failed = 0;
        std::string code;
        native->LoadInterstitialAd(
            {c.slot}, [&](auto ad) { loaded += ad ? 1 : 0; },
            [&](sdk::AdError e) {
                ++failed;
                code = e.code;
            });
        Seconds(0.4);
        EXPECT_EQ(loaded + failed, 0) << "answered before the load time";
        Seconds(0.2);
        EXPECT_EQ(loaded, c.code[0] == '\0' ? 1 : 0);
        EXPECT_EQ(failed, c.code[0] == '\0' ? 0 : 1);
        EXPECT_EQ(code, c.code);
    }
}

TEST_F(AdStandInTest, ALoadBeforeInitialisationFailsAndALoadedAdvertisementExpires) {
    int failed = 0;
    sdk::AdSdk::CreateAdNative()->LoadRewardVideoAd(
        {5}, [](auto) {}, [&](sdk::AdError) { ++failed; });
    Seconds(0.6);
    EXPECT_EQ(failed, 1);
    InitOk();
    settings().expirySeconds = 2;
    auto ad = LoadReward();
    ASSERT_TRUE(ad);
    EXPECT_TRUE(ad->IsValid());
    Seconds(2);
    EXPECT_FALSE(ad->IsValid());
    EXPECT_FALSE(ad->Show());
}

TEST_F(AdStandInTest, AWatchedRewardedVideoIsVerifiedBeforeItsClosedEventAndTimeStandsStillMeanwhile) {
    InitOk();
    auto ad = LoadReward();
    ASSERT_TRUE(ad);
    std::vector<std::string> events;
    ad->rewardVerifiedEvent.AddListener(
        this, [&](sdk::RewardVerifyArgs a) { events.push_back(a.isVerified ? "verified" : "refused"); });
    ad->closedEvent.AddListener(this, [&] { events.push_back("closed"); });
    sdk::AdStandIn& standIn = sdk::AdStandIn::Current();
    const double gameTimeBefore = engine::Time::timeAsDouble();
    ASSERT_TRUE(ad->Show());
    EXPECT_FALSE(ad->Show());  // once
    EXPECT_FALSE(ad->IsValid());
    Seconds(4);
    EXPECT_FALSE(standIn.RequestClose());  // not before 5 s
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Seconds(11.4);  // to the end, plus the verification's way back
    EXPECT_NEAR(engine::Time::timeAsDouble(), gameTimeBefore, 0.05);
    EXPECT_EQ(events, (std::vector<std::string>{"verified"}));
    EXPECT_TRUE(standIn.RequestClose());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(events.size(), 1u);  // the closed event comes later too
    Step(2);
    EXPECT_EQ(events, (std::vector<std::string>{"verified", "closed"}));
    Seconds(2);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(AdStandInTest, ClosingRightAtTheEndStillDeliversTheVerdictFirst) {
    InitOk();
    settings().verifySeconds = 1;
    auto ad = LoadReward();
    std::vector<std::string> events;
    ad->rewardVerifiedEvent.AddListener(this, [&](sdk::RewardVerifyArgs) { events.push_back("verified"); });
    ad->closedEvent.AddListener(this, [&] { events.push_back("closed"); });
    ASSERT_TRUE(ad->Show());
    Seconds(15);
    ASSERT_TRUE(sdk::AdStandIn::Current().RequestClose());
    Seconds(1.2);
    EXPECT_EQ(events, (std::vector<std::string>{"verified", "closed"}));
}

TEST_F(AdStandInTest, TheVerdictFollowsTheSettingAndAnEarlyCloseGetsNone) {
    struct Case {
        sdk::AdVerifyOutcome outcome;
        double watch;
        std::vector<std::string> expected;
    };
    const Case cases[] = {{sdk::AdVerifyOutcome::Verified, 16, {"verified", "closed"}},
                          {sdk::AdVerifyOutcome::Failed, 16, {"refused", "closed"}},
                          {sdk::AdVerifyOutcome::Never, 16, {"closed"}},
                          {sdk::AdVerifyOutcome::Verified, 6, {"closed"}}};
    InitOk();
    for (const Case& c : cases) {
        settings().verify = c.outcome;
        auto ad = LoadReward();
        ASSERT_TRUE(ad);
        std::vector<std::string> events;
        ad->rewardVerifiedEvent.AddListener(
            this, [&](sdk::RewardVerifyArgs a) { events.push_back(a.isVerified ? "verified" : "refused"); });
        ad->closedEvent.AddListener(this, [&] { events.push_back("closed"); });
        ASSERT_TRUE(ad->Show());
        Seconds(c.watch);
        ASSERT_TRUE(sdk::AdStandIn::Current().RequestClose());
        Seconds(1);
        EXPECT_EQ(events, c.expected);
    }
}

TEST_F(AdStandInTest, InterstitialsCloseAfterThreeSecondsAndOnlyOneAdvertisementShowsAtATime) {
    InitOk();
    auto native = sdk::AdSdk::CreateAdNative();
    std::shared_ptr<sdk::InterstitialAd> a, b;
    native->LoadInterstitialAd(
        {5}, [&](auto ad) { a = ad; }, [](sdk::AdError) {});
    native->LoadInterstitialAd(
        {5}, [&](auto ad) { b = ad; }, [](sdk::AdError) {});
    Seconds(0.6);
    ASSERT_TRUE(a && b);
    ASSERT_TRUE(a->Show());
    EXPECT_FALSE(b->Show());
    Seconds(2.5);
    EXPECT_FALSE(sdk::AdStandIn::Current().RequestClose());
    Seconds(0.6);
    EXPECT_TRUE(sdk::AdStandIn::Current().RequestClose());
    EXPECT_TRUE(b->Show());
}

TEST_F(AdStandInTest, DestroyThrowsWhenToldAndADestroyedAdvertisementRaisesNothing) {
    InitOk();
    auto ad = LoadReward();
    settings().destroyThrows = true;
    EXPECT_THROW(ad->Destroy(), std::runtime_error);
    settings().destroyThrows = false;
    int events = 0;
    ad->rewardVerifiedEvent.AddListener(this, [&](sdk::RewardVerifyArgs) { ++events; });
    ad->closedEvent.AddListener(this, [&] { ++events; });
    ASSERT_TRUE(ad->Show());
    Seconds(15.05);  // the verdict is on its way
    ad->Destroy();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    Seconds(1);
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(ad->IsValid());
}

}  // namespace

// The per-user file overrides what it may: ids and behaviour, never the secret key.
TEST(AdStandInSettingsFile, OverridesTheNonSecretValuesAndIgnoresAKey) {
    engine::ScopedLogCapture log;
    engine::Engine engine;
    engine::UserSettings file;
    ASSERT_TRUE(file.LoadText(R"({"adMediaId": 42, "adRewardId": 9000000001, "adVerify": "never",
                                  "adLoadSeconds": 2, "adLoadResult": "sometimes", "adMediaKey": "FileKeyCanary"})",
                              "test"));
    engine.AddSystem(&file);
    const sdk::AdAccount account = sdk::DefaultAdAccount();
    EXPECT_EQ(account.mediaId, 42);
    EXPECT_EQ(account.rewardId, 9000000001LL);
    EXPECT_NE(account.mediaKey, "FileKeyCanary");
    EXPECT_EQ(account.mediaKey.size(), 64u);
    const sdk::AdStandInSettings s = sdk::AdStandInSettings::Defaults();
    EXPECT_EQ(s.verify, sdk::AdVerifyOutcome::Never);
    EXPECT_EQ(s.loadSeconds, 2.0);
    EXPECT_EQ(s.loadResult, sdk::AdLoadResult::Fill);  // a bad value keeps the build's, with a line
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "设置 adLoadResult 应为 fill、nofill 或 nonetwork，而不是 sometimes"));
    for (const auto& line : log.lines) EXPECT_EQ(line.text.find("FileKeyCanary"), std::string::npos) << line.text;
    engine.RemoveSystem(&file);
}

// Numbers outside what the stand-in can use are refused before any cast (1e300 to an id or a
// float duration was undefined behaviour), each with one line, and the build's value stays.
TEST(AdStandInSettingsFile, OutOfRangeNumbersKeepTheBuildValues) {
    engine::ScopedLogCapture log;
    engine::Engine engine;
    engine::UserSettings file;
    ASSERT_TRUE(file.LoadText(R"({"adMediaId": 1e300, "adRewardId": -5, "adInterstitialId": 2.5,
                                  "adLoadSeconds": -1, "adRewardSeconds": 1e300, "adVerifySeconds": 86400})",
                              "test"));
    const sdk::AdAccount built = sdk::DefaultAdAccount();  // before the file joins the engine
    engine.AddSystem(&file);
    const sdk::AdAccount account = sdk::DefaultAdAccount();
    EXPECT_EQ(account.mediaId, built.mediaId);
    EXPECT_EQ(account.rewardId, built.rewardId);
    EXPECT_EQ(account.interstitialId, built.interstitialId);
    const sdk::AdStandInSettings s = sdk::AdStandInSettings::Defaults();
    EXPECT_EQ(s.loadSeconds, sdk::AdStandInSettings{}.loadSeconds);
    EXPECT_EQ(s.rewardSeconds, sdk::AdStandInSettings{}.rewardSeconds);
    EXPECT_EQ(s.verifySeconds, 86400.0) << "a day is still a duration";
    int refused = 0;
    for (const auto& line : log.lines) refused += line.text.find("；沿用构建设置") != std::string::npos;
    EXPECT_EQ(refused, 5);
    engine.RemoveSystem(&file);
}

// Kept out of the fixture: the engine must go with the advertisement still on screen.
TEST(AdStandInTeardown, AnEngineEndingMidAdvertisementLeavesScaledTimeRunning) {
    {
        engine::Engine engine;
        sdk::AdStandIn::Current().settings = sdk::AdStandInSettings{};
        std::shared_ptr<sdk::RewardVideoAd> ad;
        sdk::AdSdk::Init(
            {1, std::string(64, 'x')}, [](std::string) {}, [](sdk::AdError) {});
        engine.RunFrames(10, kFrame);
        sdk::AdSdk::CreateAdNative()->LoadRewardVideoAd(
            {5}, [&](auto a) { ad = a; }, [](sdk::AdError) {});
        engine.RunFrames(40, kFrame);
        ASSERT_TRUE(ad && ad->Show());
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    }
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    engine::Engine next;
    EXPECT_FALSE(sdk::AdSdk::IsInitialized());  // nothing survives its engine
}

namespace {
struct Watcher {
    int closed = 0;
    int verified = 0;
    void OnClosed() { ++closed; }
    void OnVerified(sdk::RewardVerifyArgs args) { verified += args.isVerified ? 1 : 0; }
};
}  // namespace

TEST_F(AdStandInTest, AnAdvertisementNobodyHoldsIsReusedSoLaterCyclesAllocateNothing) {
    InitOk();
    std::shared_ptr<sdk::AdNative> native = sdk::AdSdk::CreateAdNative();
    Watcher watcher;
    std::shared_ptr<sdk::RewardVideoAd> held;
    std::vector<const sdk::Advertisement*> seen;
    seen.reserve(8);
    // A game's rewarded video: load, subscribe, show, watch to the end, close, release.
    auto cycle = [&] {
        native->LoadRewardVideoAd({7}, [&held](std::shared_ptr<sdk::RewardVideoAd> ad) { held = std::move(ad); },
                                  nullptr);
        Seconds(settings().loadSeconds);
        ASSERT_TRUE(held && held->IsValid());
        seen.push_back(held.get());
        held->closedEvent.Add(&watcher, &Watcher::OnClosed);
        held->rewardVerifiedEvent.Add(&watcher, &Watcher::OnVerified);
        ASSERT_TRUE(held->Show());
        Seconds(settings().rewardSeconds + settings().verifySeconds + 0.1);
        ASSERT_TRUE(sdk::AdStandIn::Current().RequestClose());
        Step(2);
        held->Destroy();
        held.reset();
    };
    cycle();
    cycle();
    const uint64_t before = engine::AllocationCounter::Count();
    cycle();
    EXPECT_EQ(engine::AllocationCounter::Count() - before, 0u);
    EXPECT_EQ(watcher.closed, 3);
    EXPECT_EQ(watcher.verified, 3);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_TRUE(seen[2] == seen[0] || seen[2] == seen[1]) << "the third load hands out a released advertisement";
    EXPECT_EQ(sdk::AdStandIn::Current().pendingCallbacks(), 0u);
}
