#pragma once
// A generic finite-state machine: one owned instance per state class, at most one current.

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "IFSMState.h"
#include "engine/core/Debug.h"

namespace game {

/// The unqualified class name of `type` ("PlayerState_Idle"), as the switch log line shows it.
const std::string& FsmClassName(std::type_index type);

/// Holds the registered states keyed by their concrete class. The owner calls OnUpdate once per
/// frame; the current state decides by itself when to call SwitchState. States are never removed.
template <typename T>
class FSMBase {
    static_assert(std::is_base_of_v<IFSMState, T>);

public:
    using StateMap = std::unordered_map<std::type_index, std::unique_ptr<T>>;

    virtual ~FSMBase() = default;

    /// The registered states by class; read and written by the owner only while filling the machine.
    StateMap& stateDic() { return stateDic_; }
    const StateMap& stateDic() const { return stateDic_; }

    /// Registers `state` under its concrete class. A class registered before keeps its first
    /// object; the new one is dropped.
    void AddState(std::unique_ptr<T> state) {
        if (!state) return;
        const std::type_index type(typeid(*state));
        // The switch line names the classes: demangled now, not at a first switch during play.
        (void)FsmClassName(type);
        stateDic_.try_emplace(type, std::move(state));
    }

    /// Makes the registered state of class `nextStateType` current: Exit of the old one (after the
    /// line "当前{0} 切换到 {1}"), then Enter of the new one. Switching to the current class does
    /// nothing; an unregistered class is a programming error (logged, no switch).
    void SwitchState(std::type_index nextStateType) {
        auto it = stateDic_.find(nextStateType);
        if (it == stateDic_.end()) {
            engine::Debug::LogError("状态机没有注册状态 {0}：先 AddState 再切换", FsmClassName(nextStateType));
            return;
        }
        T* next = it->second.get();
        if (next == currentState) return;
        if (currentState) {
            engine::Debug::Log("当前{0} 切换到 {1}", FsmClassName(typeid(*currentState)), FsmClassName(nextStateType));
            currentState->Exit();
        }
        currentState = next;
        currentState->Enter();
    }
    template <typename S>
    void SwitchState() {
        SwitchState(std::type_index(typeid(S)));
    }

    /// Calls the current state's LogicalUpdate; nothing before the first switch.
    void OnUpdate() {
        if (currentState) currentState->LogicalUpdate();
    }

protected:
    /// The current state; null until the first switch.
    T* currentState = nullptr;

private:
    StateMap stateDic_;
};

}  // namespace game
