#include "zombies/Zombie.h"

#include "data/CheckedNumbers.h"
#include "data/ZombieConfig.h"
#include "economy/Coin.h"
#include "economy/CoinManager.h"
#include "flow/UIManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Tween.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenProjection.h"
#include "platform/ui/Slider.h"
#include "presentation/MaterialManager.h"
#include "props/PropManager.h"
#include "waves/DestinationManager.h"
#include "waves/ObjectPoolManager.h"
#include "zombies/ExplodeHead.h"
#include "zombies/ZombieBuff.h"
#include "zombies/ZombieZones.h"

namespace zp {

namespace {

constexpr float kDeathShift = 2.0f;        // the burst and stain appear this far behind
constexpr float kBarAboveHead = 50.0f;     // screen pixels
constexpr float kBarCheckInterval = 2.0f;  // a bar without new damage is hidden at the next check
constexpr int kSwampTicks = 5;
constexpr float kSwampTick = 1.0f;
constexpr float kSwampSlowdown = 0.3f;
constexpr float kFireTick = 0.1f;
constexpr float kCoinHeight = 1.55f;
constexpr float kHitFlash = 0.06f;  // s

// The qualities whose bar is violet rather than red.
bool HasVioletBar(int quality) { return quality == 3 || quality == 13 || quality == 14 || quality == 15; }

// Accepts an empty reference, so a kind without one of the effects can leave its field unset.
void SetActive(const Ref<GameObject>& object, bool value) {
    if (GameObject* o = object.Get()) o->SetActive(value);
}

// A zombie back in the pool has no walk to change; an agent enabled right
// after the zombie takes the destination as it is enabled.
void WalkTo(const Ref<NavMeshAgent>& agent, Vector3 point) {
    NavMeshAgent* a = agent.Get();
    if (a && a->enabled() && a->gameObject()->activeInHierarchy()) a->SetDestination(point);
}

std::shared_ptr<Material> StatusMaterial(std::shared_ptr<Material> MaterialManager::*which) {
    return MaterialManager::Instance.Get().*which;
}

}  // namespace

Zombie::Zombie() : zombieBuff(&ZombieBuff::Plain()) {
    // Its two listeners of every life (see OnEnable), with room made as the copy is built.
    ReserveWhileEnabled(2);
}

void Zombie::CurHP(std::int32_t value) {
    hp = value;
    // A zombie dies once a life: later blows (a flame still burning, a second
    // pellet in the same step) change its number and nothing else.
    if (dead_) return;
    if (value > 0) SetActive(buffEntity, true);
    if (hp < totalHP) ShowHP();
    // Raised on each change at or below half while it lives, the fatal one included, so listeners
    // must expect repeats. With 5 in total, 3 does not raise it and 2 does.
    if (static_cast<float>(totalHP) * 0.5f >= static_cast<float>(hp)) halfEvent.Raise();
    if (hp <= 0) {
        // Set before anything below runs, so a listener that changes the health again cannot start
        // a second death.
        dead_ = true;
        Play();  // a frozen zombie thaws to die
        SetActive(buffEntity, false);
        DeleteHPSlider();
        // The death's listeners go as it begins: the pool may hand this very
        // copy out again inside it (the next wave), and that life brings its own.
        deathEvent.RaiseOnce();
    }
}

void Zombie::SetActionType(ActionType value) {
    // A repeated action raises nothing, so its animator trigger is not fired twice. The new value
    // is stored before the event because handlers may read actionType.
    if (value == actionType) return;
    actionType = value;
    actionTypeChangeEvent.Raise(value);
}

// Both additions are factors: 100 HP with an HPAddition of 1.5 gives 150. The health is written
// directly rather than through CurHP, so no bar appears and no event is raised while the life is
// being set up.
void Zombie::InitZombie(const ZombieConfig& zombieConfig, float HPAddition, float hurtAddition) {
    moveSpeed = zombieConfig.moveSpeed;
    // The tables are checked to stay within 32 bits; the conversion is checked all the same.
    totalHP = hp = TruncateToInt32(static_cast<float>(zombieConfig.HP) * HPAddition);
    hurt = TruncateToInt32(static_cast<float>(zombieConfig.hurt) * hurtAddition);
    qiality = zombieConfig.quality;
}

// The buff is kept by address and not owned, so it must outlive its use here. EnterBuff runs even
// when the same buff is given again.
void Zombie::ChangeBuff(ZombieBuff& buff) {
    zombieBuff = &buff;
    zombieBuff->EnterBuff(*this);
}

void Zombie::Move() { zombieBuff->Move(*this); }

void Zombie::OnHeadHurt(BulletHit& bullet) { zombieBuff->OnHeadHurt(*this, bullet); }

void Zombie::OnBodyHurt(BulletHit& bullet) { zombieBuff->OnBodyHurt(*this, bullet); }

// The position plays no part: a raised hurtEvent takes all the health that is left.
void Zombie::OnHurt(Vector3) { CurHP(0); }

void Zombie::OnActionChange(ActionType action) {
    Animator* animator = zombieAniamtor.Get();
    switch (action) {
        case ActionType::Null:
            return;
        case ActionType::Walk:
            if (animator) animator->SetTrigger(ActionTypeName(action));
            // The destination is set already; the strategy decides the speed.
            Move();
            return;
        case ActionType::Idle:
            // Only the speed goes to 0; the destination stays, which is why Walk needs nothing
            // more than a speed to set off again.
            if (NavMeshAgent* a = agent.Get()) a->speed(0);
            if (animator) animator->SetTrigger(ActionTypeName(action));
            return;
        // The remaining actions, such as Attack, Run and Death, only fire their trigger and leave
        // the agent's speed as it is.
        default:
            if (animator) animator->SetTrigger(ActionTypeName(action));
            return;
    }
}

void Zombie::OnDeath() {
    StopMove();
    SetActionType(ActionType::Death);
    GameObject* self = gameObject();
    // Moved before Death is called, since Death places the burst and the stain at the current
    // position.
    self->position(self->position() + Vector3(0, 0, kDeathShift));
    if (zombieBody) zombieBody->gameObject()->SetActive(false);
    if (zombieHead) zombieHead->gameObject()->SetActive(false);
    SetActive(particlePortal, false);
    HideHP();
    StopAllCoroutines();
    Death();
    // Comes last because the pool may give this copy its next life before the call returns.
    ObjectPoolManager::Instance->RecycleZombie(self);
}

void Zombie::Death() {
    if (NavMeshAgent* a = agent.Get()) a->speed(0);
    if (zombieBody) zombieBody->gameObject()->SetActive(false);
    if (zombieHead) zombieHead->gameObject()->SetActive(false);
    GameObject* self = gameObject();
    PropManager::Instance->CreateDeathEffect(self->position(), self->localScale());
    PropManager::Instance->CreateBloodstain(self->position());
}

// The coin starts above the body zone, or above the zombie itself if it has none, at a fixed
// height. OnShot waits for the end of the coin's flight, and the coin goes back to the pool at
// that same event.
void Zombie::GoldFell() {
    ExplodeHead::Instance->PlayAnimation(CoinManager::Instance->GetHeadShotCoin());
    auto& pool = ObjectPoolManager::Instance;
    GameObject* coin = pool->GetCoin();
    if (!coin) return;
    coin->localScale(Vector3::One());
    const Vector3 body = zombieBody ? zombieBody->gameObject()->position() : gameObject()->position();
    coin->position({body.x, kCoinHeight, body.z});
    auto* flight = coin->GetComponent<Coin>();
    if (!flight) return;
    flight->endMoveEvent.Add([] {
        CoinManager::Instance->OnShot();
    });
    // Captured as a Ref rather than a raw pointer, so that the recycling is skipped if the coin no
    // longer exists when the flight ends.
    Ref<GameObject> handle(coin);
    flight->endMoveEvent.Add([handle] {
        if (handle) ObjectPoolManager::Instance->RecycleZombie(handle.Get());
    });
}

// The destination is moved to where it stands as well, so that giving the agent a speed again does
// not by itself set it walking.
void Zombie::StopMove() {
    if (NavMeshAgent* a = agent.Get()) a->speed(0);
    WalkTo(agent, gameObject()->position());
}

GameObject* Zombie::GetTarget() {
    return DestinationManager::Instance->GetMinDistance(gameObject());
}

void Zombie::InitAnimator() {
    // Blends the walk variants so a crowd does not walk in step.
    if (Animator* animator = zombieAniamtor.Get()) animator->SetFloat("Walk", Random::Range(0.0f, 1.0f));
    // The goal is chosen once for each enabling; PlayMove and Play later send the agent back to
    // this same target.
    target = GetTarget();
    if (target) WalkTo(agent, target->position());
}

// ShowHP asks for both routines on each call, so the handle check keeps repeated hits from piling
// up copies. Between OnDisable and the next OnEnable barRoutinesReady_ refuses the start, so late
// damage cannot leave a routine on a pooled zombie.
void Zombie::EnsureRunning(RoutineHandle& handle, Routine (Zombie::*make)()) {
    if (!barRoutinesReady_ || !IsActiveAndEnabled()) return;
    if (scene().routines().IsRunning(handle)) return;
    handle = StartCoroutine((this->*make)());
}

const Template* Zombie::HPBarLook() const { return HPBarLookOf(qiality); }

const Template* Zombie::HPBarLookOf(int quality) {
    auto& ui = UIManager::Instance;
    if (!ui) return nullptr;
    return HasVioletBar(quality) ? &ui->violetHP : &ui->redHP;
}

void Zombie::ShowHP() {
    // A bar is taken only at the first need and then kept through hiding, until DeleteHPSlider
    // gives it up. With no manager or no template the zombie simply goes without one.
    if (!hpSlider) {
        const Template* look = HPBarLook();
        if (!look || !*look) return;
        GameObject* bar = UIManager::Instance->TakeHPBar(*look);
        if (!bar) return;
        hpSlider = bar->GetComponentInChildren<Slider>(true);
        if (!hpSlider) {
            scene().Destroy(bar);
            return;
        }
        // Remembered because the bar must be returned under the look it was taken with, even if
        // InitZombie has changed qiality by then.
        hpLook_ = look;
    }
    EnsureRunning(hpFollowZombie, &Zombie::HPSliderFollowZombie);
    EnsureRunning(regularlyCheck, &Zombie::RegularlyCheck);
    hpSlider->gameObject()->SetActive(true);
    // The slider takes a fraction: 25 of 100 gives 0.25. A total of 0 shows an empty bar instead
    // of dividing by zero.
    hpSlider->value(totalHP != 0 ? static_cast<float>(hp) / static_cast<float>(totalHP) : 0.0f);
    lastHP = hp;
}

void Zombie::HideHP() {
    if (hpSlider) hpSlider->gameObject()->SetActive(false);
}

void Zombie::DeleteHPSlider() {
    if (Slider* slider = hpSlider.Get()) {
        slider->gameObject()->SetActive(false);
        // Kept for the next zombie hurt.
        if (UIManager::Instance && hpLook_) {
            UIManager::Instance->ReturnHPBar(slider->gameObject(), *hpLook_);
        } else {
            scene().Destroy(slider->gameObject());
        }
    }
    // Forgotten at once, since the returned bar may soon belong to another zombie; a follow
    // routine still holding it would drag it away from its new owner.
    hpSlider = nullptr;
    hpLook_ = nullptr;
    StopCoroutine(hpFollowZombie);
    StopCoroutine(regularlyCheck);
}

Routine Zombie::HPSliderFollowZombie() {
    for (;;) {
        Slider* slider = hpSlider.Get();
        // A step without bar, head zone or camera is skipped rather than ending the routine, so
        // following resumes as soon as all three are there.
        if (slider && zombieHead && Camera::Main()) {
            Vector3 screen = ScreenProjection::Of(*Camera::Main()).WorldToScreenPoint(zombieHead->gameObject()->position());
            screen += Vector3(0, kBarAboveHead, 0);
            GameObject* bar = slider->gameObject();
            if (auto* rect = bar->GetComponent<RectTransform>()) {
                rect->SetScreenPosition({screen.x, screen.y});
            } else {
                bar->position(screen);
            }
        }
        co_await NextPhysicsStep();
    }
}

Routine Zombie::RegularlyCheck() {
    for (;;) {
        co_await WaitSeconds(kBarCheckInterval);
        if (hp == lastHP) HideHP();
    }
}

void Zombie::Pause() {
    PauseMove();
    if (Animator* animator = zombieAniamtor.Get()) animator->speed = 0;
    if (NavMeshAgent* a = agent.Get()) a->speed(0);
}

// Changes only the destination; Pause adds the stopped animator and the zero speed.
void Zombie::PauseMove() { WalkTo(agent, gameObject()->position()); }

void Zombie::PlayMove() {
    if (target) WalkTo(agent, target->position());
}

// Undoes both Pause and Frozen: the animator runs again, the ice and the status material go, and
// the agent gets its speed back unless the zombie is one that stands.
void Zombie::Play() {
    if (hp > 0 && target) WalkTo(agent, target->position());
    if (Animator* animator = zombieAniamtor.Get()) animator->speed = 1;
    ResumeSpeed();
    SetActive(frozenEffect, false);
    if (MeshRenderer* renderer = meshRenderer.Get()) renderer->material = nullptr;
    PlayMove();
}

void Zombie::ResumeSpeed() {
    // One that stands (at its spawn, or a thrower between its throws) goes on
    // standing: it walks again only when told to walk.
    if (Stands(actionType)) return;
    if (NavMeshAgent* a = agent.Get()) a->speed(moveSpeed);
}

// A delayed action belongs to the life that asked for it: a zombie shot
// dead meanwhile comes back from the pool as another zombie.
void Zombie::DelayPlay(float time) {
    Tweens::DelayedCall(time, [this, life = life_] {
        if (life_ == life) Play();
    }).SetTarget(Ref<GameObject>(gameObject()));
}

void Zombie::DelayDeath(float time) {
    Tweens::DelayedCall(time, [this, life = life_] {
        if (life_ == life) CurHP(0);
    }).SetTarget(Ref<GameObject>(gameObject()));
}

// Sets no timer of its own. Play thaws it, either through DelayPlay or when CurHP finds the zombie
// dead.
void Zombie::Frozen() {
    if (Animator* animator = zombieAniamtor.Get()) animator->speed = 0;
    WalkTo(agent, gameObject()->position());
    if (NavMeshAgent* a = agent.Get()) a->speed(0);
    if (MeshRenderer* renderer = meshRenderer.Get()) renderer->material = StatusMaterial(&MaterialManager::frozen);
    SetActive(frozenEffect, true);
}

void Zombie::PowerGrid() {
    // Switched on before the blow, because CurHP(0) can run the whole death, recycling included,
    // before it returns.
    SetActive(powerGrid, true);
    CurHP(0);
}

void Zombie::WetlandState() {
    SetActive(wetlandEffect, true);
    // Half of the present health is spread over the ticks: at 100 HP subHP is 50 and each of the
    // five ticks takes 10, so 50 HP remain if nothing else hurts it.
    StartCoroutine(ContinualSubHP(static_cast<int>(static_cast<float>(hp) * 0.5f)));
    if (NavMeshAgent* a = agent.Get()) a->speed(a->speed() * kSwampSlowdown);
}

Routine Zombie::ContinualSubHP(int subHP) {
    // Five equal bites of what the zombie had when it stepped in.
    for (int tick = 0; tick < kSwampTicks; ++tick) {
        co_await WaitSeconds(kSwampTick);
        // Half of 1 HP truncates to 0, so such a zombie leaves the swamp state after the first
        // second, unharmed.
        if (subHP == 0) break;
        CurHP(hp - static_cast<int>(static_cast<float>(subHP) * 0.2f));
    }
    // Sets moveSpeed outright instead of dividing the slowdown out again, so a speed changed in
    // the meantime is respected.
    ResumeSpeed();
    SetActive(wetlandEffect, false);
}

void Zombie::FireZombie() {
    SetActive(fire, true);
    StartCoroutine(FireZombieAction());
}

Routine Zombie::FireZombieAction() {
    const std::shared_ptr<Material> burning = StatusMaterial(&MaterialManager::fire);
    if (MeshRenderer* renderer = meshRenderer.Get()) renderer->material = burning;
    for (;;) {
        co_await WaitSeconds(kFireTick);
        if (hp <= 0) {
            SetActive(fire, false);
            if (burning) burning->color(Color::Clear());
            if (MeshRenderer* renderer = meshRenderer.Get()) renderer->material = nullptr;
            co_return;
        }
        // A twentieth of the total goes each 0.1 s: 100 HP loses 5 a tick and burns down from full
        // in 20 ticks, about 2 s. Truncation stretches this a little: 110 HP also loses 5 and
        // needs 22.
        CurHP(hp - static_cast<int>(static_cast<double>(totalHP) / 20.0));
        // The zombie chars as it burns; the material is shared, so every
        // burning zombie shows the alpha set last.
        if (burning && totalHP != 0) {
            // Alpha is the share of health lost, so 75 of 100 HP gives 0.25.
            burning->color(Color(0, 0, 0, 1.0f - static_cast<float>(hp) / static_cast<float>(totalHP)));
        }
    }
}

// Resets looks only: running coroutines and the speeds of agent and animator stay as they are.
// Switching the renderer's object back on is what ends cloaking. The call is virtual, so kinds
// with extra objects restore them here too.
void Zombie::NormalMode() {
    SetActive(speedUpEffect, false);
    SetActive(cloakEffect, false);
    SetActive(fire, false);
    SetActive(wetlandEffect, false);
    SetActive(frozenEffect, false);
    SetActive(powerGrid, false);
    if (MeshRenderer* renderer = meshRenderer.Get()) {
        renderer->material = nullptr;
        renderer->gameObject()->SetActive(true);
    }
}

void Zombie::HitFlash() {
    MeshRenderer* renderer = meshRenderer.Get();
    const std::shared_ptr<Material> white = StatusMaterial(&MaterialManager::hit);
    if (!renderer || !white) return;
    // A status material such as ice or fire wins over the flash. A hit during a flash passes this
    // test and starts the time afresh.
    if (renderer->material && renderer->material != white) return;
    renderer->material = white;
    flashLeft_ = kHitFlash;
}

void Zombie::SpeedUpBuffMode() { SetActive(speedUpEffect, true); }

void Zombie::InvincibleBuffMode() {
    if (MeshRenderer* renderer = meshRenderer.Get()) renderer->material = StatusMaterial(&MaterialManager::defense);
}

void Zombie::CloakingBuffMode() {
    if (MeshRenderer* renderer = meshRenderer.Get()) renderer->gameObject()->SetActive(false);
    SetActive(cloakEffect, true);
}

void Zombie::OnEnable() {
    dead_ = false;  // a new life from the pool
    // Numbered across all zombies, so a life also tells one zombie from another.
    static std::uint32_t lives = 0;
    life_ = ++lives;
    hpFollowZombie = {};
    regularlyCheck = {};
    barRoutinesReady_ = true;
    shootPositon = Camera::Main() ? Camera::Main()->gameObject() : nullptr;
    if (zombieBody) zombieBody->bodyHurt.Add([this](BulletHit& bullet) { OnBodyHurt(bullet); });
    if (zombieHead) zombieHead->headHurt.Add([this](BulletHit& bullet) { OnHeadHurt(bullet); });
    // Through the virtual call, so a kind's own death runs.
    deathEvent.Add([this] { OnDeath(); });
    WhileEnabled(actionTypeChangeEvent.Connect([this](ActionType action) { OnActionChange(action); }));
    WhileEnabled(hurtEvent.Connect([this](Vector3 position) { OnHurt(position); }));
    InitAnimator();
    zombieBuff = &ZombieNullBuff::Instance;
    // A zombie put back while standing comes out "already Idle": nothing is
    // raised then, so stop its agent here or it would walk through its idle time.
    if (actionType == ActionType::Idle) {
        if (NavMeshAgent* a = agent.Get()) a->speed(0);
    }
    SetActionType(ActionType::Idle);
}

void Zombie::OnDisable() {
    // Cleared first, so that nothing below can start a bar routine on a zombie on its way out.
    barRoutinesReady_ = false;
    flashLeft_ = 0;
    hpFollowZombie = {};
    regularlyCheck = {};
    // RemoveAll also drops what others have added, here and on deathEvent, so outside listeners
    // must subscribe again for each life.
    if (zombieBody) zombieBody->bodyHurt.RemoveAll();
    if (zombieHead) zombieHead->headHurt.RemoveAll();
    deathEvent.RemoveAll();
    SetActive(fire, false);
    SetActive(frozenEffect, false);
    NormalMode();
    zombieBuff = &ZombieNullBuff::Instance;
    zombieBuff->EnterBuff(*this);
    // OnDeath switched the zones off; without this the next life could not be hit.
    if (zombieBody) zombieBody->gameObject()->SetActive(true);
    if (zombieHead) zombieHead->gameObject()->SetActive(true);
}

void Zombie::FixedUpdate() {
    // Handled before the aura check, whose early return would otherwise leave a zombie white for
    // as long as it stays in an aura.
    if (flashLeft_ > 0) {
        flashLeft_ -= Time::fixedDeltaTime;
        MeshRenderer* renderer = meshRenderer.Get();
        // Cleared only if the flash material is still on, so that ice or fire put on during the
        // flash is kept.
        if (flashLeft_ <= 0 && renderer && renderer->material == StatusMaterial(&MaterialManager::hit)) {
            renderer->material = nullptr;
        }
    }
    if (GameObject* eye = shootPositon.Get()) distance = Vector3::Distance(gameObject()->position(), eye->position());
    // Out of every aura's reach: back to no buff.
    if (buffSource && buffSource->activeInHierarchy()) return;
    // EnterBuff runs only on the step where the buff is lost, not on each step without one.
    if (zombieBuff != &ZombieNullBuff::Instance) {
        zombieBuff = &ZombieNullBuff::Instance;
        zombieBuff->EnterBuff(*this);
    }
}

}  // namespace zp
