/*
 * Draws a row of dots, one for each page, with a spot marking the current page. Loading the layout
 * comes first: it records the entry that serves as the dots' template and builds the spot.
 * SetTotalPages then creates dots from that template, and UpdateCurrentPage moves the spot. Both
 * take their centres from GetPosForHolder, so spot and dots line up.
 */
#include "framework/ui/controls/PageIndicatorWidget.h"

#include "engine/Log.h"
#include "framework/display/ZBRLayouter.h"

namespace zobrin {

namespace {

const char kNoHolder[] = "Holder layout Data hasn't been defined!";

}  // namespace

PageIndicatorWidget::PageIndicatorWidget(const std::string& widgetId) : KSWidgetView(widgetId) {}

PageIndicatorWidget::~PageIndicatorWidget() {
    ReleaseDots();
}

void PageIndicatorWidget::ReleaseDots() {
    // The widget holds a reference to each dot, dropped here. Clearing the list lets the
    // destructor run this again after an unload.
    for (ZBRBasicObject* dot : m_dots) dot->release();
    m_dots.clear();
    engine::safeRelease(m_currentPageSpot);
}

void PageIndicatorWidget::OnViewUnload() {
    ReleaseDots();
}

ZBRDrawable* PageIndicatorWidget::CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                                     bool) {
    if (entry.type != kLayoutType) return nullptr;
    if (entry.name == kHolderName) {
        m_holderSheet = frameName ? frameName->getString() : std::string();
        // Copied because the dots are built later, in SetTotalPages, when the page count is known.
        m_holderEntry = std::make_unique<layoutData>(entry);
    } else if (entry.name == kCurrentPageSpotName) {
        engine::safeRelease(m_currentPageSpot);
        m_currentPageSpot = CreateObjectFromLayout<ZBRBasicObject>(frameName, entry, false);
        // Hidden until UpdateCurrentPage gives it a place.
        m_currentPageSpot->SetVisible(false);
    }
    return nullptr;
}

engine::Point PageIndicatorWidget::GetPosForHolder(int32_t index) {
    if (!m_holderEntry) {
        engine::log("%s", kNoHolder);
        return engine::Point{0, 0};
    }
    float w = m_holderEntry->w;
    int totalLength = static_cast<int>(static_cast<float>(m_totalPages) * w);
    engine::log("totalLength : %d", totalLength);
    // Centres the row on the entry's x. For 4 pages of width 20 at x 160, the length is 80 and the
    // first centre 160 - 40 + 10 = 130; the others follow at 150, 170 and 190.
    int startPos = static_cast<int>(m_holderEntry->x - static_cast<float>(totalLength / 2) + w / 2);
    engine::log("startPos : %d", startPos);
    return engine::Point{
        static_cast<float>(static_cast<int>(static_cast<float>(startPos) + static_cast<float>(index) * w)),
        static_cast<float>(static_cast<int>(m_holderEntry->y))};
}

void PageIndicatorWidget::SetTotalPages(int32_t count) {
    if (!m_holderEntry) {
        engine::log("%s", kNoHolder);
        return;
    }
    // Stored before the loop, as GetPosForHolder works out the row's length from it.
    m_totalPages = count;
    engine::String* sheet = engine::String::create(m_holderSheet);
    for (int32_t index = static_cast<int32_t>(m_dots.size()); index < count; ++index) {
        ZBRBasicObject* dot = CreateObjectFromLayout<ZBRBasicObject>(sheet, *m_holderEntry, false);
        engine::Point centre = GetPosForHolder(index);
        dot->SetCenter(centre.x, centre.y);
        m_dots.push_back(dot);
    }
    UpdateCurrentPage(0);
}

// Pages count from 0, and the index is not clamped here. Without a spot from the layout the call
// only logs.
void PageIndicatorWidget::UpdateCurrentPage(int32_t page) {
    if (!m_currentPageSpot) {
        engine::log("%s", kNoHolder);
        return;
    }
    m_currentPageSpot->SetVisible(true);
    m_currentPage = page;
    engine::Point centre = GetPosForHolder(page);
    m_currentPageSpot->SetCenter(centre.x, centre.y);
}

void PageIndicatorWidget::Draw() {
    for (ZBRBasicObject* dot : m_dots) dot->Draw();
    // Drawn after the dots so that it covers the one beneath.
    if (m_currentPageSpot && !m_dots.empty()) m_currentPageSpot->Draw();
}

}  // namespace zobrin
