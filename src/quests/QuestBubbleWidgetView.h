// The bubble over a locked room on a map that names the quest unlocking it.
// Its owner loads its layout, places it and adds it as a child widget, whose
// display list then owns it. The progress and condition texts arrive with
// the quests (with the font configuration kFontConfig); for now the
// layout's plain sprites are all it shows.
#pragma once

#include "framework/ui/widgets/KSWidgetView.h"

#include <string>

namespace kestova {

class QuestBubbleWidgetView : public zobrin::KSWidgetView {
public:
    static constexpr const char* kFontConfig = "MachineInfoFontConfig.json";

    QuestBubbleWidgetView(const std::string& widgetId, const std::string& machineId);

    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override {}
    zobrin::ZBRDrawable* CreateCustomObject(engine::String*, const zobrin::layoutData&, bool) override {
        return nullptr;
    }

    const std::string& GetMachineId() const { return m_machineId; }

private:
    std::string m_machineId;
};

}  // namespace kestova
