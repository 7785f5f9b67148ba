#include "framework/core/ZBRJSONParser.h"

#include "framework/core/JsonEscape.h"

#include <json/reader.h>
#include <simdjson.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace zobrin {

namespace {

// Our integer classes, as the 32-bit accumulation of integer tokens yields
// them: beyond these bounds an integer is read as a double.
constexpr long long kMinInt = -2147483639LL;
constexpr long long kMaxInt = 2147483647LL;
constexpr long long kMaxUInt = 4294967289LL;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isNumberChar(char c) {
    return isDigit(c) || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-' || c == 'd';
}

// ---- Number texts ---------------------------------------------------------

constexpr char kDigitPairs[] =
    "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546474849"
    "5051525354555657585960616263646566676869707172737475767778798081828384858687888990919293949596979899";

// Writes the decimal digits of `value` so that they end at `end`, two at a
// time from the right; returns where they begin.
template <class Unsigned>
char* writeDigitsBefore(char* end, Unsigned value) {
    while (value >= 100) {
        const size_t pair = static_cast<size_t>(value % 100) * 2;
        value /= 100;
        end -= 2;
        end[0] = kDigitPairs[pair];
        end[1] = kDigitPairs[pair + 1];
    }
    if (value >= 10) {
        const size_t pair = static_cast<size_t>(value) * 2;
        end -= 2;
        end[0] = kDigitPairs[pair];
        end[1] = kDigitPairs[pair + 1];
    } else {
        *--end = static_cast<char>('0' + value);
    }
    return end;
}

// "%lf" of a finite double below 2^64 millionths: its exact binary value
// m * 2^e rounded to six decimals, a tie to the even neighbour as printf
// rounds. Written to end at `end` (at most 22 bytes); returns where the text
// begins, or null when the value lies outside.
char* formatMillionths(double value, char* end) {
    uint64_t bits;
    memcpy(&bits, &value, sizeof bits);
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
    const uint64_t mantissa = biased ? fraction | (uint64_t{1} << 52) : fraction;
    const int exponent = (biased ? biased : 1) - 1075;
    if (exponent >= 0) return nullptr;
    // Below 2^73, and a shift by 75 or more leaves less than a half.
    const unsigned __int128 scaled = static_cast<unsigned __int128>(mantissa) * 1000000u;
    const int shift = -exponent;
    uint64_t millionths = 0;
    if (shift < 75) {
        const unsigned __int128 quotient = scaled >> shift;
        const unsigned __int128 rest = scaled - (quotient << shift);
        const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
        if (quotient >> 63) return nullptr;
        millionths = static_cast<uint64_t>(quotient);
        if (rest > half || (rest == half && (millionths & 1))) ++millionths;
    }
    // The six decimals with their zeros behind a 1 that the point replaces,
    // then the whole part.
    char* start = writeDigitsBefore(end, static_cast<uint32_t>(millionths % 1000000) + 1000000u);
    *start = '.';
    start = writeDigitsBefore(start, millionths / 1000000);
    if (bits >> 63) *--start = '-';
    return start;
}

ZBRString* makeDouble(double value) {
    if (std::isfinite(value)) {
        // Up to 22 bytes end at `end`, and kShortText are readable from where
        // a short text begins.
        char text[48];
        char* end = text + 32;
        if (const char* start = formatMillionths(value, end)) {
            const auto length = static_cast<size_t>(end - start);
            auto* s = length <= ZBRString::kShortText ? new ZBRString(ZBRString::ShortText(), start, length)
                                                      : new ZBRString(start, length);
            return s->setAsDouble();
        }
    }
    // Room for "%lf" of the largest double: 309 digits and six decimals.
    char buffer[400];
    size_t length;
    if (std::isfinite(value)) {
        // Same bytes as "%lf".
        auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, 6);
        length = static_cast<size_t>(result.ptr - buffer);
    } else {
        length = static_cast<size_t>(snprintf(buffer, sizeof(buffer), "%lf", value));
    }
    return (new ZBRString(buffer, length))->setAsDouble();
}

