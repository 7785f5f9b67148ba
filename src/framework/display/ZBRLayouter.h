// A display container built from a per-device JSON layout file: it loads the
// layout's numbered sprite sheets, builds a base sprite drawable for every
// "bo" entry found in them, asks its owner (the subclass) to build every other
// entry, and finds the results by name. Base sprite drawables it builds are
// its children (it destroys them); the layout-object list owns nothing.
// Destruction gives back the sheets' textures to the texture cache.
#pragma once

#include "engine/Dictionary.h"
#include "engine/String.h"
#include "framework/display/DisplayContainer.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/display/ZBRDrawable.h"
#include "framework/display/layoutData.h"

#include <string>
#include <vector>

namespace zobrin {

class ZBRLayouter : public DisplayContainer {
public:
    ZBRLayouter() = default;
    ~ZBRLayouter() override;

    // Reads "<base>_layout_<device>.json" (the device word picked from the
    // engine utilities' device flags; "widget" for bases ending in
    // "_layout_widget"), loads `sheetCount` sprite sheets "<screenName>_NN" and
    // builds the objects, calling CreateCustomObject before it returns. A
    // missing file is reported and builds nothing.
    void LoadLayout(const std::string& base, int sheetCount);
    // Builds one entry into `record`; null when the entry is malformed or its
    // builder returned nothing.
    ZBRDrawable* CreateObject(engine::Dictionary* entry, const std::string& screenName, int sheetCount,
                              layoutData& record, int xOffset, int yOffset);
    // The owner's builder of entries that are not "bo" or whose frame is in no
    // sheet. The frame name is "<screenName>_NN/<name>"; `animated` tells
    // whether it names an animation. The owner adds the result to a display
    // list itself if it is to be drawn. This base definition builds nothing.
    virtual ZBRDrawable* CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                            bool animated) = 0;

    void AddLayoutObject(ZBRDrawable* drawable);
    // From the layout objects only, not from the display list.
    void RemoveLayoutObject(ZBRDrawable* drawable);
    void RemoveAllLayoutObjects() { m_layoutObjects.clear(); }

    // The first layout object with exactly this name, if it is a base sprite drawable.
    ZBRBasicObject* GetLayoutObjectByName(const std::string& name) const;
    // The same lookup converted to T; null when absent or of another type.
    template <class T>
    T* GetLayoutObjectByName(const std::string& name) const {
        return dynamic_cast<T*>(FindLayoutObject(name));
    }

    int GetLayoutObjectCount() const { return static_cast<int>(m_layoutObjects.size()); }
    std::vector<ZBRDrawable*> GetLayoutObjects() const { return m_layoutObjects; }
    // Sheets loaded, in loading order.
    std::vector<std::string> GetSheetNames() const { return m_sheetNames; }
    void LogLayoutObjects() const;

private:
    ZBRDrawable* FindLayoutObject(const std::string& name) const;
    void LoadSheets(const std::string& folder, const std::string& screenName, int sheetCount);

    std::vector<std::string> m_sheetNames;
    std::vector<ZBRDrawable*> m_layoutObjects;
};

// Creates a T, builds it from the layout entry and returns it holding one
// reference (the caller's).
template <class T>
T* CreateObjectFromLayout(engine::String* frameName, const layoutData& entry, bool animated) {
    T* object = new T();
    object->InitFromLayout(frameName, entry, animated);
    return object;
}

}  // namespace zobrin
