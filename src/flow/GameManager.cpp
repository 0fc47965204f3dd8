/*
 * Joins the events of a battle to its outcome. A lost battle goes from OnGameOver through a
 * one-second delay to the loser dialog; a passed one goes from OnPassLevel through the pass
 * animation to OnOverLevelAnimation, which opens the win dialog and moves to the next level. A
 * revive comes back through OnLookLoserVideo and, with no zombies left, passes the level after a
 * second. The trigger handler stands apart from this: it lets an arriving zombie hurt the player
 * and then kills it.
 */
#include "flow/GameManager.h"

#include "data/CheckedNumbers.h"
#include "data/GameData.h"
#include "data/LevelManager.h"
#include "data/Statistics.h"
#include "economy/CoinManager.h"
#include "flow/BattleTally.h"
#include "flow/LoserDialog.h"
#include "flow/PassLevelAnimation.h"
#include "flow/SceneChangeManager.h"
#include "flow/UIManager.h"
#include "flow/WinDialog.h"
#include "host/AdControl.h"
#include "host/AdData.h"
#include "host/AndroidControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Tween.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "player/FireWeapon.h"
#include "player/Player.h"
#include "player/PlayerBuff.h"
#include "player/UIShootMode.h"
#include "presentation/SoundManager.h"
#include "props/PropTooltip.h"
#include "waves/MonsterManager.h"
#include "zombies/FlameZombie.h"
#include "zombies/Zombie.h"
#include "zombies/ZombieZones.h"