ZBRString* makeInteger(long long value) {
    if (value >= kMinInt && value <= kMaxUInt) {
        // Within these bounds the magnitude has at most ten digits, so the
        // text begins at least five bytes in and kShortText are readable.
        char text[32];
        char* end = text + 16;
        const bool negative = value < 0;
        char* start = writeDigitsBefore(end, static_cast<uint32_t>(negative ? -value : value));
        if (negative) *--start = '-';
        auto* s = new ZBRString(ZBRString::ShortText(), start, static_cast<size_t>(end - start));
        // Above the int range the value is written as "%u" and carries no mark.
        return value <= kMaxInt ? s->setAsInt() : s;
    }
    return makeDouble(static_cast<double>(value));
}

// ---- Double tokens with a "d" -----------------------------------------------

// A number token runs over digits and ".eE+-d". The "%lf" scan of a double
// token stops at a "d", so "2.5d" reads as 2.5, where jsoncpp's reader ends
// the number and refuses the "d". Such a "d" and the rest of its token are
// blanked (offsets stay the same) and the token's offset is noted, so that it
// reads as a double even when what is left looks like an integer. Everything
// else is the reader's to accept or refuse, an integer token with a "d" too.
bool isDoubleToken(const char* p, size_t length) {
    for (size_t i = 0; i < length; ++i) {
        char c = p[i];
        if (c == '.' || c == 'e' || c == 'E' || c == '+' || (c == '-' && i > 0)) return true;
    }
    return false;
}

// The position after the quote mark that closes the string whose content
// starts at `start`: the first quote mark after an even run of backslashes.
size_t skipString(const std::string& text, size_t start) {
    const char* data = text.data();
    const size_t n = text.size();
    for (size_t from = start; from < n;) {
        const void* found = memchr(data + from, '"', n - from);
        if (!found) break;
        size_t quote = static_cast<size_t>(static_cast<const char*>(found) - data);
        size_t backslashes = 0;
        while (quote - backslashes > start && data[quote - backslashes - 1] == '\\') ++backslashes;
        if (backslashes % 2 == 0) return quote + 1;
        from = quote + 1;
    }
    return n;
}

// Scans the text outside strings and comments as jsoncpp tokenizes it; returns
// the offsets of the blanked tokens in ascending order.
std::vector<size_t> blankDoubleSuffixes(std::string& text) {
    std::vector<size_t> blanked;
    if (text.find('d') == std::string::npos) return blanked;
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        char c = text[i];
        if (c == '"') {
            i = skipString(text, i + 1);
        } else if (c == '/' && i + 1 < n && text[i + 1] == '/') {
            while (i < n && text[i] != '\n' && text[i] != '\r') ++i;
        } else if (c == '/' && i + 1 < n && text[i + 1] == '*') {
            size_t end = text.find("*/", i + 2);
            i = end == std::string::npos ? n : end + 2;
        } else if (isDigit(c) || c == '-') {
            size_t start = i;
            while (i < n && isNumberChar(text[i])) ++i;
            char* token = &text[start];
            auto* d = static_cast<char*>(memchr(token, 'd', i - start));
            if (d && isDoubleToken(token, i - start)) {
                std::fill(d, token + (i - start), ' ');
                blanked.push_back(start);
            }
        } else {
            ++i;
        }
    }
    return blanked;
}

// ---- Conversion -------------------------------------------------------------

// Converts a jsoncpp tree. Over a tree it owns (V not const) it frees each
// part as soon as it is converted, so the engine objects reuse that memory.
template <class V>
class Converter {
public:
    explicit Converter(const std::vector<size_t>* doubleTokens) : m_doubleTokens(doubleTokens) {}

    engine::Object* convert(V& value) {
        switch (value.type()) {
            case Json::objectValue:
                return dictionary(value);
            case Json::arrayValue:
                return array(value);
            default:
                return scalar(value);
        }
    }

    engine::Dictionary* dictionary(V& value) {
        auto* dictionary = new engine::Dictionary();
        dictionary->reserve(value.size());
        // jsoncpp keeps members sorted by name, and names are unique.
        for (auto it = value.begin(), end = value.end(); it != end; ++it) {
            engine::Object* item = convert(*it);
            release(*it);
            if (!item) continue;
            const char* nameEnd = nullptr;
            const char* name = it.memberName(&nameEnd);
            dictionary->adoptObject(item, std::string_view(name, static_cast<size_t>(nameEnd - name)));
        }
        return dictionary;
    }

    engine::Array* array(V& value) {
        auto* array = new engine::Array();
        array->reserve(value.size());
        for (auto& element : value) {
            engine::Object* item = convert(element);
            release(element);
            array->adoptObject(item);
        }
        return array;
    }

