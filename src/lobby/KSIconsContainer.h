// A lobby strip of machine icons: its model (the icon list or the sheet it
// comes from, and the name analytics reports), its view (name, tile scroller
// settings, the icon layout and font) and its controller, at their least.
// The view owns its model; the controller belongs to the widget registry
// and goes with the view. The icons arrive with the lobby.
#pragma once

#include "engine/Dictionary.h"
#include "framework/ui/widgets/KSWidgetController.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "framework/ui/widgets/KSWidgetView.h"

#include <string>

namespace kestova {

class KSIconsContainerModel : public zobrin::KSWidgetModel {
public:
    KSIconsContainerModel() = default;
    ~KSIconsContainerModel() override { engine::safeRelease(m_machines); }
    void OnModelLoad() override {}
    void OnModelUnload() override {}

    // The icon list (may be null); retained.
    void ConfigureModelWithMachineDict(engine::Dictionary* machines);
    void ConfigureModelWithMachineSheet(const std::string& sheetName) { m_machineSheet = sheetName; }
    void setContainerAnalyticsName(const std::string& name) { m_analyticsName = name; }

    bool IsConfiguredWithMachineDict() const { return m_configuredWithDict; }
    engine::Dictionary* GetMachineDict() const { return m_machines; }
    const std::string& GetMachineSheet() const { return m_machineSheet; }
    const std::string& getContainerAnalyticsName() const { return m_analyticsName; }

private:
    bool m_configuredWithDict = false;
    engine::Dictionary* m_machines = nullptr;
    std::string m_machineSheet;
    std::string m_analyticsName;
};

class KSIconsContainerView : public zobrin::KSWidgetView {
public:
    KSIconsContainerView(const std::string& name, int tileScrollerType, int count, bool flag1, bool flag2);

    void SetCustomLayoutForIcon(const std::string& layout) { m_iconLayout = layout; }
    void SetCustomFontForIcon(const std::string& fontConfig, const std::string& fontName) {
        m_iconFontConfig = fontConfig;
        m_iconFontName = fontName;
    }
    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    // Its controller goes with it.
    void OnViewUnload() override;
    void OnViewUpdate() override {}
    // The layout's custom entries arrive with the widget.
    zobrin::ZBRDrawable* CreateCustomObject(engine::String*, const zobrin::layoutData&, bool) override {
        return nullptr;
    }

    int GetTileScrollerType() const { return m_tileScrollerType; }
    int GetCount() const { return m_count; }
    bool GetFlag1() const { return m_flag1; }
    bool GetFlag2() const { return m_flag2; }
    const std::string& GetIconLayout() const { return m_iconLayout; }
    const std::string& GetIconFontConfig() const { return m_iconFontConfig; }
    const std::string& GetIconFontName() const { return m_iconFontName; }

private:
    int m_tileScrollerType;
    int m_count;
    bool m_flag1;
    bool m_flag2;
    std::string m_iconLayout;
    std::string m_iconFontConfig;
    std::string m_iconFontName;
};

class KSGenericIconsController : public zobrin::KSWidgetController {
public:
    KSGenericIconsController(zobrin::KSWidgetModel* model, zobrin::KSWidgetView* view,
                             const std::string& name)
        : KSWidgetController(model, view, name) {}
    void OnControllerAdded() override {}
    void OnControllerRemoved() override {}
};

}  // namespace kestova
