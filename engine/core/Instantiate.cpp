#include "Instantiate.h"

#include "Debug.h"
#include "Engine.h"
#include "TypeRegistry.h"

namespace engine {
namespace {

struct ClonePair {
    const Component* source;
    Component* copy;
    const TypeInfo* type;
};

GameObject* CloneStructure(const GameObject& source, Scene& scene, Transform* parent, CloneContext& ctx,
                           std::vector<ClonePair>& pairs) {
    GameObject* copy = scene.CreateGameObject(source.name(), parent, false);
    copy->SetTag(source.tag());
    copy->SetLayer(source.layer());
    copy->SetStatic(source.isStatic());
    // Inactive until the whole tree is built, so no lifecycle runs half-way.
    Transform* st = source.transform();
    Transform* ct = copy->transform();
    ct->SetLocalPosition(st->localPosition());
    ct->SetLocalRotation(st->localRotation());
    ct->SetLocalScale(st->localScale());
    ctx.Map(&source, copy);
    ctx.Map(st, ct);
    for (const auto& c : source.components()) {
        if (c.get() == st) continue;
        const Component& component = *c;
        const TypeInfo* type = TypeRegistry::Get().Find(std::type_index(typeid(component)));
        if (!type || !type->createComponent) {
            Debug::LogError("cannot copy component {0} on \"{1}\": its type is not registered",
                            typeid(component).name(), source.name());
            continue;
        }
        Component* made = copy->AddComponentOwned(type->createComponent(), false);
        ctx.Map(c.get(), made);
        pairs.push_back({c.get(), made, type});
    }
    for (int i = 0; i < st->childCount(); ++i) CloneStructure(*st->GetChild(i)->gameObject(), scene, ct, ctx, pairs);
    return copy;
}

void SetActiveSelfTree(const GameObject& source, GameObject& copy) {
    // activeSelf is copied after the build so that RefreshActive sees the final tree.
    if (!source.activeSelf()) copy.SetActive(false);
    for (int i = 0; i < source.transform()->childCount(); ++i)
        SetActiveSelfTree(*source.transform()->GetChild(i)->gameObject(), *copy.transform()->GetChild(i)->gameObject());
}

}  // namespace

struct InstantiateAccess {
    static GameObject* Run(const GameObject& original, Transform* parent, bool worldPositionStays,
                           const Vector3* position, const Quaternion* rotation) {
        Scene& scene = parent ? *parent->gameObject()->scene() : Engine::Current().activeScene();
        CloneContext ctx;
        std::vector<ClonePair> pairs;
        // Build detached (at the root of a scratch position) so that nothing goes live yet.
        Scene scratch("instantiate", -1, true);
        GameObject* copy = CloneStructure(original, scratch, nullptr, ctx, pairs);
        for (const ClonePair& p : pairs) p.type->copyFields(p.source, p.copy, ctx);
        copy->SetName(original.name() + "(Clone)");
        SetActiveSelfTree(original, *copy);
        // Move into the destination scene and place it while switched off, then switch it on:
        // Awake and OnEnable see the final parent and pose.
        Transform* t = copy->transform();
        scratch.roots_.clear();
        scratch.MoveSubtreeTo(copy, scene);
        scene.roots_.push_back(t);
        const bool activeSelf = copy->activeSelf();
        copy->InitActiveSelf(false);
        if (parent) {
            Vector3 lp = t->localPosition();
            Quaternion lr = t->localRotation();
            Vector3 ls = t->localScale();
            t->SetParent(parent, false);
            if (!worldPositionStays) {
                t->SetLocalPosition(lp);
                t->SetLocalRotation(lr);
                t->SetLocalScale(ls);
            } else {
                t->SetPosition(original.transform()->position());
                t->SetRotation(original.transform()->rotation());
            }
        } else if (const Transform* op = original.transform(); op->parent()) {
            // A live object nested somewhere: the copy starts where the original is in the world.
            t->SetPosition(op->position());
            t->SetRotation(op->rotation());
        }
        if (position) t->SetPosition(*position);
        if (rotation) t->SetRotation(*rotation);
        copy->InitActiveSelf(activeSelf);
        copy->RefreshActive(parent ? parent->gameObject()->activeInHierarchy() : true);
        return copy;
    }
};

GameObject* InstantiateInactive(const GameObject& original, Scene& scene, Transform* parent) {
    CloneContext ctx;
    std::vector<ClonePair> pairs;
    GameObject* copy = CloneStructure(original, scene, parent, ctx, pairs);
    for (const ClonePair& p : pairs) p.type->copyFields(p.source, p.copy, ctx);
    struct Walk {
        static void Apply(const GameObject& s, GameObject& c) {
            c.InitActiveSelf(s.activeSelf());
            for (int i = 0; i < s.transform()->childCount(); ++i)
                Apply(*s.transform()->GetChild(i)->gameObject(), *c.transform()->GetChild(i)->gameObject());
        }
    };
    Walk::Apply(original, *copy);
    return copy;
}

GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    return InstantiateAccess::Run(original, parent, worldPositionStays, nullptr, nullptr);
}

GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return InstantiateAccess::Run(original, parent, false, &position, &rotation);
}

GameObject* Instantiate(const Prefab* prefab, Transform* parent, bool worldPositionStays) {
    if (!prefab || !prefab->root()) {
        Debug::LogError("Instantiate: the prefab is missing");
        return nullptr;
    }
    return Instantiate(*prefab->root(), parent, worldPositionStays);
}

GameObject* Instantiate(const Prefab* prefab, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    if (!prefab || !prefab->root()) {
        Debug::LogError("Instantiate: the prefab is missing");
        return nullptr;
    }
    return Instantiate(*prefab->root(), position, rotation, parent);
}

}  // namespace engine
