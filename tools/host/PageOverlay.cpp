/*
 * Turns the browser's picture of the shown page into at most one overlay, decoded to pixels and
 * placed where the view stands. No browser or no visible view is an ordinary empty result without
 * a reason; a failed capture or decode sets one.
 */
#include "host/PageOverlay.h"

#include "engine/Image.h"
#include "webview/WebGameScreen.h"

namespace snapshot {

std::vector<Overlay> WebViewOverlays(int windowHeight, std::string* error) {
    std::string ignored;
    std::string& why = error ? *error : ignored;
    if (!webview::browserMode()) return {};
    const webview::ViewState view = webview::viewState();
    if (!view.exists || !view.visible) return {};
    webview::PageShot shot;
    if (!webview::capturePage(windowHeight, &shot, &why)) return {};
    engine::Image image;
    if (!image.initWithImageData(shot.png.data(), shot.png.size())) {
        why = "the browser's picture of the page is no image";
        return {};
    }
    Overlay overlay;
    overlay.width = image.getWidth();
    overlay.height = image.getHeight();
    overlay.rgba.assign(image.getData(), image.getData() + image.getDataLen());
    overlay.x = shot.x;
    overlay.y = shot.y;
    // The place may differ in size from the decoded picture; ComposeOverlay scales between them.
    overlay.placeWidth = shot.width;
    overlay.placeHeight = shot.height;
    return {overlay};
}

}  // namespace snapshot
