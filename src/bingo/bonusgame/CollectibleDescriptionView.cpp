/*
 * Turns a collectible into a picture and two text labels, one layout entry at a time. The model
 * fixes the picture's path when it is constructed, so the asset pack's location is looked up once
 * and a later change of the collectible's file name is not followed. While the layout is built the
 * view reads that model, adds each child it makes to its own display list, and passes picture taps
 * on to its delegate.
 */
#include "bingo/bonusgame/CollectibleDescriptionView.h"

#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/display/ZBRLayouter.h"
#include "framework/ui/text/ZBRBMFontLabel.h"
#include "net/assets/KSAssetDownloadManager.h"
#include "quests/CollectibleVO.h"

namespace lvb {

namespace {

constexpr float kTitleScale = 0.39f;
constexpr float kDescriptionScale = 0.35f;
constexpr int kCentred = 1;

}  // namespace

CollectibleDescriptionModel::CollectibleDescriptionModel(lvb::CollectibleVO* collectible,
                                                         const std::string& setAssetId)
    : m_collectible(collectible) {
    const std::string folder = setAssetId.empty() ? std::string(kDefaultSet) : setAssetId;
    const std::string destination =
        zobrin::KSAssetDownloadManager::GetInstance()->GetAssetDestinationForId(folder);
    // With no collectible the path stops at the slash and names the set's folder; with one,
    // feedImageUrl is used as a file name inside that folder.
    m_path = zobrin::ZBRFileSaverAdapter::GetFilePathInDocuments(destination) + "/" +
             (collectible ? collectible->feedImageUrl : std::string());
}

// Null comes back on every path, also after a child was added, so the result does not tell whether
// an entry was built.
zobrin::ZBRDrawable* CollectibleDescriptionView::CreateCustomObject(engine::String* frameName,
                                                                    const zobrin::layoutData& entry,
                                                                    bool animated) {
    auto* model = GetModel<CollectibleDescriptionModel>();
    lvb::CollectibleVO* collectible = model ? model->GetVO() : nullptr;
    if (entry.type == "Holder") {
        if (!model || !zobrin::ZBRFileSaverAdapter::FileExistAtPath(model->GetPath())) return nullptr;
        auto* picture = new zobrin::RemoteImageWidget("CollectibleDescription" + GetWidgetId(), false);
        picture->InitWithLayoutData(entry);
        picture->SetWidgetDelegate(this);
        picture->InitializeWithLocalImage(collectible ? collectible->id : std::string(), model->GetPath(),
                                          entry.w / 2, entry.h / 2);
        addDisplayChild(picture);
        AddToInteractiveList(picture);
        return nullptr;
    }
    if (entry.type != "Label" || (entry.name != "Title" && entry.name != "Description")) return nullptr;
    const bool title = entry.name == "Title";
    auto* label = zobrin::CreateObjectFromLayout<zobrin::ZBRBMFontLabel>(frameName, entry, animated);
    // A missing model or collectible still yields both labels, with empty text.
    const std::string text = !collectible ? std::string()
                             : title      ? collectible->name
                                          : collectible->description;
    label->InitWithString(text, kTitleFont, kCentred);
    if (title) label->SetColor(static_cast<uint8_t>(212), 175, 55, 255);
    label->SetScaleFromCenter(title ? kTitleScale : kDescriptionScale);
    addDisplayChild(label);
    return nullptr;
}

void CollectibleDescriptionView::OnImageTapped(std::string imageName) {
    if (m_delegate) m_delegate->OnImageTapped(imageName);
}

}  // namespace lvb
