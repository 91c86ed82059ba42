#pragma once
// Multicast events with snapshot semantics: a raise calls the subscribers present when it began,
// in subscription order. One added during a raise first runs on the next raise; one removed
// during a raise still runs in it. Subscribers that are engine objects are dropped once destroyed.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "Object.h"

namespace engine {

template <typename... Args>
class Event {
public:
    /// Subscribes `object`'s member function. The same (object, member) pair can be added more than
    /// once, like the delegates this mirrors; Remove takes off the last one added.
    template <typename T>
    void Add(T* object, void (T::*member)(Args...)) {
        Entry e;
        e.target = object;
        if constexpr (std::is_base_of_v<Object, T>) e.owner = static_cast<Object*>(object)->id();
        e.hasOwner = std::is_base_of_v<Object, T>;
        static_assert(sizeof(member) <= sizeof(e.memberBytes));
        std::memcpy(e.memberBytes, &member, sizeof(member));
        e.call = [](void* target, const unsigned char* bytes, Args... args) {
            void (T::*m)(Args...);
            std::memcpy(&m, bytes, sizeof(m));
            (static_cast<T*>(target)->*m)(args...);
        };
        Push(std::move(e));
    }

    /// Unsubscribes the most recent matching (object, member) pair; nothing when there is none.
    template <typename T>
    void Remove(T* object, void (T::*member)(Args...)) {
        unsigned char bytes[sizeof(Entry::memberBytes)] = {};
        std::memcpy(bytes, &member, sizeof(member));
        for (size_t i = entries_.size(); i-- > 0;) {
            Entry& e = entries_[i];
            if (e.removedAt == kAlive && e.target == object && std::memcmp(e.memberBytes, bytes, sizeof(bytes)) == 0 &&
                e.function == nullptr) {
                MarkRemoved(i);
                return;
            }
        }
    }

    /// Subscribes a free function or lambda under `key`; RemoveKey(key) takes it off. A key that is an
    /// engine object ties the subscription to that object's lifetime.
    void AddListener(const void* key, std::function<void(Args...)> fn, const Object* lifetime = nullptr) {
        Entry e;
        e.target = const_cast<void*>(key);
        if (lifetime) {
            e.owner = lifetime->id();
            e.hasOwner = true;
        }
        e.function = std::make_shared<std::function<void(Args...)>>(std::move(fn));
        Push(std::move(e));
    }
    /// Removes every listener added with `key`.
    void RemoveKey(const void* key) {
        for (size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].removedAt == kAlive && entries_[i].function && entries_[i].target == key) MarkRemoved(i);
    }

    /// Room for `count` subscriptions, for an event that is first subscribed to during play.
    void Reserve(size_t count) { entries_.reserve(count); }

    void RemoveAll() {
        for (size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].removedAt == kAlive) MarkRemoved(i);
    }

    /// Calls the snapshot of subscribers. Safe against adds and removes from inside a call.
    void Invoke(Args... args) {
        const uint64_t serial = ++serial_;
        const size_t count = entries_.size();
        ++depth_;
        for (size_t i = 0; i < count; ++i) {
            Entry& e = entries_[i];
            if (e.addedAt >= serial || e.removedAt < serial) continue;
            if (e.hasOwner && Object::Resolve(e.owner) == nullptr) {
                MarkRemoved(i);
                continue;
            }
            if (e.function) {
                auto fn = e.function;  // the vector may grow during the call
                (*fn)(args...);
            } else {
                void* target = e.target;
                auto call = e.call;
                unsigned char bytes[sizeof(Entry::memberBytes)];
                std::memcpy(bytes, e.memberBytes, sizeof(bytes));
                call(target, bytes, args...);
            }
        }
        if (--depth_ == 0) Compact();
    }

    /// Number of live subscriptions (destroyed owners not yet pruned are counted until the next raise).
    size_t Count() const {
        size_t n = 0;
        for (const Entry& e : entries_) n += e.removedAt == kAlive ? 1 : 0;
        return n;
    }

private:
    static constexpr uint64_t kAlive = UINT64_MAX;
    static constexpr size_t kFirstCapacity = 4;
    struct Entry {
        void* target = nullptr;
        ObjectId owner;
        bool hasOwner = false;
        alignas(std::max_align_t) unsigned char memberBytes[2 * sizeof(void*)] = {};
        void (*call)(void*, const unsigned char*, Args...) = nullptr;
        std::shared_ptr<std::function<void(Args...)>> function;
        uint64_t addedAt = 0;         // serial of the last raise begun before the add
        uint64_t removedAt = kAlive;  // serial of the last raise begun before the removal
    };

    void Push(Entry e) {
        // Panels subscribe when they open and leave when they close; room for a few subscribers
        // from the first one on keeps a panel's first opening off the heap.
        if (entries_.capacity() == 0) entries_.reserve(kFirstCapacity);
        e.addedAt = serial_;
        entries_.push_back(std::move(e));
    }
    void MarkRemoved(size_t i) {
        entries_[i].removedAt = serial_;
        pendingCompact_ = true;
        if (depth_ == 0) Compact();
    }
    void Compact() {
        if (!pendingCompact_ || depth_ != 0) return;
        std::erase_if(entries_, [](const Entry& e) { return e.removedAt != kAlive; });
        pendingCompact_ = false;
    }

    std::vector<Entry> entries_;
    uint64_t serial_ = 0;
    int depth_ = 0;
    bool pendingCompact_ = false;
};

}  // namespace engine
