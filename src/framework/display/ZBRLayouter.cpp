#include "framework/display/ZBRLayouter.h"

#include "engine/Array.h"
#include "engine/Log.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ErrorReporter.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRString.h"
#include "framework/display/ZBRLayoutCache.h"
#include "framework/display/ZBRSpriteFrameCache.h"
#include "framework/display/ZBRTextureCache.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <typeinfo>

namespace zobrin {

namespace {

const char kWidgetSuffix[] = "_layout_widget";
// The phone layouts are this many points wide; wider phones without a layout
// of their own show them centred.
const int kPhoneLayoutWidth = 568;

// The pieces one after another, in one allocation and one copy each: file
// and frame names are put together for every row of a list.
std::string Join(std::initializer_list<std::string_view> pieces) {
    size_t length = 0;
    for (std::string_view piece : pieces) length += piece.size();
    std::string text(length, '\0');
    char* at = &text[0];
    for (std::string_view piece : pieces) {
        if (piece.empty()) continue;
        std::memcpy(at, piece.data(), piece.size());
        at += piece.size();
    }
    return text;
}

std::string LayoutFileName(const std::string& base, const std::string& device) {
    return Join({base, "_layout_", device, ".json"});
}

// Whether a key is exactly this text; the length is compared first.
bool KeyIs(const std::string& key, std::string_view text) {
    return std::string_view(key) == text;
}

std::string SheetSuffix(int index) {
    // Asked for several times per row of a list: the usual two digits are
    // written directly, to the text "_%02d" gives.
    if (index >= 0 && index < 100) {
        const char text[] = {'_', static_cast<char>('0' + index / 10), static_cast<char>('0' + index % 10)};
        return std::string(text, sizeof text);
    }
    char buffer[16];
    snprintf(buffer, sizeof buffer, "_%02d", index);
    return buffer;
}

// A layout value as T, or null. Parsed layouts hold the parser's own
// strings, arrays and dictionaries, whose exact type is checked far faster
// than the cast walks the class tree (some seven values of every entry of
// every row); any other type still goes through the cast.
template <class T>
T* As(engine::Object* value) {
    if (value && typeid(*value) == typeid(T)) return static_cast<T*>(value);
    return dynamic_cast<T*>(value);
}

const engine::String* AsString(engine::Object* value) {
    if (value && typeid(*value) == typeid(ZBRString)) return static_cast<ZBRString*>(value);
    return As<engine::String>(value);
}

// The text of a scalar entry value, or null when absent or not a scalar.
const engine::String* Scalar(engine::Dictionary* entry, const char* key) {
    return AsString(entry->objectForKey(key));
}

// The scalar fields an entry is built from, found in one walk over the entry
// instead of a lookup each: every row of a list builds all its entries.
struct EntryFields {
    const engine::String* type = nullptr;
    const engine::String* name = nullptr;
    const engine::String* x = nullptr;
    const engine::String* y = nullptr;
    const engine::String* w = nullptr;
    const engine::String* h = nullptr;
    const engine::String* hAlign = nullptr;
};

EntryFields FieldsOf(engine::Dictionary* entry) {
    EntryFields fields;
    for (const engine::Dictionary::Entry& item : *entry) {
        const std::string& key = item.key;
        const engine::String** field = nullptr;
        if (key.size() == 1) {
            switch (key[0]) {
                case 'x':
                    field = &fields.x;
                    break;
                case 'y':
                    field = &fields.y;
                    break;
                case 'w':
                    field = &fields.w;
                    break;
                case 'h':
                    field = &fields.h;
                    break;
                default:
                    break;
            }
        } else if (KeyIs(key, "type")) {
            field = &fields.type;
        } else if (KeyIs(key, "name")) {
            field = &fields.name;
        } else if (KeyIs(key, "hAlign")) {
            field = &fields.hAlign;
        }
        if (field) *field = AsString(item.object);
    }
    return fields;
}

// "<screenName>_NN/<name>", put together in one allocation.
std::string FrameName(const std::string& screenName, int sheet, const std::string& name) {
    return Join({screenName, SheetSuffix(sheet), "/", name});
}

// An autoreleased engine string taking the text over instead of copying it.
engine::String* AdoptedString(std::string text) {
    auto* string = new engine::String(std::move(text));
    string->autorelease();
    return string;
}

}  // namespace

ZBRLayouter::~ZBRLayouter() {
    m_layoutObjects.clear();
    for (const std::string& sheet : m_sheetNames) {
        engine::log("[ZBRLayouter] : Texture removed : %s", sheet.c_str());
        ZBRTextureCache::UnloadTexture(sheet);
    }
    m_sheetNames.clear();
    ZBRTextureCache::CleanUpTextures();
    // The display container's destructor then destroys the children.
}

void ZBRLayouter::LoadLayout(const std::string& requestedBase, int sheetCount) {
    EngineUtils* utils = EngineUtils::GetInstance();
    std::string base = requestedBase;
    std::string device = "iPhone4";
    int xOffset = 0;
    int yOffset = 0;
    size_t widget = base.find(kWidgetSuffix);
    if (widget != std::string::npos) {
        // Every row of a list names its widget layout: the usual single
        // ending is cut out in place.
        if (base.find(kWidgetSuffix, widget + 1) == std::string::npos)
            base.erase(widget, sizeof kWidgetSuffix - 1);
        else
            base = ZBRString::replaceString(base, kWidgetSuffix, "");
        device = "widget";
    } else if (utils->getIsIPad()) {
        device = "iPad";
    } else if (utils->getIsIPhone5()) {
        device = "iPhone5";
        if (utils->getIsIPhoneX()) {
            if (ZBRFileSaverAdapter::FileExistAtPath(LayoutFileName(base, "iPhoneX"))) {
                device = "iPhoneX";
            } else {
                xOffset = (utils->designWidth - kPhoneLayoutWidth) / 2;
            }
        }
    }
    size_t slash = base.find_last_of('/');
    std::string folder = slash == std::string::npos ? std::string() : base.substr(0, slash + 1);

    std::string path = LayoutFileName(base, device);
    // Every row of a list names the same file: it is read and parsed once a frame.
    engine::Dictionary* layout = nullptr;
    const ZBRLayoutCache::Outcome outcome = ZBRLayoutCache::Load(path, &layout);
    if (outcome == ZBRLayoutCache::Outcome::kUnreadable) {
        zobrin::ErrorReporter::ReportFrameworkFromMainThread("File Unavailable",
                                                             "File " + path + " unavailable");
        return;
    }
    if (!layout) {
        engine::log("[ZBRLayouter] : %s is not a layout", path.c_str());
        return;
    }
    const engine::String* screen = Scalar(layout, "screenName");
    std::string screenName = screen ? screen->getString() : std::string();
    LoadSheets(folder, screenName, sheetCount);

    auto* objects = As<engine::Array>(layout->objectForKey("objects"));
    if (!objects) return;
    // One record for all entries, so that its texts keep their room from one
    // entry to the next; every entry that is built sets all of its fields.
    layoutData record;
    for (engine::Object* item : *objects) {
        auto* entry = As<engine::Dictionary>(item);
        if (!entry) continue;
        ZBRDrawable* drawable = CreateObject(entry, screenName, sheetCount, record, xOffset, yOffset);
        if (drawable) m_layoutObjects.push_back(drawable);
    }
}

void ZBRLayouter::LoadSheets(const std::string& folder, const std::string& screenName, int sheetCount) {
    for (int i = 0; i < sheetCount; ++i) {
        std::string sheet = screenName + SheetSuffix(i);
        // The folder's own sheet when it has one, else the one the search paths find.
        if (!folder.empty() && ZBRFileSaverAdapter::FileExistAtPath(folder + sheet + "-hd.json"))
            sheet = folder + sheet;
        ZBRTextureCache::LoadTexture(sheet, false, "png", false);
        ZBRSpriteFrameCache::LoadSpriteFramesFromFile(sheet, false);
        m_sheetNames.push_back(std::move(sheet));
    }
}

ZBRDrawable* ZBRLayouter::CreateObject(engine::Dictionary* entry, const std::string& screenName,
                                       int sheetCount, layoutData& record, int xOffset, int yOffset) {
    if (!entry) return nullptr;
    const EntryFields fields = FieldsOf(entry);
    const engine::String* type = fields.type;
    const engine::String* name = fields.name;
    const engine::String* x = fields.x;
    const engine::String* y = fields.y;
    const engine::String* w = fields.w;
    const engine::String* h = fields.h;
    // An entry without one of its fields cannot be placed: it is skipped.
    if (!type || !name || !x || !y || !w || !h) {
        engine::log("[ZBRLayouter] : skipping an entry without name, type, x, y, w or h");
        return nullptr;
    }
    record.type = type->getString();
    record.name = name->getString();
    record.x = x->floatValue() + static_cast<float>(xOffset);
    record.y = y->floatValue() + static_cast<float>(yOffset);
    record.w = w->floatValue();
    record.h = h->floatValue();

    if (const engine::String* align = fields.hAlign) {
        EngineUtils* utils = EngineUtils::GetInstance();
        int hAlign = align->intValue();
        if (hAlign == -1 || hAlign == 1) {
            // The side margin in design points.
            float scale = utils->getResolutionHandler() * (utils->getIsHDDisplay() ? 2.0f : 1.0f);
            float margin = scale != 0 ? static_cast<float>(utils->getscreenWidthOffset()) / scale : 0.0f;
            record.x = hAlign == -1 ? record.w / 4 - margin
                                    : static_cast<float>(utils->designWidth) + margin - record.w / 4;
        }
    }

    bool animated = false;
    std::string frameName;
    if (sheetCount > 0) {
        bool found = false;
        for (int i = 0; i < sheetCount && !found; ++i) {
            frameName = FrameName(screenName, i, record.name);
            if (ZBRSpriteFrameCache::ContainsSpriteFramesWithName(frameName)) {
                found = true;
            } else if (ZBRSpriteFrameCache::SpriteAnimationByName(frameName)) {
                found = true;
                animated = true;
            }
        }
        if (!found) return CreateCustomObject(AdoptedString(std::move(frameName)), record, false);
    } else {
        frameName = FrameName(screenName, 0, record.name);
        animated = ZBRSpriteFrameCache::SpriteAnimationByName(frameName) != nullptr;
    }

    engine::String* frame = AdoptedString(std::move(frameName));
    if (KeyIs(record.type, "bo")) {
        ZBRBasicObject* object = CreateObjectFromLayout<ZBRBasicObject>(frame, record, animated);
        addDisplayChild(object);
        return object;
    }
    return CreateCustomObject(frame, record, animated);
}

ZBRDrawable* ZBRLayouter::CreateCustomObject(engine::String*, const layoutData&, bool) {
    return nullptr;
}

void ZBRLayouter::AddLayoutObject(ZBRDrawable* drawable) {
    m_layoutObjects.push_back(drawable);
}

void ZBRLayouter::RemoveLayoutObject(ZBRDrawable* drawable) {
    m_layoutObjects.erase(std::remove(m_layoutObjects.begin(), m_layoutObjects.end(), drawable),
                          m_layoutObjects.end());
}

ZBRDrawable* ZBRLayouter::FindLayoutObject(const std::string& name) const {
    for (ZBRDrawable* drawable : m_layoutObjects) {
        if (drawable && drawable->getName() == name) return drawable;
    }
    return nullptr;
}

ZBRBasicObject* ZBRLayouter::GetLayoutObjectByName(const std::string& name) const {
    return GetLayoutObjectByName<ZBRBasicObject>(name);
}

void ZBRLayouter::LogLayoutObjects() const {
    fputs("\n[ZBRLayouter] : ====== LayOut Objects =======", stdout);
    for (ZBRDrawable* drawable : m_layoutObjects)
        printf("\n[DisplayContainer] : %s", drawable ? drawable->getName().c_str() : "");
    printf("\n[ZBRLayouter] : Layout object count : %d", GetLayoutObjectCount());
    fflush(stdout);
}

}  // namespace zobrin
