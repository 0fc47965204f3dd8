#include "player/Player.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "data/GameData.h"
#include "data/PlayerStatistics.h"
#include "data/Statistics.h"
#include "data/ZombieConfig.h"
#include "flow/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Gestures.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenProjection.h"
#include "platform/ui/UIInput.h"
#include "player/Crosshairs.h"
#include "player/UIShootMode.h"
#include "player/Weapon.h"
#include "shop/WeaponManager.h"
#include "support/AllocationCounter.h"
#include "support/GameFixture.h"
#include "waves/MonsterManager.h"
#include "waves/ObjectPoolManager.h"
#include "zombies/Zombie.h"
#include "zombies/ZombieZones.h"

namespace zp {
namespace {

constexpr Vector2 kField{900, 420};  // a free place of the battle screen, away from the HUD buttons

class PlayerTest : public testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Random::Seed(3);
        Start();
        Frames(2);
        ui = UIManager::Instance;
        ASSERT_NE(ui, nullptr);
    }

    // The start button: the catalogue arms the player, the battle begins.
    void BeginBattle() {
        scene->Find("Canvas/UIManager/StartPanel/WeaponSelect/UIButtons/startGame")->GetComponent<Button>()->Press();
        player = Player::Instance;
        ASSERT_NE(player, nullptr);
        Frames(2);
    }

    // The first battle without its waves: the aiming guide is put away unanswered.
    void QuietBattle() {
        BeginBattle();
        Frames(30);
        ui->guide->SetActive(false);
    }

    UIInput& Input() { return UIInput::For(*scene); }

    // A zombie that stands still with its body on the line of sight through the crosshair.
    Zombie* ZombieUnderCrosshair(int hp, float depth = 18.0f) {
        const ScreenProjection::Ray ray = ScreenProjection::Of(*Camera::Main()).ScreenPointToRay(player->AimScreenPoint());
        Vector3 at = ray.GetPoint(depth);
        GameObject* object = ObjectPoolManager::Instance->Take(ObjectPoolManager::ByIDGetName(1));
        auto* zombie = object->GetComponent<Zombie>();
        zombie->InitZombie(ZombieConfig(101, 1, hp, 0.0f, 1, 1.0f, {1}), 1.0f, 1.0f);
        object->position({at.x, 0.0f, at.z});
        object->localEulerAngles({0, 180, 0});
        // The body, not the head, on the line of sight.
        const float bodyY = zombie->zombieBody->gameObject()->position().y;
        object->position({at.x, at.y - bodyY + object->position().y, at.z});
        return zombie;
    }

    Vector2 CrosshairScreen() const { return player->AimScreenPoint(); }

    // Shots that left the weapon so far (a rifle that refills as fast as it
    // fires shows none of them in its energy).
    static int ShotsOf(const Weapon* weapon) {
        const WeaponStatistics* shots = Statistics::Weapon(weapon->id);
        return shots ? shots->shots : 0;
    }

    UIManager* ui = nullptr;
    Player* player = nullptr;
};

TEST_F(PlayerTest, TheCatalogueArmsTheSlotsFromTheSavedChoices) {
    GameData::playerInfo.selectHandgunID = 1014;
    GameData::playerInfo.selectScatterID = 1001;
    BeginBattle();
    ASSERT_EQ(player->weapons.size(), 4u);
    const int ids[] = {1007, 1014, 1001, 2001};
    for (std::size_t i = 0; i < 4; ++i) {
        ASSERT_TRUE(player->weapons[i]);
        EXPECT_EQ(player->weapons[i]->id, ids[i]);
    }
    Weapon* rifle = player->GetCurWeapon();
    EXPECT_EQ(rifle, player->weapons[0].Get());
    EXPECT_TRUE(rifle->gameObject()->activeInHierarchy());
    EXPECT_EQ(rifle->weaponType, WeaponType::Shoots);
    EXPECT_FLOAT_EQ(rifle->bulletTime, WeaponManager::GetLevelWeaponInfo(1007).attackSpeed / 1000.0f);
    EXPECT_EQ(rifle->attack, WeaponManager::GetLevelWeaponInfo(1007).attack);
    EXPECT_EQ(rifle->curBulletCount, rifle->allBulletCount);
    EXPECT_TRUE(rifle->crosshairs->gameObject()->activeInHierarchy());
    for (std::size_t i = 1; i < 4; ++i) EXPECT_FALSE(player->weapons[i]->gameObject()->activeSelf());

    // An empty saved slot holds no weapon and ignores selection.
    GameData::playerInfo.selectHandgunID = 0;
    WeaponManager::Instance->InitWeapon();
    EXPECT_FALSE(player->weapons[1]);
    player->ShowHandGun();
    EXPECT_EQ(player->Select(), 0);
}

