/*
 * Shared helpers for the account widgets: analytics events, layout objects, e-mail fields, the
 * camera offset, the settings store and the widget registry. They keep no state of their own; each
 * call goes to a singleton, to the registry or to the view passed in. An e-mail field is built by
 * MakeEmailField, its text is judged by one of the two PassesEmailRule forms, and TweenCameraY
 * shifts the scene with SetCameraY able to serve as its update step. While the camera is shifted,
 * MoveByCamera corrects touch points by the same offset.
 */
#include "account/AccountWidgetSupport.h"

#include "account/LogOutWidgetView.h"
#include "account/SignInWidgets.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "framework/core/BoxedNumber.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "framework/ui/KSPopupTextsManager.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/ZBRTextFieldTTF.h"
#include "framework/ui/widgets/KSWidgetController.h"
#include "framework/ui/widgets/KSWidgetsManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"

namespace kestova {
namespace accountwidgets {

// The balances are read at the moment of the call, so an event sent after a change of coins, XP or
// energy reports the new amounts.
void TrackAccountEvent(const std::string& category, const std::string& action, const std::string& label,
                       const std::string& value1, const std::string& value2, const std::string& value3) {
    KSCasinoManager* casino = KSCasinoManager::GetInstance();
    KestovaAnalyticsManager::GetInstance()->TrackAnalyticsEvent(
        category, action, label, value1, value2, value3, std::to_string(casino->GetPrimaryCurrency()),
        std::to_string(casino->GetXP()), std::to_string(casino->GetSecondaryCurrency()), 3);
}

void TrackManageAccount(const std::string& label, const std::string& value) {
    TrackAccountEvent("player_action", "manage_account", label, value, "", "");
}

void SetShown(zobrin::ZBRDrawable* object, bool shown) {
    if (object) object->SetVisible(shown);
}

std::string PopupText(const std::string& key) {
    zobrin::KSPopupTextsManager* texts = KSGame::GetPopupTextsManager();
    return texts ? texts->GetPopupText(key) : std::string();
}

zobrin::KSButton* MakeButton(zobrin::KSWidgetView* view, engine::String* frameName,
                             const zobrin::layoutData& entry, bool animated, engine::SEL_CallFuncO callback) {
    return view->AddButtonFromLayout(frameName, entry, animated, callback);
}

// MakeButton puts the button on the touch list as well, so it is taken off again here; the
// callback stays attached but the view no longer offers it touches.
zobrin::KSButton* MakeDisplayOnlyButton(zobrin::KSWidgetView* view, engine::String* frameName,
                                        const zobrin::layoutData& entry, bool animated,
                                        engine::SEL_CallFuncO callback) {
    zobrin::KSButton* button = MakeButton(view, frameName, entry, animated, callback);
    view->RemoveFromInteractiveList(button);
    return button;
}

namespace {

bool EmailRule(const std::string& address) {
    const size_t at = address.find('@');
    if (at == std::string::npos || at == 0) return false;
    const std::string rest = address.substr(at + 1);
    if (rest.size() <= 3) return false;
    const size_t dot = rest.find('.');
    return dot != std::string::npos && dot > 0 && dot + 1 < rest.size();
}

}  // namespace

// The search covers the whole text, so a leading or trailing space also refuses the address. Only
// the space character counts, not a tab.
bool PassesEmailRule(const std::string& address) {
    return address.find(' ') == std::string::npos && EmailRule(address);
}

bool PassesEmailRuleIgnoringSpaces(const std::string& address) {
    return EmailRule(address);
}

zobrin::ZBRTextFieldTTF* MakeEmailField(zobrin::KSWidgetView* view, zobrin::ZBRTextFieldDelegate* delegate,
                                        const zobrin::layoutData& entry, const std::string& fontName,
                                        int fontSize, engine::Color3B textColour, engine::Color3B hintColour,
                                        const std::string& placeholder, int charLimit) {
    auto* field = new zobrin::ZBRTextFieldTTF(fontName, static_cast<float>(fontSize), 0);
    field->InitFromLayout(engine::String::create(entry.name), entry, false);
    field->SetScaleFromCenter(1);
    field->SetVerticalAlignment(engine::VerticalTextAlignment::Top);
    // An entry 600 wide and 80 high gives a text box of 300 by 80, centred on the entry's point.
    field->SetDimensions(engine::Size{entry.w / 2, entry.h});
    field->SetCenter(engine::Point{entry.x, entry.y});
    view->addDisplayChild(field);
    view->AddToInteractiveList(field);
    field->setDelegate(delegate);
    field->setColorSpaceHolder(hintColour);
    field->setTextFieldFontColor(textColour);
    field->setPlaceHolder(placeholder.c_str());
    field->setCharLimit(charLimit);
    return field;
}

// The tween starts from the camera's present offset, so a call made during an earlier movement
// goes on from where the camera stands. AddTween takes the done callback before the update
// callback, the reverse of this function's own order.
void TweenCameraY(engine::Object* target, float to, engine::SEL_CallFuncO update, engine::SEL_CallFunc done) {
    zobrin::Tweener::AddTween(zobrin::kTweenEaseOutBack, zobrin::EngineUtils::GetInstance()->getCameraY(), to,
                              10, target, done, update, 0);
}

// The step must be a boxed double. A null or an object of another type fails the cast and leaves
// the camera where it is.
void SetCameraY(engine::Object* step) {
    auto* value = dynamic_cast<zobrin::BoxedNumber<double>*>(step);
    if (value) zobrin::EngineUtils::GetInstance()->setCameraY(static_cast<float>(value->getValue()));
}

// The camera offset is cut to a whole number before the division, and the quotient is cut again.
// With a camera Y of -75.6 and layer 2, -75 / 2 = -37.5 becomes -37, so a y of 300 turns into 263.
// The early return for layer 0 also prevents a division by zero.
void MoveByCamera(const zobrin::KSWidgetView* view, int& x, int& y) {
    const float layer = view->getObjectLayer();
    if (layer == 0) return;
    zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
    x += static_cast<int>(static_cast<float>(static_cast<int>(utils->getCameraX())) / layer);
    y += static_cast<int>(static_cast<float>(static_cast<int>(utils->getCameraY())) / layer);
}

zobrin::ZBRUserDefaults* Settings() {
    return zobrin::ZBRUserDefaults::standardUserDefaults();
}

// setString takes the text first and the key second, the reverse of this function's parameters;
// both are strings, so a swap would still compile.
void StoreNow(const std::string& key, const std::string& text) {
    Settings()->setString(text, key);
    Settings()->synchronize();
}

std::string LoggedInEmail() {
    return Settings()->getString("EMAIL_LOGGED_IN", "");
}

// The integer division drops the remainder: 1999 ms gives 1 second.
int64_t NowSeconds() {
    return KSUserDataManager::DeviceMilliseconds() / 1000;
}

void ShowHTMLViews(bool visible) {
    KSCasinoManager::GetInstance()->SetVisibleHTMLViews(visible);
}

void CloseHost(zobrin::KSWidgetViewParent* parent) {
    if (parent) parent->TriggerClose();
}

// The name only finds the controller; which view it holds is learned by asking for each known type
// in turn. A new kind of sibling widget therefore needs its own branch here, or it is skipped
// without notice.
void ArrangeRegisteredWidget(const std::string& controllerName) {
    zobrin::KSWidgetController* controller = zobrin::KSWidgetsManager::GetController(controllerName);
    if (!controller) return;
    if (auto* base = controller->GetView<BaseSignInWidgetView>())
        base->ArrangeLayoutObjects();
    else if (auto* email = controller->GetView<EmailLoginWidgetView>())
        email->ArrangeLayoutObjects();
    else if (auto* logout = controller->GetView<LogOutWidgetView>())
        logout->ArrangeLayoutObjects();
}

}  // namespace accountwidgets
}  // namespace kestova