    ZBRString* scalar(const Json::Value& value) {
        switch (value.type()) {
            case Json::nullValue:
                return nullptr;
            case Json::booleanValue:
                return (new ZBRString(value.asBool() ? "1" : "0", 1))->setAsBool();
            case Json::stringValue: {
                const char* begin = nullptr;
                const char* end = nullptr;
                value.getString(&begin, &end);
                return (new ZBRString(std::string(begin, end)))->setAsString();
            }
            case Json::realValue:
                return makeDouble(value.asDouble());
            case Json::intValue:
                if (fromDoubleToken(value)) return makeDouble(value.asDouble());
                return makeInteger(value.asLargestInt());
            case Json::uintValue: {
                Json::LargestUInt u = value.asLargestUInt();
                if (u <= static_cast<Json::LargestUInt>(kMaxUInt) && !fromDoubleToken(value))
                    return makeInteger(static_cast<long long>(u));
                return makeDouble(static_cast<double>(u));
            }
            default:
                return nullptr;
        }
    }

private:
    static void release(V& value) {
        if constexpr (!std::is_const_v<V>) {
            if (value.isObject() || value.isArray()) value = Json::Value();
        }
    }

    // An integer that the reader read from a blanked double token.
    bool fromDoubleToken(const Json::Value& value) const {
        if (!m_doubleTokens || m_doubleTokens->empty()) return false;
        return std::binary_search(m_doubleTokens->begin(), m_doubleTokens->end(),
                                  static_cast<size_t>(value.getOffsetStart()));
    }

    const std::vector<size_t>* m_doubleTokens;
};

// ---- The fast path ------------------------------------------------------------

// jsoncpp's reader throws once a value lies 1,000 containers deep; simdjson
// with this depth refuses exactly those texts, so every text it takes is one
// the reader takes whole.
constexpr size_t kReaderDepth = 1000;

// Converts a document simdjson took into engine collections with the rules of
// the jsoncpp path: what simdjson takes is strict JSON, so it has no comments,
// no "d" tokens and nothing after the top value, and each value reads as the
// reader reads it.
class FastConverter {
public:
    // Inlined into the walks of arrays and objects, which call it for every value.
    __attribute__((always_inline)) engine::Object* convert(simdjson::dom::element element) {
        switch (element.type()) {
            case simdjson::dom::element_type::ARRAY:
                return array(element.get_array().value_unsafe());
            case simdjson::dom::element_type::OBJECT:
                return dictionary(element.get_object().value_unsafe());
            case simdjson::dom::element_type::INT64:
                return makeInteger(element.get_int64().value_unsafe());
            case simdjson::dom::element_type::UINT64:
                // Only integers above the int64 range come as UINT64: past our bounds.
                return makeDouble(static_cast<double>(element.get_uint64().value_unsafe()));
            case simdjson::dom::element_type::DOUBLE:
                return makeDouble(element.get_double().value_unsafe());
            case simdjson::dom::element_type::STRING:
                return makeString(element.get_string().value_unsafe())->setAsString();
            case simdjson::dom::element_type::BOOL:
                return (new ZBRString(element.get_bool().value_unsafe() ? "1" : "0", 1))->setAsBool();
            case simdjson::dom::element_type::NULL_VALUE:
                return nullptr;
        }
        return nullptr;
    }

private:
    // Most string values are short: such a text is copied by two overlapping
    // words, instead of through a call, into room that the inline form may
    // read at its fixed length (simdjson's buffer promises no bytes past a
    // text).
    static ZBRString* makeString(std::string_view text) {
        const size_t n = text.size();
        if (n > ZBRString::kShortText) return new ZBRString(text.data(), n);
        char room[ZBRString::kShortText + 1] = {};
        const char* p = text.data();
        if (n >= 8) {
            store(room, load<uint64_t>(p));
            store(room + n - 8, load<uint64_t>(p + n - 8));
        } else if (n >= 4) {
            store(room, load<uint32_t>(p));
            store(room + n - 4, load<uint32_t>(p + n - 4));
        } else if (n > 0) {
            room[0] = p[0];
            room[n / 2] = p[n / 2];
            room[n - 1] = p[n - 1];
        }
        return new ZBRString(ZBRString::ShortText(), room, n);
    }

