/*
 * Builds the popup's display objects from its layout entries.
 */
#include "leaderboards/LeaderboardRewardCollectPopup.h"

#include "framework/display/ZBRBasicObject.h"
#include "framework/display/ZBRLayouter.h"
#include "framework/ui/controls/KSButton.h"

namespace kestova {

// Both branches share one exit: a created object joins the display list, while an entry of another
// type adds nothing and returns null. Buttons get no callback here and are not put on the
// interactive list.
zobrin::ZBRDrawable* LeaderboardRewardCollectPopup::CreateCustomObject(engine::String* frameName,
                                                                       const zobrin::layoutData& entry,
                                                                       bool animated) {
    zobrin::ZBRBasicObject* object = nullptr;
    if (entry.type == "Button")
        object = zobrin::CreateObjectFromLayout<zobrin::KSButton>(frameName, entry, animated);
    else if (entry.type == "Animation")
        object = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
    if (object) addDisplayChild(object);
    return object;
}

}  // namespace kestova
