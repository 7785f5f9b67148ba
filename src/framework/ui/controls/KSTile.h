// The tile model of the paged tile scroller (KSTileScroller): the scroller's
// direction, a tile type (the rows or columns a type cycles through and its
// default size), the interface every tile widget adds to its widget view, and
// the delegate told when the scroller opens a page. Plain values and
// interfaces: they own nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zobrin {

// Along the axis means along x for a horizontal scroller and along y for a
// vertical one. Every value other than 0 takes the vertical paths.
enum TileScrollerType : int32_t {
    kTileScrollerHorizontal = 0,
    kTileScrollerVertical = 1,
};

class KSTileType {
public:
    // Appends one row (horizontal) or column (vertical) position; the size of
    // the last registration wins.
    void AddOffset(int32_t offset, int32_t width, int32_t height);
    // The next offset of the cycle; AdvanceStatus tells whether it was the
    // last one (the tile completes a column or row). Empty types give 0.
    int32_t GenerateOffset();
    // The cycle starts again at the first offset, as for a type just registered.
    void Rewind() {
        wrapped = false;
        nextIndex = 0;
    }
    bool AdvanceStatus() const { return wrapped; }
    int32_t GetWidth() const { return width; }
    int32_t GetHeight() const { return height; }
    const std::vector<int32_t>& GetOffsets() const { return offsets; }

private:
    bool wrapped = false;
    int32_t nextIndex = 0;
    std::vector<int32_t> offsets;
    int32_t width = 0;
    int32_t height = 0;
};

// Added by every tile class beside KSWidgetView. A pinned tile (vertical
// scrollers) sticks to the top or bottom edge of the visible area while its
// row is scrolled away: it draws itself in Draw while in place and in
// OverDraw while not.
class KSTile {
public:
    explicit KSTile(const std::string& typeName) : typeName(typeName) {}
    virtual ~KSTile() = default;

    // 0: the type's size applies.
    virtual int32_t GetWidth() = 0;
    virtual int32_t GetHeight() = 0;
    // Called by the scroller's RefreshChildUI once the tile is built.
    virtual void RefreshChildUI() {}
    // The scroller's post-draw pass, in the scroller's frame (pinned tiles only).
    virtual void OverDraw() {}

    const std::string& Type() const { return typeName; }
    int32_t CalculateWidth(const KSTileType& type);
    int32_t CalculateHeight(const KSTileType& type);
    void SetActualPosition(float x, float y, float top, float bottom, float size);

    bool GetHasActualPosition() const { return hasActualPosition; }
    bool GetInPlace() const { return inPlace; }
    void SetInPlace(bool flag) { inPlace = flag; }
    float GetActualX() const { return actualX; }
    float GetActualY() const { return actualY; }
    float GetPinTop() const { return pinTop; }
    float GetPinBottom() const { return pinBottom; }
    float GetPinSize() const { return pinSize; }

protected:
    std::string typeName;
    bool hasActualPosition = false;
    bool inPlace = true;
    float actualX = 0;
    float actualY = 0;
    float pinTop = 0;
    float pinBottom = 0;
    float pinSize = 0;
};

// Room maps give every new page a background through it.
class KSTileScrollerPageDelegate {
public:
    virtual void AddedNewPageInScroller() = 0;

protected:
    ~KSTileScrollerPageDelegate() = default;
};

}  // namespace zobrin
