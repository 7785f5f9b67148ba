// What the account widgets of the manage-account popup share: the account
// analytics event with the player's balances, showing and hiding layout
// objects that may be missing, the settings store, the hosting popup's close,
// the web games' views, and re-arranging a sibling widget found through its
// controller in the widget registry. Nothing here owns anything.
#pragma once

#include "engine/Object.h"
#include "engine/String.h"
#include "engine/Types.h"
#include "framework/display/ZBRDrawable.h"
#include "framework/display/layoutData.h"
#include "framework/ui/widgets/KSWidgetViewParentWrapper.h"

#include <cstdint>
#include <string>

namespace zobrin {
class KSButton;
class KSWidgetView;
class ZBRTextFieldDelegate;
class ZBRTextFieldTTF;
class ZBRUserDefaults;
}  // namespace zobrin

namespace kestova {
namespace accountwidgets {

// The nine-text account event with tracking target 3: the category, action,
// label and three values, then the coin balance, the XP and the energy balance.
void TrackAccountEvent(const std::string& category, const std::string& action, const std::string& label,
                       const std::string& value1, const std::string& value2, const std::string& value3);
// The manage-account form: ("player_action", "manage_account", label, value, "", "").
void TrackManageAccount(const std::string& label, const std::string& value);

// Null (a layout without that object) is skipped.
void SetShown(zobrin::ZBRDrawable* object, bool shown);

// The popup text of the key (empty without one).
std::string PopupText(const std::string& key);
// A button built from the entry, calling the target's member on a tap,
// appended to the view's display list and its touch list; the display list
// holds it.
zobrin::KSButton* MakeButton(zobrin::KSWidgetView* view, engine::String* frameName,
                             const zobrin::layoutData& entry, bool animated, engine::SEL_CallFuncO callback);
// The same button left out of the touch list: shown, never answering.
zobrin::KSButton* MakeDisplayOnlyButton(zobrin::KSWidgetView* view, engine::String* frameName,
                                        const zobrin::layoutData& entry, bool animated,
                                        engine::SEL_CallFuncO callback);

// ---- The e-mail fields -------------------------------------------------------------
// The account widgets' e-mail rule: a part before the first "@", more than
// 3 characters after it, and in those a part before and after the first ".".
// The first form also refuses any space.
bool PassesEmailRule(const std::string& address);
bool PassesEmailRuleIgnoringSpaces(const std::string& address);
// The text field of an "EmailAddress" entry: left-aligned in the font, top
// aligned in half the entry's width by its height, centred on the entry, in
// the view's display and touch lists (the display list holds it); a char
// limit of -1 is none.
// A field's own colours, for pages without a text style.
constexpr engine::Color3B kFieldInk{0, 0, 0};
constexpr engine::Color3B kFieldHint{127, 127, 127};
zobrin::ZBRTextFieldTTF* MakeEmailField(zobrin::KSWidgetView* view, zobrin::ZBRTextFieldDelegate* delegate,
                                        const zobrin::layoutData& entry, const std::string& fontName,
                                        int fontSize, engine::Color3B textColour, engine::Color3B hintColour,
                                        const std::string& placeholder, int charLimit);
// The camera's vertical offset eased to `to` over 10 frames ("EaseOutBack"),
// each step to the target's update member.
constexpr float kEmailFieldCameraY = -80;
void TweenCameraY(engine::Object* target, float to, engine::SEL_CallFuncO update, engine::SEL_CallFunc done);
void SetCameraY(engine::Object* step);
// The touch point moved by the camera over the view's object layer (none for layer 0).
void MoveByCamera(const zobrin::KSWidgetView* view, int& x, int& y);

zobrin::ZBRUserDefaults* Settings();
// The text under the key, stored and saved at once.
void StoreNow(const std::string& key, const std::string& text);
// The address of the e-mail login on this device (empty: none).
std::string LoggedInEmail();

// The wall clock in whole seconds, the device clock the user-data manager
// counts by (settable in tests).
int64_t NowSeconds();

void ShowHTMLViews(bool visible);
// The hosting popup's close (nothing without one).
void CloseHost(zobrin::KSWidgetViewParent* parent);

// The sibling views of the manage-account popup re-arrange themselves after
// a change of the logins; one not open is skipped.
constexpr const char* kBaseSignInController = "BaseSignInWidgetController";
constexpr const char* kEmailLoginController = "EmailLoginWidgetController";
constexpr const char* kLogoutController = "LogoutWidgetController";
void ArrangeRegisteredWidget(const std::string& controllerName);

}  // namespace accountwidgets
}  // namespace kestova
