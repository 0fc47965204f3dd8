#include "scene/Battlefield.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/Collider.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "scene/ArtSwitch.h"
#include "scene/EnvironmentMood.h"
#include "scene/Shapes.h"
#include "scene/ShopSigns.h"
#include "scene/StreetProps.h"
#include "scene/SurfaceTextures.h"
#include "waves/DestinationManager.h"

namespace zp {
namespace {

// The road the zombies walk along: x from -10 to 10, z from -4 to 56.
constexpr Vector3 kGroundCentre{0.0f, -0.5f, 26.0f};
constexpr Vector3 kGroundSize{20.0f, 1.0f, 60.0f};

struct Theme {
    const char* name;
    Color ground;
    Color sides;
    Color obstacle;
    Color accent;
    float facade;  // the walls' pattern: 0 houses, 1 ruins, 2 hedges
    Color lampPole;
    Surface groundSurface;  // the road's texture, laid `groundScale` metres a tile
    float groundScale;
    Color groundTint;
};

const Theme kThemes[] = {
    {"Street", {0.30f, 0.31f, 0.33f}, {0.42f, 0.38f, 0.34f}, {0.55f, 0.16f, 0.12f}, {0.85f, 0.75f, 0.20f}, 0.0f,
     {0.25f, 0.27f, 0.3f}, Surface::Asphalt, 10.0f, {1.0f, 1.0f, 1.0f, 1.0f}},
    {"Park", {0.28f, 0.40f, 0.22f}, {0.20f, 0.32f, 0.16f}, {0.40f, 0.28f, 0.16f}, {0.55f, 0.60f, 0.30f}, 2.0f,
     {0.12f, 0.2f, 0.14f}, Surface::Hedge, 3.0f, {0.72f, 0.85f, 0.62f, 1.0f}},
    {"Wasteland", {0.52f, 0.44f, 0.32f}, {0.40f, 0.33f, 0.25f}, {0.30f, 0.30f, 0.32f}, {0.75f, 0.45f, 0.15f}, 1.0f,
     {0.38f, 0.25f, 0.16f}, Surface::Concrete, 6.0f, {1.05f, 0.88f, 0.66f, 1.0f}},
};

// The street's art seed for its shop signs.
constexpr std::uint32_t kShopSignSeed = 2;

// Obstacles zombies walk around, per environment (centre, size).
struct Block {
    Vector3 centre;
    Vector3 size;
};
const std::vector<Block> kBlocks[] = {
    {{{-5.0f, 0.6f, 16.0f}, {2.2f, 1.2f, 4.2f}}, {{5.5f, 0.6f, 10.0f}, {2.2f, 1.2f, 4.2f}}, {{0.5f, 0.5f, 21.0f}, {1.4f, 1.0f, 1.4f}}},
    {{{-3.5f, 1.0f, 12.0f}, {1.2f, 2.0f, 1.2f}}, {{4.0f, 1.0f, 18.0f}, {1.2f, 2.0f, 1.2f}}, {{-6.5f, 1.0f, 22.0f}, {1.2f, 2.0f, 1.2f}}},
    {{{0.0f, 0.5f, 14.0f}, {5.0f, 1.0f, 1.0f}}, {{-6.0f, 0.7f, 19.0f}, {2.0f, 1.4f, 2.0f}}, {{6.0f, 0.7f, 22.0f}, {2.0f, 1.4f, 2.0f}}},
};

// A look the window draws with a painted surface, tinted (`mode` 1: house fronts).
void Surfaced(Material& look, Surface surface, float scale, Color tint, float mode = 0.0f) {
    look.shader = "Surface";
    look.SetFloat("_Surface", static_cast<float>(surface));
    look.SetFloat("_Scale", scale);
    look.SetFloat("_Mode", mode);
    look.color(tint);
}

// What an obstacle looks like: cars and oil drums in the street, trees in
// planters in the park, a road block and rusty drums in the wasteland.
void DressObstacle(GameObject& obstacle, int environment, int n, Vector3 size, const Theme& theme) {
    switch (environment) {
        case 0:
            if (n < 2) {
                street::Car(obstacle, size, n == 0 ? Color{0.2f, 0.32f, 0.5f, 1.0f} : theme.obstacle);
            } else {
                street::Barrels(obstacle, size, {0.2f, 0.42f, 0.3f, 1.0f});
            }
            break;
        case 1: street::Tree(obstacle, size, {0.2f, 0.42f, 0.16f, 1.0f}); break;
        default:
            if (n == 0) {
                street::Barrier(obstacle, size, theme.accent);
            } else {
                street::Barrels(obstacle, size, {0.5f, 0.26f, 0.14f, 1.0f});
            }
            break;
    }
}

// The light of an environment as the window draws it: its mood, the lamps'
// lights it switches, the shade along each wall's foot, and the road's
// surface running on under the walls so that no sky shows between them
// (what the zombies walk on and the aim hits stays as it is).
void AddWindowLight(GameObject& root, int index, GameObject& ground, const std::vector<GameObject*>& walls,
                    const std::vector<GameObject*>& lamps) {
    auto* mood = root.AddComponent<EnvironmentMood>();
    mood->environment = index;
    for (GameObject* lamp : lamps) mood->lamps.emplace_back(street::LampLight(*lamp, lamp->position().x < 0.0f));
    for (GameObject* wall : walls) {
        const float side = wall->position().x < 0.0f ? -1.0f : 1.0f;
        street::WallFoot(root, {side * kSideWallFace, 0.0f, wall->position().z}, 6.4f, 2.4f, false);
    }
    ground.GetComponent<MeshRenderer>()->shapeScale.x = 2.0f * kSideWallFace + 1.0f;
}

GameObject* BuildEnvironment(Scene& scene, GameObject* parent, int index) {
    const Theme& theme = kThemes[index];
    GameObject* root = scene.CreateObject(std::string("Environment") + theme.name, parent);

    GameObject* ground = Box(root, "Ground", kGroundCentre, kGroundSize, theme.ground);
    ground->GetComponent<MeshRenderer>()->castShadows = false;
    Surfaced(*ground->GetComponent<MeshRenderer>()->sharedMaterial, theme.groundSurface, theme.groundScale,
             theme.groundTint);
    // The plane the crosshair aims at.
    ground->layer("Plane");
    Collider::AddBox(*ground, kGroundSize / 2);

    auto* surface = root->AddComponent<NavMeshSurface>();
    surface->geometry.walkable.push_back(NavBox{kGroundCentre, kGroundSize});

    std::vector<GameObject*> walls, lamps;
    // Walls of the street on both sides, beyond the walkable ground: house
    // fronts with windows and doors, or hedges in the park, each a little
    // different in colour.
    std::vector<HouseFront> fronts;
    for (float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < kSideWalls; ++i) {
            const float height = 3.0f + static_cast<float>((i * 7 + index * 3) % 4);
            fronts.push_back({side, 4.0f + 10.0f * static_cast<float>(i), 8.5f, height});
            const float shade = 0.88f + 0.06f * static_cast<float>((i * 5 + (side > 0 ? 2 : 0)) % 4);
            const float z = kFirstSideWallZ + kSideWallSpacing * static_cast<float>(i);
            GameObject* wall = Box(root, side < 0 ? "SideL" : "SideR", {side * (kSideWallFace + 2.5f), height / 2, z},
                                   {5.0f, height, kSideWallLength}, {theme.sides.r * shade, theme.sides.g * shade, theme.sides.b, 1.0f});
            Material& look = *wall->GetComponent<MeshRenderer>()->sharedMaterial;
            if (index == 0) {
                Surfaced(look, Surface::Facade, 0.0f, {shade, shade * 0.96f, shade * 0.9f, 1.0f}, 1.0f);
            } else if (index == 1) {
                Surfaced(look, Surface::Hedge, 2.5f, {shade, shade, shade, 1.0f});
            } else {
                look.shader = "Facade";  // the ruins keep their broken and boarded windows
                look.SetFloat("_Style", theme.facade);
            }
            walls.push_back(wall);
        }
    }
    int n = 0;
    for (const Block& block : kBlocks[index]) {
        GameObject* obstacle = root->CreateChild("Obstacle" + std::to_string(n));
        obstacle->localPosition(block.centre);
        DressObstacle(*obstacle, index, n++, block.size, theme);
        Collider::AddBox(*obstacle, block.size / 2);
        surface->geometry.obstacles.push_back(NavBox{block.centre, block.size});
    }
    // Street lamps along both kerbs, their arms over the road.
    std::vector<Vector2> lampSpots;
    for (int i = 0; i < 4; ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        lampSpots.push_back({side * 10.2f, 7.0f + 11.0f * static_cast<float>(i)});
        lamps.push_back(street::Lamp(*root, {lampSpots.back().x, 0.0f, lampSpots.back().y}, side < 0, theme.lampPole));
    }
    // The street's shops hang their signs on the house fronts.
    if (index == 0) HangShopSigns(*root, PlaceShopSigns(fronts, kSideWallFace, lampSpots, kShopSignSeed), kSideWallFace);
    // The line the zombies must not cross: a painted stripe in front of the post.
    GameObject* stripe = Box(root, "Stripe", {0.0f, 0.01f, 2.2f}, {20.0f, 0.02f, 0.3f}, theme.accent);
    stripe->GetComponent<MeshRenderer>()->castShadows = false;
    if (DrawsBodies()) AddWindowLight(*root, index, *ground, walls, lamps);
    // Hidden until the screen switcher shows the level's own, so that only
    // that one builds its navigation mesh at start-up.
    root->SetActive(false);
    return root;
}

}  // namespace

