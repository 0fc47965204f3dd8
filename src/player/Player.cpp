/*
 * Runs the player's side of a battle: hit points, weapon slots, aiming, firing and the boost in
 * force. Drags move the crosshair, the player and the camera together, and LateUpdate then casts
 * rays through the crosshair and fires the held weapon at what they meet. `select` indexes
 * `weapons`, whose entries may be empty, so the held weapon is fetched through GetCurWeapon and
 * tested for null. Hurts go through playerBuff, which decides their effect, and ChangeBuff swaps
 * that buff. Awake must run first, since it sets the layer masks, the idle buff and the starting
 * hit points.
 */
#include "player/Player.h"

#include <algorithm>

#include "data/GameData.h"
#include "data/GameSettings.h"
#include "data/PlayerConfig.h"
#include "data/ResourceManager.h"
#include "data/WeaponConfig.h"
#include "flow/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Gestures.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenProjection.h"
#include "player/BulletPool.h"
#include "player/Crosshairs.h"
#include "player/FireWeapon.h"
#include "player/HPView.h"
#include "player/killStreak.h"
#include "player/PlayerBuff.h"
#include "player/UIShootMode.h"
#include "player/Weapon.h"
#include "presentation/ImageMoveYAnimation.h"
#include "presentation/SoundManager.h"
#include "shop/WeaponManager.h"
#include "tutorial/NewGuidelineManager.h"
#include "waves/ObjectPoolManager.h"
#include "zombies/Zombie.h"

