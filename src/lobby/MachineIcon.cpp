/*
 * Builds one machine's lobby icon from a layout, animates its entry, and starts the machine when
 * its play button is tapped. The constructor stores the machine and picture path, then loads the
 * layout, whose entries become parts held in one retained array; the typed part pointers only
 * borrow from it. Moving or scaling the icon carries the parts along by their offsets from the
 * icon's centre. Entry runs as a chain of tweens: zoom in, then zoom out while spreading sideways,
 * then the final arrangement. UnloadContents stops the tweens and clears the borrowed pointers
 * before the array is released.
 */
#include "lobby/MachineIcon.h"

#include "analytics/KSPlatformSDKManager.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "engine/String.h"
#include "framework/core/BoxedNumber.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRString.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRTextureCache.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/CustomFontVO.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/data/KSMachineManager.h"
#include "game/data/KSMachineVO.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"
#include "game/user/KSUserData.h"
#include "net/ServerPathCheck.h"
#include "net/assets/KSAssetDownloadManager.h"

namespace kestova {

namespace {

constexpr TrackingTarget kTrackingTarget = 3;

// Tween updaters receive their value as a boxed double; null or any other type reads as 0.
float ValueOf(engine::Object* value) {
    auto* number = dynamic_cast<zobrin::BoxedNumber<double>*>(value);
    return number ? static_cast<float>(number->getValue()) : 0.0f;
}

// Null, an empty list or a first entry that is not a string all give an empty string, so callers
// need no checks of their own.
std::string FirstText(engine::Array* list) {
    if (!list || list->count() == 0) return std::string();
    auto* first = dynamic_cast<engine::String*>(list->objectAtIndex(0));
    return first ? first->getString() : std::string();
}

}  // namespace

// No reference is taken on the target, so it must stay alive for as long as the play button can be
// tapped.
MachineIcon::MachineIcon(KSMachineVO* machine, engine::SEL_CallFunc callback, engine::Object* target,
                         bool newUnlock, const std::string& fontConfig)
    : m_callback(callback), m_target(target), m_newUnlock(newUnlock) {
    m_parts = engine::Array::create();
    // An array from create() is autoreleased, so without this retain the parts would vanish when
    // the pool drains.
    m_parts->retain();
    setMachine(machine);
    m_picturePath = MakePicturePath(machine);
    if (newUnlock && machine)
        KSPlatformSDKManager::GetInstance()->SetUserAttributeLastSlotUnlocked(machine->machine_displayName);
    m_fontManager = std::make_unique<zobrin::PlatformFontAssetManager>();
    m_fontManager->LoadFontConfigFile(fontConfig, "");
    // Loading comes last because building the parts needs the array, the machine, the picture path
    // and the font manager set up above.
    LoadLayout(kLayoutName, 1);
}

MachineIcon::~MachineIcon() {
    // The tween engine does not keep its targets alive.
    zobrin::Tweener::RemoveTweensInAScreen(this);
    engine::safeRelease(m_parts);
    engine::safeRelease(m_machine);
}

// Takes the new reference before dropping the old one, so setting the same machine again cannot
// destroy it in between. Null is accepted and leaves the icon without a machine.
void MachineIcon::setMachine(KSMachineVO* machine) {
    if (machine) machine->retain();
    engine::safeRelease(m_machine);
    m_machine = machine;
}

// Yields the full path of the downloaded picture, or an empty string that makes the icon go
// without one. The extension is swapped for the "-hd.png" form: an icon named "a.png" gives a path
// ending in "a-hd.png". Only the first entry of the machine's icon assets decides the folder.
std::string MachineIcon::MakePicturePath(KSMachineVO* machine) {
    if (!machine) return std::string();
    // The file name comes from the server: it may only name a file inside the
    // machine's own download folder.
    if (!zobrin::ServerPathCheck::IsPlainName(machine->machine_smallIcon)) return std::string();
    const std::string folder = zobrin::KSAssetDownloadManager::GetInstance()->GetAssetDestinationForId(
        FirstText(machine->machine_iconAssets));
    const std::string path =
        zobrin::ZBRFileSaverAdapter::GetFilePathInDocuments(folder) + "/" + machine->machine_smallIcon;
    return zobrin::ZBRString::getStringByDeletingPathExtension(path) + "-hd.png";
}

// ---- Building ---------------------------------------------------------------------

zobrin::ZBRDrawable* MachineIcon::AddPart(zobrin::ZBRBasicObject* part) {
    if (!part) return nullptr;
    m_parts->addObject(part);
    part->release();  // the parts array holds it
    return part;
}

// Turns the layout entries this icon knows into parts and returns null for other names. The frame
// entry also sets the icon's centre, from which the picture and label offsets are measured, so it
// has to come before those two in the layout.
zobrin::ZBRDrawable* MachineIcon::CreateCustomObject(engine::String* frameName,
                                                     const zobrin::layoutData& entry, bool animated) {
    const std::string& name = entry.name;
    // Picks the frame shown by both the frame and the unlock text: 0 for a newly unlocked machine,
    // 1 otherwise. Animation is switched off on both so that the chosen frame stays.
    const int look = m_newUnlock ? 0 : 1;
    if (name == kFrameName) {
        m_frame = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
        m_frame->SetAnimated(false);
        m_frame->SetFrame(look);
        // The base version is called on purpose: it places only the icon itself, whereas the
        // override would also shift the parts already built.
        ZBRBasicObject::SetCenter(entry.x, entry.y);
        return AddPart(m_frame);
    }
    if (name == kPictureName) {
        // The picture is added only if its file is on disk at build time; otherwise the icon is
        // built without it.
        if (m_picturePath.empty() || !zobrin::ZBRFileSaverAdapter::FileExistAtPath(m_picturePath))
            return nullptr;
        return AddPart(CreatePicture(entry));
    }
    if (name == kPlayButtonName) {
        m_playButton = zobrin::CreateObjectFromLayout<zobrin::KSButton>(frameName, entry, animated);
        m_playButton->SetCallback(this, engine::callfuncO_selector(&MachineIcon::LaunchMachine));
        // Stays hidden during the entry animation; ArrangeLayoutObjects decides whether it
        // appears.
        m_playButton->SetVisible(false);
        return AddPart(m_playButton);
    }
    if (name == kLevelLabelName) return AddPart(CreateLevelLabel(frameName, entry));
    if (name == kUnlockTextName) {
        m_unlockText = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
        m_unlockText->SetAnimated(false);
        m_unlockText->SetFrame(look);
        m_unlockText->SetVisible(false);
        return AddPart(m_unlockText);
    }
    return nullptr;
}

zobrin::ZBRBasicObject* MachineIcon::CreatePicture(const zobrin::layoutData& entry) {
    // Undoes the suffix added by MakePicturePath, since the texture is loaded by its base name
    // with the extension passed separately: "a-hd.png" becomes "a".
    const std::string name = zobrin::ZBRString::replaceString(
        zobrin::ZBRString::getStringByDeletingPathExtension(m_picturePath), "-hd", "");
    zobrin::ZBRTexture2D* texture = zobrin::ZBRTextureCache::LoadTexture(name, false, "png", false);
    engine::Texture2D* image = texture ? texture->getTexture() : nullptr;
    const engine::Size size = image ? image->getContentSizeInPixels() : engine::Size();
    const int w = static_cast<int>(size.width);
    const int h = static_cast<int>(size.height);
    // A file that is not an image has no size to scale from.
    if (w <= 0 || h <= 0) return nullptr;
    auto* picture = new zobrin::ZBRBasicObject();
    // The object measures half the image's pixels and turns about its middle: a 200 by 160 image
    // gives 100 by 80 with the rotation centre at 50, 40.
    picture->InitializeSimple(0, 0, static_cast<float>(w / 2), static_cast<float>(h / 2), texture);
    picture->SetRotationCenter(static_cast<float>(w / 4), static_cast<float>(h / 4));
    picture->SetCenter(entry.x, entry.y);
    // Scale that fits the image to its layout entry: an entry width of 150 with a 200 pixel image
    // gives 0.75. It is kept because later icon scales are multiplied by it.
    m_pictureScale = entry.w / static_cast<float>(w);
    picture->SetScaleFromCenter(m_pictureScale);
    picture->setName(entry.name);
    picture->setType(entry.type);
    m_picture = picture;
    m_pictureOffset =
        engine::Point{GetCenterX() - picture->GetCenterX(), GetCenterY() - picture->GetCenterY()};
    return picture;
}

zobrin::KSBMFontLabel* MachineIcon::CreateLevelLabel(engine::String* frameName,
                                                     const zobrin::layoutData& entry) {
    zobrin::CustomFontVO* font = m_fontManager->GetCustomFontVOFromConfig(entry.name);
    if (!font) return nullptr;
    // The configured font size serves here as a scale, the largest one the label takes while the
    // icon zooms.
    m_labelScaleLimit = font->getFontSize();
    // A newly unlocked machine has no level to ask for, so its label is empty and hidden;
    // otherwise it shows the required level.
    const std::string text =
        m_newUnlock || !m_machine ? std::string() : std::to_string(m_machine->machine_levelRequired);
    zobrin::KSBMFontLabel* label =
        m_fontManager->CreateCustomLabel<zobrin::KSBMFontLabel>(text, frameName, entry);
    if (!label) return nullptr;
    label->SetCenter(entry.x - entry.w / 4.0f, entry.y - entry.h / 4.0f);
    if (m_newUnlock) label->SetVisible(false);
    m_levelLabel = label;
    m_labelOffset = engine::Point{GetCenterX() - label->GetCenterX(), GetCenterY() - label->GetCenterY()};
    return label;
}

// ---- Look and place ---------------------------------------------------------------

void MachineIcon::ArrangeLayoutObjects() {
    if (m_playButton) {
        m_playButton->SetVisible(m_newUnlock);
        if (m_machine && m_machine->machine_disableMachine) m_playButton->DisableButton();
    }
    if (m_unlockText) m_unlockText->SetVisible(true);
    if (m_levelLabel) m_levelLabel->SetScaleFromCenter(m_labelScaleLimit);
}

void MachineIcon::Draw() {
    if (!m_parts) return;
    // Parts draw in the order they were built, so a later layout entry lies over an earlier one.
    for (engine::Object* part : *m_parts)
        if (auto* drawable = dynamic_cast<zobrin::ZBRDrawable*>(part)) drawable->Draw();
}

void MachineIcon::SetCenter(float x, float y) {
    // The shift is taken from the old centre before it changes, and every part moves by the same
    // amount: going from x 100 to 130 gives dx -30, so a part at 90 lands on 120.
    const float dx = GetCenterX() - x;
    const float dy = GetCenterY() - y;
    if (m_parts) {
        for (engine::Object* part : *m_parts) {
            auto* object = dynamic_cast<zobrin::ZBRBasicObject*>(part);
            if (object) object->SetCenter(object->GetCenterX() - dx, object->GetCenterY() - dy);
        }
    }
    ZBRBasicObject::SetCenter(x, y);
}

// Scales the frame, picture and label about the icon's centre; the button and unlock text are left
// alone, being hidden until the entry ends.
void MachineIcon::SetScaleFromCenter(float scale) {
    ZBRBasicObject::SetScaleFromCenter(scale);
    const float centreX = GetCenterX();
    const float centreY = GetCenterY();
    if (m_frame) {
        m_frame->SetScaleFromCenter(scale);
        m_frame->SetCenterY(centreY);
    }
    if (m_picture) {
        m_picture->SetScaleFromCenter(scale * m_pictureScale);
        m_picture->SetCenterY(centreY - m_pictureOffset.y * scale);
    }
    if (!m_levelLabel) return;
    // Above the limit the label keeps its last size, but its distance from the centre still
    // follows the icon. With the icon at 200 and the label at 230 the offset is -30, so scale 1.2
    // puts the label at 236.
    if (scale <= m_labelScaleLimit) m_levelLabel->SetScaleFromCenter(scale);
    m_levelLabel->SetCenter(centreX - m_labelOffset.x * scale, centreY - m_labelOffset.y * scale);
}

// ---- Entry animation ----------------------------------------------------------------

void MachineIcon::ZoomInFromCenterInTime(int frames) {
    zobrin::Tweener::AddTween(zobrin::kTweenEaseNone, 0, kZoomPeak, frames, this,
                              engine::callfunc_selector(&MachineIcon::ZoominTweenCompleted),
                              engine::callfuncO_selector(&MachineIcon::TweenForZoomUpdater), 0);
}

void MachineIcon::TweenForZoomUpdater(engine::Object* value) {
    SetScaleFromCenter(ValueOf(value));
}

void MachineIcon::ZoominTweenCompleted() {
    // Both tweens start together, so the icon shrinks to normal size while sliding from the middle
    // of the design width to its own column. Only the end of the slide triggers the final
    // arrangement.
    zobrin::Tweener::AddTween(zobrin::kTweenEaseNone, kZoomPeak, 1.0f, kZoomOutFrames, this,
                              engine::callfunc_selector(&MachineIcon::ZoomOutTweenCompleted),
                              engine::callfuncO_selector(&MachineIcon::TweenForZoomUpdater), 0);
    const int middle = zobrin::EngineUtils::GetInstance()->designWidth / 2;
    zobrin::Tweener::AddTween(zobrin::kTweenEaseNone, static_cast<float>(middle), m_iconCentre.x,
                              kSpreadFrames, this,
                              engine::callfunc_selector(&MachineIcon::SpreadTRoPositionCompleted),
                              engine::callfuncO_selector(&MachineIcon::SpreadToPositionUpdaterX), 0);
}

void MachineIcon::SpreadToPositionUpdaterX(engine::Object* value) {
    SetCenter(ValueOf(value), GetCenterY());
}

void MachineIcon::SpreadTRoPositionCompleted() {
    ArrangeLayoutObjects();
    // Sets the exact resting place, including the vertical position, which the slide never
    // changes.
    SetCenter(m_iconCentre.x, m_iconCentre.y);
}

// ---- Touches and launch ---------------------------------------------------------------

bool MachineIcon::HandleTouchAtX(int x, int y) {
    return m_playButton && m_playButton->HandleTouchAtX(x, y);
}

bool MachineIcon::HandleTouchMoveAtX(int x, int y) {
    return m_playButton && m_playButton->HandleTouchMoveAtX(x, y);
}

bool MachineIcon::HandleTouchEndAtX(int x, int y) {
    return m_playButton && m_playButton->HandleTouchEndAtX(x, y);
}

// Runs when the play button is tapped. Only machines whose identifier contains "S_" are tracked
// and loaded here; the callback is called in either case, provided both target and callback were
// given.
void MachineIcon::LaunchMachine(engine::Object*) {
    // The callback may take the icon's owner down: keep the icon until done.
    retain();
    if (m_machine && m_machine->machine_identifier.find("S_") != std::string::npos) {
        zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
        bool portrait = false;
        // With auto-rotation the current layout decides the orientation; without it the active
        // machine does, and having no active machine means landscape.
        if (utils->getAutoRotateMode()) {
            portrait = utils->getIsCurrentAutoRotateLayoutPortrait();
        } else {
            KSGameDelegate* delegate = KSGame::GetKSGameDelegate();
            KSMachineVO* active = delegate ? delegate->getActiveMachine() : nullptr;
            portrait = active && active->machine_isPortraitGame;
        }
        KSUserData* record = KSGame::GetUserData();
        // Missing user data is reported as 0 currency and 0 experience.
        KestovaAnalyticsManager::GetInstance()->TrackInhousePlayerAction(
            "machine_unlock", "next_play", m_machine->machine_identifier, "",
            std::to_string(record ? record->GetPrimaryCurrency() : 0),
            std::to_string(record ? record->GetXp() : 0), "", kTrackingTarget, "");
        zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
        KSMachineManager::GetInstance()->LoadMachineViaDummyScreen(
            m_machine->machine_identifier, KSMachineCategorySlots, true, portrait, "");
    }
    if (m_target && m_callback) (m_target->*m_callback)();
    // Balances the retain above, but defers the release so the icon outlives the button's tap
    // handling that is still on the stack.
    autorelease();
}

void MachineIcon::UnloadContents() {
    zobrin::Tweener::RemoveTweensInAScreen(this);
    if (!m_picturePath.empty())
        zobrin::ZBRTextureCache::UnloadTexture(
            zobrin::ZBRString::getStringByDeletingPathExtension(m_picturePath));
    // These pointers hold no references, so they are cleared before the array lets the parts go;
    // touches then find no button and return false.
    m_frame = nullptr;
    m_picture = nullptr;
    m_playButton = nullptr;
    m_levelLabel = nullptr;
    m_unlockText = nullptr;
    // The layouter's list does not own the parts, but must not point at them.
    RemoveAllLayoutObjects();
    engine::safeRelease(m_parts);
}

}  // namespace kestova
