/*
 * Puts together the whole game scene in code: managers, object pool, camera, battlefield, player,
 * interface and the battle's own controller. BuildGameScene creates the objects in order of need
 * and keeps pointers to the components it makes, then hands them to one another through their
 * public fields. Most of the order is therefore fixed: a part must exist before another can be
 * given it. The restored progress comes first and the scene switcher, which depends on it, comes
 * last.
 */
#include "scene/GameSceneBuilder.h"

#include <string>

#include "data/BattleTally.h"
#include "data/LevelManager.h"
#include "data/WeightRand.h"
#include "economy/CoinManager.h"
#include "economy/CoinText.h"
#include "flow/GameAwake.h"
#include "flow/GameManager.h"
#include "flow/LoserDialog.h"
#include "flow/PassLevelAnimation.h"
#include "flow/SceneChangeManager.h"
#include "flow/UIManager.h"
#include "flow/WinDialog.h"
#include "host/AndroidHelper.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "player/Player.h"
#include "player/PlayerTrigger.h"
#include "presentation/MaterialManager.h"
#include "presentation/ShowFPS.h"
#include "presentation/SoundManager.h"
#include "props/PropManager.h"
#include "scene/ArtSwitch.h"
#include "scene/BattleHudBuilder.h"
#include "scene/Battlefield.h"
#include "scene/CameraKick.h"
#include "scene/BulletTemplates.h"
#include "scene/Captions.h"
#include "scene/CoinCounterBuilder.h"
#include "scene/EffectTemplates.h"
#include "scene/Fonts.h"
#include "player/HudReadout.h"
#include "scene/HubBuilder.h"
#include "scene/StandInVideoBuilder.h"
#include "scene/PropTemplates.h"
#include "scene/SoundSynth.h"
#include "scene/WeaponModels.h"
#include "scene/ZombieTemplates.h"
#include "scene/ZombieUiTemplates.h"
#include "shop/WeaponManager.h"
#include "shop/WeaponSelect.h"
#include "waves/MonsterManager.h"
#include "waves/ObjectPoolManager.h"

