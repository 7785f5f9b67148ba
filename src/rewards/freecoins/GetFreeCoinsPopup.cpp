/*
 * Shows the free-coins offers in a popup and ties their controllers to its lifetime. Loading
 * fetches the offer rows and then the layout, whose holder entries each ask the widget controller
 * class for an offer widget. Unloading gives the rows back and removes the controllers from the
 * registry. The casino's HTML views are hidden between the two.
 */
#include "rewards/freecoins/GetFreeCoinsPopup.h"

#include "casino/KSCasinoManager.h"
#include "framework/display/ZBRLayouter.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/widgets/KSWidgetsManager.h"
#include "game/data/KSGameDataManager.h"
#include "rewards/freecoins/GetFreeCoinsWidgetController.h"
#include "rewards/freecoins/GetFreeCoinsWidgetView.h"

namespace kestova {

GetFreeCoinsPopup::GetFreeCoinsPopup(const std::string& popupName)
    : KSPopupScreen(true, true), m_popupName(popupName) {}

GetFreeCoinsPopup::~GetFreeCoinsPopup() {
    engine::safeRelease(m_dataArray);
}

void GetFreeCoinsPopup::LoadContent() {
    KSCasinoManager::GetInstance()->SetVisibleHTMLViews(false);
    KSPopupScreen::LoadContent();
    KSGameDataManager* data = KSGameDataManager::GetInstance();
    // The rows must be in place before LoadLayout, because the holder entries of the layout read
    // them. Without a data manager they are null and the holders stay empty.
    setDataArray(data ? data->getSheetData(zobrin::GetFreeCoinsWidgetController::FREE_COINS_CONFIG_SHEET)
                      : nullptr);
    LoadLayout("GetFreeCoinsPopup", 1);
}

zobrin::ZBRDrawable* GetFreeCoinsPopup::CreateCustomObject(engine::String* frameName,
                                                           const zobrin::layoutData& entry, bool animated) {
    if (entry.type == "Holder") {
        static const struct {
            const char* name;
            zobrin::FreeCoinsWidgetType kind;
        } holders[] = {{"FBConnectHolder", zobrin::kFreeCoinsPopupFacebookHolder},
                       {"EmailConnectHolder", zobrin::kFreeCoinsPopupEmailHolder},
                       {"WatchAdHolder", zobrin::kFreeCoinsWatchAd}};
        // The position in the table is also the slot in m_controllers and the number
        // GetHolderController takes, so the order of the three must stay as it is.
        for (int i = 0; i < 3; ++i) {
            if (entry.name != holders[i].name) continue;
            // The widget starts a quarter of the holder's size before the entry's position: x 400
            // with width 200 gives 350.
            auto* controller = zobrin::GetFreeCoinsWidgetController::CreateAndAddFreeCoinsWidget(
                this, static_cast<int>(entry.x - entry.w / 4), static_cast<int>(entry.y - entry.h / 4),
                zobrin::GetFreeCoinsWidgetController::FREE_COINS_WIDGET_FONT_CONFIG_FILE, m_dataArray,
                m_popupName, holders[i].kind);
            // Null means that no offer was built for this holder; its slot stays null and nothing
            // is made touchable.
            if (controller) {
                AddToInteractiveList(controller->GetView<zobrin::GetFreeCoinsWidgetView>());
                m_controllers[i] = controller;
            }
        }
        return nullptr;
    }
    if (entry.type == "Button" && entry.name == "CloseBtn") {
        auto* button = zobrin::CreateObjectFromLayout<zobrin::KSButton>(frameName, entry, animated);
        button->SetCallback(this, engine::callfuncO_selector(&GetFreeCoinsPopup::CloseBtnTap));
        addDisplayChild(button);
        AddToInteractiveList(button);
    }
    return nullptr;
}

void GetFreeCoinsPopup::CloseBtnTap(engine::Object*) {
    ClosePopUp();
}

void GetFreeCoinsPopup::UnloadContent() {
    KSCasinoManager::GetInstance()->SetVisibleHTMLViews(true);
    setDataArray(nullptr);
    KSPopupScreen::UnloadContent();
    // Taken by reference so that the slot itself is cleared, and GetHolderController returns null
    // after the unload.
    for (zobrin::GetFreeCoinsWidgetController*& controller : m_controllers) {
        zobrin::KSWidgetsManager::RemoveController(controller);
        controller = nullptr;
    }
}

}  // namespace kestova
