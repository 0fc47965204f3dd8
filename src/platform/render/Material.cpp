/*
 * Stores a material's properties as a flat list searched by name, with every kind packed into a
 * Vector4. The typed setters go through Set and the typed getters through Find, so the rule of one
 * entry per name is kept in Set alone. The render queue is worked out from the shader name once,
 * at construction; assigning shader later leaves renderQueue as it was.
 */
#include "platform/render/Material.h"

#include <algorithm>
#include <utility>

namespace zp {

namespace {

int QueueForShader(std::string_view shader) {
    // This needs the exact name, while the next test accepts "Transparent" anywhere in the name.
    if (shader == "GuideMask") return Material::kOverlayQueue;
    if (shader.find("Transparent") != std::string_view::npos) return Material::kTransparentQueue;
    return Material::kOpaqueQueue;
}

}  // namespace

Material::Material(std::string name_, std::string shader_)
    : name(std::move(name_)), shader(std::move(shader_)), renderQueue(QueueForShader(shader)) {
    // Stores "_Color" as a real entry, so HasProperty finds it and the renderer's property list
    // includes it from the start.
    color(Color::White());
}

void Material::SetFloat(std::string_view property, float value) {
    Set(property, PropertyKind::Float, Vector4(value, 0, 0, 0));
}

float Material::GetFloat(std::string_view property, float fallback) const {
    const Property* p = Find(property, PropertyKind::Float);
    return p ? p->value.x : fallback;
}

void Material::SetVector(std::string_view property, Vector4 value) { Set(property, PropertyKind::Vector, value); }

Vector4 Material::GetVector(std::string_view property, Vector4 fallback) const {
    const Property* p = Find(property, PropertyKind::Vector);
    return p ? p->value : fallback;
}

void Material::SetColor(std::string_view property, Color value) {
    Set(property, PropertyKind::Color, Vector4(value.r, value.g, value.b, value.a));
}

Color Material::GetColor(std::string_view property, Color fallback) const {
    const Property* p = Find(property, PropertyKind::Color);
    return p ? Color(p->value.x, p->value.y, p->value.z, p->value.w) : fallback;
}

bool Material::HasProperty(std::string_view property) const {
    return std::any_of(properties_.begin(), properties_.end(),
                       [property](const Property& p) { return p.name == property; });
}

void Material::Set(std::string_view property, PropertyKind kind, Vector4 value) {
    for (Property& p : properties_) {
        if (p.name == property) {
            p.kind = kind;
            p.value = value;
            return;
        }
    }
    properties_.push_back(Property{std::string(property), kind, value});
}

// The pointer refers into properties_, so a Set that appends a new name can invalidate it.
const Material::Property* Material::Find(std::string_view property, PropertyKind kind) const {
    for (const Property& p : properties_) {
        // Names are unique, so a match of the wrong kind ends the search.
        if (p.name == property) return p.kind == kind ? &p : nullptr;
    }
    return nullptr;
}

}  // namespace zp