    struct Member {
        std::string_view key;
        // Null for a JSON null.
        engine::Object* value;
    };

    // The positions of an object's winning members, sorted by name.
    struct Order {
        const uint32_t* positions;
        size_t count;
    };
    static Order orderIn(const std::vector<uint32_t>& positions) {
        return Order{positions.data(), positions.size()};
    }

    __attribute__((noinline)) engine::Array* array(simdjson::dom::array source) {
        auto* array = new engine::Array();
        array->reserve(source.size());
        for (simdjson::dom::element element : source) array->adoptObject(convert(element));
        return array;
    }

    // jsoncpp keeps members sorted by name, the last of a repeated name
    // winning; a null member is dropped after it has won.
    __attribute__((noinline)) engine::Dictionary* dictionary(simdjson::dom::object source) {
        // The values are converted in the text's order, in the walk that finds
        // the names, so that no member has to be found twice; the values of
        // the names that lose are released again. The shape is looked up once
        // every member is converted, so no lookup of an inner object can
        // replace it before the winners are stored.
        const size_t mark = m_members.size();
        for (simdjson::dom::key_value_pair member : source)
            m_members.push_back(Member{member.key, convert(member.value)});
        const size_t count = m_members.size() - mark;
        const Order order = orderOf(mark, count);
        auto* dictionary = new engine::Dictionary();
        dictionary->reserve(order.count);
        storeWinners(dictionary, m_members.data() + mark, order);
        if (order.count != count) releaseLosers(mark, count);
        m_members.resize(mark);
        return dictionary;
    }

    // Flattened, so that the dictionary's append of each entry, which the
    // compiler would otherwise keep out of line, is made in this loop.
    __attribute__((flatten)) static void storeWinners(engine::Dictionary* dictionary, Member* members,
                                                      Order order) {
        for (size_t i = 0; i < order.count; ++i) {
            Member& member = members[order.positions[i]];
            if (member.value) dictionary->adoptObject(member.value, member.key);
            member.value = nullptr;
        }
    }

    // The values of repeated names that a later member replaced.
    void releaseLosers(size_t mark, size_t count) {
        for (size_t i = mark; i < mark + count; ++i)
            if (m_members[i].value) m_members[i].value->release();
    }

    // The names of an object in the text's order, kept with their own bytes
    // (the text they were read from goes), and the positions among them of
    // the members that win, sorted by name.
    struct Shape {
        uint64_t hash = 0;
        // When it was last found or kept, counted in lookups.
        uint64_t used = 0;
        std::string names;
        // Where each name ends in `names`.
        std::vector<uint32_t> ends;
        std::vector<uint32_t> order;
    };

    // Shapes by their hash, in pairs of slots. Each thread keeps its own for
    // all the texts it reads: the rows of a sheet repeat a few shapes, and the
    // server's replies and game data repeat theirs from one text to the next.
    static constexpr int kShapeBits = 8;
    // What a kept shape holds at most; a larger one is sorted each time.
    static constexpr size_t kKeptMembers = 64;
    static constexpr size_t kKeptNameBytes = 1024;
    struct ShapeTable {
        Shape slots[size_t{1} << kShapeBits];
        uint64_t lookups = 0;
    };

    static ShapeTable& shapeTable() {
        thread_local ShapeTable table;
        return table;
    }

    // The hash of the names in the text's order. The length and the first and
    // last bytes of each tell the shapes apart well enough; a shape found
    // under the same hash is still compared name by name.
    static uint64_t mixName(uint64_t hash, std::string_view name) {
        uint64_t value = name.size();
        if (!name.empty())
            value |= uint64_t{static_cast<unsigned char>(name.front())} << 32 |
                     uint64_t{static_cast<unsigned char>(name.back())} << 40;
        return (hash ^ value) * 0x9e3779b97f4a7c15u;
    }

    // Names are short: compared a word at a time, the last word overlapping
    // the one before it, instead of through a call.
    static bool sameText(std::string_view a, std::string_view b) {
        size_t n = a.size();
        if (n != b.size()) return false;
        const char* p = a.data();
        const char* q = b.data();
        if (n >= 8) {
            for (; n > 8; n -= 8, p += 8, q += 8)
                if (load<uint64_t>(p) != load<uint64_t>(q)) return false;
            return load<uint64_t>(p + n - 8) == load<uint64_t>(q + n - 8);
        }
        if (n >= 4)
            return load<uint32_t>(p) == load<uint32_t>(q) &&
                   load<uint32_t>(p + n - 4) == load<uint32_t>(q + n - 4);
        if (n == 0) return true;
        return p[0] == q[0] && p[n / 2] == q[n / 2] && p[n - 1] == q[n - 1];
    }

