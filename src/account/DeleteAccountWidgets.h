// The three steps of the account deletion popups at their least: the info,
// the confirmation and the delete-my-account views, each built from its
// model's layout (a KSGenericWidgetModel<bool>, which the view owns). The
// deletion itself is the hub's.
#pragma once

#include "framework/ui/widgets/KSWidgetView.h"

#include <string>

namespace kestova {

class GenericDeleteInfoWidget : public zobrin::KSWidgetView {
public:
    GenericDeleteInfoWidget() : KSWidgetView("GenericDeleteInfoWidget") {}
    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override {}
    // The layout's custom entries arrive with the widget.
    zobrin::ZBRDrawable* CreateCustomObject(engine::String*, const zobrin::layoutData&, bool) override {
        return nullptr;
    }
};

class DeleteConfirmationWidget : public zobrin::KSWidgetView {
public:
    DeleteConfirmationWidget() : KSWidgetView("DeleteConfirmationInfoWidget") {}
    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override {}
    // The layout's custom entries arrive with the widget.
    zobrin::ZBRDrawable* CreateCustomObject(engine::String*, const zobrin::layoutData&, bool) override {
        return nullptr;
    }
};

class DeleteMyAccountWidget : public zobrin::KSWidgetView {
public:
    explicit DeleteMyAccountWidget(bool flag) : KSWidgetView("DeleteMyAccountWidget"), m_flag(flag) {}
    bool GetFlag() const { return m_flag; }
    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override {}
    // The layout's custom entries arrive with the widget.
    zobrin::ZBRDrawable* CreateCustomObject(engine::String*, const zobrin::layoutData&, bool) override {
        return nullptr;
    }

private:
    bool m_flag;
};

}  // namespace kestova
