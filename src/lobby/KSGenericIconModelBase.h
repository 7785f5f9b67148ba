// The state of one machine icon in the lobby: hidden in the player's country,
// under maintenance, coming soon, locked, playable without a download, or
// where the machine's asset download stands. The per-game models derive from
// it and fix the category; the icon view owns its model and asks it to
// re-evaluate. The machine record belongs to the machine catalogue.
#pragma once

#include "framework/ui/widgets/KSWidgetModel.h"
#include "game/data/KSMachineCategory.h"
#include "net/assets/KSAssetDownloadManager.h"

#include <string>

namespace kestova {

class KSMachineVO;

// 0 the big icon ("IconBig_layout_widget"), 1 the small one ("IconSmall_layout_widget").
using KSIconType = int;

enum KSMachineState : int {
    KSMachineStateNotDownloaded = 0,
    KSMachineStateDownloading = 1,
    KSMachineStateDownloaded = 2,
    KSMachineStateNoDownloadNeeded = 3,
    KSMachineStateLocked = 4,
    KSMachineStateComingSoon = 5,
    KSMachineStateNotAvailableInCountry = 6,
    KSMachineStateUnderMaintenance = 7,
};

class KSGenericIconModelBase : public zobrin::KSAssetDownloadNotificationDelegate,
                               public zobrin::KSWidgetModel {
public:
    KSGenericIconModelBase(KSMachineCategory category, bool greyOnLock);

    // Evaluates the rules in order (country, maintenance, app version,
    // cross-promotion, unlock, purchase, web game without download, then the
    // download manager's report), stores the state and returns it.
    KSMachineState UpdateMachineStatus();

    // The download manager's reports; the queue name is the machine id.
    void Status(std::string queueName, int status) override;
    void UpdateProgression(std::string queueName, float percent) override;
    // Records that the machine shows its play button; progress becomes -1.
    void DownloadCompleted(std::string queueName) override;

    // Starts the download when not downloaded; opens the machine when it is
    // ready. `source` names the place that shows the icon.
    void OnIconTapped(const std::string& source);
    // The icon picture's documents path without "-hd.png", or empty when the
    // machine has no icon assets, the file is missing or the type is unknown.
    std::string GetIconImage() const;
    int GetIconFrameType() const;

    KSMachineCategory getCategory() const { return category; }
    KSIconType getIconType() const { return iconType; }
    KSMachineVO* getMachine() const { return machine; }
    KSMachineState getState() const { return state; }
    void setState(KSMachineState newState) { state = newState; }
    float getProgress() const { return progress; }
    bool getGreyOnLock() const { return greyOnLock; }

protected:
    KSMachineCategory category;
    KSIconType iconType = 0;
    KSMachineVO* machine = nullptr;  // not owned
    KSMachineState state = KSMachineStateComingSoon;
    float progress = 0;
    bool greyOnLock;
};

}  // namespace kestova