    template <class T>
    static T load(const char* p) {
        T value;
        memcpy(&value, p, sizeof value);
        return value;
    }
    template <class T>
    static void store(char* p, T value) {
        memcpy(p, &value, sizeof value);
    }

    bool sameNames(const Shape& shape, size_t mark, size_t count) const {
        if (shape.ends.size() != count) return false;
        uint32_t start = 0;
        for (size_t i = 0; i < count; ++i) {
            const uint32_t end = shape.ends[i];
            if (!sameText(std::string_view(shape.names.data() + start, end - start), m_members[mark + i].key))
                return false;
            start = end;
        }
        return true;
    }

    // The order of an object's winners: sorted on the spot for a few members,
    // else its shape's, looked up before it is worked out. What is returned
    // stays until the next object's lookup, by which time the object using it
    // has stored its winners.
    Order orderOf(size_t mark, size_t count) {
        if (count == 0) return Order{nullptr, 0};
        if (count <= kSortedOnTheSpot && sortFew(m_members.data() + mark, count, m_fewOrder))
            return Order{m_fewOrder, count};
        // The rows of a sheet mostly have the shape of the object before
        // them, which is tried before the names are hashed.
        const uint64_t now = ++m_shapes.lookups;
        if (m_lastShape && sameNames(*m_lastShape, mark, count)) {
            m_lastShape->used = now;
            return orderIn(m_lastShape->order);
        }
        uint64_t hash = 0;
        for (size_t i = 0; i < count; ++i) hash = mixName(hash, m_members[mark + i].key);
        // A shape goes in either slot of its pair, replacing the one used less
        // lately, so two shapes of one pair that take turns both stay.
        const size_t slot = hash >> (64 - kShapeBits);
        Shape* pair[2] = {&m_shapes.slots[slot], &m_shapes.slots[slot ^ 1]};
        for (Shape* candidate : pair) {
            if (candidate->hash == hash && sameNames(*candidate, mark, count)) {
                candidate->used = now;
                m_lastShape = candidate;
                return orderIn(candidate->order);
            }
        }
        m_names.clear();
        size_t bytes = 0;
        for (size_t i = 0; i < count; ++i) {
            m_names.push_back(m_members[mark + i].key);
            bytes += m_members[mark + i].key.size();
        }
        if (count > kKeptMembers || bytes > kKeptNameBytes) {
            sortedPositions(m_names, m_unkeptOrder);
            return orderIn(m_unkeptOrder);
        }
        Shape& shape = pair[0]->used <= pair[1]->used ? *pair[0] : *pair[1];
        shape.hash = hash;
        shape.used = now;
        shape.names.clear();
        shape.ends.clear();
        for (std::string_view name : m_names) {
            shape.names.append(name.data(), name.size());
            shape.ends.push_back(static_cast<uint32_t>(shape.names.size()));
        }
        sortedPositions(m_names, shape.order);
        m_lastShape = &shape;
        return orderIn(shape.order);
    }

