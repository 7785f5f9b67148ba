/*
 * Starts the intro and its music when the view loads, then drives the end of loading from the
 * per-frame update. Each update moves the bar and, with autoComplete on, either tells the hub that
 * the loading animation is over or checks whether the product delegate can stop waiting for
 * assets. The folder clean-up runs during the view load and is limited to one completed run by a
 * stored flag.
 */
#include "product/LVBLoadingScreen.h"

#include "audio/AudioEngine.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/display/KSAnimationSequenceV2.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "net/ServerPathCheck.h"
#include "net/assets/KSAssetDownloadManager.h"
#include "product/LVBGameDelegate.h"

namespace lvb {

using kestova::KSGame;
using zobrin::ZBRFileSaverAdapter;

namespace {

// Download folders of earlier versions, below the documents folder.
const char* const kOldFolders[] = {"Assets/KSGifting", "Assets/FBPlayerIcons"};

}  // namespace

LVBLoadingScreen::LVBLoadingScreen() : LoadingProgressionWidgetView(true) {
    SetFontConfigFileName(kFontConfig);
}

LVBLoadingScreen::~LVBLoadingScreen() {
    engine::safeRelease(animation);
}

void LVBLoadingScreen::OnViewLoad() {
    LoadingProgressionWidgetView::OnViewLoad();
    // A repeated load drops the previous sequence first, so the view keeps holding a single
    // reference.
    engine::safeRelease(animation);
    animation = new kestova::KSAnimationSequenceV2(this);
    if (animation->PreLoadAnimations(kAnimationFile)) {
        animation->SetAnimationEndCallback(this,
                                           engine::callfuncO_selector(&LVBLoadingScreen::AnimationOver));
        animation->PlayAnimationAndInit(kIntroAnimation, 0);
    }
    engine::AudioEngine::getInstance().playBackgroundMusic(kIntroMusic, true);
    if (auto* delegate = KSGame::GetCustomeGameDelegate<LVBGameDelegate>())
        delegate->setIsGameLoadingFromLaunch(true);
    hub = KSGame::GetInstance();
    DeleteOldFolders();
}

void LVBLoadingScreen::DeleteOldFolders() {
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    if (!settings->getBool(kDeleteOldFoldersKey, true)) return;
    for (const char* folder : kOldFolders) {
        if (ZBRFileSaverAdapter::FileExistAtPath(ZBRFileSaverAdapter::GetFilePathInDocuments(folder)))
            ZBRFileSaverAdapter::RemoveFileInDocuments(folder);
    }
    // Saved after the removals: a run cut short before this point leaves the flag as it was, and
    // the next load tries again.
    settings->setBool(false, kDeleteOldFoldersKey);
    settings->synchronize();
    // The player's old picture. The id comes from the server or Facebook: it
    // names a file only when it is a plain name.
    kestova::KSUserDataManager* users = KSGame::GetUserDataManager();
    // With no user manager the id is empty, and the picture step ends there. For the id "12345"
    // the file removed is "Assets/12345-hd.jpeg".
    const std::string userId = users ? users->GetUserId() : std::string();
    if (userId.empty() || !zobrin::ServerPathCheck::AcceptName(userId, "user id", "LVBLoadingScreen")) return;
    ZBRFileSaverAdapter::RemoveFileInDocuments("Assets/" + userId + "-hd.jpeg");
}

void LVBLoadingScreen::OnViewUpdate() {
    AdvanceDisplayedProgress();
    if (!autoComplete) return;
    KSGame* game = hub ? hub : KSGame::GetInstance();
    // Both are needed: a nearly full bar with loading unfinished, or the reverse, goes on to the
    // asset check below.
    if (IsBarNearlyFull() && game->getGameLoadingCompleted()) {
        game->LoadingAnimationCompleted();
        return;
    }
    auto* delegate = KSGame::GetCustomeGameDelegate<LVBGameDelegate>();
    if (delegate && delegate->getIsWaitingForCustomAssets() &&
        zobrin::KSAssetDownloadManager::GetInstance()->GetPendingAutoDownloadQueueSize() == 0) {
        delegate->CustomAssetFetchCompleted();
        // Clearing the flag keeps the next update from completing the fetch again.
        delegate->setIsWaitingForCustomAssets(false);
    }
}

void LVBLoadingScreen::OnViewUnload() {
    LoadingProgressionWidgetView::OnViewUnload();
    engine::safeRelease(animation);
}

}  // namespace lvb
