#include "engine/render/PropertySet.h"

namespace engine {

PropertySet::Entry& PropertySet::Slot(int id, PropertyType type) {
    for (auto& e : entries_) {
        if (e.id == id) {
            if (e.type != type) e.texture.reset();
            e.type = type;
            return e;
        }
    }
    entries_.push_back({id, type, Vector4(0.0f), nullptr});
    return entries_.back();
}

void PropertySet::SetFloat(int id, float value) { Slot(id, PropertyType::Float).value = Vector4(value, 0, 0, 0); }

void PropertySet::SetColor(int id, const Color& c) {
    Slot(id, PropertyType::Color).value = Vector4(c.r, c.g, c.b, c.a);
}

void PropertySet::SetVector(int id, const Vector4& value) { Slot(id, PropertyType::Vector).value = value; }

void PropertySet::SetTexture(int id, std::shared_ptr<Texture> texture) {
    Slot(id, PropertyType::Texture).texture = std::move(texture);
}

const PropertySet::Entry* PropertySet::Find(int id, PropertyType type) const {
    for (const auto& e : entries_)
        if (e.id == id) return e.type == type ? &e : nullptr;
    return nullptr;
}

bool PropertySet::Has(int id) const {
    for (const auto& e : entries_)
        if (e.id == id) return true;
    return false;
}

float PropertySet::GetFloat(int id, float fallback) const {
    const Entry* e = Find(id, PropertyType::Float);
    return e ? e->value.x : fallback;
}

Color PropertySet::GetColor(int id, const Color& fallback) const {
    const Entry* e = Find(id, PropertyType::Color);
    return e ? Color{e->value.x, e->value.y, e->value.z, e->value.w} : fallback;
}

std::shared_ptr<Texture> PropertySet::GetTexture(int id) const {
    const Entry* e = Find(id, PropertyType::Texture);
    return e ? e->texture : nullptr;
}

}  // namespace engine
