#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

namespace zp {

// Four floats, for material vectors such as a guide overlay's hole centre.
struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vector4(Vector3 v, float w_ = 0) : x(v.x), y(v.y), z(v.z), w(w_) {}
    constexpr Vector4(Vector2 v) : x(v.x), y(v.y) {}
    constexpr bool operator==(const Vector4&) const = default;

    constexpr Vector3 xyz() const { return {x, y, z}; }
    constexpr Vector2 xy() const { return {x, y}; }
};

// A look shared by every renderer that holds it: changing a property here
// changes it on all of them (the burning zombies share one fire material and
// all show the alpha set last). Copy one (std::make_shared<Material>(*other))
// for a look of its own.
//
// Properties are named ("_Color", "_Center", "_Slider"); a name holds one
// value of one kind, and setting it with another kind replaces it. Getting a
// missing property, or one of another kind, gives the default passed in.
// Setting an existing property never allocates.
class Material {
public:
    static constexpr int kOpaqueQueue = 2000;
    static constexpr int kTransparentQueue = 3000;  // drawn after opaque, back to front, blended
    static constexpr int kOverlayQueue = 4000;      // screen overlays such as the guide mask

    // The main colour is white until set. The render queue follows the
    // shader kind: "Transparent" → transparent, "GuideMask" → overlay,
    // anything else ("Standard", "Unlit") → opaque.
    explicit Material(std::string name = "Material", std::string shader = "Standard");

    static std::shared_ptr<Material> Create(std::string name, std::string shader = "Standard") {
        return std::make_shared<Material>(std::move(name), std::move(shader));
    }

    std::string name;
    std::string shader;  // shader kind the renderer picks its program by
    int renderQueue = kOpaqueQueue;

    bool IsTransparent() const { return renderQueue >= kTransparentQueue; }

    // The main colour, property "_Color".
    Color color() const { return GetColor(kColor, Color::White()); }
    void color(Color value) { SetColor(kColor, value); }

    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property, float fallback = 0.0f) const;
    void SetVector(std::string_view property, Vector4 value);
    Vector4 GetVector(std::string_view property, Vector4 fallback = {}) const;
    void SetColor(std::string_view property, Color value);
    Color GetColor(std::string_view property, Color fallback = Color::White()) const;
    bool HasProperty(std::string_view property) const;

    // Every property, for the renderer to upload.
    enum class PropertyKind { Float, Vector, Color };
    struct Property {
        std::string name;
        PropertyKind kind;
        Vector4 value;  // a float in x; a colour as r, g, b, a
    };
    const std::vector<Property>& properties() const { return properties_; }

    static constexpr std::string_view kColor = "_Color";

private:
    void Set(std::string_view property, PropertyKind kind, Vector4 value);
    const Property* Find(std::string_view property, PropertyKind kind) const;

    std::vector<Property> properties_;
};

}  // namespace zp
