// One collectible of a room's set shown with its picture, its name as a title
// and its description. The model holds the collectible (not owned) and works
// out where its picture lies in the set's asset pack ("LVB_C_OLD" when no set
// is given); the view builds the picture only when that file is on disk, and
// never downloads it. Taps on the picture go to the description delegate,
// when one is set.
#pragma once

#include "framework/ui/widgets/KSWidgetModel.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "net/assets/RemoteImageWidget.h"

#include <string>

namespace lvb {

class CollectibleVO;

class CollectibleDescriptionDelegate {
public:
    virtual void OnImageTapped(std::string imageName) = 0;

protected:
    ~CollectibleDescriptionDelegate() = default;
};

class CollectibleDescriptionModel : public zobrin::KSWidgetModel {
public:
    static constexpr const char* kDefaultSet = "LVB_C_OLD";

    CollectibleDescriptionModel(lvb::CollectibleVO* collectible, const std::string& setAssetId);
    void OnModelLoad() override {}
    void OnModelUnload() override {}
    lvb::CollectibleVO* GetVO() const { return m_collectible; }
    std::string GetPath() const { return m_path; }

private:
    std::string m_path;
    lvb::CollectibleVO* m_collectible;
};

class CollectibleDescriptionView : public zobrin::KSWidgetView, public zobrin::RemoteImageWidgetDelegate {
public:
    static constexpr const char* kTitleFont = "IBMPlexSansSemiBold_70";

    explicit CollectibleDescriptionView(const std::string& widgetId) : KSWidgetView(widgetId) {}

    void SetDelegate(CollectibleDescriptionDelegate* delegate) { m_delegate = delegate; }
    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override {}
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;
    void OnImageTapped(std::string imageName) override;

private:
    CollectibleDescriptionDelegate* m_delegate = nullptr;
};

}  // namespace lvb