TEST_F(PlayerTest, ADragMovesCrosshairPostAndCameraByItsFixedRates) {
    QuietBattle();
    struct Case {
        Vector2 delta;
    };
    const Case cases[] = {{{100, 0}}, {{0, 40}}, {{-30, -20}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.delta.x) + "," + std::to_string(c.delta.y));
        const Vector2 sight = CrosshairScreen();
        const Vector3 post = player->gameObject()->localPosition();
        const Vector3 eye = Camera::Main()->gameObject()->localEulerAngles();
        Gesture g;
        g.deltaPosition = c.delta;
        player->OnDrag(g);
        EXPECT_NEAR(CrosshairScreen().x - sight.x, c.delta.x * 0.8f, 1e-3f);
        EXPECT_NEAR(CrosshairScreen().y - sight.y, c.delta.y * 0.8f, 1e-3f);
        EXPECT_NEAR(player->gameObject()->localPosition().x - post.x, c.delta.x / 80.0f, 1e-4f);
        EXPECT_NEAR(player->gameObject()->localPosition().y - post.y, c.delta.y / 80.0f, 1e-4f);
        const Vector3 turned = Camera::Main()->gameObject()->localEulerAngles();
        auto wrap = [](float a) { return std::remainder(a, 360.0f); };
        EXPECT_NEAR(wrap(turned.y - eye.y), c.delta.x / 80.0f, 1e-2f);
        EXPECT_NEAR(wrap(turned.x - eye.x), -c.delta.y / 80.0f, 1e-2f);
        // The held weapon points where the crosshair now aims.
        const Weapon* weapon = player->GetCurWeapon();
        ASSERT_TRUE(weapon && weapon->shootPosition);
        const GameObject* muzzle = weapon->shootPosition.Get();
        const Vector3 toAim = (player->GetPlanePosition() - muzzle->position()).Normalized();
        const float degrees = std::acos(std::clamp(Vector3::Dot(muzzle->forward(), toAim), -1.0f, 1.0f)) * 57.2958f;
        EXPECT_LT(degrees, 0.2f) << "the weapon points off the line of fire";
    }
}

TEST_F(PlayerTest, MovelimitRefusesDragsPastThePostsLimits) {
    QuietBattle();
    struct Case {
        Vector3 post;
        Vector2 delta;
        bool allowed;
    };
    const Case cases[] = {
        {{-3.6f, 12, 0}, {5, 0}, false}, {{-3.6f, 12, 0}, {8, 0}, true},  {{-3.6f, 12, 0}, {-5, 0}, false},
        {{5.9f, 12, 0}, {1, 0}, false},  {{5.9f, 12, 0}, {-1, 0}, true},  {{1, 7.4f, 0}, {0, -1}, false},
        {{1, 7.4f, 0}, {0, 1}, true},    {{1, 18.1f, 0}, {0, 1}, false}, {{1, 18.1f, 0}, {0, -1}, true},
        {{1, 12, 0}, {-50, 50}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.post.x) + "," + std::to_string(c.post.y));
        player->gameObject()->localPosition(c.post);
        Gesture g;
        g.deltaPosition = c.delta;
        EXPECT_EQ(player->Movelimit(g), c.allowed);
        const Vector2 sight = CrosshairScreen();
        player->OnDrag(g);
        EXPECT_EQ(CrosshairScreen().x != sight.x || CrosshairScreen().y != sight.y, c.allowed);
    }
}

