// The e-mail connect form: the player types an address twice and optionally
// a first and a last name, and saving connects the address to the account
// for the e-mail connect reward (none when opened from the out-of-coins
// carousel). While a field has the keyboard the camera lifts the screen so
// the field stays visible. The view owns its configuration; the four fields,
// the button and the two messages belong to its display list; the hosting
// popup is not owned.
#pragma once

#include "engine/Types.h"
#include "framework/ui/text/ZBRTextFieldTTF.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "framework/ui/widgets/KSWidgetViewParentWrapper.h"
#include "game/user/KSUserDataManager.h"

#include <cstdint>
#include <string>

namespace kestova {

// 8-bit red, green and blue.
struct KSRGBColour {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
};

inline engine::Color3B Colour(const KSRGBColour& colour) {
    return engine::Color3B{colour.r, colour.g, colour.b};
}

// The text style of an e-mail page's input fields: font, size, text colour
// and hint colour.
class KSEmailFieldStyleModel : public zobrin::KSWidgetModel {
public:
    KSEmailFieldStyleModel(const std::string& fontName, int fontSize, KSRGBColour colour,
                           KSRGBColour secondColour)
        : fontName(fontName), fontSize(fontSize), colour(colour), secondColour(secondColour) {}
    void OnModelLoad() override {}
    void OnModelUnload() override {}

    std::string fontName;
    int fontSize;
    KSRGBColour colour;
    KSRGBColour secondColour;
};

// The form's style and where it was opened from; the factory fills it once.
class KSEmailConnectConfig : public zobrin::KSWidgetModel {
public:
    KSEmailConnectConfig(const std::string& fontName, int fontSize, KSRGBColour textColor,
                         KSRGBColour placeholderColor)
        : fontName(fontName), fontSize(fontSize), textColor(textColor), placeholderColor(placeholderColor) {}
    void OnModelLoad() override {}
    void OnModelUnload() override {}

    std::string fontName;
    // The popup parameter "OpenedFrom"; analytics carry "open_from_" and it.
    std::string openedFrom;
    // Shown when the form unloads; empty for none.
    std::string popupAfterClose;
    int32_t fontSize;
    bool isFromCarousel = false;
    KSRGBColour textColor;
    KSRGBColour placeholderColor;
};

class KSEmailConnectWidget : public zobrin::KSWidgetView,
                             public zobrin::KSWidgetViewParentWrapper,
                             public zobrin::ZBRTextFieldDelegate,
                             public KSUserDataManager::KSUserDataUIRefreshDelegate {
public:
    KSEmailConnectWidget();
    ~KSEmailConnectWidget() override;

    // Points are moved by the camera offset first, so a lifted screen is
    // touched where it shows.
    bool HandleTouchAtX(int x, int y) override;
    bool HandleTouchMoveAtX(int x, int y) override;
    bool HandleTouchEndAtX(int x, int y) override;
    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    // Gives the keyboard up, puts the camera back and shows the popup to follow.
    void OnViewUnload() override;
    // Blinks the cursor of the field that has the keyboard.
    void OnViewUpdate() override;
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;

    bool onTextFieldAttachWithIME(zobrin::ZBRTextFieldTTF* field) override;
    bool onTextFieldDetachWithIME(zobrin::ZBRTextFieldTTF* field) override;
    // The connect call's outcome: a success closes the form.
    void UpdateUIAfterFetchingData(const std::string& key, bool success, engine::Object* data) override;
    void ClosingParent() override;

    void OnBtnSavePresssed(engine::Object* sender = nullptr);
    // Shows the message of the first rule the fields break; true when none.
    bool CheckInputDetails();
    // Something before the first "@", more than three characters after it,
    // and a dot with text on both sides in that part.
    static bool CheckForValidEmailid(const std::string& email);
    void PopUpAnimCompleted();
    void UpdatePopAnim(engine::Object* value);

    zobrin::ZBRTextFieldTTF* GetEmailField() const { return emailField; }
    zobrin::ZBRTextFieldTTF* GetConfirmEmailField() const { return confirmEmailField; }
    zobrin::ZBRTextFieldTTF* GetFirstNameField() const { return firstNameField; }
    zobrin::ZBRTextFieldTTF* GetLastNameField() const { return lastNameField; }
    zobrin::ZBRTextFieldTTF* GetCurrentField() const { return currentField; }
    // "ValidationText1" and "ValidationText2"; null when the layout has none.
    zobrin::ZBRBasicObject* GetInvalidAddressMessage() const { return invalidAddressMessage; }
    zobrin::ZBRBasicObject* GetMismatchMessage() const { return mismatchMessage; }

private:
    // An input field placed by the entry in the model's text style.
    zobrin::ZBRTextFieldTTF* MakeField(const zobrin::layoutData& entry, const char* placeholder);
    void ShowMessage(zobrin::ZBRBasicObject* message, bool shown);
    void TweenCameraTo(float y);
    void Report(const char* action);

    zobrin::ZBRTextFieldTTF* currentField = nullptr;
    zobrin::ZBRTextFieldTTF* emailField = nullptr;
    zobrin::ZBRTextFieldTTF* confirmEmailField = nullptr;
    zobrin::ZBRTextFieldTTF* firstNameField = nullptr;
    zobrin::ZBRTextFieldTTF* lastNameField = nullptr;
    std::string firstName;
    std::string lastName;
    std::string email;
    bool isFacebookLoggedIn = false;
    zobrin::ZBRBasicObject* invalidAddressMessage = nullptr;
    zobrin::ZBRBasicObject* mismatchMessage = nullptr;
};

}  // namespace kestova