    // std::string's order of two names as a sign, decided on the first byte
    // where it can: the names of one object mostly differ there.
    static int compareNames(std::string_view a, std::string_view b) {
        if (!a.empty() && !b.empty() && a[0] != b[0])
            return static_cast<unsigned char>(a[0]) < static_cast<unsigned char>(b[0]) ? -1 : 1;
        // Names that share their first bytes are compared a word at a time
        // instead of through a call.
        const size_t n = std::min(a.size(), b.size());
        size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            const uint64_t x = orderedWord(a.data() + i);
            const uint64_t y = orderedWord(b.data() + i);
            if (x != y) return x < y ? -1 : 1;
        }
        for (; i < n; ++i)
            if (a[i] != b[i])
                return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]) ? -1 : 1;
        return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
    }

    // Eight bytes as a number that orders as the bytes do.
    static uint64_t orderedWord(const char* p) {
        const uint64_t word = load<uint64_t>(p);
        if constexpr (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__) return __builtin_bswap64(word);
        return word;
    }

    // An object of a few members is sorted on the spot by an insertion sort:
    // its few comparisons, mostly of first bytes, cost less than hashing the
    // names and comparing them with a kept shape's. False when two names are
    // the same, which the kept shapes' sort handles.
    static constexpr size_t kSortedOnTheSpot = 4;
    static bool sortFew(const Member* members, size_t count, uint32_t* order) {
        for (uint32_t i = 0; i < count; ++i) {
            size_t hole = i;
            for (; hole > 0; --hole) {
                const int sign = compareNames(members[i].key, members[order[hole - 1]].key);
                if (sign == 0) return false;
                if (sign > 0) break;
                order[hole] = order[hole - 1];
            }
            order[hole] = i;
        }
        return true;
    }

    // Stable, as the last of a repeated name must win; then only the last of
    // each run of one name is kept.
    static void sortedPositions(const std::vector<std::string_view>& names, std::vector<uint32_t>& order) {
        order.resize(names.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<uint32_t>(i);
        auto less = [&names](uint32_t a, uint32_t b) { return compareNames(names[a], names[b]) < 0; };
        if (order.size() > kInsertionSortLimit) {
            std::stable_sort(order.begin(), order.end(), less);
        } else {
            // Objects have few members, so an insertion sort beats stable_sort
            // and its scratch buffer.
            for (size_t i = 1; i < order.size(); ++i) {
                const uint32_t moving = order[i];
                size_t hole = i;
                while (hole > 0 && less(moving, order[hole - 1])) {
                    order[hole] = order[hole - 1];
                    --hole;
                }
                order[hole] = moving;
            }
        }
        size_t kept = 0;
        for (size_t i = 0; i < order.size(); ++i)
            if (i + 1 == order.size() || !sameText(names[order[i]], names[order[i + 1]]))
                order[kept++] = order[i];
        order.resize(kept);
    }

    static constexpr size_t kInsertionSortLimit = 32;

    ShapeTable& m_shapes = shapeTable();
    // The shape found or kept last; any slot's shape may replace it meanwhile.
    Shape* m_lastShape = nullptr;
    // The order of an object sorted on the spot.
    uint32_t m_fewOrder[kSortedOnTheSpot];
    // The names being sorted, and the order of a shape too large to keep.
    std::vector<std::string_view> m_names;
    std::vector<uint32_t> m_unkeptOrder;
    // The members of every object being converted, innermost last.
    std::vector<Member> m_members;
};

// One parser a thread: its buffers grow to the largest text read and are
// reused after that. Null when the buffers cannot be had.
simdjson::dom::parser* fastParser(size_t length) {
    thread_local simdjson::dom::parser parser;
    if (parser.capacity() < length || parser.max_depth() != kReaderDepth) {
        if (parser.allocate(std::max(length, parser.capacity()), kReaderDepth) != simdjson::SUCCESS)
            return nullptr;
    }
    return &parser;
}

// A text without room for the bytes simdjson reads past its end is copied
// into this thread's buffer, kept at the size of the largest such text, so a
// read allocates no copy of its text.
const char* paddedCopy(const char* data, size_t length) {
    thread_local std::unique_ptr<char[]> buffer;
    thread_local size_t capacity = 0;
    if (!buffer || capacity < length) {
        std::unique_ptr<char[]> grown(new (std::nothrow) char[length + simdjson::SIMDJSON_PADDING]);
        if (!grown) return nullptr;
        buffer = std::move(grown);
        capacity = length;
    }
    memcpy(buffer.get(), data, length);
    memset(buffer.get() + length, 0, simdjson::SIMDJSON_PADDING);
    return buffer.get();
}

bool parseFast(const char* data, size_t length, bool padded, engine::Object** result) {
    simdjson::dom::parser* parser = fastParser(length);
    if (!parser) return false;
    if (!padded && !(data = paddedCopy(data, length))) return false;
    simdjson::dom::element root;
    if (parser->parse(reinterpret_cast<const uint8_t*>(data), length, false).get(root) != simdjson::SUCCESS)
        return false;
    *result = FastConverter().convert(root);
    return true;
}

// ---- Writing helpers ----------------------------------------------------------

bool needsEscaping(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char ch) {
        unsigned char c = static_cast<unsigned char>(ch);
        return c == '\\' || c == '"' || c < 0x20;
    });
}