namespace zp {
namespace {

// Handed to the scene switcher as its interval.
constexpr int kLevelsPerEnvironment = 5;
// The post's trigger volume: across the road just in front of the destination
// points (z = 3.2), so every zombie walking to a point enters it.
constexpr Vector3 kPostTriggerCentre{0.0f, 1.0f, 3.6f};
// Half sizes: round the centre above, the box spans x -10 to 10, y 0 to 2 and z 3.1 to 4.1, so the
// points at z = 3.2 lie just inside its near side.
constexpr Vector3 kPostTriggerHalfExtents{10.0f, 1.0f, 0.5f};
// Radius of the sphere round the camera that a thrown gas bomb has to reach.
constexpr float kPlayerTriggerRadius = 0.8f;
// Rest place of the player within the post's drag limits (Player::kLeft..kTop).
constexpr Vector3 kPostRest{1.15f, 12.75f, 0.0f};

// A recipe and not an object: the sound manager comes into being when the template is run, with
// its sources and clips already filled in.
Template SoundManagerTemplate() {
    return Template{"SoundManager", [](Scene& scene, GameObject* parent) {
                        using Sound = SoundSynth::Sound;
                        GameObject* root = scene.CreateObject("SoundManager", parent);
                        auto* sound = root->AddComponent<SoundManager>();
                        // Each kind of sound has a source of its own, on a child named after the
                        // field. The odd spelling uiAuidioSource is the field's real name, so keep
                        // the two alike.
                        sound->bgmSource = root->CreateChild("bgmSource")->AddComponent<AudioSource>();
                        sound->actionSource = root->CreateChild("actionSource")->AddComponent<AudioSource>();
                        sound->uiAuidioSource = root->CreateChild("uiAuidioSource")->AddComponent<AudioSource>();
                        sound->effectSource = root->CreateChild("effectSource")->AddComponent<AudioSource>();
                        // Synthesised once per process and shared by every copy.
                        sound->uiClick = SoundSynth::Shared(Sound::UiClick);
                        // Field and sound names do not match throughout: highHurt holds the
                        // handgun shot, fire the flame shot and zombieDeath the body hit. Go by
                        // the sound on the right when changing one.
                        sound->highHurt = SoundSynth::Shared(Sound::HandgunShot);
                        sound->rifle = SoundSynth::Shared(Sound::RifleShot);
                        sound->shotgun = SoundSynth::Shared(Sound::ShotgunShot);
                        sound->playerHurt = SoundSynth::Shared(Sound::PlayerHurt);
                        sound->fire = SoundSynth::Shared(Sound::FlameShot);
                        sound->overbullte = SoundSynth::Shared(Sound::OutOfAmmo);
                        sound->passLevel = SoundSynth::Shared(Sound::PassJingle);
                        sound->failureLevel = SoundSynth::Shared(Sound::FailureJingle);
                        sound->weaponUpLevel = SoundSynth::Shared(Sound::WeaponUpgrade);
                        sound->frozen = SoundSynth::Shared(Sound::Freeze);
                        sound->hole = SoundSynth::Shared(Sound::BlackHole);
                        sound->coin = SoundSynth::Shared(Sound::Coin);
                        sound->notCoin = SoundSynth::Shared(Sound::NotEnoughCoins);
                        sound->molotov = SoundSynth::Shared(Sound::MolotovBreak);
                        sound->boom = SoundSynth::Shared(Sound::BarrelBoom);
                        sound->screenBroken = SoundSynth::Shared(Sound::ScreenBroken);
                        sound->headshot = SoundSynth::Shared(Sound::HeadShot);
                        sound->zombieDeath = SoundSynth::Shared(Sound::BodyHit);
                        sound->zombieHit = SoundSynth::Shared(Sound::ZombieHit);
                        sound->gameBGM = SoundSynth::Shared(Sound::BattleLoop);
                        sound->gatelin = SoundSynth::Shared(Sound::RotaryShot);
                        return root;
                    }};
}

}  // namespace

// To add a part, place it after whatever it is given and before whatever takes it. The pointers
// gathered here serve only to connect the parts, and all of that wiring happens within this one
// function.
void BuildGameScene(Scene& scene) {
    scene.Build([&] {
        // Start-up first: everything else reads the progress it restores.
        auto* awake = scene.CreateObject("GameAwake")->AddComponent<GameAwake>();
        // GameAwake receives the recipe only; no sound manager is created at this point.
        awake->soundManager = SoundManagerTemplate();

        GameObject* managers = scene.CreateObject("Managers");
        auto* levelManager = managers->CreateChild("LevelManager")->AddComponent<LevelManager>();
        auto* weightRand = managers->CreateChild("WeightRand")->AddComponent<WeightRand>();
        auto* coinManager = managers->CreateChild("CoinManager")->AddComponent<CoinManager>();
        // No pointer is kept, since nothing below has to be connected to it.
        managers->CreateChild("BattleTally")->AddComponent<BattleTally>();
        // Only created here. Its player and category buttons are filled in further down, because
        // neither exists until the player and the hub have been built.
        auto* catalogue = managers->CreateChild("WeaponManager")->AddComponent<WeaponManager>();
        auto* propManager = managers->CreateChild("PropManager")->AddComponent<PropManager>();
        scene.CreateObject("AndroidHelper")->AddComponent<AndroidHelper>();
        // The materials that stand for a zombie's states are made once here and held by this one
        // component. Frozen, invincible, defense and speedUp are lit colours, while fire uses the
        // "Transparent" shader.
        auto* looks = managers->CreateChild("MaterialManager")->AddComponent<MaterialManager>();
        looks->frozen = Material::Create("frozen", "Standard");
        looks->frozen->color(Color{0.55f, 0.8f, 1.0f, 1.0f});
        looks->fire = Material::Create("fire", "Transparent");
        looks->fire->color(Color{0.0f, 0.0f, 0.0f, 0.0f});
        looks->invincible = Material::Create("invincible", "Standard");
        looks->invincible->color(Color{1.0f, 0.85f, 0.3f, 1.0f});
        looks->defense = Material::Create("defense", "Standard");
        looks->defense->color(Color{0.6f, 0.65f, 0.75f, 1.0f});
        looks->speedUp = Material::Create("speedUp", "Standard");
        looks->speedUp->color(Color{0.3f, 0.8f, 1.0f, 1.0f});
        // Lit, so the zombie keeps its shape while it flashes.
        looks->hit = Material::Create("hit", "Standard");
        looks->hit->color(Color{1.0f, 0.96f, 0.92f, 1.0f});

        // The pool "Zombie" lives on the pool manager's object, which holds the copies.
        GameObject* poolObject = scene.CreateObject("ObjectPoolManager");
        // Both components share one object, and the pool takes its name from ObjectPoolManager, so
        // the name is written down in a single place.
        auto* pool = poolObject->AddComponent<ObjectPool>(ObjectPoolManager::kPoolName);
        poolObject->AddComponent<ObjectPoolManager>();
        // The returned list lives until its loop ends, so each template can be moved out of it
        // into the pool instead of being copied. The loops below do the same.
        for (Template& t : ZombieTemplates()) pool->AddTemplate(std::move(t));
        for (Template& t : EffectTemplates()) pool->AddTemplate(std::move(t));
        for (Template& t : PropTemplates()) pool->AddTemplate(std::move(t));
        pool->AddTemplate(FloatingNumberTemplate());
        pool->AddTemplate(NotEnoughPowerTemplate());
        for (Template& t : ZombieUiTemplates()) pool->AddTemplate(std::move(t));
        // Bullets bring their own flag: true for the tracers, false for the hit bullets, which
        // must have no parent while in use.
        for (PooledTemplate& t : BulletTemplates()) pool->AddTemplate(std::move(t.tmpl), t.keepUnderPool);

        GameObject* cameraObject = scene.CreateObject("Main Camera");
        cameraObject->AddComponent<Camera>();
        // Without this component CameraKick::Kick finds no active instance and does nothing, so
        // callers need no check of their own.
        if (DrawsBodies()) cameraObject->AddComponent<CameraKick>();  // a head-shot kill kicks the picture
        cameraObject->localPosition(kCameraPosition);
        // Must follow the position: the direction to the target depends on where the camera
        // stands, and moving it afterwards would leave it looking past the target.
        cameraObject->LookAt(kCameraLookAt);
        // The player's trigger volume, where a thrown gas bomb arrives.
        GameObject* playerZone = cameraObject->CreateChild("PlayerTrigger");
        // The zone is a child of the camera, so it stays with the viewpoint, and its layer marks
        // it as the player's.
        playerZone->layer("Player");
        Collider::AddSphere(*playerZone, kPlayerTriggerRadius, {}, true);
        playerZone->AddComponent<PlayerTrigger>();

        // Built before the monster manager, which takes its areas from here; the environments wait
        // in `field` until the scene switcher at the end.
        BattlefieldParts field = BuildBattlefield(scene);

        auto* monsterManager = scene.CreateObject("MonsterManager")->AddComponent<MonsterManager>();
        monsterManager->firstArea = field.firstArea;
        monsterManager->secondArea = field.secondArea;
        monsterManager->thirdArea = field.thirdArea;
        monsterManager->teleportArea = field.teleportArea;
        monsterManager->idleTime = field.idleTime;
        // These three were made at the top with the other managers; the wave code reaches them
        // through these fields and not by searching the scene.
        monsterManager->weightRand = weightRand;
        monsterManager->propManager = propManager;
        monsterManager->levelManager = levelManager;
        // The scene starts as a switch to the start screen leaves the wave state.
        monsterManager->DateRest();

        // The player's object is the post that drags shift within its limits;
        // it carries nothing visible (the weapons are held by the camera), so
        // it rests in the middle of those limits rather than at kPostPosition.
        GameObject* playerObject = scene.CreateObject("Player");
        // The rest place sets x and y only within the drag limits, with z at 0.
        playerObject->localPosition(kPostRest);
        auto* player = playerObject->AddComponent<Player>();
        player->mainCamera = cameraObject->GetComponent<Camera>();
        // The models hang from the camera and not from the player object, so dragging the post
        // does not carry them along by parentage.
        player->weaponModels = BuildWeaponModels(scene, cameraObject);
        // Switched off once its fields are filled. The pointer stays good, and the hub, the
        // catalogue and the battle below are all connected to the inactive player.
        playerObject->SetActive(false);

        // Comes after the level manager, the monster manager and the player because it takes all
        // three by reference. What it returns supplies the catalogue, the coin counter, the battle
        // and the switcher.
        HubParts hub = BuildHub(scene, *levelManager, *monsterManager, *player);
        // The catalogue arms this player and draws the weapon screen's category buttons.
        catalogue->player = player;
        // The three buttons belong to the weapon screen, so they can be fetched only now that the
        // hub stands.
        catalogue->rifle = hub.weaponSelect->rifleDynamicImage;
        catalogue->handgun = hub.weaponSelect->handgunDynamicImage;
        catalogue->scatter = hub.weaponSelect->shotgunDynamicImage;
        // The parent of the UIManager object is the canvas, so the counter becomes a neighbour of
        // the hub's screens and not a part of one. The camera is passed as well, for the bursts
        // shown in front of it.
        coinManager->coinText = BuildCoinCounter(hub.ui->gameObject()->parent(), cameraObject, *hub.ui);
        // Over everything, the coin counter too: the development host's video.
        BuildStandInVideo(hub.ui->gameObject()->parent());
        // Captions are found by their paths below the canvas, so this has to wait until the hub
        // has been built.
        TranslateCaptions(scene.Find("Canvas"));
        BuildFonts(scene);
        // Off until the window asks for it.
        scene.CreateObject("ShowFPS")->AddComponent<ShowFPS>()->SetEnabled(false);

        // Made ahead of the battle controller, which is given it below.
        auto* passAnimation = scene.CreateObject("PassLevelAnimation")->AddComponent<PassLevelAnimation>();
        // The controller shares its object with the trigger box, so a zombie that enters the box
        // touches the very object GameManager sits on.
        GameObject* post = scene.CreateObject("GameManager");
        post->localPosition(kPostTriggerCentre);
        // The box has no offset of its own: its place comes wholly from the position set on the
        // line above, so moving the object moves the trigger.
        Collider::AddBox(*post, kPostTriggerHalfExtents, {}, true);
        auto* battle = post->AddComponent<GameManager>();
        battle->player = player;
        battle->monserManager = monsterManager;
        battle->progressBar = hub.progressBar;
        battle->uiManager = hub.ui;
        battle->gameProgressText = hub.gameProgressText;
        battle->winDialog = hub.winDialog;
        // The path must match the names the hub gives its objects, because the result of Find is
        // used at once. Only the readout itself may be absent, and then this link is skipped.
        if (auto* readout = scene.Find("Canvas/UIManager/GamePanel/HUD")->GetComponent<HudReadout>()) {
            readout->winDialog = hub.winDialog->gameObject();
        }
        // The two dialogs are the ones the hub built, so the battle opens the same objects the
        // interface holds and no second copy.
        battle->loserDialog = hub.loserDialog;
        battle->levelAnimation = passAnimation;

        // Last: its enable step reads the level restored above.
        auto* switcher = scene.CreateObject("SceneChangeManager")->AddComponent<SceneChangeManager>();
        // The switcher joins both halves of the scene: environments from the battlefield, the
        // weapon screen from the hub, and the battle, waves and player made in between. With the
        // interval of 5, each environment is meant for five levels.
        switcher->environments = field.environments;
        switcher->interval = kLevelsPerEnvironment;
        switcher->monsterManager = monsterManager;
        switcher->weaponSelect = hub.weaponSelect;
        switcher->player = player;
        switcher->gameManager = battle;
    });
}

}  // namespace zp
