// The overview of one collectible set in the collectibles tab: the room that
// pays the set, its collectibles in set order, and the back-to-summary button
// ("BackToSummary" in its layout) that tells the delegate to go back to the
// room panel. Taps on the collectibles are recorded. The collectible ids are
// copied; the delegate is not owned.
#pragma once

#include "engine/Array.h"
#include "engine/Object.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "framework/ui/widgets/KSWidgetView.h"

#include <string>
#include <vector>

namespace kestova {

class CollectibleSetViewDelegate {
public:
    virtual void OnBackToSummaryClicked() = 0;

protected:
    ~CollectibleSetViewDelegate() = default;
};

class CollectibleSetModel : public zobrin::KSWidgetModel {
public:
    void OnModelLoad() override {}
    void OnModelUnload() override {}
};

class CollectibleSetView : public zobrin::KSWidgetView {
public:
    static constexpr const char* kBackButton = "BackToSummary";

    // Null collectibles give an empty set.
    CollectibleSetView(const std::string& roomName, engine::Array* collectibles);

    void SetDelegate(CollectibleSetViewDelegate* delegate) { m_delegate = delegate; }
    CollectibleSetViewDelegate* GetDelegate() const { return m_delegate; }
    const std::string& GetRoomName() const { return m_roomName; }
    const std::vector<std::string>& GetCollectibleIds() const { return m_ids; }

    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override {}
    // The "Button" entry named "BackToSummary" becomes the back button; other
    // entries create nothing.
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;

    // The back button's callback.
    void BackToSummaryPressed(engine::Object* sender);
    // A collectible of the set was tapped: recorded; other ids are ignored.
    void CollectibleTapped(const std::string& id);
    const std::vector<std::string>& GetTaps() const { return m_taps; }

private:
    CollectibleSetViewDelegate* m_delegate = nullptr;
    std::string m_roomName;
    std::vector<std::string> m_ids;
    std::vector<std::string> m_taps;
};

}  // namespace kestova
