// A popup of three free-coins offers (Facebook, sign-on and video holders)
// from the "freeCoinsConfig" rows. The popup queue and then the screen stack
// own it; it holds one reference to its rows and removes its controllers from
// the widget registry when it unloads. Main thread only.
#pragma once

#include "engine/Array.h"
#include "framework/ui/KSPopupScreen.h"

#include <string>

namespace zobrin {
class GetFreeCoinsWidgetController;
}  // namespace zobrin

namespace kestova {

class GetFreeCoinsPopup : public zobrin::KSPopupScreen {
public:
    explicit GetFreeCoinsPopup(const std::string& popupName);
    ~GetFreeCoinsPopup() override;

    virtual engine::Array* getDataArray() { return m_dataArray; }
    virtual void setDataArray(engine::Array* rows) { engine::assignRetained(m_dataArray, rows); }

    void LoadContent() override;
    void UnloadContent() override;
    using zobrin::KSPopupScreen::CreateCustomObject;
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;
    void CloseBtnTap(engine::Object* unused = nullptr);

    const std::string& GetPopupName() const { return m_popupName; }
    zobrin::GetFreeCoinsWidgetController* GetHolderController(int holder) const {
        return holder >= 0 && holder < 3 ? m_controllers[holder] : nullptr;
    }

private:
    std::string m_popupName;
    engine::Array* m_dataArray = nullptr;
    // Facebook, sign-on and video holders; the registry owns them.
    zobrin::GetFreeCoinsWidgetController* m_controllers[3] = {nullptr, nullptr, nullptr};
};

}  // namespace kestova
