/*
 * Assembles complete zombies in code and offers them as named templates that build a copy on
 * demand. A table of looks drives everything: its model number selects the zombie class, the
 * colours and the proportions. BuildZombie makes the common object tree (model, hit zones, status
 * effects, animator), and BuildKind then adds what marks the kind. The model is either one skinned
 * body moved by ZombieBodyMotion or a set of plain shapes, as DrawsBodies decides for each copy
 * built.
 */
#include "scene/ZombieTemplates.h"

#include <cstdint>
#include <memory>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "scene/ArtSwitch.h"
#include "scene/BloodLooks.h"
#include "scene/CopyVariety.h"
#include "scene/Shapes.h"
#include "scene/SpecialZombieLooks.h"
#include "scene/ZombieBodyArt.h"
#include "scene/ZombieBodyMotion.h"
#include "scene/ZombieSkeleton.h"
#include "waves/ObjectPoolManager.h"
#include "zombies/BuffZombie.h"
#include "zombies/ClonedZombie.h"
#include "zombies/CoinZombie.h"
#include "zombies/FlameZombie.h"
#include "zombies/RestoreZombie.h"
#include "zombies/ShieldZombie.h"
#include "zombies/SpeedChangeZombie.h"
#include "zombies/TeleportZombie.h"
#include "zombies/ThrowingZombie.h"
#include "zombies/Zombie.h"
#include "zombies/ZombieZones.h"

