// A widget view that draws a row of page dots centred on its layout's
// "Holder" entry, and a marker ("CurrentPageSpot") over the dot of the
// current page. The owner sets the number of pages and the current page. The
// view owns its dots, its marker and its copy of the holder entry.
#pragma once

#include "engine/String.h"
#include "engine/Types.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/display/layoutData.h"
#include "framework/ui/widgets/KSWidgetView.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zobrin {

class PageIndicatorWidget : public KSWidgetView {
public:
    static constexpr const char* kLayoutType = "PageIndicator";
    static constexpr const char* kHolderName = "Holder";
    static constexpr const char* kCurrentPageSpotName = "CurrentPageSpot";

    explicit PageIndicatorWidget(const std::string& widgetId);
    ~PageIndicatorWidget() override;

    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    // Releases the dots and the marker.
    void OnViewUnload() override;
    void OnViewUpdate() override {}
    void OnSetCenterUpdate() override {}
    // The dots in order, then the marker over them.
    void Draw() override;
    bool HandleTouchAtX(int x, int y) override { return KSWidgetView::HandleTouchAtX(x, y); }
    bool HandleTouchMoveAtX(int x, int y) override { return KSWidgetView::HandleTouchMoveAtX(x, y); }
    bool HandleTouchEndAtX(int x, int y) override { return KSWidgetView::HandleTouchEndAtX(x, y); }
    // Keeps the holder entry and makes the marker; neither becomes a layout object.
    ZBRDrawable* CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                    bool animated) override;

    // Adds the dots still missing for `count` pages (existing ones stay) and shows page 0.
    void SetTotalPages(int32_t count);
    void UpdateCurrentPage(int32_t page);
    // The centre of a dot: one holder width apart, the row centred on the holder.
    engine::Point GetPosForHolder(int32_t index);

    int32_t GetTotalPages() const { return m_totalPages; }
    int32_t GetCurrentPage() const { return m_currentPage; }
    const std::vector<ZBRBasicObject*>& GetDots() const { return m_dots; }
    ZBRBasicObject* GetCurrentPageSpot() const { return m_currentPageSpot; }

private:
    void ReleaseDots();

    int32_t m_totalPages = 0;
    int32_t m_currentPage = 0;
    std::string m_holderSheet;
    std::unique_ptr<layoutData> m_holderEntry;
    std::vector<ZBRBasicObject*> m_dots;
    ZBRBasicObject* m_currentPageSpot = nullptr;
};

}  // namespace zobrin
