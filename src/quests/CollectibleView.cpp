/*
 * Shows one collectible's picture and tick and turns touches into taps and holds.
 * CreateCustomObject builds both parts and notes whether the picture's file is already on disk or
 * its path was refused; if neither holds, OnViewUpdate asks the download manager on each update
 * with the pack list made in OnInitcompleted, and Status tells the picture once the pack is ready.
 * The hold counter is shared by the touch handlers, which start and stop it, and OnViewUpdate,
 * which advances it.
 */
#include "quests/CollectibleView.h"

#include "engine/String.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/display/ZBRLayouter.h"
#include "net/ServerPathCheck.h"
#include "net/assets/AssetsVO.h"

namespace lvb {

namespace {

constexpr float kMissingAlpha = 0.4f;

}  // namespace

std::string CollectibleModel::GetURL() const {
    // The file name comes from the server: it may only name a file below the pack's folder.
    if (!zobrin::ServerPathCheck::AcceptPath(m_imageFile, "feedImageUrl", "CollectibleModel"))
        return std::string();
    // Folder "packs/a" and file "cup.png" give "packs/a/cup.png".
    return zobrin::KSAssetDownloadManager::GetInstance()->GetAssetDestinationForId(m_assetId) + "/" +
           m_imageFile;
}

void CollectibleModel::SetCount(int32_t count) {
    m_count = count;
    // A count of 2 followed by 0 leaves m_count at 0 and m_collected true.
    if (count > 0) m_collected = true;
}

CollectibleView::CollectibleView(const std::string& name) : KSWidgetView(name), KSTile(kTileType) {}

CollectibleView::~CollectibleView() {
    engine::safeRelease(m_assetList);
}

std::string CollectibleView::CollectibleId() {
    auto* model = GetModel<CollectibleModel>();
    return model ? model->GetId() : std::string();
}

void CollectibleView::SetCollectibleState(CollectibleState state) {
    // Stored even when no picture exists yet; CreateCustomObject applies it once the picture is
    // made.
    m_state = state;
    if (m_picture) {
        m_picture->SetAlpha(state == Missing ? kMissingAlpha : 1.0f);
        if (state == Collected)
            m_picture->EnableTouch();
        else
            m_picture->DisableTouch();
    }
    if (m_tick) m_tick->SetVisible(state == Placed);
}

void CollectibleView::ToggleTick() {
    if (m_tick) m_tick->SetVisible(!m_tick->IsVisible());
}

void CollectibleView::OnInitcompleted() {
    auto* model = GetModel<CollectibleModel>();
    m_assetId = model ? model->GetAssetId() : std::string();
    engine::safeRelease(m_assetList);
    m_assetList = new engine::Array();
    m_assetList->addObject(engine::String::create(m_assetId));
}

void CollectibleView::OnViewUpdate() {
    // -1 means no hold is running. A taken touch sets 0, the next updates count 1, 2, 3, and at 3
    // the delegate is told and the counter goes back to -1, so one touch reports at most one hold.
    if (m_holdFrames != -1 && ++m_holdFrames == kHoldFrames) {
        m_holdFrames = -1;
        if (m_delegate) m_delegate->OnImageTouched(CollectibleId());
    }
    if (!m_pictureOnDisk && !m_pictureRefused && m_assetList)
        zobrin::KSAssetDownloadManager::GetInstance()->NotifyStatus(kDownloadQueue, m_assetList, this);
}

zobrin::ZBRDrawable* CollectibleView::CreateCustomObject(engine::String* frameName,
                                                         const zobrin::layoutData& entry, bool animated) {
    if (entry.name == "ImageHolder") {
        m_holderWidth = entry.w;
        m_holderHeight = entry.h;
        auto* model = GetModel<CollectibleModel>();
        const std::string id = model ? model->GetId() : std::string();
        const std::string url = model ? model->GetURL() : std::string();
        // An empty path, from a refusal or a missing model, also stops the waiting in OnViewUpdate
        // and Status.
        m_pictureRefused = url.empty();
        const std::string path =
            m_pictureRefused ? std::string() : zobrin::ZBRFileSaverAdapter::GetFilePathInDocuments(url);
        m_pictureOnDisk = zobrin::ZBRFileSaverAdapter::FileExistAtPath(path);
        m_picture = new zobrin::RemoteImageWidget("CollectibleRoomName" + id, false);
        m_picture->SetWidgetDelegate(this);
        m_picture->InitWithLayoutData(entry);
        m_picture->InitializeWithLocalImage(id, path, entry.w / 2, entry.h / 2);
        AddWidget(m_picture);
        AddToInteractiveList(m_picture);
        SetCollectibleState(m_state);
    } else if (entry.name == "Tick") {
        m_tick = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
        addDisplayChild(m_tick);  // the display list takes the reference
        // Starts hidden whatever m_state says; the next SetCollectibleState shows it if Placed.
        m_tick->SetVisible(false);
    }
    return nullptr;
}

bool CollectibleView::HandleTouchAtX(int x, int y) {
    m_lastTouch = {x, y};
    const bool taken = KSWidgetView::HandleTouchAtX(x, y);
    if (taken) m_holdFrames = 0;
    return taken;
}

bool CollectibleView::HandleTouchMoveAtX(int x, int y) {
    // Only a move along both axes is taken for a drag away from the picture.
    if (m_holdFrames >= 1 && x != m_lastTouch.first && y != m_lastTouch.second) m_holdFrames = -1;
    // Each move is compared with the one before, not with the first touch: from (10, 10) to (12,
    // 10) the hold goes on, and from there to (13, 11) it ends.
    m_lastTouch = {x, y};
    return KSWidgetView::HandleTouchMoveAtX(x, y);
}

bool CollectibleView::HandleTouchEndAtX(int x, int y) {
    // Ends the count, so a touch lifted before the third update is no hold.
    m_holdFrames = -1;
    m_lastTouch = {x, y};
    return KSWidgetView::HandleTouchEndAtX(x, y);
}

int32_t CollectibleView::GetWidth() {
    return static_cast<int32_t>(m_holderWidth / 2);
}

int32_t CollectibleView::GetHeight() {
    return static_cast<int32_t>(m_holderHeight / 2);
}

void CollectibleView::OnImageTapped(std::string id) {
    if (m_delegate) m_delegate->OnImageTapped(id);
}

void CollectibleView::Status(std::string, int) {
    if (m_pictureOnDisk || m_pictureRefused || m_assetId.empty() || !m_picture) return;
    zobrin::AssetsVO* pack = zobrin::KSAssetDownloadManager::GetInstance()->GetAssetRecord(m_assetId);
    // A pack with no record or a status below 4 is left for a later call.
    if (!pack || pack->assetStatus < kPackReady) return;
    m_picture->UpdateLocalAssetDownloadStatus();
}

}  // namespace lvb
