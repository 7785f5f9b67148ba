/*
 * Joins the screen stack's touch calls and the button calls to the interaction handler base, which
 * does the work on the touch list; the screen adds no state of its own. Exceptions arrive as
 * engine arrays and are first turned into plain lists of touchables.
 */
#include "framework/ui/KSInteractiveScreen.h"

#include "framework/display/ZBRTouchable.h"
#include "framework/ui/KSScreenFader.h"
#include "framework/ui/controls/KSButton.h"

#include <vector>

namespace zobrin {

namespace {

// An element that is null or not a touchable stays in the list as a null pointer, so the list
// keeps the array's length and order.
std::vector<ZBRTouchable*> Touchables(engine::Array* objects) {
    std::vector<ZBRTouchable*> list;
    if (!objects) return list;
    for (engine::Object* object : *objects) list.push_back(dynamic_cast<ZBRTouchable*>(object));
    return list;
}

}  // namespace

// The qualified name matters: an unqualified call would reach this override again and recurse
// without end.
bool KSInteractiveScreen::HandleTouchAtX(int x, int y) {
    return ZBRInteractionHandler::HandleTouchAtX(x, y);
}

bool KSInteractiveScreen::HandleTouchMoveAtX(int x, int y) {
    return ZBRInteractionHandler::HandleTouchMoveAtX(x, y);
}

bool KSInteractiveScreen::HandleTouchEndAtX(int x, int y) {
    return ZBRInteractionHandler::HandleTouchEndAtX(x, y);
}

void KSInteractiveScreen::DisableAllButtons() {
    DisableAllInteractions();
}

void KSInteractiveScreen::EnableAllButtons() {
    EnableAllInteractions();
}

void KSInteractiveScreen::DisableAllButtonsExcept(engine::Array* except) {
    DisableAllInteractionsExcept(Touchables(except));
}

void KSInteractiveScreen::EnableAllButtonsExcept(engine::Array* except) {
    EnableAllInteractionsExcept(Touchables(except));
}

KSButton* KSInteractiveScreen::GetButtonByName(const std::string& name) const {
    return GetLayoutObjectByName<KSButton>(name);
}

void KSInteractiveScreen::AddScreenFaderWithAlpha(float alpha) {
    addDisplayChild(new KSScreenFader(alpha));
}

}  // namespace zobrin
