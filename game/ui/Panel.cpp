#include "Panel.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace game {

void Panel::Awake() {
    rectTrans = GetComponent<engine::RectTransform>();
    canvasGroup = GetComponent<engine::CanvasGroup>();
    if (!canvasGroup) canvasGroup = gameObject()->AddComponent<engine::CanvasGroup>();
    // An empty curve reads 0 everywhere: the open panel would be invisible.
    if (scaleCurve.length() == 0 || alphaCurve.length() == 0)
        engine::Debug::LogWarning(
            "{0}: scaleCurve 或 alphaCurve 没有关键帧，面板打开后会看不见（在场景文件里设置两条曲线）",
            gameObject()->name());
}

void Panel::OnDisable() {
    if (gameObject()->activeInHierarchy()) return;  // only disabled: the animation keeps running
    showAnimCoroutine = {};
    hideAnimCoroutine = {};
}

void Panel::Show() {
    if (panelIsOpen || showAnimCoroutine) return;
    if (hideAnimCoroutine) {
        StopCoroutine(hideAnimCoroutine);
        hideAnimCoroutine = {};
    }
    gameObject()->SetActive(true);
    showAnimCoroutine = StartCoroutine(ShowAnim());
}

void Panel::Hide() {
    if (!panelIsOpen || hideAnimCoroutine) return;
    if (showAnimCoroutine) {
        StopCoroutine(showAnimCoroutine);
        showAnimCoroutine = {};
    }
    hideAnimCoroutine = StartCoroutine(HideAnim());
}

engine::Routine Panel::ShowAnim() {
    SetInputBlocking(false);
    while (timer < animDuration) {
        timer += engine::Time::deltaTime();
        ApplyAnimation(timer / animDuration);
        co_await engine::WaitForNextFrame{};
    }
    ApplyAnimation(1.0f);
    SetInputBlocking(true);
    showAnimCoroutine = {};
    timer = animDuration;
    panelIsOpen = true;
}

engine::Routine Panel::HideAnim() {
    SetInputBlocking(false);
    while (timer > 0) {
        timer -= engine::Time::deltaTime();
        ApplyAnimation(timer / animDuration);
        co_await engine::WaitForNextFrame{};
    }
    ApplyAnimation(0.0f);
    SetInputBlocking(true);
    timer = 0;
    hideAnimCoroutine = {};
    gameObject()->SetActive(false);
    panelIsOpen = false;
}

void Panel::ApplyAnimation(float t) {
    if (engine::CanvasGroup* group = canvasGroup.get()) group->alpha = alphaCurve.Evaluate(t);
    const float scale = scaleCurve.Evaluate(t);
    transform()->SetLocalScale(engine::Vector3(scale, scale, scale));
}

void Panel::SetInputBlocking(bool on) {
    if (engine::CanvasGroup* group = canvasGroup.get()) group->blocksRaycasts = on;
}

std::string PanelTypeName(std::type_index type) {
    if (const engine::TypeInfo* info = engine::TypeRegistry::Get().Find(type)) return info->name;
    // Not registered: the C++ name without its namespace.
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace game
