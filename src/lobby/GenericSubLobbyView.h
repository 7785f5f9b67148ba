// The view of a sub-lobby, named after its widget id ("SlotSublobbyView" and
// the like). It builds the layout's buttons, animations, embedded widgets and
// the machine widgets its model describes; on load it tells the platform
// events of the entry or the return from a machine, plays the sub-lobby music
// and, on a return, shows the rank-up animation or the lobby's surfacing
// popups after a short wait. The widget registry owns the child controllers
// this view registers; the view gives them back when it unloads.
#pragma once

#include "engine/Object.h"
#include "framework/display/layoutData.h"
#include "framework/ui/widgets/KSWidgetController.h"
#include "framework/ui/widgets/KSWidgetView.h"

#include <string>
#include <vector>

namespace kestova {

class GenericSubLobbyView : public zobrin::KSWidgetView {
public:
    static constexpr const char* kRankUpCompletedNotification = "LEADERBOARD_RANK_UP_COMPLETED";
    static constexpr const char* kExitToLobbyPopupsEvent = "EXIT_TO_LOBBY_POPUPS";
    static constexpr const char* kReturnLobbyPlacement = "ReturnLobby";
    static constexpr const char* kCustomAssetId = "commonLobbyAsset";
    static constexpr const char* kCustomMusicFile = "CustomSubLobby_BGM.mp3";
    // Frames between a return from a machine and its popups.
    static constexpr int kReturnPopupDelay = 25;

    explicit GenericSubLobbyView(const std::string& widgetId);
    ~GenericSubLobbyView() override;

    void OnInitcompleted() override {}
    void OnViewLoad() override;
    void OnViewUnload() override;
    void OnViewUpdate() override {}
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;

    // The surfacing popups of a return, unless the rank-up animation took
    // this visit. Also the answer to "LEADERBOARD_RANK_UP_COMPLETED".
    void HandleSurfacings(engine::Object* sender = nullptr);
    void LoadCustomSubLobbyMusic();
    // The wait's end after a return from a machine.
    void HandlePopupsOnReturn();
    void OnButtonHit(engine::Object* button);

    // The platform-event screen name of a sub-lobby view; empty for views
    // that tell none.
    static std::string PlatformScreenNameFor(const std::string& widgetId);

    const std::vector<zobrin::KSWidgetController*>& GetChildControllers() const { return m_childControllers; }
    bool GetRankUpShown() const { return m_rankUpShown; }

private:
    zobrin::ZBRDrawable* CreateCustomWidget(const zobrin::layoutData& entry);
    zobrin::ZBRDrawable* CreateMachineWidget(const zobrin::layoutData& entry);
    void StopObserving();

    std::vector<zobrin::KSWidgetController*> m_childControllers;
    bool m_rankUpShown = false;
    bool m_observing = false;
};

}  // namespace kestova
