/*
 * Lays out the inbox widget from named layout entries, fills it with messages and answers its
 * taps. The layout has to be built before OnReadyToLoadMsgs runs, because that call puts the image
 * pages into the scroller and the texts into the labels that exist by then. The arrows turn the
 * page and report it to PageChanged, which changes the texts and the message that a link tap
 * reads. Reading or closing ends at the delegate, which is reached through the controller.
 */
#include "support/appinbox/AppInboxWidgetView.h"

#include "analytics/KSPlatformSDKManager.h"
#include "engine/Log.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/display/ZBRLayouter.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

namespace kestova {

// The font of labels that the font configuration doesn't style.
std::string AppInboxWidgetView::appInboxWidgetViewFontName = "Montserrat_Regular_52";

namespace {

// The real path of an existing file or folder; "" for anything else.
std::string RealPath(const std::string& path) {
    if (path.empty()) return std::string();
    char resolved[PATH_MAX];
    if (!realpath(path.c_str(), resolved)) return std::string();
    return resolved;
}

// Turns "/data/files//" into "/data/files"; a lone "/" is kept, so the root doesn't become an
// empty string.
std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// True only for something strictly inside the folder. For "/a/files", 8 characters long,
// "/a/files/x.png" passes: it is longer than 9 and has a slash at index 8. "/a/files2/x.png" has a
// "2" there and fails, and "/a/files/" fails on its length.
bool IsBelow(const std::string& path, const std::string& folder) {
    return !folder.empty() && path.size() > folder.size() + 1 &&
           path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

// Null for a missing array, an index out of range or an entry of another type, so callers test
// only the result. The sign is checked before the cast, which would turn -1 into a huge index.
LPInboxMessageVO* MessageAt(engine::Array* messages, int index) {
    if (!messages || index < 0 || static_cast<unsigned>(index) >= messages->count()) return nullptr;
    return dynamic_cast<LPInboxMessageVO*>(messages->objectAtIndex(static_cast<unsigned>(index)));
}

}  // namespace

AppInboxWidgetView::~AppInboxWidgetView() {
    // Gives back the array that OnReadyToLoadMsgs kept.
    engine::safeRelease(m_messages);
}

// Accepts an absolute path without backslashes that exists and, once resolved, lies below the
// documents folder or the "cache" folder beside it.
bool AppInboxWidgetView::IsOwnImagePath(const std::string& path) {
    if (path.empty() || path[0] != '/' || path.find('\\') != std::string::npos) return false;
    // Resolved, so neither ".." nor a link leads out of the two folders.
    const std::string real = RealPath(path);
    if (real.empty()) return false;
    const std::string files = WithoutTrailingSlashes(zobrin::ZBRFileSaverAdapter::GetFilePathInDocuments(""));
    // An empty path or the root has no usable parent: the second folder below would come out as
    // "/cache".
    if (files.empty() || files == "/") return false;
    // With the documents at "/data/app/files" the parent is "/data/app", and the second folder is
    // "/data/app/cache".
    const std::string parent = files.substr(0, files.rfind('/'));
    // The folders are resolved like the path, or a link in the folder's own path would make the
    // comparison fail. A folder that doesn't exist resolves to "", which IsBelow refuses.
    for (const std::string& folder : {files, parent + "/cache"})
        if (IsBelow(real, RealPath(folder))) return true;
    return false;
}

// Null while the controller is missing or of another type, so callers must check the result.
AppInboxWidgetViewDelegate* AppInboxWidgetView::Delegate() const {
    auto* inbox = dynamic_cast<AppInboxWidgetController*>(controller);
    return inbox ? inbox->GetDelegate() : nullptr;
}

// ---- Layout -----------------------------------------------------------------------

zobrin::KSButton* AppInboxWidgetView::AddButton(engine::String* frameName, const zobrin::layoutData& entry,
                                                bool animated, engine::SEL_CallFuncO callback) {
    auto* button = zobrin::CreateObjectFromLayout<zobrin::KSButton>(frameName, entry, animated);
    button->SetCallback(this, callback);
    addDisplayChild(button);
    AddToInteractiveList(button);
    return button;
}

zobrin::KSBMFontLabel* AppInboxWidgetView::AddLabel(engine::String* frameName,
                                                    const zobrin::layoutData& entry, bool animated,
                                                    float scale) {
    // A label styled by the configuration is returned as it is; the scale and the class-wide font
    // apply only to the fallback built below.
    if (auto* styled = LoadAndAddLabelFromConfig<zobrin::KSBMFontLabel>("", frameName, entry)) return styled;
    auto* label = zobrin::CreateObjectFromLayout<zobrin::KSBMFontLabel>(frameName, entry, animated);
    label->InitWithString("", appInboxWidgetViewFontName, 1);
    label->SetScaleFromCenter(scale);
    addDisplayChild(label);
    return label;
}

void AppInboxWidgetView::BuildScroller(const zobrin::layoutData& entry) {
    if (m_scroller) return;  // one scroller per view
    // The entry's x and y are taken as the centre and its size is halved. An entry at 400, 300
    // sized 800 by 400 gives a holder of 400 by 200 with its corner at 200, 200.
    m_holderOrigin = {entry.x - entry.w / 4, entry.y - entry.h / 4};
    // Starts at 0, 0 because it is relative to the scroller; it serves as the clipping area, the
    // touch area and the size of each image page.
    m_imageRect = {{0, 0}, {entry.w / 2, entry.h / 2}};
    m_scroller = new zobrin::ScrollerWidget(kScrollerId);
    m_scroller->SetClippingRect(m_imageRect);
    m_scroller->setScrollerType(zobrin::kScrollerHorizontal);
    m_scroller->setInfiniteScrollingActive(true);
    m_scroller->SetScrollerBehaviour(zobrin::kScrollerPageScroll);
    AddWidget(m_scroller);
    AddToInteractiveList(m_scroller);
    m_scroller->SetOrigin(static_cast<int>(m_holderOrigin.x), static_cast<int>(m_holderOrigin.y));
    m_scroller->SetValidTouchArea(0, 0, static_cast<int>(m_imageRect.size.width),
                                  static_cast<int>(m_imageRect.size.height), nullptr, nullptr);
}

zobrin::ZBRDrawable* AppInboxWidgetView::CreateCustomObject(engine::String* frameName,
                                                            const zobrin::layoutData& entry, bool animated) {
    const std::string& name = entry.name;
    if (entry.type == "Bg" && name == "Bg") {
        auto* background = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
        addDisplayChild(background);
        // Touches count within the background's area, worked out with the same halving as the
        // holder's.
        SetValidTouchArea(static_cast<int>(entry.x - entry.w / 4), static_cast<int>(entry.y - entry.h / 4),
                          static_cast<int>(entry.w / 2), static_cast<int>(entry.h / 2), nullptr, nullptr);
    } else if (entry.type == "Button") {
        if (name == "CloseBtn") {
            m_closeButton = AddButton(frameName, entry, animated,
                                      engine::callfuncO_selector(&AppInboxWidgetView::CloseButtonPressed));
            // The close button also takes touches beyond its edges, by an extra offset as large as
            // the button itself.
            m_closeButton->SetTouchExtraOffsetX(m_closeButton->GetWidth());
            m_closeButton->SetTouchExtraOffsetY(m_closeButton->GetHeight());
        } else if (name == "LeftArrowBtn") {
            m_leftArrow = AddButton(frameName, entry, animated,
                                    engine::callfuncO_selector(&AppInboxWidgetView::LeftArrowButtonPressed));
        } else if (name == "RightArrowBtn") {
            m_rightArrow =
                AddButton(frameName, entry, animated,
                          engine::callfuncO_selector(&AppInboxWidgetView::RightArrowButtonPressed));
        } else if (name == "HyperLink") {
            // The link has the same effect as a tap on the image: it reads the message of the
            // current page and closes the inbox.
            m_linkButton = AddButton(frameName, entry, animated,
                                     engine::callfuncO_selector(&AppInboxWidgetView::OnMessageTapped));
        }
    } else if (entry.type == "Rect" && name == "Holder") {
        BuildScroller(entry);
    } else if (entry.type == "Label") {
        // The first entry of each name makes the label; a later one of the same name is ignored.
        if (name == "TitleTextbox" && !m_titleLabel)
            m_titleLabel = AddLabel(frameName, entry, animated, kTitleScale);
        else if (name == "Subtitlebox" && !m_subtitleLabel)
            m_subtitleLabel = AddLabel(frameName, entry, animated, kSubtitleScale);
    }
    // Null even when an object was built, since it has already been added to the view above.
    return nullptr;
}

// ---- Messages ---------------------------------------------------------------------

void AppInboxWidgetView::OnReadyToLoadMsgs() {
    // The array of an earlier load is released before its pointer is replaced. The new one is kept
    // after loading, because page changes and link taps look their messages up in it.
    engine::safeRelease(m_messages);
    m_messages = KSPlatformSDKManager::GetInstance()->GetInboxMessages();
    if (!m_messages) return;
    // Without the holder there is nowhere to page the images; the texts still follow the arrows.
    if (m_scroller) {
        const float width = m_imageRect.size.width;
        const float height = m_imageRect.size.height;
        for (unsigned i = 0; i < m_messages->count(); ++i) {
            LPInboxMessageVO* message = MessageAt(m_messages, static_cast<int>(i));
            if (!message) continue;
            char name[64];
            // The index makes each image widget's name distinct.
            std::snprintf(name, sizeof name, kImageWidgetFormat, static_cast<int>(i));
            auto* image = new zobrin::RemoteImageWidget(name, false);
            image->SetWidgetDelegate(this);
            engine::log("msg->imageFilePath : %s", message->imageFilePath.c_str());
            // A path that fails the check is replaced by an empty one further down, and only a
            // path that wasn't empty to begin with is logged.
            const bool own = IsOwnImagePath(message->imageFilePath);
            if (!own && !message->imageFilePath.empty())
                engine::log("[AppInboxWidgetView] an inbox image outside the app's folders is not shown");
            // The page stays, and taps on it still read the message.
            image->InitializeWithLocalImage(message->messageId, own ? message->imageFilePath : std::string(),
                                            width, height);
            // The pages lie side by side: with a width of 400, the message at index 2 starts at x
            // = 800.
            image->SetOrigin(static_cast<int>(static_cast<float>(i) * width), 0);
            m_scroller->AddScrollerObject(image);
            m_scroller->AddToInteractiveList(image);
        }
    }
    // Shows the first message's texts without waiting for a page change.
    ShowTexts(0);
}

void AppInboxWidgetView::ShowTexts(int index) {
    LPInboxMessageVO* message = MessageAt(m_messages, index);
    // With an empty array or an index past its end the labels keep the text they have.
    if (!message) return;
    if (m_titleLabel) m_titleLabel->SetText(message->title);
    if (m_subtitleLabel) m_subtitleLabel->SetText(message->subtitle);
}

void AppInboxWidgetView::LeftArrowButtonPressed(engine::Object*) {
    engine::log("Left Arrow Pressed!");
    if (!m_scroller) return;
    m_scroller->ScrollToPrevPage();
    // The page is read back from the scroller rather than counted here, as infinite scrolling is
    // on and the scroller decides where a step leads.
    PageChanged(m_scroller->getScrollPageIndex());
}

void AppInboxWidgetView::RightArrowButtonPressed(engine::Object*) {
    engine::log("Right Arrow Pressed!");
    if (!m_scroller) return;
    m_scroller->ScrollToNextPage();
    PageChanged(m_scroller->getScrollPageIndex());
}

// Stores the page before changing the texts, so the link reads the message whose title is shown.
void AppInboxWidgetView::PageChanged(int page) {
    m_currentPage = page;
    ShowTexts(page);
}

void AppInboxWidgetView::OnMessageTapped(engine::Object*) {
    // The link carries no message id, so the message is found by the current page; a tapped image
    // brings its own id to OnImageTapped.
    LPInboxMessageVO* message = MessageAt(m_messages, m_currentPage);
    if (!message) return;
    ReadAndClose(message->messageId);
}

void AppInboxWidgetView::OnImageTapped(std::string messageId) {
    ReadAndClose(messageId);
}

// Shared end of link and image taps. The message is marked read before the delegate is told,
// because the close may take the widget down; nothing here uses the view or the id afterwards.
void AppInboxWidgetView::ReadAndClose(const std::string& messageId) {
    engine::log("OnImageTapped at msgIndex : %s", messageId.c_str());
    KSPlatformSDKManager::GetInstance()->ReadMessage(messageId);
    if (AppInboxWidgetViewDelegate* delegate = Delegate()) delegate->NotifyAppInboxClose();
}

void AppInboxWidgetView::CloseButtonPressed(engine::Object*) {
    // Closes without marking any message read.
    if (AppInboxWidgetViewDelegate* delegate = Delegate()) delegate->NotifyAppInboxClose();
}

// ---- Controller -------------------------------------------------------------------

void AppInboxWidgetController::OnControllerAdded() {
    // Adding and removing the controller drive the view's load and unload hooks; without a view of
    // this type nothing is called.
    if (auto* view = GetView<AppInboxWidgetView>()) view->OnViewLoad();
}

void AppInboxWidgetController::OnControllerRemoved() {
    if (auto* view = GetView<AppInboxWidgetView>()) view->OnViewUnload();
}

}  // namespace kestova