TEST_F(PlayerTest, ALongSwipeStopsAtTheLimitsWithTheCrosshair) {
    QuietBattle();
    Input().Down(kField, 1);
    Vector2 at = kField;
    for (int i = 0; i < 100; ++i) {
        at.x -= 20;
        Input().Move(at, 1);
        Frames(1);
    }
    Input().Up(1);
    // Refused once past -3.5: one event at most carries it beyond.
    EXPECT_LT(player->gameObject()->localPosition().x, -3.5f);
    EXPECT_GT(player->gameObject()->localPosition().x, -3.5f - 20.0f / 80.0f - 1e-4f);
    const float stoppedAt = CrosshairScreen().x;
    EXPECT_GT(stoppedAt, 0.0f);
    Input().Down(kField, 2);
    Input().Move(kField - Vector2{20, 0}, 2);
    Input().Up(2);
    EXPECT_FLOAT_EQ(CrosshairScreen().x, stoppedAt);
}

TEST_F(PlayerTest, SingleShotFiresOnlyWithAFingerDownAndAZombieUnderTheCrosshair) {
    QuietBattle();
    Weapon* rifle = player->GetCurWeapon();
    ASSERT_EQ(player->uiShootMode->ShootMode(), ShootMode::SingleShot);
    const int full = rifle->curBulletCount;

    const int before = ShotsOf(rifle);

    // A finger down on empty ground: no shot.
    Input().Down(kField, 1);
    Frames(30);
    EXPECT_EQ(rifle->curBulletCount, full);
    EXPECT_EQ(ShotsOf(rifle), before);
    Input().Up(1);

    // A zombie under the crosshair and no finger: no shot, but the point turns red.
    Zombie* zombie = ZombieUnderCrosshair(10000);
    Frames(3);
    EXPECT_EQ(rifle->curBulletCount, full);
    EXPECT_EQ(rifle->crosshairs->point->color, Color::Red());

    // A press on a HUD button (a boost) is the UI's, not a trigger pull.
    Input().Down({1820, 450}, 2);
    Frames(10);
    EXPECT_EQ(rifle->curBulletCount, full);
    EXPECT_EQ(ShotsOf(rifle), before);
    Input().Up(2);

    // Both: shots at the weapon's rate, and the zombie takes them.
    Input().Down(kField, 3);
    Frames(1);
    EXPECT_EQ(rifle->curBulletCount, full - 1);
    EXPECT_EQ(ShotsOf(rifle), before + 1);
    Frames(29);
    Input().Up(3);
    const int shots = ShotsOf(rifle) - before;
    EXPECT_GE(shots, static_cast<int>(0.5f / rifle->bulletTime) - 1);
    EXPECT_LE(shots, static_cast<int>(0.5f / rifle->bulletTime) + 2);
    Frames(10);
    EXPECT_LT(zombie->CurHP(), 10000);
    const int hp = zombie->CurHP();
    Frames(30);
    EXPECT_EQ(zombie->CurHP(), hp);  // the finger is up: no more shots
}

TEST_F(PlayerTest, RepeaterModeFiresAndSpendsWhileTheFingerIsDownWithoutATarget) {
    QuietBattle();
    Weapon* rifle = player->GetCurWeapon();
    player->uiShootMode->ShootMode(ShootMode::RepeaterShot);
    const int before = ShotsOf(rifle);
    Input().Down(kField, 1);
    Frames(30);
    EXPECT_GE(ShotsOf(rifle) - before, 3);
    Input().Up(1);
    const int left = rifle->curBulletCount, fired = ShotsOf(rifle);
    Frames(30);
    // The bar refills and nothing more is spent.
    EXPECT_EQ(ShotsOf(rifle), fired);
    EXPECT_GE(rifle->curBulletCount, left);
}

TEST_F(PlayerTest, SteadyAimingAndRepeaterFireAllocateNothing) {
    QuietBattle();
    // The phone host's own call record would count; vibration goes nowhere here.
    Host::Set(nullptr);
    Weapon* rifle = player->GetCurWeapon();
    player->uiShootMode->ShootMode(ShootMode::RepeaterShot);
    Input().Down(kField, 1);
    // Warm up: the pool makes the tracers and bullets in flight at once, and
    // its containers grow to hold them when they come back.
    Frames(600);
    const int firstShots = ShotsOf(rifle);
    const std::size_t before = ZpTestAllocationCount();
    Frames(120);
    EXPECT_EQ(ZpTestAllocationCount() - before, 0u);
    Input().Up(1);
    EXPECT_GT(ShotsOf(rifle) - firstShots, 0);  // it keeps firing as it refills
}

