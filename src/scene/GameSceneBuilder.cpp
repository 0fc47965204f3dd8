#include "scene/GameSceneBuilder.h"

#include <string>

#include "data/LevelImageInfo.h"
#include "data/LevelManager.h"
#include "economy/CoinManager.h"
#include "flow/GameAwake.h"
#include "flow/SceneChangeManager.h"
#include "flow/UIManager.h"
#include "host/AndroidHelper.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Scene.h"
#include "platform/SoundSynth.h"
#include "platform/Text.h"
#include "player/Player.h"
#include "player/UIButtons.h"
#include "presentation/SoundManager.h"
#include "props/PropTooltip.h"
#include "shop/WeaponManager.h"
#include "shop/WeaponSelect.h"
#include "waves/MonsterManager.h"
#include "waves/ObjectPoolManager.h"

namespace zp {
namespace {

constexpr int kEnvironmentCount = 3;
constexpr int kLevelsPerEnvironment = 5;

Button* AddButton(GameObject* parent, const std::string& name) {
    return parent->CreateChild(name)->AddComponent<Button>();
}

GameObject* AddHidden(GameObject* parent, const std::string& name) {
    GameObject* object = parent->CreateChild(name);
    object->SetActive(false);
    return object;
}

ShowLevel* AddLevelCell(GameObject* strip, const std::string& name) {
    GameObject* cell = strip->CreateChild(name);
    auto* show = cell->AddComponent<ShowLevel>();
    show->prior = cell->CreateChild("prior");
    show->current = cell->CreateChild("current");
    show->next = cell->CreateChild("next");
    show->levelText = cell->CreateChild("levelText")->AddComponent<Text>();
    return show;
}

Template SoundManagerTemplate() {
    return Template{"SoundManager", [](Scene& scene, GameObject* parent) {
                        using Sound = SoundSynth::Sound;
                        GameObject* root = scene.CreateObject("SoundManager", parent);
                        auto* sound = root->AddComponent<SoundManager>();
                        sound->bgmSource = root->CreateChild("bgmSource")->AddComponent<AudioSource>();
                        sound->actionSource = root->CreateChild("actionSource")->AddComponent<AudioSource>();
                        sound->uiAuidioSource = root->CreateChild("uiAuidioSource")->AddComponent<AudioSource>();
                        sound->effectSource = root->CreateChild("effectSource")->AddComponent<AudioSource>();
                        // Synthesised once per process and shared by every copy.
                        sound->uiClick = SoundSynth::Shared(Sound::UiClick);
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
                        sound->gameBGM = SoundSynth::Shared(Sound::BattleLoop);
                        sound->gatelin = SoundSynth::Shared(Sound::RotaryShot);
                        return root;
                    }};
}

}  // namespace

void BuildGameScene(Scene& scene) {
    scene.Build([&] {
        // Start-up first: everything else reads the progress it restores.
        auto* awake = scene.CreateObject("GameAwake")->AddComponent<GameAwake>();
        awake->soundManager = SoundManagerTemplate();

        GameObject* managers = scene.CreateObject("Managers");
        auto* levelManager = managers->CreateChild("LevelManager")->AddComponent<LevelManager>();
        managers->CreateChild("ObjectPoolManager")->AddComponent<ObjectPoolManager>();
        managers->CreateChild("CoinManager")->AddComponent<CoinManager>();
        managers->CreateChild("WeaponManager")->AddComponent<WeaponManager>();
        scene.CreateObject("AndroidHelper")->AddComponent<AndroidHelper>();
        auto* monsterManager = scene.CreateObject("MonsterManager")->AddComponent<MonsterManager>();

        GameObject* cameraObject = scene.CreateObject("Main Camera");
        cameraObject->AddComponent<Camera>();
        cameraObject->localPosition({0.0f, 3.0f, -8.0f});

        GameObject* playerObject = scene.CreateObject("Player");
        auto* player = playerObject->AddComponent<Player>();
        playerObject->SetActive(false);

        GameObject* environmentRoot = scene.CreateObject("Environments");
        std::vector<Ref<GameObject>> environments;
        for (int i = 0; i < kEnvironmentCount; ++i) {
            environments.emplace_back(environmentRoot->CreateChild("Environment" + std::to_string(i)));
        }

        GameObject* canvas = scene.CreateObject("Canvas");
        GameObject* hub = canvas->CreateChild("UIManager");
        auto* ui = hub->AddComponent<UIManager>();

        GameObject* startPanel = hub->CreateChild("StartPanel");
        GameObject* strip = startPanel->CreateChild("LevelImageInfo");
        auto* levelStrip = strip->AddComponent<LevelImageInfo>();
        levelStrip->prior = AddLevelCell(strip, "prior");
        levelStrip->current = AddLevelCell(strip, "current");
        levelStrip->next = AddLevelCell(strip, "next");
        levelManager->levelImageInfo = levelStrip;

        GameObject* weaponScreen = startPanel->CreateChild("WeaponSelect");
        auto* weaponSelect = weaponScreen->AddComponent<WeaponSelect>();
        GameObject* startButtons = weaponScreen->CreateChild("UIButtons");
        auto* uiButtons = startButtons->AddComponent<UIButtons>();
        uiButtons->startGame = AddButton(startButtons, "startGame");

        GameObject* gamePanel = AddHidden(hub, "GamePanel");
        ui->pause = AddButton(gamePanel, "pause");
        ui->hpContent = gamePanel->CreateChild("hpContent");
        ui->notPowerUI = gamePanel->CreateChild("notPowerUI");
        ui->numberContent = gamePanel->CreateChild("numberContent");
        ui->killStreak = gamePanel->CreateChild("killStreak");
        ui->propTooltip = gamePanel->CreateChild("PropTooltip")->AddComponent<PropTooltip>();
        ui->gateling = AddButton(gamePanel, "gateling");
        ui->protectiveScreen = AddButton(gamePanel, "protectiveScreen");
        ui->power = AddButton(gamePanel, "power");

        ui->pauseDialog = AddHidden(hub, "PauseDialog");
        ui->winDialog = AddHidden(hub, "WinDialog");
        ui->loserDialog = AddHidden(hub, "LoserDialog");
        ui->tryOutDialog = AddHidden(hub, "TryOutDialog");
        ui->unLockGun = AddHidden(hub, "UnlockGun");
        ui->guide = AddHidden(hub, "guide");

        ui->player = player;
        ui->monsterManager = monsterManager;
        ui->weaponSelect = weaponSelect;
        ui->gameUI = gamePanel;
        ui->startUI = startPanel;

        // Last: its enable step reads the level restored above.
        auto* switcher = scene.CreateObject("SceneChangeManager")->AddComponent<SceneChangeManager>();
        switcher->environments = environments;
        switcher->interval = kLevelsPerEnvironment;
        switcher->monsterManager = monsterManager;
        switcher->weaponSelect = weaponSelect;
        switcher->player = player;
    });
}

}  // namespace zp
