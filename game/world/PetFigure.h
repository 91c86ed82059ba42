#pragma once
// A pet standing still as its row's figure (mesh and texture): the pet waiting in an incubation
// machine. The follower pets' controller, when it comes, dresses itself the same way.

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/render/components/MeshRenderer.h"

namespace game {

/// On the pet template (pool kind 宠物).
class PetFigure : public engine::Behaviour {
public:
    engine::Ref<engine::MeshFilter> meshFilter;
    engine::Ref<engine::MeshRenderer> petRenderer;
    /// The pet row it shows; -1 before Dress.
    int petConfigIdx = -1;

    /// Takes the mesh and texture of pet row `configIdx` ("Mesh/Pet/" + meshName, "Textures/Pet/" +
    /// meshTexture). A missing row is logged and the figure keeps its look.
    void Dress(int configIdx);

    static void Describe(engine::Fields<PetFigure>& f);
};

}  // namespace game
