/*
 * Supplies the recipes for everything a gun fires: streaks that are only seen, single bullets that
 * carry a body, and a blast whose pellets are bullets under one root. Each recipe is a named
 * function that builds a new object under the parent it is given, so nothing is created until a
 * template is run. The pooled ones come as a list with a flag for where their copies live, while
 * the blast is handed out alone.
 */
#include "scene/BulletTemplates.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "player/Bullet.h"
#include "player/RepelBullet.h"
#include "player/ShotgunBullte.h"

namespace zp {
namespace {

// A thin streak stretched along the flight line.
Template Tracer(const std::string& name, Color color) {
    // Name and colour are captured by copy, because the recipe runs after this function has
    // returned.
    return Template{name, [name, color](Scene& scene, GameObject* parent) {
                        GameObject* root = scene.CreateObject(name, parent);
                        root->AddComponent<PhysicsBody>();
                        auto* streak = root->AddComponent<MeshRenderer>();
                        streak->mesh = MeshKind::Box;
                        streak->shapeScale = {0.03f, 0.03f, 1.2f};
                        streak->castShadows = false;
                        streak->sharedMaterial = Material::Create(name, "Unlit");
                        streak->sharedMaterial->color(color);
                        return root;
                    }};
}

// The bullet component is the one thing that differs between the hit bullets, so it is the
// template parameter.
template <typename B>
Template HitBullet(const std::string& name) {
    return Template{name, [name](Scene& scene, GameObject* parent) {
                        GameObject* root = scene.CreateObject(name, parent);
                        root->AddComponent<B>();
                        root->AddComponent<PhysicsBody>();
                        return root;
                    }};
}

// Pellet directions of the blast, in degrees (pitch, yaw): a centre and two rings.
constexpr Vector3 kSpread[] = {{0, 0, 0},   {0, 3, 0},   {0, -3, 0},  {3, 0, 0},   {-3, 0, 0},
                               {2, 2, 0},   {2, -2, 0},  {-2, 2, 0},  {-2, -2, 0}, {0, 6, 0},
                               {0, -6, 0},  {4, 4, 0},   {-4, -4, 0}, {4, -4, 0},  {-4, 4, 0}};

}  // namespace

std::vector<PooledTemplate> BulletTemplates() {
    std::vector<PooledTemplate> templates;
    templates.push_back({Tracer("Ballistic_01", Color{1.0f, 0.85f, 0.4f, 1.0f}), true});
    templates.push_back({Tracer("effect_jituiqiang", Color{0.35f, 0.75f, 1.0f, 1.0f}), true});
    templates.push_back({HitBullet<Bullet>("Ballistic_Entity"), false});
    templates.push_back({HitBullet<RepelBullet>("Ballistic_RepelEntity"), false});
    return templates;
}

Template ShotgunBlastTemplate() {
    return Template{"ShotgunBullte", [](Scene& scene, GameObject* parent) {
                        GameObject* root = scene.CreateObject("ShotgunBullte", parent);
                        auto* blast = root->AddComponent<ShotgunBullte>();
                        int index = 0;
                        // The angles are local to the root, so turning the root aims the whole
                        // fan. The third entry, {0, -3, 0}, becomes "Pellet2", yawed 3 degrees to
                        // one side.
                        for (Vector3 angles : kSpread) {
                            GameObject* pellet = root->CreateChild("Pellet" + std::to_string(index++));
                            pellet->localEulerAngles(angles);
                            // The list keeps the order of kSpread, so its first bullet is the one
                            // that flies straight ahead.
                            blast->bullets.push_back(pellet->AddComponent<Bullet>());
                            pellet->AddComponent<PhysicsBody>();
                        }
                        // Comes after the loop, when the list holds all fifteen pellets.
                        blast->MakeRoomForSpread();
                        return root;
                    }};
}

}  // namespace zp