BattlefieldParts BuildBattlefield(Scene& scene) {
    BattlefieldParts parts;
    GameObject* environments = scene.CreateObject("Environments");
    for (int i = 0; i < 3; ++i) parts.environments.emplace_back(BuildEnvironment(scene, environments, i));

    GameObject* destinations = scene.CreateObject("Destinations");
    auto* manager = destinations->AddComponent<DestinationManager>();
    for (float x : {-2.4f, -0.8f, 0.8f, 2.4f}) {
        GameObject* point = destinations->CreateChild("Point");
        point->localPosition({x, 0.0f, 3.2f});
        manager->transforms.emplace_back(point);
        parts.destinations.emplace_back(point);
    }

    // Spawn rectangles: x along world x, y along world z.
    // Beyond the obstacles, far enough for a walk of a quarter of a minute.
    parts.firstArea = Rect{-9.0f, 27.0f, 5.0f, 6.0f};
    parts.secondArea = Rect{-2.5f, 29.0f, 5.0f, 6.0f};
    parts.thirdArea = Rect{4.0f, 27.0f, 5.0f, 6.0f};
    parts.teleportArea = Rect{-4.0f, 12.0f, 8.0f, 4.0f};

    GameObject* sun = scene.CreateObject("Sun");
    sun->LookAt(Vector3{-0.4f, -1.0f, 0.6f});
    sun->AddComponent<Light>();
    return parts;
}

}  // namespace zp
