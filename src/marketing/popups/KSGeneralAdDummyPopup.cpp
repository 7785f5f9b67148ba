/*
 * Covers the screen with a veil and hides the web game for as long as its content is loaded.
 * LoadContent and UnloadContent mirror each other, so each hide has its matching show.
 */
#include "marketing/popups/KSGeneralAdDummyPopup.h"

#include "casino/KSCasinoManager.h"
#include "engine/DrawPrimitives.h"
#include "framework/core/EngineUtils.h"
#include "webgames/service/FennicManager.h"

namespace kestova {

KSGeneralAdDummyPopup::KSGeneralAdDummyPopup()
    : KSPopupScreen(true, true), m_screenRect(zobrin::ZBRRectangle::create()) {
    // Held for the popup's lifetime; the destructor gives this reference back. The size is read
    // once, here.
    m_screenRect->retain();
    zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
    m_screenRect->CreateFrom(0, 0, static_cast<float>(utils->screenWidth),
                             static_cast<float>(utils->screenHeight));
}

KSGeneralAdDummyPopup::~KSGeneralAdDummyPopup() {
    engine::safeRelease(m_screenRect);
}

void KSGeneralAdDummyPopup::LoadContent() {
    KSCasinoManager::GetInstance()->SetVisibleHTMLViews(false);
    KSPopupScreen::LoadContent();
    fennics::FennicManager::HideGame(true);
}

void KSGeneralAdDummyPopup::UnloadContent() {
    KSPopupScreen::UnloadContent();
    KSCasinoManager::GetInstance()->SetVisibleHTMLViews(true);
    fennics::FennicManager::ShowGame(true);
}

void KSGeneralAdDummyPopup::Draw() {
    KSPopupScreen::Draw();
    // Drawn after the base class, so the veil lies over whatever the base drew. The rectangle is
    // given by two opposite corners.
    engine::drawSolidRect(
        engine::Point{m_screenRect->x, m_screenRect->y},
        engine::Point{m_screenRect->x + m_screenRect->width, m_screenRect->y + m_screenRect->height},
        engine::Color4F{0, 0, 0, kVeilAlpha});
}

}  // namespace kestova
