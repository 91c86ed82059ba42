#pragma once
// A prefab: an object tree loaded from a file into an inert template stage, copied by Instantiate.

#include <memory>

#include "Asset.h"
#include "GameObject.h"
#include "Scene.h"

namespace engine {

class Prefab : public Asset {
public:
    Prefab() : stage_(std::make_unique<Scene>("prefab stage", -1, true)) {}
    /// The template root; never live (no lifecycle runs on it), never found by scene searches.
    GameObject* root() const { return root_; }
    Scene& stage() { return *stage_; }
    void SetRoot(GameObject* root) { root_ = root; }

private:
    std::unique_ptr<Scene> stage_;
    GameObject* root_ = nullptr;
};

}  // namespace engine