namespace zp {
namespace {

// How one model looks: proportions and colours of its parts.
struct ModelLook {
    // The key that LookOf searches by and BuildKind switches on; keep it unique, since the first
    // matching row wins.
    int model;
    Color skin;
    Color shirt;
    Color pants;
    float girth = 1.0f;   // torso width
    float height = 1.0f;  // overall height factor
    enum class Extra { None, Helmet, Backpack, Barrel, Horns, Crown, Halo } extra = Extra::None;
};

constexpr Color kSkinGreen{0.45f, 0.62f, 0.38f};
constexpr Color kSkinGrey{0.55f, 0.58f, 0.52f};
constexpr Color kSkinPale{0.70f, 0.72f, 0.60f};

// Rows may stop early: girth and height then stay 1 and there is no extra, as for model 1. Every
// row also becomes a template through ZombieModelNumbers, and the first row is the look for an
// unknown number.
const ModelLook kLooks[] = {
    {1, kSkinGreen, {0.35f, 0.30f, 0.55f}, {0.25f, 0.22f, 0.20f}},
    {2, kSkinPale, {0.75f, 0.20f, 0.18f}, {0.20f, 0.25f, 0.45f}, 0.85f, 0.95f},
    {3, kSkinGrey, {0.30f, 0.28f, 0.25f}, {0.18f, 0.18f, 0.18f}, 1.45f, 1.1f, ModelLook::Extra::Horns},
    {4, {0.55f, 0.65f, 0.35f}, {0.60f, 0.55f, 0.40f}, {0.30f, 0.25f, 0.20f}, 1.7f, 0.95f},
    {5, kSkinGreen, {0.5f, 0.5f, 0.5f}, {0.3f, 0.3f, 0.3f}},
    {6, {0.45f, 0.50f, 0.75f}, {0.20f, 0.20f, 0.45f}, {0.15f, 0.15f, 0.30f}, 0.9f, 1.0f, ModelLook::Extra::Halo},
    {7, kSkinGreen, {0.40f, 0.45f, 0.20f}, {0.25f, 0.30f, 0.15f}, 1.0f, 1.0f, ModelLook::Extra::Backpack},
    {8, kSkinPale, {0.90f, 0.90f, 0.90f}, {0.70f, 0.75f, 0.75f}, 1.0f, 1.0f, ModelLook::Extra::Crown},
    {9, kSkinGrey, {0.25f, 0.30f, 0.40f}, {0.20f, 0.20f, 0.25f}, 1.1f, 1.0f},
    {10, {0.60f, 0.50f, 0.40f}, {0.85f, 0.75f, 0.15f}, {0.25f, 0.25f, 0.25f}, 0.8f, 0.9f},
    {11, {0.70f, 0.40f, 0.25f}, {0.80f, 0.35f, 0.10f}, {0.30f, 0.15f, 0.10f}, 1.1f, 1.0f, ModelLook::Extra::Barrel},
    {12, {0.50f, 0.70f, 0.55f}, {0.20f, 0.55f, 0.50f}, {0.15f, 0.35f, 0.30f}, 1.5f, 1.15f},
    {13, kSkinPale, {0.95f, 0.80f, 0.20f}, {0.55f, 0.40f, 0.10f}, 0.9f, 0.9f, ModelLook::Extra::Crown},
    {14, kSkinGreen, {0.20f, 0.65f, 0.85f}, {0.15f, 0.30f, 0.45f}, 1.2f, 1.1f, ModelLook::Extra::Halo},
    {15, kSkinGrey, {0.85f, 0.70f, 0.25f}, {0.45f, 0.35f, 0.15f}, 1.25f, 1.1f, ModelLook::Extra::Helmet},
    {16, {0.55f, 0.45f, 0.70f}, {0.45f, 0.25f, 0.60f}, {0.25f, 0.15f, 0.35f}, 1.2f, 1.1f, ModelLook::Extra::Halo},
    {17, kSkinGreen, {0.30f, 0.50f, 0.30f}, {0.35f, 0.30f, 0.25f}, 1.05f, 1.02f, ModelLook::Extra::Helmet},
    {18, kSkinPale, {0.55f, 0.35f, 0.25f}, {0.25f, 0.25f, 0.35f}, 0.95f, 0.97f},
    {19, kSkinGreen, {0.85f, 0.45f, 0.60f}, {0.20f, 0.20f, 0.20f}, 0.85f, 0.95f},
};

MeshRenderer* Part(GameObject* parent, const std::string& name, MeshKind mesh, Vector3 position, Vector3 scale,
                   Color color) {
    return Shape(parent, name, mesh, position, scale, Paint(name, color));
}

// Two eyes that glow out of the head's front: one flat bar of the "Glow"
// look, which the renderer draws as a pair of eyes with a halo each (one
// object, not two, for the scene walk). Above the head's middle, it rides on
// the head.
void AddEyes(GameObject* model, float h) {
    // Made once and shared by the eyes of all zombies, so a change to its colour shows on every
    // one of them.
    static const std::shared_ptr<Material> glow = [] {
        auto material = Material::Create("ZombieEyes", "Glow");
        material->color(Color{1.0f, 0.78f, 0.25f, 1.0f});
        return material;
    }();
    GameObject* eyes = model->CreateChild("Eyes");
    eyes->localPosition({0.0f, 1.7f * h, 0.17f});
    auto* renderer = eyes->AddComponent<MeshRenderer>();
    renderer->mesh = MeshKind::Box;
    renderer->shapeScale = {0.2f, 0.04f, 0.035f};
    renderer->sharedMaterial = glow;
    renderer->castShadows = false;
}

// The plain model: a box, a sphere and capsules.
void AddParts(GameObject& model, const ModelLook& look) {
    const float h = look.height;
    const float g = look.girth;
    // Girth widens the torso and moves the limbs outwards but leaves head and limbs as thick as
    // before. For model 4, with girth 1.7, the torso is 0.935 wide and the arms sit 0.612 from the
    // middle.
    Part(&model, "Torso", MeshKind::Box, {0, 1.15f * h, 0}, {0.55f * g, 0.65f * h, 0.32f * g}, look.shirt);
    Part(&model, "Head", MeshKind::Sphere, {0, 1.68f * h, 0.02f}, {0.36f, 0.38f, 0.36f}, look.skin);
    Part(&model, "ArmL", MeshKind::Capsule, {-0.36f * g, 1.2f * h, 0.18f}, {0.14f, 0.32f * h, 0.14f}, look.skin);
    Part(&model, "ArmR", MeshKind::Capsule, {0.36f * g, 1.2f * h, 0.18f}, {0.14f, 0.32f * h, 0.14f}, look.skin);
    Part(&model, "LegL", MeshKind::Capsule, {-0.14f * g, 0.42f * h, 0}, {0.17f, 0.42f * h, 0.17f}, look.pants);
    Part(&model, "LegR", MeshKind::Capsule, {0.14f * g, 0.42f * h, 0}, {0.17f, 0.42f * h, 0.17f}, look.pants);
}

void AddExtra(GameObject& parent, const ModelLook& look) {
    const float h = look.height;
    GameObject* model = &parent;
    // Extras are placed by the height factor but keep one size for all kinds. They are children of
    // the model object, not of a bone.
    switch (look.extra) {
        case ModelLook::Extra::Helmet:
            Part(model, "Helmet", MeshKind::Sphere, {0, 1.8f * h, 0}, {0.42f, 0.2f, 0.42f}, {0.3f, 0.33f, 0.3f});
            break;
        case ModelLook::Extra::Backpack:
            Part(model, "Backpack", MeshKind::Box, {0, 1.2f * h, -0.25f}, {0.4f, 0.5f, 0.2f}, {0.45f, 0.35f, 0.2f});
            break;
        case ModelLook::Extra::Barrel:
            Part(model, "Tank", MeshKind::Cylinder, {0, 1.25f * h, -0.28f}, {0.25f, 0.45f, 0.25f}, {0.8f, 0.2f, 0.1f});
            break;
        case ModelLook::Extra::Horns:
            Part(model, "HornL", MeshKind::Capsule, {-0.15f, 1.9f * h, 0}, {0.06f, 0.14f, 0.06f}, {0.9f, 0.85f, 0.7f});
            Part(model, "HornR", MeshKind::Capsule, {0.15f, 1.9f * h, 0}, {0.06f, 0.14f, 0.06f}, {0.9f, 0.85f, 0.7f});
            break;
        case ModelLook::Extra::Crown:
            Part(model, "Crown", MeshKind::Cylinder, {0, 1.9f * h, 0}, {0.26f, 0.08f, 0.26f}, {1.0f, 0.85f, 0.2f});
            break;
        case ModelLook::Extra::Halo:
            // Takes the shirt's colour, so the halo differs by kind while the other extras have
            // fixed colours.
            Part(model, "Halo", MeshKind::Cylinder, {0, 2.05f * h, 0}, {0.4f, 0.02f, 0.4f}, look.shirt);
            break;
        case ModelLook::Extra::None:
            break;
    }
}

// The window's model: one skinned body of the model's kind, a variant by
// the copy's number (not the game's random numbers). Returns that number.
std::uint32_t AddBody(SkinnedMeshRenderer& skin, int model) {
    // One count for all models together. It is raised before use, so the first copy is 1, and 0 is
    // left to mean that no body was made.
    static std::uint32_t copies = 0;
    const std::uint32_t copy = ++copies;
    // AddMotion asks with the same model and copy number to get the skeleton that belongs to this
    // body; a different number could pair the skin with other proportions.
    const ZombieBodyArt& art = ZombieBodyFor(model, static_cast<int>(copy));
    skin.body = art.body;
    skin.headBone = kHead;
    skin.chestBone = kChest;
    skin.headHeight = 1.55f * art.height;
    return copy;
}

// The motion that poses the body, once the zones it listens to are there.
void AddMotion(Zombie& zombie, Animator& anim, SkinnedMeshRenderer& skin, int model, std::uint32_t copy) {
    auto* motion = zombie.gameObject()->AddComponent<ZombieBodyMotion>();
    motion->zombie = &zombie;
    motion->animator = &anim;
    motion->renderer = &skin;
    // Only a pointer is kept, so the art must outlive the zombie.
    motion->skeleton = &ZombieBodyFor(model, static_cast<int>(copy)).skeleton;
    // Multiplying by an odd number modulo 2^32 gives different copies different seeds, while
    // neighbouring copies end up far apart.
    motion->seed = copy * 0x2C1B3C6Du;
    GameObject* burst = zombie.gameObject()->CreateChild("headBurst");
    // At the centre height of the head, using the body art's own height and not the look's factor.
    burst->localPosition({0.0f, 1.68f * ZombieBodyFor(model, static_cast<int>(copy)).height, 0.0f});
    AddHeadBurst(*burst, true);
    motion->headBurst = burst;
}

// A status effect: an inactive object with a particle system around the body.
GameObject* Effect(GameObject* parent, const std::string& name, Color color, float rate, float speed) {
    // The effect is returned switched off, and the zombie keeps the pointer in order to turn it
    // on. It sits 1.0 above the root whatever the zombie's height.
    GameObject* effect = parent->CreateChild(name);
    effect->localPosition({0, 1.0f, 0});
    auto* particles = effect->AddComponent<ParticleSystem>();
    particles->loop = true;
    particles->playOnAwake = true;
    particles->startColor = color;
    particles->emissionRate = rate;
    particles->startSpeed = speed;
    particles->startLifetime = ParticleRange(0.5f, 0.9f);
    particles->startSize = ParticleRange(0.15f, 0.3f);
    particles->shape = ParticleShape{EmitterShape::Sphere, 0.6f, 25.0f};
    // Enough for the busiest effect here: 40 a second living at most 0.9 s makes about 36 at once.
    // The limit is set before the particles are reserved.
    particles->maxParticles = 64;
    // Its first freeze or swamp in the middle of a battle allocates nothing.
    particles->ReserveParticles();
    effect->SetActive(false);
    return effect;
}

// Lengths match the clips of the same action, such as 0.8 for Attack and 1.2 for Death, so change
// them together. The walk states have a single length, 1.1, which is Shamble's; Limp and Lurch are
// longer.
void BuildAnimator(Animator& anim) {
    anim.AddState("Idle", 2.0f, true);
    anim.AddState("Walk", 1.1f, true);
    anim.AddState("Walking", 1.1f, true);
    anim.AddState("Run", 0.6f, true);
    // One-shot states return to Idle by themselves. Dying and Death have no exit, so a dead zombie
    // does not stand up again.
    anim.AddState("Attack", 0.8f).ExitTo("Idle");
    anim.AddState("Punching", 0.8f).ExitTo("Idle");
    anim.AddState("Scream", 1.2f).ExitTo("Idle");
    anim.AddState("Dying", 1.2f);
    anim.AddState("Death", 1.2f);
    anim.AddState("Teleport", 0.6f).ExitTo("Idle");  // the teleporter appearing
    // Each trigger has the name of the state it enters. Teleport is not in the list, so no trigger
    // set up here leads to it.
    for (const char* trigger : {"Idle", "Walk", "Walking", "Run", "Attack", "Punching", "Scream", "Dying", "Death"}) {
        anim.AddTransition(trigger, trigger);
    }
    // A float that shares its name with the state and the trigger above. Its starting value of 0
    // corresponds to Shamble in BaseClip.
    anim.AddFloat("Walk", 0.0f);  // blends the walk variants
}

// ZombieClass has to be Zombie or derive from it, since the hit zones and the motion refer back to
// it as one. The result keeps its exact type so that BuildKind can pass it to the dressing
// function of that kind. The root carries the behaviour, agent and animator; what is seen and what
// is hit hang below it in separate branches.
template <typename ZombieClass>
ZombieClass* BuildZombie(Scene& scene, GameObject* parent, const std::string& name, const ModelLook& look) {
    GameObject* root = scene.CreateObject(name, parent);
    auto* zombie = root->AddComponent<ZombieClass>();

    auto* agent = root->AddComponent<NavMeshAgent>();
    agent->radius(0.35f);
    agent->acceleration(40.0f);
    zombie->agent = agent;

    auto* anim = root->AddComponent<Animator>();
    BuildAnimator(*anim);
    zombie->zombieAniamtor = anim;

    // The model: parts under one skinned renderer that carries the status looks.
    const float h = look.height;
    const float g = look.girth;
    GameObject* model = root->CreateChild("Model");
    auto* skin = model->AddComponent<SkinnedMeshRenderer>();
    zombie->meshRenderer = skin;
    // Asked once and kept, so that the skin, the extras and the motion all follow the same answer
    // for this copy.
    const bool bodies = DrawsBodies();
    const std::uint32_t copy = bodies ? AddBody(*skin, look.model) : 0;
    if (!bodies) AddParts(*model, look);
    AddEyes(model, h);
    // Added after the parts and the eyes, so they already exist under the model when it arrives.
    model->AddComponent<CopyVariety>();
    // A body wears its kind's helmet, horns, crown, pack or tank; a halo floats.
    if (!bodies || look.extra == ModelLook::Extra::Halo) AddExtra(*model, look);

    // Hit zones, two levels below the root (the player finds the zombie as a
    // zone's grandparent) and beside the model, so a cloaked zombie whose
    // model is hidden can still be hit.
    GameObject* zones = root->CreateChild("Zones");
    GameObject* head = zones->CreateChild("HeadZone");
    head->layer("Zombie");
    head->localPosition({0, 1.68f * h, 0});
    // The head zone has the same radius for every kind, while the body zone below grows with girth
    // and height.
    Collider::AddSphere(*head, 0.24f);
    auto* headZone = head->AddComponent<ZombieHead>();
    // Zone and zombie point at each other: a hit on the zone finds its zombie, and the zombie can
    // reach its zones.
    headZone->parent = zombie;
    zombie->zombieHead = headZone;

    GameObject* body = zones->CreateChild("BodyZone");
    body->layer("Zombie");
    body->localPosition({0, 0.75f * h, 0});
    Collider::AddCapsule(*body, 0.32f * g, 1.35f * h);
    auto* bodyZone = body->AddComponent<ZombieBody>();
    bodyZone->parent = zombie;
    zombie->zombieBody = bodyZone;

    // The effects are children of the root, not of the model, so hiding the model does not hide
    // them. The zombie holds each one by its own field.
    zombie->frozenEffect = Effect(root, "frozenEffect", {0.6f, 0.85f, 1.0f, 0.8f}, 20, 0.2f);
    zombie->wetlandEffect = Effect(root, "wetlandEffect", {0.35f, 0.45f, 0.2f, 0.8f}, 15, 0.1f);
    zombie->powerGrid = Effect(root, "powerGrid", {0.7f, 0.8f, 1.0f, 1.0f}, 40, 2.0f);
    zombie->fire = Effect(root, "fire", {1.0f, 0.5f, 0.1f, 0.9f}, 40, 1.2f);
    zombie->speedUpEffect = Effect(root, "speedUpEffect", {0.2f, 0.8f, 1.0f, 0.8f}, 20, 0.6f);
    // A cloaked zombie is a faint shimmer where it walks.
    GameObject* shimmer = Effect(root, "cloakEffect", {0.75f, 0.8f, 1.0f, 0.35f}, 30, 0.15f);
    // Replaces some of the defaults set by Effect: a tighter cloud of smaller particles that fade
    // to zero alpha. The limit of 64 still holds.
    if (auto* particles = shimmer->GetComponent<ParticleSystem>()) {
        particles->shape = ParticleShape{EmitterShape::Sphere, 0.5f, 25.0f};
        particles->startSize = ParticleRange(0.08f, 0.16f);
        particles->colorOverLifetime = true;
        particles->endColor = Color{0.75f, 0.8f, 1.0f, 0.0f};
    }
    zombie->cloakEffect = shimmer;
    // Comes last because it needs the finished zombie, animator and skin, and takes the copy
    // number AddBody returned. Plain shapes have no skeleton to pose and get no motion.
    if (bodies) AddMotion(*zombie, *anim, *skin, look.model, copy);
    return zombie;
}

// Each model's class and the looks that tell its kind at a glance.
GameObject* BuildKind(Scene& scene, GameObject* parent, const std::string& name, const ModelLook& look, int model) {
    using Type = BuffZombie::BuffType;
    const float h = look.height;
    // Models 14 to 16 share one class and differ only in the buff they carry. Models without a
    // case, 1 to 5 and 17 to 19, are plain zombies told apart by their look alone.
    switch (model) {
        case 6:
            return DressTeleporter(*BuildZombie<TeleportZombie>(scene, parent, name, look), h);
        case 7:
            return DressThrower(*BuildZombie<ThrowingZombie>(scene, parent, name, look), h);
        case 8:
            return DressHealer(*BuildZombie<RestoreZombie>(scene, parent, name, look), h);
        case 9:
            return DressShieldCarrier(*BuildZombie<ShieldZombie>(scene, parent, name, look), h);
        case 10:
            return DressSprinter(*BuildZombie<SpeedChangeZombie>(scene, parent, name, look), h);
        case 11:
            return DressFlameZombie(*BuildZombie<FlameZombie>(scene, parent, name, look), h);
        case 12:
            return BuildZombie<ClonedZombie>(scene, parent, name, look)->gameObject();
        case 13:
            return DressCoinZombie(*BuildZombie<CoinZombie>(scene, parent, name, look), h);
        case 14:
            return DressAuraCarrier(*BuildZombie<BuffZombie>(scene, parent, name, look), Type::AcceleratedBuff, h);
        case 15:
            return DressAuraCarrier(*BuildZombie<BuffZombie>(scene, parent, name, look), Type::InvincibleBuff, h);
        case 16:
            return DressAuraCarrier(*BuildZombie<BuffZombie>(scene, parent, name, look), Type::InvisibleBuff, h);
        default:
            return BuildZombie<Zombie>(scene, parent, name, look)->gameObject();
    }
}

const ModelLook& LookOf(int model) {
    for (const ModelLook& look : kLooks) {
        if (look.model == model) return look;
    }
    // An unknown number gets the first row instead of an error, and the returned look then carries
    // model 1, not the number asked for.
    return kLooks[0];
}

}  // namespace

const std::vector<int>& ZombieModelNumbers() {
    // Collected from the table on first use, in row order, so a new row needs no second list.
    static const std::vector<int> models = [] {
        std::vector<int> all;
        for (const ModelLook& look : kLooks) all.push_back(look.model);
        return all;
    }();
    return models;
}

std::vector<Template> ZombieTemplates() {
    std::vector<Template> templates;
    for (int model : ZombieModelNumbers()) {
        std::string name = ObjectPoolManager::ByIDGetName(model);
        const ModelLook look = LookOf(model);
        // The builder runs later, when a copy is wanted, so it holds its own name, look and
        // number; references to these loop variables would dangle by then.
        templates.push_back(Template{name, [name, look, model](Scene& scene, GameObject* parent) {
                                         return BuildKind(scene, parent, name, look, model);
                                     }});
    }
    // A clone is a plain zombie with the splitter's look; it does not split again.
    const ModelLook clone = LookOf(12);
    // Calls BuildZombie directly, because BuildKind would turn model 12 into a ClonedZombie. The
    // look still says 12, so the clone draws from the same body art, and its own name keeps it
    // apart from the template it comes from.
    templates.push_back(Template{"Zombie12_Clone", [clone](Scene& scene, GameObject* parent) {
                                     return BuildZombie<Zombie>(scene, parent, "Zombie12_Clone", clone)->gameObject();
                                 }});
    return templates;
}

}  // namespace zp
