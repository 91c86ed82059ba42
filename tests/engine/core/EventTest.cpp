#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"

using namespace engine;

namespace {

struct Listener {
    std::vector<std::string>* log = nullptr;
    std::string name;
    Event<int>* event = nullptr;
    Listener* other = nullptr;
    void Hear(int v) { log->push_back(name + std::to_string(v)); }
    void AddOther(int v) {
        Hear(v);
        event->Add(other, &Listener::Hear);
    }
    void RemoveOther(int v) {
        Hear(v);
        event->Remove(other, &Listener::Hear);
    }
};

struct ListeningBehaviour : Behaviour {
    int heard = 0;
    void Hear(int) { ++heard; }
};

}  // namespace

TEST(Event, AddedDuringRaiseFirstRunsOnNextRaise) {
    Event<int> e;
    std::vector<std::string> log;
    Listener a{&log, "a", &e}, c{&log, "c", &e};
    a.other = &c;
    e.Add(&a, &Listener::AddOther);
    e.Invoke(1);
    EXPECT_EQ(log, std::vector<std::string>{"a1"});
    log.clear();
    e.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a2", "c2"}));
}

TEST(Event, RemovedDuringRaiseStillRunsInIt) {
    Event<int> e;
    std::vector<std::string> log;
    Listener first{&log, "first", &e}, second{&log, "second", &e};
    first.other = &second;
    e.Add(&first, &Listener::RemoveOther);
    e.Add(&second, &Listener::Hear);
    e.Invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first1", "second1"}));
    log.clear();
    e.Invoke(2);
    EXPECT_EQ(log, std::vector<std::string>{"first2"});
}

TEST(Event, SamePairRemovedOnceAndDestroyedSubscribersDropped) {
    Engine engine;
    Event<int> e;
    std::vector<std::string> log;
    Listener a{&log, "a", &e};
    e.Add(&a, &Listener::Hear);
    e.Add(&a, &Listener::Hear);
    e.Remove(&a, &Listener::Hear);
    e.Invoke(1);
    EXPECT_EQ(log, std::vector<std::string>{"a1"});

    auto* b = GameObject::Create("b")->AddComponent<ListeningBehaviour>();
    e.Add(b, &ListeningBehaviour::Hear);
    e.Invoke(2);
    EXPECT_EQ(b->heard, 1);
    Object::Destroy(b->gameObject());
    engine.Frame(1.0f / 60);
    e.Invoke(3);  // must not touch the destroyed behaviour
    EXPECT_EQ(e.Count(), 1u);
}
