/*
 * Runs three independent emitters, one per reward kind, from a given start point to a HUD counter.
 * OnViewLoad reads the counter positions once, so it has to run before a Collect call; a counter
 * that moves later is not followed. The three Collect...From methods differ only in emitter,
 * target and sound and share Collect.
 */
#include "lobby/HUDCoinFlyAnim.h"

#include "audio/AudioEngine.h"
#include "casino/KSCasinoManager.h"
#include "lobby/KSGenericHud.h"

#include <map>

namespace lvb {

HUDCoinFlyAnim::HUDCoinFlyAnim(const std::string& panelName)
    : KSWidgetPanel(panelName),
      m_coinEmitter(new CoinCollectionEmitter(80, 0.1f, "CoinAnim_00")),
      m_powerupEmitter(new CoinCollectionEmitter(70, 0.1f, "PowerUpAnim_00")),
      m_energyEmitter(new CoinCollectionEmitter(70, 0.1f, "EnergyAnim_00")) {}

HUDCoinFlyAnim::~HUDCoinFlyAnim() {
    engine::safeRelease(m_coinEmitter);
    engine::safeRelease(m_powerupEmitter);
    engine::safeRelease(m_energyEmitter);
}

void HUDCoinFlyAnim::OnViewLoad() {
    auto* hud = dynamic_cast<kestova::KSGenericHud*>(kestova::KSCasinoManager::GetInstance()->getHUD());
    // Without a generic HUD the map is empty and all three targets become (0, 0).
    const std::map<std::string, engine::Point> positions =
        hud ? hud->GetHUDCurrencyPos() : std::map<std::string, engine::Point>();
    // The lookup uses find because the map is const and operator[] would insert missing keys.
    auto at = [&positions](const char* key) {
        auto it = positions.find(key);
        return it == positions.end() ? engine::Point{0, 0} : it->second;
    };
    m_coinTarget = at("primary");
    m_energyTarget = at("secondary");
    m_powerupTarget = at("tertiary");
}

void HUDCoinFlyAnim::OnViewUpdate() {
    // A delegate told from inside an Update may remove "coinFly" from the
    // overlay at once: this object lives out the frame's three updates.
    retain();
    m_coinEmitter->Update();
    m_energyEmitter->Update();
    m_powerupEmitter->Update();
    release();
}

void HUDCoinFlyAnim::Draw() {
    m_coinEmitter->Draw();
    m_energyEmitter->Draw();
    m_powerupEmitter->Draw();
}

void HUDCoinFlyAnim::Collect(CoinCollectionEmitter* emitter, engine::Point start, engine::Point target,
                             MagicEmiterDelegate* delegate, const std::string& tag, const char* sound) {
    // A new stream of the same kind ends the one still running, since each kind has one emitter.
    // The points are set while it is stopped, so no element flies between old and new ends.
    // Streams of different kinds can overlap.
    emitter->StopEmitter();
    emitter->SetPoints(start, target);
    emitter->StartEmitter(start.x, start.y, delegate, tag);
    engine::AudioEngine::getInstance().playEffect(sound, false);
}

void HUDCoinFlyAnim::CollectCoinsFrom(engine::Point start, MagicEmiterDelegate* delegate,
                                      const std::string& tag) {
    Collect(m_coinEmitter, start, m_coinTarget, delegate, tag, kCoinSound);
}

void HUDCoinFlyAnim::CollectEnergyFrom(engine::Point start, MagicEmiterDelegate* delegate,
                                       const std::string& tag) {
    Collect(m_energyEmitter, start, m_energyTarget, delegate, tag, kEnergySound);
}

void HUDCoinFlyAnim::CollectPowerupFrom(engine::Point start, MagicEmiterDelegate* delegate,
                                        const std::string& tag) {
    Collect(m_powerupEmitter, start, m_powerupTarget, delegate, tag, kPowerupSound);
}

}  // namespace lvb
