/*
 * Builds a tile from its layout entries and keeps its picture in step with the icon pack. While
 * the picture is neither on disk nor refused, OnViewUpdate asks the download manager about the
 * pack, and Status hides the animation and refreshes the picture once the pack's record is far
 * enough along. Two flags set by the "ImageHolder" entry, m_pictureOnDisk and m_pictureRefused,
 * steer this waiting. OnInitcompleted has to run before the polling can start, because it creates
 * the list of asset ids that the query needs.
 */
#include "quests/CollectiblesRoomTile.h"

#include "engine/String.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRNumberConversion.h"
#include "framework/display/ZBRLayouter.h"
#include "framework/ui/text/ZBRBMFontLabel.h"
#include "game/hub/KSGame.h"
#include "net/ServerPathCheck.h"
#include "net/assets/AssetsVO.h"

namespace lvb {

namespace {

// Counted in the tile's final size, so it is added after the background height has been halved.
constexpr float kTileGap = 10;

}  // namespace

// For a pack folder "packs/7" and the title "Attic_new" the result is "packs/7/Attic_new.png". A
// refused title gives an empty string, which CreateCustomObject takes as the sign that there is no
// picture to wait for.
std::string CollectibleRoomTileModel::GetImagePath() const {
    // The title comes from the server: it may only name a file in the pack's folder.
    if (!zobrin::ServerPathCheck::AcceptName(m_title, "set title", "CollectibleRoomTileModel"))
        return std::string();
    return zobrin::KSAssetDownloadManager::GetInstance()->GetAssetDestinationForId(m_assetId) + "/" +
           m_title + ".png";
}

// The two counts are stored as floats so that SetCount divides them without integer truncation,
// which would turn 3 of 12 into 0.
CollectiblesRoomTile::CollectiblesRoomTile(const std::string& name, int32_t total, int32_t placed)
    : KSWidgetView(name),
      KSTile(kTileType),
      m_placed(static_cast<float>(placed)),
      m_total(static_cast<float>(total)),
      m_name(name) {
    LoadFontConfig(kFontConfig, "");
}

CollectiblesRoomTile::~CollectiblesRoomTile() {
    engine::safeRelease(m_assetList);
}

// Before the "Bar" entry has been built there is nothing to fill and the call has no effect. With
// a total of 12, a value of 3 sets the meter to 0.25.
void CollectiblesRoomTile::SetCount(int32_t value) {
    if (!m_bar) return;
    // An empty set has nothing to find: its bar stays empty rather than 0 / 0.
    m_bar->SetMeterTo(m_total > 0 ? static_cast<float>(value) / m_total : 0.0f);
}

void CollectiblesRoomTile::LoadCollectiblesContainer() {
    kestova::KSGame::GetInstance()->LoadPopup(m_name, false, false, nullptr);
}

void CollectiblesRoomTile::OnInitcompleted() {
    auto* model = GetModel<CollectibleRoomTileModel>();
    m_assetId = model ? model->GetAssetId() : std::string();
    // The previous list is let go first, so a repeated initialisation does not leak it. The
    // download manager is asked with a list, hence the array around a single id.
    engine::safeRelease(m_assetList);
    m_assetList = new engine::Array();
    m_assetList->addObject(engine::String::create(m_assetId));
}

void CollectiblesRoomTile::OnViewUnload() {
    engine::safeRelease(m_assetList);
}

void CollectiblesRoomTile::OnViewUpdate() {
    if (!m_pictureOnDisk && !m_pictureRefused && m_assetList)
        zobrin::KSAssetDownloadManager::GetInstance()->NotifyStatus(kDownloadQueue, m_assetList, this);
}

zobrin::ZBRDrawable* CollectiblesRoomTile::CreateCustomObject(engine::String* frameName,
                                                              const zobrin::layoutData& entry,
                                                              bool animated) {
    // This test stands apart from the chain below: it only records the size that GetWidth and
    // GetHeight work from, and the entry still goes through the other checks.
    if (entry.name == "Bg") {
        m_backgroundWidth = entry.w;
        m_backgroundHeight = entry.h;
    }
    if (entry.name == "ImageHolder") {
        auto* model = GetModel<CollectibleRoomTileModel>();
        const std::string title = model ? model->GetTitle() : std::string();
        const std::string image = model ? model->GetImagePath() : std::string();
        // Both flags must be settled before the animation is dealt with, here or in the
        // "LoadingAnimation" branch, since they decide whether it may show.
        m_pictureRefused = image.empty();
        const std::string path =
            m_pictureRefused ? std::string() : zobrin::ZBRFileSaverAdapter::GetFilePathInDocuments(image);
        m_pictureOnDisk = zobrin::ZBRFileSaverAdapter::FileExistAtPath(path);
        // An animation from an earlier entry shows only while something is awaited.
        if (m_loadingAnimation && (m_pictureOnDisk || m_pictureRefused))
            m_loadingAnimation->SetVisible(false);
        m_picture = new zobrin::RemoteImageWidget("CollectibleRoomName" + title, false);
        m_picture->SetWidgetDelegate(this);
        m_picture->InitWithLayoutData(entry);
        m_picture->InitializeWithLocalImage(title, path, entry.w / 2, entry.h / 2);
        AddWidget(m_picture);
        AddToInteractiveList(m_picture);
    } else if (entry.type == "Bar") {
        m_bar = zobrin::CreateObjectFromLayout<zobrin::KSMeterObject>(frameName, entry, animated);
        m_bar->setMeterType(zobrin::kMeterFillLeftToRight);
        addDisplayChild(m_bar);  // the display list takes the reference
        // The bar gets its starting value here because SetCount needs m_bar, which did not exist
        // when the constructor stored the count.
        SetCount(static_cast<int32_t>(m_placed));
    } else if (entry.name == "LoadingAnimation") {
        // Works for either order of entries: after "ImageHolder" the flags can prevent the
        // animation from being created, and before it the animation is created and "ImageHolder"
        // hides it if nothing is awaited.
        if (m_pictureOnDisk || m_pictureRefused || m_loadingAnimation) return nullptr;
        m_loadingAnimation =
            zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
        m_loadingAnimation->SetFlipHorizontal(true);
        addDisplayChild(m_loadingAnimation);
    } else if (entry.name == "Percentage") {
        m_countText = zobrin::NumberToString<float>(m_placed) + "/" + zobrin::NumberToString<float>(m_total);
        LoadAndAddLabelFromConfig<zobrin::ZBRBMFontLabel>(m_countText, frameName, entry);
    }
    return nullptr;
}

int32_t CollectiblesRoomTile::GetWidth() {
    return static_cast<int32_t>(m_backgroundWidth / 2);
}

// The cast comes after the gap is added and drops the fraction: a background height of 201 gives
// 100.5 + 10 = 110.5, returned as 110.
int32_t CollectiblesRoomTile::GetHeight() {
    return static_cast<int32_t>(m_backgroundHeight / 2 + kTileGap);
}

void CollectiblesRoomTile::OnImageTapped(std::string name) {
    if (m_delegate) m_delegate->OnImageTapped(name);
}

void CollectiblesRoomTile::Status(std::string, int) {
    // A notification may arrive before "ImageHolder" has created the picture, or for a tile with
    // no pack id; in both cases there is nothing to refresh.
    if (m_pictureOnDisk || m_pictureRefused || m_assetId.empty() || !m_picture) return;
    zobrin::AssetsVO* pack = zobrin::KSAssetDownloadManager::GetInstance()->GetAssetRecord(m_assetId);
    if (!pack || pack->assetStatus < kPackReady) return;
    if (m_loadingAnimation) m_loadingAnimation->SetVisible(false);
    m_picture->UpdateLocalAssetDownloadStatus();
}

}  // namespace lvb
