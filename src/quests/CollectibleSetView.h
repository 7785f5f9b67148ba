// The overview of one old-scheme collectible set in the collectibles tab: the
// room's name, a CollectibleContainerView of the set's old collectibles, the
// description card of one collectible (the first at start, then the one last
// tapped), the power-up and energy labels, and a button that asks the
// delegate (not owned) to go back to the room summary. The collectible ids
// are borrowed from the set's value object; the container, the card, the
// labels and the button belong to the view.
#pragma once

#include "engine/Array.h"
#include "engine/Object.h"
#include "framework/display/layoutData.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "quests/CollectibleContainerView.h"

#include <string>

namespace lvb {

class CollectibleDescriptionView;

class CollectibleSetModel : public zobrin::KSWidgetModel {
public:
    void OnModelLoad() override {}
    void OnModelUnload() override {}
};

class CollectibleSetViewDelegate {
public:
    virtual void OnBackToSummaryClicked() = 0;

protected:
    ~CollectibleSetViewDelegate() = default;
};

class CollectibleSetView : public zobrin::KSWidgetView, public CollectibleContainerViewDelegate {
public:
    static constexpr const char* kContainerLayout = "CollectibleSet_layout_widget";
    static constexpr const char* kDescriptionLayout = "CollectibleDescription_layout_widget";
    static constexpr const char* kFirstDescription = "CollectibleDescription:First Element";
    static constexpr const char* kLabelFont = "IBMPlexSansSemiBold_70";

    // The name is the room's, shown as its title.
    CollectibleSetView(const std::string& name, engine::Array* collectibleIds);
    ~CollectibleSetView() override;

    void SetDelegate(CollectibleSetViewDelegate* delegate) { m_delegate = delegate; }
    // The back button's callback.
    void OnBackToSummaryClicked(engine::Object* sender = nullptr);

    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override {}
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;

    // The tapped collectible's card replaces the current one.
    void OnCollectibleTap(std::string id) override;
    void OnCollectibleTouched(std::string) override {}

    // ---- State, for owners and tests ----
    CollectibleDescriptionView* GetDescription() const { return m_description; }
    CollectibleSetViewDelegate* GetDelegate() const { return m_delegate; }
    engine::Array* GetCollectibleIds() const { return m_collectibleIds; }
    CollectibleContainerView* GetContainer() const { return m_container; }
    const zobrin::layoutData& GetHolderEntry() const { return m_holder; }

private:
    void ShowDescription(const std::string& widgetId, const std::string& collectibleId);

    engine::Array* m_collectibleIds;
    zobrin::layoutData m_holder;
    CollectibleDescriptionView* m_description = nullptr;
    CollectibleSetViewDelegate* m_delegate = nullptr;
    CollectibleContainerView* m_container = nullptr;
};

}  // namespace lvb
