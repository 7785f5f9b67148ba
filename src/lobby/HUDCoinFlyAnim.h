// The flight of a reward into the HUD: coins to the coin counter, energy to
// the energy counter, power-ups to the power-up counter, each stream with its
// sound. Whoever awards currency creates one, hands it to the overlay layer
// under "coinFly" (which loads, updates and draws it above every screen),
// starts streams from where the reward was shown and removes "coinFly" again
// when its delegate hears OnTweenComplete. The three emitters are owned; the
// delegates are not, and a delegate destroyed mid-flight is told nothing.
#pragma once

#include "engine/Types.h"
#include "framework/display/ZBRDrawable.h"
#include "framework/ui/widgets/KSWidgetPanel.h"
#include "lobby/CoinCollectionEmitter.h"

#include <string>

namespace lvb {

class HUDCoinFlyAnim : public zobrin::KSWidgetPanel, public virtual zobrin::ZBRUpdatable {
public:
    static constexpr const char* kOverlayName = "coinFly";
    static constexpr const char* kCoinSound = "coin_fly.mp3";
    static constexpr const char* kEnergySound = "EnergyFlyUp.mp3";
    static constexpr const char* kPowerupSound = "coin_fly.mp3";

    explicit HUDCoinFlyAnim(const std::string& panelName);
    ~HUDCoinFlyAnim() override;

    void Load() override { OnViewLoad(); }
    void Update() override { OnViewUpdate(); }
    void UnLoad() override {}
    // Reads the HUD's counter positions; a missing one gives (0, 0).
    void OnViewLoad() override;
    // The coin, energy and power-up emitters, in this order.
    void OnViewUpdate() override;
    // The same order: power-ups over energy over coins. Nothing else is drawn.
    void Draw() override;
    zobrin::ZBRDrawable* CreateCustomObject(engine::String*, const zobrin::layoutData&, bool) override {
        return nullptr;
    }

    // Twelve elements from `start` to the counter; the delegate hears the tag
    // once the last of the stream is gone.
    void CollectCoinsFrom(engine::Point start, MagicEmiterDelegate* delegate, const std::string& tag);
    void CollectEnergyFrom(engine::Point start, MagicEmiterDelegate* delegate, const std::string& tag);
    void CollectPowerupFrom(engine::Point start, MagicEmiterDelegate* delegate, const std::string& tag);

    CoinCollectionEmitter* GetCoinEmitter() const { return m_coinEmitter; }
    CoinCollectionEmitter* GetEnergyEmitter() const { return m_energyEmitter; }
    CoinCollectionEmitter* GetPowerupEmitter() const { return m_powerupEmitter; }
    engine::Point GetCoinTarget() const { return m_coinTarget; }
    engine::Point GetEnergyTarget() const { return m_energyTarget; }
    engine::Point GetPowerupTarget() const { return m_powerupTarget; }

private:
    static void Collect(CoinCollectionEmitter* emitter, engine::Point start, engine::Point target,
                        MagicEmiterDelegate* delegate, const std::string& tag, const char* sound);

    CoinCollectionEmitter* m_coinEmitter;
    CoinCollectionEmitter* m_powerupEmitter;
    CoinCollectionEmitter* m_energyEmitter;
    engine::Point m_coinTarget;
    engine::Point m_energyTarget;
    engine::Point m_powerupTarget;
};

}  // namespace lvb