namespace zp {

namespace {
// Reach of the target rays in LateUpdate; the ground ray in GetPlanePosition has its own, longer
// one.
constexpr float kAimRange = 1000.0f;
constexpr float kPlaneRange = 10000.0f;
constexpr float kShortOfGround = 5.0f;  // aim a little above the ground
// Game seconds that must pass after one empty-weapon hint before GunsightAction asks for the next.
constexpr float kHintInterval = 0.5f;
constexpr float kCrosshairPerPixel = 0.8f;
constexpr float kPixelsPerUnit = 80.0f;
// The camera turns a little with the crosshair, not with it: at 50 px a
// degree, aiming low tilted the street out of the picture.
constexpr float kPixelsPerDegree = 80.0f;
}  // namespace

void Player::Awake() {
    if (!mainCamera) mainCamera = Camera::Main();
    if (!weaponManager) weaponManager = WeaponManager::Instance;
    propMask_ = LayerMask::GetMask({"Prop"});
    zombieMask_ = LayerMask::GetMask({"Zombie"});
    gasMask_ = LayerMask::GetMask({"ZombieBullet"});
    planeMask_ = LayerMask::GetMask({"Plane"});
    // The idle state is a real buff object, not null, so hurts and ChangeBuff have something to
    // call from the start.
    playerBuff = &NullBuff::Instance;
    InitPlayer();
    if (NewGuidelineManager* guide = newGuidelineManager.Get()) {
        // Kept in a member rather than tied to WhileEnabled like the connections in OnEnable, so a
        // weapon unlocked while the player is disabled still reaches its slot.
        unlockWeapon_ = guide->unlockWeapon.Connect([this](std::int32_t id, WeaponType type) { OnUnlockWeapon(id, type); });
    }
}

void Player::OnEnable() {
    Gestures& gestures = Gestures::For(scene());
    WhileEnabled(gestures.onSwipe.Connect([this](const Gesture& g) { OnDrag(g); }));
    WhileEnabled(gestures.onSwipeEnd.Connect([this](const Gesture& g) { OnDragEnd(g); }));
    // Connected before the Select call below, because Select announces the new slot through this
    // very event.
    WhileEnabled(changeWeaponSelect.Connect([this](int value) { OnChangeWeapon(value); }));
    // A battle begins with no guide dialog open (one left open when the
    // last battle was left never sent its closing).
    canFire = true;
    if (NewGuidelineManager* guide = newGuidelineManager.Get()) {
        WhileEnabled(guide->hideDialog.Connect([this] { canFire = true; }));
        WhileEnabled(guide->showDialog.Connect([this] { canFire = false; }));
    }
    for (const Ref<Weapon>& weapon : weapons) {
        if (weapon) weapon->HideCrosshairs();
    }
    Select(GameData::playerInfo.selectIndex);
    // The saved index serves one battle only: once taken it goes back to 0, the rifle's slot, and
    // is saved so.
    GameData::playerInfo.selectIndex = 0;
    GameData::SavePlayerData();
    // Shown even when the slot did not change.
    OnChangeWeapon(select);
}

// Hit points.

void Player::HP(int value) {
    hp = value;
    if (hpView) hpView->CurHP(value);
    // Raised on each call with 0 or less, not just on the first, so listeners must bear a repeat.
    // The heart picture is updated after them and goes by `hp` as they leave it.
    if (value <= 0) gameOver.Raise();
    ChangeHPMode();
}

void Player::ChangeHPMode() {
    if (background) background->SetEnabled(true);
    if (front) front->SetEnabled(hp > 0);
}

void Player::SubHP(int hurt, HurtType hurtType) {
    // The streak breaks before the buff is asked, so even a hurt the buff absorbs ends it.
    if (killStreak) killStreak->InterruptKill();
    (playerBuff ? playerBuff : &NullBuff::Instance)->SubHP(*this, hurt, hurtType);
    // `hp` is read only after the buff has dealt with the hurt. Going back to single shots ends
    // the mode that fires without a target.
    if (hp <= 0 && uiShootMode) uiShootMode->ShootMode(ShootMode::SingleShot);
}

void Player::PlayPropHurt() {
    for (const Ref<ParticleSystem>& effect : propHurtEffects) {
        if (effect) effect->Play();
    }
}

const PlayerConfig* Player::GetPlayerConfig(int playerLevel) {
    const PlayerConfig* config = nullptr;
    for (const PlayerConfig& row : ResourceManager::GetAllPlayerConfig().playerConfigs) {
        // The loop does not stop at a match, so with duplicate IDs the last row wins; an unknown
        // level gives null, which callers turn into 0 hit points.
        if (row.ID == playerLevel) config = &row;
    }
    return config;
}

void Player::RestHP() {
    const PlayerConfig* config = GetPlayerConfig(GameData::playerInfo.playerLevel);
    // Goes through HP, so a level without a table row sets 0 and raises gameOver.
    HP(config ? config->HP : 0);
}

void Player::ResurrectionRole() {
    RestHP();
    ShowCurrentCrosshair(true);
}

void Player::OnUpLevelPlyer() { GameData::playerInfo.playerLevel += 1; }

void Player::InitPlayer() {
    const PlayerConfig* config = GetPlayerConfig(GameData::playerInfo.playerLevel);
    maxHp = config ? config->HP : 0;
    // Written directly instead of through HP, so setting up raises no gameOver, even when the
    // level has no table row. The hearts must be made by SetTotalHP before CurHP can show them.
    hp = maxHp;
    if (hpView) {
        hpView->SetTotalHP(maxHp);
        hpView->CurHP(hp);
    }
    ChangeHPMode();
}

// Weapons.

Weapon* Player::GetCurWeapon() const {
    if (select < 0 || static_cast<std::size_t>(select) >= weapons.size()) return nullptr;
    return weapons[static_cast<std::size_t>(select)].Get();
}

void Player::Select(int value) {
    // Choosing the held slot again raises nothing, so the weapon is not switched off and on. The
    // new index is stored before the event, as OnChangeWeapon ends in code that reads it through
    // GetCurWeapon.
    if (value == select) return;
    select = value;
    changeWeaponSelect.Raise(value);
}

void Player::OnChangeWeapon(int value) {
    // Everything goes off before the slot is checked, so an index out of range or an empty slot
    // leaves no weapon and no slot picture showing.
    HideAllWeapon();
    if (value < 0 || static_cast<std::size_t>(value) >= weapons.size()) return;
    Weapon* weapon = weapons[static_cast<std::size_t>(value)].Get();
    if (!weapon) return;
    weapon->gameObject()->SetActive(true);
    shootPint = weapon->shootPosition;
    switch (value) {
        case 2: ShowScatterTag(); break;
        case 1: ShowHandGunTag(); break;
        case 0: ShowRifleImageTag(); break;
        default: break;
    }
    if (uiShootMode) {
        // Each change of weapon resets the fire mode: the flame weapon starts in repeater mode,
        // the others in single shots.
        uiShootMode->ShootMode(dynamic_cast<FireWeapon*>(weapon) ? ShootMode::RepeaterShot : ShootMode::SingleShot);
    }
    // The weapon just switched on still has its old rotation, so it is turned to the present aim
    // at once.
    UpdataDirection(GetPlanePosition());
}

void Player::HideAllWeapon() {
    for (Image* image : {rifleImage.Get(), rifleTagImage.Get(), pistolImage.Get(), pistolTagImage.Get(),
                         shotgunImage.Get(), shotgunTagImage.Get()}) {
        if (image) image->SetEnabled(false);
    }
    // The pictures above are cleared in either case; the weapon objects are left alone while the
    // player's own object is inactive.
    if (!gameObject()->activeInHierarchy()) return;
    for (const Ref<Weapon>& weapon : weapons) {
        if (weapon) weapon->gameObject()->SetActive(false);
    }
}

void Player::ShowSlotImages(Image* picture, Image* tag) {
    for (Image* image : {rifleImage.Get(), rifleTagImage.Get(), pistolImage.Get(), pistolTagImage.Get(),
                         shotgunImage.Get(), shotgunTagImage.Get()}) {
        // One pass settles all six pictures: the two given go on and the other four go off,
        // whatever stood before.
        if (image) image->SetEnabled(image == picture || image == tag);
    }
}

void Player::ShowRifleImageTag() { ShowSlotImages(rifleImage.Get(), rifleTagImage.Get()); }
void Player::ShowHandGunTag() { ShowSlotImages(pistolImage.Get(), pistolTagImage.Get()); }
void Player::ShowScatterTag() { ShowSlotImages(shotgunImage.Get(), shotgunTagImage.Get()); }

// A slot can exist and still be empty, so both the length and the entry are tested.
bool Player::SlotUsable(std::size_t slot) const { return slot < weapons.size() && weapons[slot]; }

// The battle's weapon buttons. The names are the buttons' own: the rifle
// button calls ShowScatterWeapon and the shotgun button ShowRifle.
void Player::ShowScatterWeapon() {
    if (!SlotUsable(0)) return;
    SoundManager::Instance->PlayUIButton();
    Select(0);
}

void Player::ShowHandGun() {
    if (!SlotUsable(1)) return;
    SoundManager::Instance->PlayUIButton();
    Select(1);
    if (NewGuidelineManager* guide = newGuidelineManager.Get()) guide->HideMask();
}

void Player::ShowRifle() {
    if (!SlotUsable(2)) return;
    SoundManager::Instance->PlayUIButton();
    Select(2);
    if (NewGuidelineManager* guide = newGuidelineManager.Get()) {
        guide->HideMask();
        // This also drops the listener from OnEnable that clears canFire, so a later dialog does
        // not hold the fire until the player is enabled again.
        guide->showDialog.RemoveAll();
    }
}

// An id without a model adds an empty entry, which keeps the weapons after it in their proper
// slots.
void Player::AddWeapon(int id) { weapons.push_back(GetWeapMode(id)); }

void Player::ClearWeapon() { weapons.clear(); }

// Looks the id up among the weapon models; null when none has it, and the last one when several
// do.
Weapon* Player::GetWeapMode(int id) const {
    Weapon* found = nullptr;
    for (const Ref<Weapon>& model : weaponModels) {
        if (model && model->id == id) found = model.Get();
    }
    return found;
}

void Player::InitWeapon(const WeaponConfig& weaponConfig) {
    Weapon* weapon = GetWeapMode(weaponConfig.id);
    if (!weapon) return;
    weapon->id = weaponConfig.id;
    weapon->attack = weaponConfig.attack;
    // The table holds thousandths of the weapon's unit: an attackSpeed of 150 becomes a bulletTime
    // of 0.15.
    weapon->bulletTime = weaponConfig.attackSpeed / 1000.0f;
    weapon->bulletRecoveryTime = weaponConfig.recoveryTime;
    weapon->allBulletCount = weaponConfig.bulletCount;
    // Both counts are set, so taking new values also refills the weapon.
    weapon->curBulletCount = weaponConfig.bulletCount;
    weapon->weaponType = weaponConfig.weaponType;
    weapon->powerLevel = weaponConfig.powerLevel;
}

void Player::OnUnlockWeapon(int v, WeaponType weaponType) {
    GameData::AddUnlockWpeaon(v);
    std::size_t slot = 0;
    switch (weaponType) {
        case WeaponType::HighHurt:
            GameData::playerInfo.selectHandgunID = v;
            slot = 1;
            break;
        case WeaponType::Shoots:
            GameData::playerInfo.selectRifeID = v;
            slot = 0;
            break;
        case WeaponType::MeleeAttackGroup:
            GameData::playerInfo.selectScatterID = v;
            slot = 2;
            break;
        default:
            return;
    }
    // The list grows only as far as the slot needs. With one weapon held, unlocking one for slot 2
    // makes three entries and leaves slot 1 empty.
    if (weapons.size() <= slot) weapons.resize(slot + 1);
    weapons[slot] = GetWeapMode(v);
    GameData::SavePlayerData();
    if (weaponManager) weaponManager->UnlockWeapon(weaponType, v);
    // Fills the same model that was just put in the slot, since both are found by this id.
    InitWeapon(WeaponManager::GetLevelWeaponInfo(v));
}

void Player::ResetAllWeaponBullte() {
    for (const Ref<Weapon>& weapon : weapons) {
        if (weapon) weapon->ResetBullte();
    }
}

// Aiming and firing.

Vector2 Player::AimScreenPoint() const {
    if (point) {
        if (auto* rect = point->GetComponent<RectTransform>()) return rect->ScreenPosition();
    }
    // Without a crosshair point the aim is the middle of the canvas.
    return kCanvasSize / 2;
}

bool Player::FingerDown() const {
    const Gestures& gestures = Gestures::For(scene());
    if (gestures.touchCount() == 0) return false;
    // A press on a HUD button belongs to the UI and never fires.
    if (const Gesture* latest = gestures.current(); latest && !latest->overUI) return true;
    // The latest gesture may be a thumb on a button while another finger still holds the street,
    // so the remaining fingers are asked too.
    for (int id = 0; id < Gestures::kMaxFingers; ++id) {
        if (const Gesture* finger = gestures.Finger(id); finger && !finger->overUI) return true;
    }
    return false;
}

Vector2 Player::AimDelta(const Gesture& gesture) {
    // The player's sensitivity scales the drag; at 1 the move is the finger's own.
    return gesture.deltaPosition * Settings::Current().aimSensitivity;
}

// Judges the scaled drag, the same one OnDrag applies. A refusal stops the whole move: past the
// right edge, a drag to the right and up does not go up either. Positions beyond a limit are not
// pulled back, only kept from going further.
bool Player::Movelimit(const Gesture& gesture) const {
    const Vector3 at = gameObject()->localPosition();
    const Vector2 d = AimDelta(gesture);
    // At the left edge even a slow move to the right is refused.
    if (at.x < kLeft && d.x < 8.0f) return false;
    if (at.x > kRight && d.x > 0.0f) return false;
    if (at.y < kBottom && d.y < 0.0f) return false;
    if (at.y > kTop && d.y > 0.0f) return false;
    return true;
}

void Player::OnDrag(const Gesture& gesture) {
    if (gesture.overUI) return;
    if (!GameData::canMove || !Movelimit(gesture)) return;
    const Vector2 d = AimDelta(gesture);
    // One scaled drag drives three things. 80 pixels to the right move the crosshair by 64, the
    // player by 1 world unit and the camera's yaw by 1 degree; the vertical part is negated for
    // the pitch.
    const Vector3 move{d.x, d.y, 0.0f};
    if (crosshairs) crosshairs->localPosition(crosshairs->localPosition() + move * kCrosshairPerPixel);
    gameObject()->position(gameObject()->position() + move / kPixelsPerUnit);
    if (mainCamera) {
        GameObject* eye = mainCamera->gameObject();
        eye->localEulerAngles(eye->localEulerAngles() + Vector3{-d.y, d.x, 0.0f} / kPixelsPerDegree);
    }
    // The aim is taken after the camera turned: the held weapon points along
    // the line of fire through the crosshair as it now stands.
    UpdataDirection(GetPlanePosition());
}

void Player::OnDragEnd(const Gesture&) {
    if (Weapon* weapon = GetCurWeapon()) weapon->StopFire();
}

Vector3 Player::GetPlanePosition(Vector3) {
    if (!mainCamera) return {};
    const ScreenProjection::Ray ray = ScreenProjection::Of(*mainCamera).ScreenPointToRay(AimScreenPoint());
    RaycastHit hit;
    // When the ray misses the ground, `distance` keeps its value from the last hit, so the aim
    // stays at a like depth instead of jumping. Ground met at 60 gives an aim point at 55 along
    // the ray.
    if (Physics::Raycast(ray.origin, ray.direction, hit, kPlaneRange, planeMask_)) distance = hit.distance - kShortOfGround;
    return ray.GetPoint(distance);
}

void Player::UpdataDirection(Vector3 aim) {
    Weapon* weapon = GetCurWeapon();
    if (!weapon || !weapon->shootPosition) return;
    GameObject* muzzle = weapon->shootPosition.Get();
    // The line from the muzzle to the aim gives the rotation for the whole weapon, so the muzzle
    // has to be turned first.
    muzzle->LookAt(aim);
    weapon->gameObject()->rotation(Quaternion::LookRotation(muzzle->forward()));
    // The muzzle turned with the weapon: point it at the aim again.
    muzzle->LookAt(aim);
}

// Climbs from the zone that was hit through its model to the root that carries the Zombie. A
// missing link on the way gives null.
Zombie* Player::GetZombie(const RaycastHit& hit) {
    if (!hit.collider) return nullptr;
    GameObject* zone = hit.collider->gameObject();
    GameObject* model = zone ? zone->parent() : nullptr;
    GameObject* root = model ? model->parent() : nullptr;
    return root ? root->GetComponent<Zombie>() : nullptr;
}

void Player::GunsightAction(const RaycastHit& hit) {
    // Counted before the weapon is looked at, so the wait for the next hint runs on even while the
    // slot is empty.
    hintTime += scene().time().deltaTime;
    Weapon* weapon = GetCurWeapon();
    if (!weapon) return;
    Crosshairs* sight = weapon->crosshairs.Get();
    if (hit.collider) {
        if (weapon->curBulletCount == 0 && hintTime > kHintInterval) NotPowerAnimation();
        if (hit.distance > weapon->shootDistace) weapon->showOutOfRange();
        if (sight) sight->ShowRead();
    } else {
        weapon->HideOutOfRange();
        if (sight) sight->ShowNormal();
    }
}

void Player::UIShootModeShoot(const RaycastHit& hit) {
    // Without a mode switch on the screen the careful mode holds: a zombie must be under the
    // crosshair.
    const ShootMode mode = uiShootMode ? uiShootMode->ShootMode() : ShootMode::SingleShot;
    UpdataDirection(GetPlanePosition());
    if (mode == ShootMode::RepeaterShot) {
        RepeaterShotFire(hit);
    } else {
        SingleShotFire(hit);
    }
}

void Player::SingleShotFire(const RaycastHit& hit) {
    Weapon* weapon = GetCurWeapon();
    // The collider comes from the zombie ray, so in this mode a finger on the screen alone spends
    // nothing.
    if (!weapon || weapon->curBulletCount == 0 || !hit.collider || !canFire || !FingerDown()) return;
    weapon->Fire(hit.point);
}

void Player::RepeaterShotFire(const RaycastHit& hit) {
    Weapon* weapon = GetCurWeapon();
    if (!weapon || !canFire) return;
    if (weapon->curBulletCount <= 0 || !FingerDown()) {
        // Called on each frame without a finger or ammunition, so stopping a weapon that is
        // already still must do no harm.
        weapon->StopFire();
        return;
    }
    // Keeps firing without a zombie under the crosshair.
    weapon->Fire(hit.collider ? hit.point : Vector3::Zero());
}

void Player::NotPowerAnimation() {
    // One hint at a time: a second copy over a rising one reads as a stutter.
    if (GameObject* shown = notPowerHint_.Get(); shown && shown->activeSelf() && shown->parent() &&
                                                 shown->parent() == scene().Find("Canvas/NotPower")) {
        return;
    }
    // Restarted before the pool is checked, so where no hint can be shown the sound still keeps to
    // the interval.
    hintTime = 0;
    SoundManager::Instance->PlayOverBullet();
    auto& pools = ObjectPoolManager::Instance;
    ObjectPool* pool = ObjectPool::Find(ObjectPoolManager::kPoolName);
    if (!pool || !pool->HasTemplate("NotEnoughPower")) return;
    GameObject* hint = pools->GetNotPower(scene().Find("Canvas/NotPower"));
    if (!hint) return;
    notPowerHint_ = hint;
    // Switched off while it is being placed, so that switching it on below is a fresh start even
    // for a copy handed over active.
    hint->SetActive(false);
    if (auto* rect = hint->GetComponent<RectTransform>()) {
        rect->pivot = {0.5f, 0.5f};
        rect->anchoredPosition = {0.0f, 449.0f};
    }
    // The last rise moved the copy's own offset: it starts from its place again.
    hint->localPosition(Vector3::Zero());
    hint->SetActive(true);
    if (auto* rise = hint->GetComponent<ImageMoveYAnimation>()) rise->ShowAnimation(350, 0.4f);
}

void Player::LateUpdate() {
    // With canMove off neither aim nor fire is handled, just as OnDrag refuses to move.
    if (!GameData::canMove || !mainCamera) return;
    const ScreenProjection::Ray ray = ScreenProjection::Of(*mainCamera).ScreenPointToRay(AimScreenPoint());
    // The results of the casts are not tested: from here on an empty collider means that ray met
    // nothing.
    RaycastHit prop, zombie, thrown;
    Physics::Raycast(ray.origin, ray.direction, prop, kAimRange, propMask_);
    Physics::Raycast(ray.origin, ray.direction, zombie, kAimRange, zombieMask_);
    Physics::Raycast(ray.origin, ray.direction, thrown, kAimRange, gasMask_);
    Weapon* weapon = GetCurWeapon();
    if ((prop.collider || thrown.collider) && weapon) {
        if (weapon->crosshairs) weapon->crosshairs->ShowRead();
        // Props and thrown objects are shot at in either mode, no zombie needed.
        if (FingerDown()) {
            UpdataDirection(GetPlanePosition());
            // A thrown object alone passes zero as the target point, as RepeaterShotFire does when
            // it has no zombie.
            weapon->Fire(prop.collider ? prop.point : Vector3::Zero());
        }
    }
    GunsightAction(zombie);
    UIShootModeShoot(zombie);
}

// Buffs.

void Player::ChangeBuff(PlayerBuff& buff) {
    Log::Debug("Enter : {0} ", buff.Name());
    // The old buff leaves before the new one enters, so what it undoes cannot wipe out what the
    // new one sets up. This also holds when a buff replaces itself.
    if (playerBuff) playerBuff->ExitBuff(*this);
    playerBuff = &buff;
    playerBuff->EnterBuff(*this);
}

void Player::NullBuffUIMode() {
    buffLeft_ = 0;
    // Empties the three rings, so no remainder of a boost stays on the screen when it ends early.
    for (Image* image : {invincibleBuffImage.Get(), infiniteEnergyBuffImage.Get(), gatlingEnergyBuffImage.Get()}) {
        if (image) image->fillAmount(0.0f);
    }
    UIManager::Instance->ButtonEnable();
}

// Counts a boost down in physics steps, then hands over to NullBuff. The image is taken by value,
// because the routine goes on after its caller has returned, and it is looked up again at each
// step in case it is gone.
Routine Player::Countdown(float duration, Ref<Image> image) {
    const float step = Time::fixedDeltaTime;
    if (image) image->fillAmount(1.0f);
    float elapsed = step;
    buffLeft_ = duration;
    co_await NextPhysicsStep();
    for (;;) {
        // Each step takes its share of the full ring: a 20 s boost with steps of 0.02 s loses
        // 0.001 at a time.
        if (Image* fill = image.Get()) fill->fillAmount(fill->fillAmount() - 1.0f / (duration / step));
        // The test is strict, so the boost lasts its full duration and ends on the step after it.
        if (elapsed > duration) {
            buffLeft_ = 0;
            ChangeBuff(NullBuff::Instance);
            co_return;
        }
        elapsed += step;
        buffLeft_ = std::max(0.0f, duration - elapsed);
        co_await NextPhysicsStep();
    }
}

Routine Player::StartInfiniteEnergyBuff() { return Countdown(20.0f, infiniteEnergyBuffImage); }
Routine Player::StartGatlingBuff() { return Countdown(10.0f, gatlingEnergyBuffImage); }
Routine Player::StartinvincibleBuff() { return Countdown(15.0f, invincibleBuffImage); }

void Player::StartGatling() { StartCoroutine(StartGatlingBuff()); }

void Player::ShowInvincibleEffect() {
    if (invincibleEffect) invincibleEffect->SetActive(true);
}

void Player::HideInvincibleEffect() {
    if (invincibleEffect) invincibleEffect->SetActive(false);
}

void Player::ShowInfiniteEnergy() {
    if (infiniteEnergyEffect) infiniteEnergyEffect->SetActive(true);
}

void Player::HideInfiniteEnrtgy() {
    if (infiniteEnergyEffect) infiniteEnergyEffect->SetActive(false);
}

// Scene change.

void Player::ShowCurrentCrosshair(bool show) {
    Weapon* weapon = GetCurWeapon();
    if (!weapon) return;
    if (show) {
        weapon->ShowCrosshairs();
    } else {
        weapon->HideCrosshairs();
    }
}

void Player::ChangeToStart() {
    if (Weapon* weapon = GetCurWeapon()) {
        if (weapon->crosshairs) {
            weapon->crosshairs->Hide();
            weapon->crosshairs->WhitePoint();
        }
        weapon->gameObject()->SetActive(false);
    }
    gameObject()->SetActive(false);
    // Runs ExitBuff of the boost in force, so none is carried from this battle into the next.
    ChangeBuff(NullBuff::Instance);
    if (Camera::Main()) Camera::Main()->fieldOfView = 60.0f;
}

void Player::KeepShotsAhead() {
    // Goes through the models, not just the held weapons, since one unlocked during the battle may
    // fire in it too.
    for (const Ref<Weapon>& held : weaponModels) {
        Weapon* weapon = held.Get();
        if (!weapon || !weapon->bulletPool) continue;
        // Its kind from the tables: a weapon not taken yet has none of its own.
        const WeaponType kind = WeaponManager::GetWeaponType(weapon->id);
        const bool blasts = kind == WeaponType::MeleeAttackGroup || dynamic_cast<FireWeapon*>(weapon);
        // With 0 the pool goes by its own record alone, so a weapon that never took a blast gets
        // none. Weapons sharing a pool do not add up, as idle blasts are counted first.
        weapon->bulletPool->KeepBlasts(blasts ? 4 : 0);
    }
}

}  // namespace zp
