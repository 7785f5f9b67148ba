/*
 * Creates the touchable room picture for the views that share it and reads their model texts by
 * index. The caller owns the `created` flag, which lets it call again until a picture appears.
 */
#include "bingo/roominfo/RoomPicture.h"

#include "framework/ui/widgets/KSWidgetView.h"
#include "game/hub/KSGame.h"
#include "net/assets/RemoteImageWidget.h"
#include "product/LVBGameDelegate.h"

namespace whitelabel {

void AddRoomPicture(zobrin::KSWidgetView* view, zobrin::RemoteImageWidgetDelegate* tapTarget,
                    const std::string& path, const zobrin::layoutData& holder, bool& created) {
    auto* product = kestova::KSGame::GetCustomeGameDelegate<lvb::LVBGameDelegate>();
    if (!product) return;
    zobrin::RemoteImageWidget* picture =
        product->SetRemoteImageWidget(view->GetWidgetId(), path, holder, created, nullptr);
    // No widget this time: `created` stays false, so a later call can try again.
    if (!picture) return;
    created = true;
    view->AddWidget(picture);  // the display list takes the reference
    view->AddToInteractiveList(picture);
    // Taps go to the given target, under the widget id taken from the view above.
    picture->SetWidgetDelegate(tapTarget);
}

std::string ModelText(const std::vector<std::string>* texts, size_t index) {
    return texts && index < texts->size() ? (*texts)[index] : std::string();
}

}  // namespace whitelabel
