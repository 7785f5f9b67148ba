/*
 * Works out what state a machine's lobby icon is in, acts on a tap and finds the icon's picture on
 * disk. The state comes first from checks on the machine, the player and the app version. Only a
 * machine that passes them all has its asset packs asked about, and the download manager answers
 * through this object's callbacks, which write the same state and progress. A tap acts on the
 * state stored last, so the status has to be updated before a tap can do anything useful.
 */
#include "lobby/KSGenericIconModelBase.h"

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/String.h"
#include "framework/core/BoxedNumber.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSMachineManager.h"
#include "game/data/KSMachineVO.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"
#include "net/ServerPathCheck.h"
#include "platform/KSGenericUtils.h"

#include <cstdlib>

namespace kestova {

namespace {

// The comparison is exact, so case matters. A machine without a list, or a player whose country is
// unknown, counts as unrestricted, and list entries that are not strings are skipped.
bool IsRestrictedIn(const KSMachineVO* machine, const std::string& country) {
    if (!machine->machine_restrictedCountries || country.empty()) return false;
    for (engine::Object* object : *machine->machine_restrictedCountries) {
        auto* text = dynamic_cast<engine::String*>(object);
        if (text && text->getString() == country) return true;
    }
    return false;
}

// Any platform other than Android and Amazon is held to the iOS version.
float RequiredAppVersion(const KSMachineVO* machine) {
    switch (KSGenericUtils::GetInstance()->GetApplicationPlatform()) {
        case KSGenericUtils::kPlatformAndroid:
            return machine->machine_androidVersion;
        case KSGenericUtils::kPlatformAmazon:
            return machine->machine_amazonVersion;
        default:
            return machine->machine_iOSVersion;
    }
}

std::string PlayerCountry() {
    KSUserData* record = KSUserDataManager::GetInstance()->getKSUserObject();
    return record ? record->GetCountry() : std::string();
}

// Cuts the first match wherever it stands, not just at the end; text without the piece comes back
// unchanged. "lion.png" without ".png" gives "lion".
std::string WithoutFirst(std::string text, const std::string& piece) {
    std::string::size_type at = text.find(piece);
    if (at != std::string::npos) text.erase(at, piece.size());
    return text;
}

}  // namespace

KSGenericIconModelBase::KSGenericIconModelBase(KSMachineCategory category, bool greyOnLock)
    : category(category), greyOnLock(greyOnLock) {}

// The first check that matches wins, so a restricted machine that is also locked shows as not
// available. Without a machine the stored state is returned untouched.
KSMachineState KSGenericIconModelBase::UpdateMachineStatus() {
    if (!machine) return state;
    KSMachineManager* catalogue = KSMachineManager::GetInstance();
    const std::string& id = machine->machine_identifier;
    // atof stops at a second dot, so "3.25.1" counts as 3.25, and text that doesn't start with a
    // number counts as 0. The cast keeps both sides of the comparison in float: the float nearest
    // 1.1 is slightly larger than the double, so a required 1.1 would otherwise exceed an app at
    // "1.1".
    float appVersion = static_cast<float>(std::atof(KSGenericUtils::GetInstance()->GetGameVersion().c_str()));

    if (IsRestrictedIn(machine, PlayerCountry())) {
        state = KSMachineStateNotAvailableInCountry;
    } else if (machine->machine_disableMachine) {
        state = KSMachineStateUnderMaintenance;
    } else if (RequiredAppVersion(machine) > appVersion || !machine->machine_crossPromoUrl.empty()) {
        state = KSMachineStateComingSoon;
    } else if (!catalogue->IsMachineUnlocked(id, category)) {
        // A missing purchase locks the machine only while purchases are enabled and the machine
        // names a pack.
        state = KSMachineStateLocked;
    } else if (KSGameDataManager::GetInstance()->isPurchaseEnabled() &&
               !machine->machine_purchasePackId.empty() &&
               !catalogue->IsPurchasedRoomAvailable(id, category)) {
        state = KSMachineStateLocked;
    } else if (machine->machine_jsGameType >= 3 && machine->machine_jsGameType <= 9) {
        // Both ends count: types 3 and 9 skip the pack query, while 2 and 10 go on to it.
        state = KSMachineStateNoDownloadNeeded;
    } else {
        // Answers at once through Status, UpdateProgression and DownloadCompleted.
        zobrin::KSAssetDownloadManager::GetInstance()->NotifyStatus(id, machine->machine_machineAssets, this);
    }
    return state;
}

// A status outside 0 to 4 leaves the state as it was.
void KSGenericIconModelBase::Status(std::string, int status) {
    switch (status) {
        case 0:
        case 1:
        // A pack whose archive is here but not unpacked waits for no download:
        // the tap's extract unpacks it. A queue's 3 is followed by DownloadCompleted.
        case 3:
            state = KSMachineStateNotDownloaded;
            break;
        case 2:
            state = KSMachineStateDownloading;
            break;
        case 4:
            state = KSMachineStateDownloaded;
            break;
        default:
            break;
    }
}

void KSGenericIconModelBase::UpdateProgression(std::string, float percent) {
    progress = percent;
}

void KSGenericIconModelBase::DownloadCompleted(std::string) {
    if (machine) {
        engine::Dictionary* shown = KSMachineManager::GetInstance()->getShowPlayBtnForMachine();
        if (shown)
            shown->setObject(zobrin::BoxedNumber<int>::numberWithValue(1), machine->machine_identifier);
    }
    progress = -1.0f;
    // Whether the packs are ready (or went back after a failed download) is
    // their own statuses' answer, asked while the icon shows it downloading.
    state = KSMachineStateDownloading;
}

// The first tap on a machine not yet downloaded only starts the extract; launching takes a later
// tap, once the state allows it.
void KSGenericIconModelBase::OnIconTapped(const std::string& source) {
    if (!machine) return;
    const std::string& id = machine->machine_identifier;
    if (state == KSMachineStateNotDownloaded) {
        zobrin::KSAssetDownloadManager* downloads = zobrin::KSAssetDownloadManager::GetInstance();
        downloads->Extract(id, machine->machine_machineAssets);
        // Asked after the extract, so that the icon's state reflects what the extract has set
        // going.
        downloads->NotifyStatus(id, machine->machine_machineAssets, this);
        return;
    }
    // Locked, restricted, coming-soon, maintenance and downloading icons ignore the tap.
    if (state != KSMachineStateDownloaded && state != KSMachineStateNoDownloadNeeded) return;

    bool portrait = false;
    zobrin::EngineUtils* engineUtils = zobrin::EngineUtils::GetInstance();
    if (engineUtils->getAutoRotateMode()) {
        portrait = engineUtils->getIsCurrentAutoRotateLayoutPortrait();
    } else if (KSGameDelegate* delegate = KSGame::GetKSGameDelegate()) {
        KSMachineVO* active = delegate->getActiveMachine();
        // With auto-rotate off, the orientation follows the active machine, not the tapped one;
        // with no active machine it stays landscape.
        portrait = active && active->machine_isPortraitGame;
    }
    KSMachineManager::GetInstance()->LoadMachineViaDummyScreen(id, category, true, portrait, source);
}

// Returns a path without its "-hd.png" ending, or an empty string when there is no picture to
// show. With icon type 0 and a large icon "lion.png", the file looked for is "lion-hd.png" in the
// first icon asset's folder, and the result ends in "/lion".
std::string KSGenericIconModelBase::GetIconImage() const {
    if (!machine || !machine->machine_iconAssets || machine->machine_iconAssets->count() == 0)
        return std::string();
    std::string file;
    if (iconType == 0) {
        file = WithoutFirst(machine->machine_largeIcon, ".png");
    } else if (iconType == 1) {
        file = WithoutFirst(machine->machine_smallIcon, ".png");
    } else {
        return std::string();
    }
    // The name comes from the server: only a plain file name may pick a file
    // below the machine's folder; anything else counts as a missing picture.
    if (!zobrin::ServerPathCheck::IsPlainName(file)) return std::string();
    auto* asset = dynamic_cast<engine::String*>(machine->machine_iconAssets->objectAtIndex(0));
    if (!asset) return std::string();
    std::string folder =
        zobrin::KSAssetDownloadManager::GetInstance()->GetAssetDestinationForId(asset->getString());
    std::string candidate =
        zobrin::ZBRFileSaverAdapter::GetFilePathInDocuments(folder + "/" + file + "-hd.png");
    // The check is made on the full "-hd.png" name, since the shortened path returned below need
    // not exist as a file.
    if (!zobrin::ZBRFileSaverAdapter::FileExistAtPath(candidate)) return std::string();
    return WithoutFirst(candidate, "-hd.png");
}

int KSGenericIconModelBase::GetIconFrameType() const {
    return machine ? machine->machine_iconType : 0;
}

}  // namespace kestova