// Quoting as jsoncpp's writer quotes with UTF-8 kept as it is: quote marks,
// backslashes and control characters escaped, every other byte unchanged.
void appendQuoted(std::string& out, const std::string& text, bool escape) {
    out += '"';
    if (!escape || !needsEscaping(text)) {
        out += text;
        out += '"';
        return;
    }
    for (char ch : text)
        if (!AppendJsonEscape(out, static_cast<unsigned char>(ch))) out += ch;
    out += '"';
}

}  // namespace

// ---- Reading --------------------------------------------------------------------

engine::Object* ZBRJSONParser::ParseData(const std::string& text) {
    engine::Object* result = ParseDataWithoutAutorelease(text);
    if (result) result->autorelease();
    return result;
}

engine::Object* ZBRJSONParser::ParseDataWithoutAutorelease(const std::string& text) {
    engine::Object* result = nullptr;
    // simdjson reads up to 64 bytes past the text; a text with room for them
    // is read where it is.
    const bool padded = text.capacity() >= text.size() + simdjson::SIMDJSON_PADDING;
    if (parseFast(text.data(), text.size(), padded, &result)) return result;
    return ParseDataWithJsoncppWithoutAutorelease(text);
}

bool ZBRJSONParser::TryParseDataFast(const std::string& text, engine::Object** result) {
    const bool padded = text.capacity() >= text.size() + simdjson::SIMDJSON_PADDING;
    return parseFast(text.data(), text.size(), padded, result);
}

size_t ZBRJSONParser::TopArrayLength(const std::string& text) {
    const char* data = text.data();
    const bool padded = text.capacity() >= text.size() + simdjson::SIMDJSON_PADDING;
    simdjson::dom::parser* parser = fastParser(text.size());
    if (parser && (padded || (data = paddedCopy(data, text.size())))) {
        simdjson::dom::element root;
        if (parser->parse(reinterpret_cast<const uint8_t*>(data), text.size(), false).get(root) ==
            simdjson::SUCCESS) {
            simdjson::dom::array values;
            if (root.get_array().get(values) != simdjson::SUCCESS) return 0;
            // An engine array holds no null: ParseData leaves JSON nulls out.
            size_t length = 0;
            for (simdjson::dom::element value : values)
                if (!value.is_null()) ++length;
            return length;
        }
    }
    // Any other text is read as ParseData reads it.
    engine::Object* top = ParseDataWithJsoncppWithoutAutorelease(text);
    auto* values = dynamic_cast<engine::Array*>(top);
    const size_t length = values ? values->count() : 0;
    if (top) top->release();
    return length;
}

engine::Object* ZBRJSONParser::ParseDataWithJsoncppWithoutAutorelease(std::string text) {
    const std::vector<size_t> doubleTokens = blankDoubleSuffixes(text);
    Json::Value root;
    try {
        // Default features: comments are allowed, any value may stand at the
        // top, and what follows the top value is not looked at.
        Json::Reader reader;
        if (!reader.parse(text.data(), text.data() + text.size(), root, false)) return nullptr;
    } catch (const std::exception&) {
        return nullptr;  // nested deeper than the reader allows, or out of memory
    }
    return Converter<Json::Value>(&doubleTokens).convert(root);
}

engine::Object* ZBRJSONParser::CheckAndCreateJSON(const Json::Value& value) {
    return Converter<const Json::Value>(nullptr).convert(value);
}

ZBRString* ZBRJSONParser::CreateObject(const Json::Value& value) {
    if (value.isObject() || value.isArray()) return nullptr;
    return Converter<const Json::Value>(nullptr).scalar(value);
}

engine::Dictionary* ZBRJSONParser::CreateDictionary(const Json::Value& value) {
    if (!value.isObject()) return new engine::Dictionary();
    return Converter<const Json::Value>(nullptr).dictionary(value);
}

engine::Array* ZBRJSONParser::CreateArray(const Json::Value& value) {
    if (!value.isArray()) return new engine::Array();
    return Converter<const Json::Value>(nullptr).array(value);
}

// ---- Writing --------------------------------------------------------------------

std::string ZBRJSONParser::GetJsonString(engine::Object* object) {
    std::string out;
    AppendObject(out, object, false);
    return out;
}