namespace zp {
namespace {

void ResetPropPanel(const Ref<UIManager>& ui) {
    if (ui && ui->propTooltip) ui->propTooltip->PropTooltipReset();
}

// The zombie whose head or body zone this collider is, if any.
Zombie* ZoneOwner(Collider& other) {
    // The zone component sits on the collider's own object and names its zombie through parent;
    // any other collider gives null, which OnTriggerEnter ignores.
    GameObject* object = other.gameObject();
    if (auto* head = object->GetComponent<ZombieHead>()) return head->parent.Get();
    if (auto* body = object->GetComponent<ZombieBody>()) return body->parent.Get();
    return nullptr;
}

}  // namespace

void GameManager::OnEnable() {
    levelManager = LevelManager::Instance;
    if (player) WhileEnabled(player->gameOver.Connect([this] { OnGameOver(); }));
    if (monserManager) {
        WhileEnabled(monserManager->passLevel.Connect([this] { OnPassLevel(); }));
        WhileEnabled(monserManager->progressChangedEvent.Connect([this](float value) { OnProgressChanged(value); }));
    }
    if (winDialog && winDialog->tripleButton) {
        WhileEnabled(winDialog->tripleButton->onClick.Connect([this] { OnLookVideo(); }));
    }
    if (levelAnimation) WhileEnabled(levelAnimation->overAnimation.Connect([this] { OnOverLevelAnimation(); }));
    if (loserDialog) WhileEnabled(loserDialog->lookVideo.Connect([this] { OnLookLoserVideo(); }));
}

std::string GameManager::ProgressText(float value) {
    return std::to_string(static_cast<int>(value * 100.0f)) + "%";
}

void GameManager::OnProgressChanged(float value) {
    if (gameProgressText) {
        // At 0 the text is still written, but a hidden label is not brought up by it.
        if (value != 0.0f) gameProgressText->gameObject()->SetActive(true);
        gameProgressText->text = ProgressText(value);
    }
    if (progressBar) progressBar->value(value);
}

void GameManager::OnGameOver() {
    ResetPropPanel(uiManager);
    if (BattleTally::Instance) BattleTally::Instance->End(false);
    // The tally is closed before the delay, so cancelling the sequence drops the dialog but not
    // the statistics.
    gameOverDelay_ = Tweens::NewSequence().AppendInterval(1.0f).AppendCallback([this] { DealayGameOver(); });
}

void GameManager::DealayGameOver() {
    if (monserManager) monserManager->HideAllZombieHPSlider();
    SoundManager::Instance->PlayFailureSound();
    if (player) player->ChangeBuff(NullBuff::Instance);
    const int level = levelManager ? levelManager->CurLevel() : 0;
    if (loserDialog) loserDialog->ShowLoserDialog(level, progressBar ? progressBar->value() : 0.0f);
}

void GameManager::OnPassLevel() {
    const int hp = player ? player->HP() : 0;
    Log::Debug("OnPassLevel, {0}", hp);
    // A dead player cannot pass: the game-over path runs instead.
    if (hp <= 0) return;
    // Passed once the win dialog opens: a switch during the zoom drops the pass.
    if (BattleTally::Instance) BattleTally::Instance->Stop();
    ResetPropPanel(uiManager);
    if (levelAnimation) levelAnimation->ShowPassLevelAnimation();
    if (player) player->ChangeBuff(NullBuff::Instance);
}

void GameManager::OnOverLevelAnimation() {
    if (BattleTally::Instance) BattleTally::Instance->End(true);
    SoundManager::Instance->PlayPassLevelSound();
    Weapon* weapon = player ? player->GetCurWeapon() : nullptr;
    // The cast gives null for a missing weapon as well as for one that is not a FireWeapon; both
    // put the player in SingleShot.
    if (!dynamic_cast<FireWeapon*>(weapon) && player && player->uiShootMode) {
        player->uiShootMode->ShootMode(ShootMode::SingleShot);
    }
    CoinManager* coins = CoinManager::Instance;
    const int level = levelManager ? levelManager->CurLevel() : 0;
    // Opened while the counter still names the passed level.
    if (winDialog) winDialog->Show(level, 1.0f, coins->shotHead, coins->GetLevelDefeatCoin());
    ResetGameData();
    if (player) {
        player->ResetAllWeaponBullte();
        player->RestHP();
    }
}

void GameManager::ResetGameData() {
    if (monserManager) monserManager->deathZombieCount = 0;
    // After the last level the last one is played again.
    if (levelManager) levelManager->CurLevel(levelManager->PlayableLevel(AddSaturating(levelManager->CurLevel(), 1)));
    if (monserManager) monserManager->currentNumber = 0;
}

void GameManager::OnLookVideo() {
    AdControl::Instance().ShowRwAd(AdData::adIDLevelwin_video, [this] { ManyTimeReward(); }, nullptr, nullptr);
}

void GameManager::ManyTimeReward() {
    // Coins only: the win dialog has already advanced the saved level by the
    // one level a win is worth, whichever way the player leaves it.
    const int levelCoin = CoinManager::Instance->GetLevelDefeatCoin();
    // levelCoin is widened before the product: 800,000,000 times 3 is 2,400,000,000, more than a
    // signed 32-bit integer holds.
    GameData::playerInfo.playerCoins =
        AddSaturating(GameData::playerInfo.playerCoins, 3 * static_cast<std::int64_t>(levelCoin));
    Statistics::CoinsEarned(3 * static_cast<std::int64_t>(levelCoin));
    GameData::TryNotSave();
    GameData::SavePlayerData();
    SceneChangeManager::Instance->LoadScene(GameType::StartScene);
    AndroidControl::Instance().CallAndroidOnEvent("UMOnEvent", AdData::adIDLookVideoCount, "ManyTimeReward");
}

void GameManager::OnLookLoserVideo() {
    // OnGameOver has already closed the tally with the time up to the death. Resume starts the
    // clock afresh, so the later End adds only the time since the revive.
    if (BattleTally::Instance) BattleTally::Instance->Resume();
    // A revived player with nothing left to fight has passed the level.
    if (monserManager && monserManager->zombies.size() == 0) passAfterRevive_ = StartCoroutine(PassAfterRevive());
}

// Each delayed step of a battle's end is reached from here: the sequence from OnGameOver, the
// coroutine from OnLookLoserVideo and the animation from OnPassLevel. A new delayed step must be
// stopped here as well, or it fires after the switch.
void GameManager::CancelBattleEnd() {
    gameOverDelay_.Kill();
    StopCoroutine(passAfterRevive_);
    if (levelAnimation) levelAnimation->Stop();
}

// Goes past the pass zoom, so OnPassLevel has not stopped the tally's clock; End(true) in
// OnOverLevelAnimation does that.
Routine GameManager::PassAfterRevive() {
    co_await WaitSeconds(1.0f);
    OnOverLevelAnimation();
}

void GameManager::OnTriggerEnter(Collider& other) {
    Zombie* zombie = ZoneOwner(other);
    if (!zombie) return;
    // Head and body may both arrive: the zombie hurts only while it lives.
    if (zombie->CurHP() <= 0) return;
    // A burning zombie that reached the post leaves no bonfire here.
    if (auto* flame = dynamic_cast<FlameZombie*>(zombie)) flame->isOver = true;
    if (player) player->SubHP(zombie->hurt, HurtType::WeaponHurt);
    // The record has to be in place before the life is zeroed, since Died looks for it. The zero
    // in turn makes the event of the second zone return at the CurHP check above, so one arrival
    // costs the player one hit.
    BattleTally::PostReached(*zombie);
    zombie->CurHP(0);
}

}  // namespace zp
