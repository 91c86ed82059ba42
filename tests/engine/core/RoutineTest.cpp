#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

class Runner : public Behaviour {
public:
    std::vector<std::string> log;
    int64_t resumedFrame = -1;

    Routine Steps() {
        log.push_back("first");
        co_await WaitForNextFrame();
        log.push_back("second");
        co_await WaitForNextFrame();
        log.push_back("third");
    }
    Routine WaitOneSecond() {
        co_await WaitForSeconds(1.0f);
        resumedFrame = Time::frameCount();
    }
    Routine Inner() {
        log.push_back("inner start");
        co_await WaitForNextFrame();
        log.push_back("inner end");
    }
    Routine Outer() {
        log.push_back("outer start");
        co_await Inner();
        log.push_back("outer end");
    }
    Routine Immediate() {
        log.push_back("immediate");
        co_return;
    }
    Routine Forever() {
        while (true) {
            log.push_back("tick");
            co_await WaitForNextFrame();
        }
    }
    bool flag = false;
    Routine UntilFlag() {
        co_await WaitUntil([this] { return flag; });
        log.push_back("flag seen");
    }
};

Runner* MakeRunner() { return GameObject::Create("runner")->AddComponent<Runner>(); }

// Starts a zero-second wait from its Update once, and notes the frames it began and ended in.
class ShortWaiter : public Behaviour {
public:
    int64_t began = -1, ended = -1;
    void Update() override {
        if (began < 0) StartCoroutine(Wait());
    }
    Routine Wait() {
        began = Time::frameCount();
        co_await WaitForSeconds(0);
        ended = Time::frameCount();
    }
};

}  // namespace

TEST(Routine, FirstStepRunsInsideStartCoroutine) {
    Engine engine;
    Runner* r = MakeRunner();
    Coroutine handle = r->StartCoroutine(r->Steps());
    EXPECT_EQ(r->log, std::vector<std::string>{"first"});
    EXPECT_TRUE(handle);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(r->log.back(), "second");
    engine.Frame(1.0f / 60);
    EXPECT_EQ(r->log.back(), "third");
    EXPECT_EQ(engine.runningRoutineCount(), 0u);
}

TEST(Routine, FinishedInFirstStepGivesEmptyHandle) {
    Engine engine;
    Runner* r = MakeRunner();
    EXPECT_FALSE(r->StartCoroutine(r->Immediate()));
    EXPECT_EQ(r->log, std::vector<std::string>{"immediate"});
}

TEST(Routine, WaitForSecondsAtFixedFrameTime) {
    Engine engine;
    Runner* r = MakeRunner();
    engine.Frame(1.0f / 60);  // frame 0 done
    r->StartCoroutine(r->WaitOneSecond());
    const int64_t startFrame = Time::frameCount();
    engine.RunFrames(59);
    EXPECT_EQ(r->resumedFrame, -1);
    engine.RunFrames(1);
    EXPECT_EQ(r->resumedFrame, startFrame + 60);  // the 60th frame after the start
}

TEST(Routine, AwaitingAnotherRoutineResumesWhenItEnds) {
    Engine engine;
    Runner* r = MakeRunner();
    r->StartCoroutine(r->Outer());
    EXPECT_EQ(r->log, (std::vector<std::string>{"outer start", "inner start"}));
    engine.Frame(1.0f / 60);
    EXPECT_EQ(r->log, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
}

TEST(Routine, StopCoroutineAndDeactivationStopButDisablingDoesNot) {
    Engine engine;
    Runner* r = MakeRunner();
    Coroutine c = r->StartCoroutine(r->Forever());
    engine.RunFrames(2);
    EXPECT_EQ(r->log.size(), 3u);
    r->StopCoroutine(c);
    engine.RunFrames(2);
    EXPECT_EQ(r->log.size(), 3u);

    r->log.clear();
    r->StartCoroutine(r->Forever());
    r->SetEnabled(false);
    engine.RunFrames(1);
    EXPECT_EQ(r->log.size(), 2u);  // disabling keeps routines running
    r->SetEnabled(true);
    r->gameObject()->SetActive(false);
    engine.RunFrames(3);
    EXPECT_EQ(r->log.size(), 2u);
    EXPECT_EQ(engine.runningRoutineCount(), 0u);
}

TEST(Routine, DestroyingOwnerStopsRoutinesAndInvokes) {
    Engine engine;
    Runner* r = MakeRunner();
    int invoked = 0;
    r->StartCoroutine(r->Forever());
    r->Invoke([&] { ++invoked; }, 0.5f);
    Object::Destroy(r->gameObject());
    engine.RunFrames(60);
    EXPECT_EQ(engine.runningRoutineCount(), 0u);
    EXPECT_EQ(invoked, 0);
}

TEST(Routine, WaitUntilAndInvokeDelay) {
    Engine engine;
    Runner* r = MakeRunner();
    r->StartCoroutine(r->UntilFlag());
    engine.RunFrames(3);
    EXPECT_TRUE(r->log.empty());
    r->flag = true;
    engine.Frame(1.0f / 60);
    EXPECT_EQ(r->log, std::vector<std::string>{"flag seen"});

    int invoked = 0;
    r->Invoke([&] { ++invoked; }, 0.25f);
    engine.RunFrames(14);
    EXPECT_EQ(invoked, 0);
    engine.RunFrames(2);
    EXPECT_EQ(invoked, 1);
}

TEST(Routine, AZeroSecondWaitEndsInTheNextFrame) {
    Engine engine;
    auto* w = GameObject::Create("waiter")->AddComponent<ShortWaiter>();
    engine.RunFrames(3, 1.0f / 60);
    ASSERT_GE(w->began, 0);
    EXPECT_EQ(w->ended, w->began + 1);
}
