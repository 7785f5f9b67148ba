// The picture step the room and collectible views share: the picture widget
// over a file of the room's asset folder, placed on the layout's holder entry
// and made a touchable child of the view, its taps going to the view.
#pragma once

#include "framework/display/layoutData.h"

#include <string>
#include <vector>

namespace zobrin {
class KSWidgetView;
class RemoteImageWidgetDelegate;
}  // namespace zobrin

namespace whitelabel {

// Creates the picture unless `created` is set or the file is missing; sets
// `created` when it did.
void AddRoomPicture(zobrin::KSWidgetView* view, zobrin::RemoteImageWidgetDelegate* tapTarget,
                    const std::string& path, const zobrin::layoutData& holder, bool& created);

// Model text `index`, or empty when the model has fewer texts.
std::string ModelText(const std::vector<std::string>* texts, size_t index);

}  // namespace whitelabel
