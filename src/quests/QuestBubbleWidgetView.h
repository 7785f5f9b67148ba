// The speech bubble on a room map's next room to unlock: how far the player
// is with the quest that unlocks it (progress "/" required, summed over the
// quest's objectives) and the room's unlock condition. The last progress text
// shown for a room is kept in the settings store under "ProgressString" and
// the room's id. No model and no controller; the map tile owns it through
// its display list. The machine info row is the product's.
#pragma once

#include "framework/ui/widgets/KSWidgetView.h"

#include <cstdint>
#include <string>

namespace whitelabel {
class MachineInfoVO;
}

namespace kestova {

class QuestBubbleWidgetView : public zobrin::KSWidgetView {
public:
    static constexpr const char* kFontConfig = "MachineInfoFontConfig.json";
    static constexpr const char* kProgressKeyPrefix = "ProgressString";

    QuestBubbleWidgetView(const std::string& widgetId, const std::string& machineId);

    void OnInitcompleted() override {}
    void OnViewLoad() override;
    void OnViewUnload() override {}
    void OnViewUpdate() override {}
    // Adds the two labels itself; returns nothing for any entry.
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;
    void ShowBubble() { SetVisibility(true); }

    const std::string& GetMachineId() const { return m_machineId; }
    int32_t GetRequiredTotal() const { return m_requiredTotal; }
    int32_t GetProgressTotal() const { return m_progressTotal; }

private:
    std::string ProgressText();

    std::string m_machineId;
    whitelabel::MachineInfoVO* m_machineInfo = nullptr;  // the product's
    int32_t m_requiredTotal = 0;
    int32_t m_progressTotal = 0;
};

}  // namespace kestova
