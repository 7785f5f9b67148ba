// The product delegate's display services: countdown texts, abbreviated
// amounts, image widgets over files on disk, analytics names of screens,
// machines and collectibles, and the layout-printing aid.
#include "product/LVBGameDelegate.h"

#include "engine/String.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRUtils.h"
#include "framework/display/layoutData.h"
#include "game/data/BingoMachineVO.h"
#include "net/assets/RemoteImageWidget.h"
#include "quests/CollectibleVO.h"

#include <cstdio>

namespace lvb {

namespace {

// Turns raw values into what the player, the analytics or the console sees. The countdown and
// amount formatters build their text from integer divisions and remainders, with the small helpers
// supplying padding, powers of ten and digit counts. The analytics name functions look an id up
// among the delegate's machines and collectibles and fall back to the id itself. The image and
// layout functions read files on disk and stop quietly when there is nothing usable.
constexpr int64_t kSecondsPerDay = 86400;

// 10^exponent for 0 <= exponent <= 18.
int64_t PowerOfTen(int exponent) {
    int64_t value = 1;
    for (int i = 0; i < exponent; ++i) value *= 10;
    return value;
}

// Dividing toward zero without ever negating lets negative values through as well, down to the
// smallest int64_t. Zero counts as one digit and -1234 as four.
int DecimalDigits(int64_t value) {
    int digits = 1;
    while (value >= 10 || value <= -10) {
        value /= 10;
        ++digits;
    }
    return digits;
}

// A null dictionary, a missing key and a value that is not a string all come back as empty text.
std::string TextOf(engine::Dictionary* dictionary, const char* key) {
    auto* text = dictionary ? dynamic_cast<engine::String*>(dictionary->objectForKey(key)) : nullptr;
    return text ? text->getString() : std::string();
}

}  // namespace

std::string LVBGameDelegate::AppendTimeWithZero(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

std::string LVBGameDelegate::FormatTimeForDisplay(int64_t remaining, const std::string& style) {
    if (remaining <= 0) {
        if (style == "days") return "00:00:00:00";
        if (style == "minutes") return "00:00";
        return "00:00:00";
    }
    // Each field is the remainder within the next larger unit: 3725 seconds give SS 05, MM 02 and
    // HH 01, so the clock reads 01:02:05, "minutes" gives 01:02 and "seconds" gives 02:05.
    const std::string SS = AppendTimeWithZero(static_cast<int>(remaining % 60));
    const std::string MM = AppendTimeWithZero(static_cast<int>((remaining / 60) % 60));
    const int64_t totalHours = remaining / 3600;
    const std::string HH = AppendTimeWithZero(static_cast<int>(totalHours % 24));
    const int64_t days = remaining / kSecondsPerDay;
    const std::string clock = HH + ":" + MM + ":" + SS;

    if (style == "minutes") return HH + ":" + MM;
    if (style == "seconds") return MM + ":" + SS;
    if (style == "dayswithminutes") {
        if (days == 0) return clock;
        // One whole day reads as that day; the other day texts count the
        // day under way as well.
        if (days == 1) return "1 DAY";
        return std::to_string(days + 1) + " DAYS";
    }
    // The remaining styles, "days" included, count the day under way: 90,000 seconds are one whole
    // day and one hour and read "2 Days". Below 86,400 seconds the clock is returned.
    if (days >= 1) return std::to_string(days + 1) + " Days";
    return clock;
}

// Finds the largest letter unit, from Q down to the one numbered smallest, that the amount
// reaches, then keeps precision - 1 leading digits and cuts the rest without rounding. With
// smallest 1 and precision 3, 1,234,567 has 7 digits, loses 5, leaves 12 with exponent 1 and reads
// 1.2M.
std::string LVBGameDelegate::FormatNumberWithSigns(int64_t amount, int smallest, int precision) {
    static const char* const kLetters[] = {"", "K", "M", "B", "T", "Q"};
    // Amounts up to 9,999 are never written with "K".
    if (smallest == 1 && amount <= 9999) smallest = 2;
    for (int magnitude = 5; magnitude >= smallest && magnitude >= 1; --magnitude) {
        int exponent = magnitude * 3;
        if (amount / PowerOfTen(exponent) == 0) continue;
        const int digits = DecimalDigits(amount);
        if (precision <= digits) {
            const int dropped = digits - precision + 1;
            amount /= PowerOfTen(dropped);
            exponent -= dropped;
        }
        // Fewer digits kept than the magnitude has: the kept ones are all
        // whole units, so the dropped places come back as zeros.
        if (exponent < 0) {
            // With precision 3, 123,456 is cut to 12 and the exponent falls from 3 to -1;
            // multiplying by 10 restores 120, which reads 120K.
            amount *= PowerOfTen(-exponent);
            exponent = 0;
        }
        std::string fraction;
        bool metNonZero = false;
        // Digits are peeled off from the right and zeros skipped until another digit has been met,
        // so 150 with exponent 2 gives .5 and 105 gives .05. What stays in amount is the whole
        // part.
        for (int i = 0; i < exponent; ++i) {
            const int digit = static_cast<int>(amount % 10);
            amount /= 10;
            if (digit != 0) metNonZero = true;
            if (metNonZero) fraction.insert(fraction.begin(), static_cast<char>('0' + digit));
        }
        const std::string suffix = (fraction.empty() ? "" : "." + fraction) + kLetters[magnitude];
        return zobrin::ZBRUtils::FormatNumberWithComma(amount) + suffix;
    }
    return zobrin::ZBRUtils::FormatNumberWithComma(amount);
}

zobrin::RemoteImageWidget* LVBGameDelegate::SetRemoteImageWidget(
    const std::string& name, const std::string& path, const zobrin::layoutData& entry, bool skipLocal,
    zobrin::RemoteImageWidgetDelegate* delegate) {
    // Null means that no local picture is used, by request or because the file is absent, so
    // callers must check the result.
    if (skipLocal || !zobrin::ZBRFileSaverAdapter::FileExistAtPath(path)) return nullptr;
    auto* widget = new zobrin::RemoteImageWidget("RemoteImage:" + name, false);
    widget->InitWithLayoutData(entry);
    // Dividing by 2.0 keeps the half of an odd size: a width of 75 is passed as 37.5.
    widget->InitializeWithLocalImage(name, path, static_cast<float>(entry.w / 2.0),
                                     static_cast<float>(entry.h / 2.0));
    if (delegate) widget->SetWidgetDelegate(delegate);
    return widget;
}

std::string LVBGameDelegate::GetAnalyticsIDForScreen(const std::string& name) {
    const std::string screen = name.empty() ? getActiveScreenName() : name;
    if (kestova::BingoMachineVO* machine = GetMachine(screen)) return machine->GetMachineAnalyticsName();
    return screen;
}

std::string LVBGameDelegate::GetCollectibleAnalyticsType(const std::string& id) {
    return id.find("PZ_") != std::string::npos ? "bingo_puzzle" : "bingo_collectibles";
}

std::string LVBGameDelegate::GetCollectibleAnalyticsName(const std::string& id) {
    lvb::CollectibleVO* collectible = GetCollectible(id);
    return collectible ? collectible->analyticsID : id;
}

void LVBGameDelegate::PrintLayoutObjects(const std::string& path) {
    std::printf("ART Layout %s\n", path.c_str());
    const std::string text = zobrin::ZBRFileSaverAdapter::GetFileFileContent(path);
    // An empty file or a root that is not a dictionary ends the listing after the heading line.
    auto* layout =
        text.empty() ? nullptr : dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(text));
    auto* objects = layout ? dynamic_cast<engine::Array*>(layout->objectForKey("objects")) : nullptr;
    if (!objects) return;
    for (engine::Object* element : *objects) {
        auto* object = dynamic_cast<engine::Dictionary*>(element);
        std::printf("ADD  Name: %s,  Type: %s\n", TextOf(object, "name").c_str(),
                    TextOf(object, "type").c_str());
    }
    std::fflush(stdout);
}

}  // namespace lvb
