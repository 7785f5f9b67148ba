// The tournament-end popup's view: its "OkBtn", and any other way the hosting
// popup closes, closes the popup and opens the new period's board behind the
// placeholder, once.
#pragma once

#include "framework/ui/KSGenericPopupContainer.h"

#include <string>

namespace kestova {

class KSLeaderboardNotifyPopupView : public zobrin::KSGenericPopupContainerView {
public:
    explicit KSLeaderboardNotifyPopupView(const std::string& id) : KSGenericPopupContainerView(id) {}

    void OnInitcompleted() override;
    void OnViewLoad() override {}
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override {
        return KSGenericPopupContainerView::CreateCustomObject(frameName, entry, animated);
    }
    void ArrangeLayoutObjects();
    void ClosePopUp();
    void OkButtonTapped(engine::Object* sender);

private:
    bool m_closed = false;
};

}  // namespace kestova