std::string ZBRJSONParser::GetEscapedJsonString(engine::Object* object) {
    std::string out;
    AppendObject(out, object, true);
    return out;
}

void ZBRJSONParser::AppendObject(std::string& out, engine::Object* object, bool escape) {
    if (!object) return;
    if (auto* dictionary = dynamic_cast<engine::Dictionary*>(object)) {
        AppendDictionary(out, dictionary, escape);
    } else if (auto* array = dynamic_cast<engine::Array*>(object)) {
        AppendArray(out, array, escape);
    } else if (auto* string = dynamic_cast<engine::String*>(object)) {
        AppendString(out, string, escape);
    }
    // Anything else (a boxed number, a value object) has no JSON form here.
}

void ZBRJSONParser::AppendDictionary(std::string& out, engine::Dictionary* dictionary, bool escape) {
    out += '{';
    bool any = false;
    for (const auto& entry : *dictionary) {
        appendQuoted(out, entry.key, escape);
        out += ':';
        AppendObject(out, entry.object, escape);
        out += ',';
        any = true;
    }
    if (any) out.pop_back();
    out += '}';
}

void ZBRJSONParser::AppendArray(std::string& out, engine::Array* array, bool escape) {
    out += '[';
    for (engine::Object* element : *array) {
        AppendObject(out, element, escape);
        out += ',';
    }
    if (!array->empty()) out.pop_back();
    out += ']';
}

void ZBRJSONParser::AppendString(std::string& out, engine::String* string, bool escape) {
    if (auto* typed = dynamic_cast<ZBRString*>(string)) {
        if (typed->isBool()) {
            out += typed->boolValue() ? "true" : "false";
            return;
        }
        if (typed->isString()) {
            appendQuoted(out, typed->getString(), escape);
            return;
        }
    }
    out += string->getString();
}

// ---- Same written text -----------------------------------------------------------------

namespace {

// How the writer writes a typed or plain string: a pair of strings of one
// form writes the same text exactly when their payloads agree.
enum class Written { kTrue, kFalse, kQuoted, kRaw };

Written writtenForm(const engine::String& string, bool typed) {
    if (typed) {
        const auto& marked = static_cast<const ZBRString&>(string);
        if (marked.isBool()) return marked.boolValue() ? Written::kTrue : Written::kFalse;
        if (marked.isString()) return Written::kQuoted;
    }
    return Written::kRaw;
}

// True when the trees are written alike, proven without writing them: the
// same kinds throughout, the same names in the same order and each leaf
// written in the same form from the same text. False proves nothing. Only
// the kinds the writer knows, exactly, are walked; a value of any other
// class leaves the verdict to the texts.
bool writtenAlike(engine::Object* a, engine::Object* b) {
    if (a == b) return true;
    if (!a || !b) return false;
    const std::type_info& kind = typeid(*a);
    if (kind != typeid(*b)) return false;
    if (kind == typeid(ZBRString) || kind == typeid(engine::String)) {
        const auto& x = static_cast<const engine::String&>(*a);
        const auto& y = static_cast<const engine::String&>(*b);
        const bool typed = kind == typeid(ZBRString);
        const Written form = writtenForm(x, typed);
        if (form != writtenForm(y, typed)) return false;
        return form == Written::kTrue || form == Written::kFalse || x.getString() == y.getString();
    }
    if (kind == typeid(engine::Dictionary)) {
        const auto& x = static_cast<const engine::Dictionary&>(*a);
        const auto& y = static_cast<const engine::Dictionary&>(*b);
        if (x.count() != y.count()) return false;
        for (auto i = x.begin(), j = y.begin(); i != x.end(); ++i, ++j)
            if (i->key != j->key || !writtenAlike(i->object, j->object)) return false;
        return true;
    }
    if (kind == typeid(engine::Array)) {
        const auto& x = static_cast<const engine::Array&>(*a);
        const auto& y = static_cast<const engine::Array&>(*b);
        if (x.count() != y.count()) return false;
        for (auto i = x.begin(), j = y.begin(); i != x.end(); ++i, ++j)
            if (!writtenAlike(*i, *j)) return false;
        return true;
    }
    return false;
}

}  // namespace

bool ZBRJSONParser::HasSameJsonString(engine::Object* a, engine::Object* b) {
    return writtenAlike(a, b) || GetJsonString(a) == GetJsonString(b);
}

}  // namespace zobrin
