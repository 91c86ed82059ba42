#include "Object.h"

#include <vector>

namespace engine {
namespace {

// Slot table behind the checked handles. A freed slot bumps its generation, so every handle to
// the old occupant resolves to null even after the slot is reused.
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct SlotTable {
    std::vector<Slot> slots;
    std::vector<uint32_t> freeList;
};

// Never destroyed: assets cached in statics may release objects during static destruction.
SlotTable& Table() {
    static SlotTable* table = new SlotTable;
    return *table;
}

}  // namespace

Object::Object() {
    SlotTable& t = Table();
    uint32_t index;
    if (!t.freeList.empty()) {
        index = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    t.slots[index].object = this;
    id_ = {index, t.slots[index].generation};
}

Object::~Object() {
    SlotTable& t = Table();
    Slot& s = t.slots[id_.index];
    s.object = nullptr;
    if (++s.generation == 0) s.generation = 1;  // generation 0 means "null handle"
    t.freeList.push_back(id_.index);
}

Object* Object::Resolve(ObjectId id) {
    const SlotTable& t = Table();
    if (id.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}

}  // namespace engine