TEST_F(PlayerTest, TheModeSwitchTogglesAndAWeaponChangeResetsIt) {
    QuietBattle();
    UIShootMode* mode = player->uiShootMode.Get();
    mode->singleButton->Press();
    EXPECT_EQ(mode->ShootMode(), ShootMode::RepeaterShot);
    EXPECT_TRUE(mode->repeaterShot->enabled());
    EXPECT_FALSE(mode->singleShot->enabled());
    EXPECT_EQ(host.calls.back(), (RecordingHost::CallRecord{"UMOnEvent", {"um_plus_game_moshi"}}));
    player->OnChangeWeapon(0);
    EXPECT_EQ(mode->ShootMode(), ShootMode::SingleShot);
}

// The first battle of a run begun with the flame weapon in hand: the
// player object wakes before the battle panel, and the switch must keep the
// repeater mode the player chose for it.
TEST_F(PlayerTest, TheFlameWeaponFiresInRepeaterModeFromTheFirstBattleOn) {
    GameData::playerInfo.selectScatterID = 1005;
    GameData::playerInfo.selectIndex = 2;
    QuietBattle();
    Weapon* flame = player->GetCurWeapon();
    ASSERT_EQ(flame->id, 1005);
    UIShootMode* mode = player->uiShootMode.Get();
    EXPECT_EQ(mode->ShootMode(), ShootMode::RepeaterShot);
    EXPECT_TRUE(mode->repeaterShot->enabled());
    EXPECT_FALSE(mode->singleShot->enabled());
    // No zombie under the crosshair: only the repeater mode fires.
    const int full = flame->curBulletCount;
    Input().Down(kField, 1);
    Frames(30);
    Input().Up(1);
    EXPECT_LT(flame->curBulletCount, full);
}

TEST_F(PlayerTest, HurtsLowerHitPointsAndTheEndRaisesGameOverOnce) {
    QuietBattle();
    int overs = 0;
    player->gameOver.Add([&] { ++overs; });
    player->HP(2);
    player->SubHP(3, HurtType::WeaponHurt);
    EXPECT_EQ(player->HP(), -1);
    EXPECT_EQ(overs, 1);
    player->SubHP(1, HurtType::PropHurt);
    EXPECT_EQ(player->HP(), -1);
    EXPECT_EQ(overs, 1);
    player->RestHP();
    EXPECT_EQ(player->HP(), player->maxHp);
    EXPECT_GT(player->HP(), 0);
}

TEST_F(PlayerTest, AimingAtAWalkingZombieAndHoldingTheFingerKillsIt) {
    BeginBattle();
    Frames(30);
    ui->OverStartGameGuide();
    MonsterManager* waves = MonsterManager::Instance;
    Zombie* target = nullptr;
    for (int i = 0; i < 60 * 20 && !target; ++i) {
        Frames(1);
        if (!waves->zombies.empty()) target = waves->zombies[0];
    }
    ASSERT_NE(target, nullptr);
    Ref<Zombie> alive = target;
    ASSERT_TRUE(target->gameObject()->activeInHierarchy());
    ASSERT_GT(target->CurHP(), 0);
    const float progress = waves->GameProgress();
    Weapon* rifle = player->GetCurWeapon();
    int shots = 0;
    int frames = 0;

    // Drag the crosshair onto the zombie's body and keep it there while firing.
    Input().Down(kField, 1);
    Vector2 finger = kField;
    bool killed = false;
    for (int i = 0; i < 60 * 30 && !killed; ++i) {
        if (!alive || !alive->gameObject()->activeInHierarchy() || alive->CurHP() <= 0) {
            killed = true;
            break;
        }
        const Vector3 body = ScreenProjection::Of(*Camera::Main())
                                 .WorldToScreenPoint(alive->zombieBody->gameObject()->position());
        const Vector2 error = Vector2{body.x, body.y} - CrosshairScreen();
        finger = finger + error * 0.5f;
        Input().Move(finger, 1);
        const bool ready = rifle->IsShoot;
        Frames(1);
        ++frames;
        shots += ready && !rifle->IsShoot ? 1 : 0;
    }
    Input().Up(1);
    EXPECT_TRUE(killed);
    EXPECT_GE(shots, 1);
    EXPECT_LT(frames, 60 * 30);
    Frames(120);
    EXPECT_LT(waves->GameProgress(), progress);
}

}  // namespace
}  // namespace zp
