// Typed strings: texts and marks, the numeric readers and the text operations.
#include "framework/core/ZBRString.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "engine/AutoreleasePool.h"
#include "support/AnalyticsTestKit.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

using zobrin::ZBRString;

namespace {

// Checks the typed string class from creation to text helpers, mostly with tables of inputs and
// expected results. Creation tests follow a text, its type marks and its reference count through
// setters and copies. Reader and text tests then pin the edge cases: empty input, absent
// separators, and matches that only form during a replacement. Strings from the create functions
// belong to the autorelease pool, while those from new or copy() must be released by the test.
// This helper turns an engine array into plain texts, so that whole lists can be compared at once.
std::vector<std::string> texts(engine::Array* array) {
    std::vector<std::string> out;
    for (engine::Object* o : *array) {
        auto* s = dynamic_cast<engine::String*>(o);
        // An EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a
        // value. The loop therefore goes on and puts a placeholder in the list.
        EXPECT_NE(s, nullptr);
        EXPECT_EQ(dynamic_cast<ZBRString*>(o), nullptr) << "elements must be plain engine strings";
        out.push_back(s ? s->getString() : "<not a string>");
    }
    return out;
}

// Reaches the va_list initialiser from a plain call. The result is kept in a variable because
// va_end has to run before the function returns.
bool reformat(ZBRString* s, const char* format, ...) {
    va_list args;
    va_start(args, format);
    bool ok = s->initWithFormatAndValist(format, args);
    va_end(args);
    return ok;
}

}  // namespace

// ---- Creation and marks -------------------------------------------------------

TEST(ZBRStringCreation, TextsAndMarks) {
    struct Case {
        ZBRString* made;
        const char* text;
        bool isBool;
        bool isString;
    };
    // All the strings are made while the table is built and stay alive through the loop, since
    // nothing drains the pool in between. Only createWithString sets the string mark; formatted
    // text such as "x-005" gets neither of the two marks checked here.
    const Case cases[] = {
        {ZBRString::createWithBool(true), "1", true, false},
        {ZBRString::createWithBool(false), "0", true, false},
        {ZBRString::createWithInt(-42), "-42", false, false},
        {ZBRString::createWithUInt(4000000000u), "4000000000", false, false},
        {ZBRString::createWithFloat(2.5f), "2.500000", false, false},
        {ZBRString::createWithDouble(0.1), "0.100000", false, false},
        {ZBRString::createWithLong(-7L), "-7", false, false},
        {ZBRString::createWithLongLong(LLONG_MIN), "-9223372036854775808", false, false},
        {ZBRString::createWithString("true"), "true", false, true},
        {ZBRString::createWithFormat("%s-%03d", "x", 5), "x-005", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.made->getString(), c.text);
        EXPECT_EQ(c.made->isBool(), c.isBool);
        EXPECT_EQ(c.made->isString(), c.isString);
        // Autoreleased: the pool holds the only reference.
        EXPECT_EQ(c.made->retainCount(), 1u);
    }
}

// The text decides, not the number behind it: "0" and the empty text read as false. A float zero
// is written as "0.000000", which is not "0", so it reads as true, and so does the word "False".
TEST(ZBRStringCreation, BoolReadsBackAndNumbersReadAsTrue) {
    EXPECT_TRUE(ZBRString::createWithBool(true)->boolValue());
    EXPECT_FALSE(ZBRString::createWithBool(false)->boolValue());
    EXPECT_TRUE(ZBRString::createWithFloat(0.0f)->boolValue());  // '0.000000'
    EXPECT_TRUE(ZBRString::createWithString("False")->boolValue());
    EXPECT_FALSE(ZBRString::createWithString("")->boolValue());
}

// The value is -(2^53 + 1), the first whole number below zero that a double cannot hold. A path
// through double would end in 992 instead of 993. Older reports are cleared first, so the last
// check sees only what these calls queue.
TEST(ZBRStringCreation, LongLongKeepsEveryDigitWithoutReport) {
    zbrtest::ClearErrorReports();
    const long long value = -((1LL << 53) + 1);
    ZBRString* s = ZBRString::createWithLongLong(value);
    EXPECT_EQ(s->getString(), "-9007199254740993");
    EXPECT_EQ(s->longLongValue(), value);
    EXPECT_EQ(s->LongLongValue(), value);
    EXPECT_TRUE(zbrtest::QueuedErrorReports().empty());
}

// Each setter returns the string it was called on, so calls can be chained. Marks add up: after
// both calls the string is a bool and a string at once.
TEST(ZBRStringCreation, MarkSettersAddWithoutClearing) {
    ZBRString* s = ZBRString::createWithFormat("1");
    EXPECT_FALSE(s->isBool());
    EXPECT_FALSE(s->isString());
    EXPECT_EQ(s->setAsString(), s);
    EXPECT_EQ(s->setAsBool(), s);
    EXPECT_TRUE(s->isBool());
    EXPECT_TRUE(s->isString());
}

TEST(ZBRStringCreation, EachSetterSetsItsOwnMarkAndCopiesKeepThem) {
    using Setter = ZBRString* (*)(ZBRString*);
    // The position in this table is the bit number in the loops below: setAsBool is bit 0 and
    // setAsString is bit 6. The two mark checks depend on this order.
    const Setter setters[] = {
        [](ZBRString* s) { return s->setAsBool(); },   [](ZBRString* s) { return s->setAsInt(); },
        [](ZBRString* s) { return s->setAsFloat(); },  [](ZBRString* s) { return s->setAsDouble(); },
        [](ZBRString* s) { return s->setAsLong(); },   [](ZBRString* s) { return s->setAsUInt(); },
        [](ZBRString* s) { return s->setAsString(); }, [](ZBRString* s) { return s->setAsLongLong(); },
    };
    constexpr size_t kSetters = sizeof(setters) / sizeof(setters[0]);
    // Every set of marks made by the setters: two strings carry the same
    // marks exactly when the same setters were called on them.
    std::vector<ZBRString*> marked;
    // Goes through all 256 subsets of the eight setters. Set 65, for example, is 1 + 64 and calls
    // setAsBool and setAsString only.
    for (unsigned set = 0; set < (1u << kSetters); ++set) {
        ZBRString* s = ZBRString::createWithFormat("%u", set);
        for (size_t i = 0; i < kSetters; ++i)
            if (set & (1u << i)) setters[i](s);
        EXPECT_EQ(s->isBool(), (set & 1u) != 0) << set;
        EXPECT_EQ(s->isString(), (set & (1u << 6)) != 0) << set;
        marked.push_back(s);
    }
    // Every string is compared with every other, itself included. If two setters shared one mark,
    // the subsets holding just one or the other would compare equal and fail here.
    for (unsigned a = 0; a < marked.size(); ++a) {
        auto* copy = dynamic_cast<ZBRString*>(marked[a]->copy());
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(copy->hasSameMarks(*marked[a])) << a;
        // A copy is not in the pool, so each one is released by hand.
        copy->release();
        for (unsigned b = 0; b < marked.size(); ++b)
            ASSERT_EQ(marked[a]->hasSameMarks(*marked[b]), a == b) << a << " against " << b;
    }
}

// Overlong text is cut rather than refused: 200,000 characters go in and 102,399 come out.
TEST(ZBRStringCreation, FormatCutsAtTheWorkBuffer) {
    std::string big(200000, 'x');
    ZBRString* s = ZBRString::createWithFormat("%s", big.c_str());
    EXPECT_EQ(s->length(), 102399u);
}

// The pool's pending count is the evidence here: it must not change when the string is made with
// new. The caller then owns the one reference, which is why the test ends with a release.
TEST(ZBRStringCreation, ConstructorIsUnmarkedAndNotAutoreleased) {
    size_t pending = engine::AutoreleasePool::shared().pending();
    ZBRString* s = new ZBRString("abc");
    EXPECT_EQ(engine::AutoreleasePool::shared().pending(), pending);
    EXPECT_FALSE(s->isBool());
    EXPECT_FALSE(s->isString());
    s->release();
}

// Starts from a string with two marks, to show that the copy takes over the whole set and not just
// one of them.
TEST(ZBRStringCopy, KeepsTextAndMarksAndIsIndependent) {
    ZBRString* source = ZBRString::createWithString("7");
    source->setAsBool();
    size_t pending = engine::AutoreleasePool::shared().pending();
    auto* copy = dynamic_cast<ZBRString*>(source->copy());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(engine::AutoreleasePool::shared().pending(), pending) << "a copy belongs to the caller";
    EXPECT_EQ(copy->retainCount(), 1u);
    EXPECT_EQ(copy->getString(), "7");
    EXPECT_TRUE(copy->isBool());
    EXPECT_TRUE(copy->isString());
    EXPECT_TRUE(copy->isEqual(source));

    // Rewriting the source in place from "7" to "8" would show through if both objects used the
    // same text.
    EXPECT_TRUE(reformat(source, "%d", 8));
    EXPECT_EQ(source->getString(), "8");
    EXPECT_EQ(copy->getString(), "7");
    copy->release();
}

// The readers take the number at the front and ignore the rest: "12abc" gives 12 and "2.5x" gives
// 2.5. Text with no leading number, the empty text included, reads as zero, so a zero result does
// not prove that a number was there.
TEST(ZBRStringReaders, NumericReaders) {
    ZBRString* empty = ZBRString::createWithString("");
    EXPECT_EQ(empty->longValue(), 0);
    EXPECT_EQ(empty->longLongValue(), 0);
    EXPECT_EQ(empty->intValue(), 0);
    ZBRString* mixed = ZBRString::createWithString("12abc");
    EXPECT_EQ(mixed->longValue(), 12);
    EXPECT_EQ(mixed->longLongValue(), 12);
    EXPECT_EQ(mixed->intValue(), 12);
    EXPECT_EQ(ZBRString::createWithString("abc")->intValue(), 0);
    EXPECT_DOUBLE_EQ(ZBRString::createWithString("2.5x")->doubleValue(), 2.5);
    EXPECT_EQ(ZBRString::createWithString("x")->stringValue(), "x");
}

// ---- Text operations ------------------------------------------------------------

TEST(ZBRStringText, PrefixSuffixContainsAndCase) {
    // An empty prefix or search text matches any text, while a pattern longer than the text does
    // not match.
    EXPECT_TRUE(ZBRString::hasPrefix("abc", ""));
    EXPECT_TRUE(ZBRString::hasPrefix("abc", "ab"));
    EXPECT_FALSE(ZBRString::hasPrefix("ab", "abc"));
    EXPECT_TRUE(ZBRString::hasSuffix("file.png", ".png"));
    EXPECT_FALSE(ZBRString::hasSuffix("png", ".png"));
    EXPECT_TRUE(ZBRString::containsString("abc", ""));
    EXPECT_FALSE(ZBRString::containsString("abc", "d"));
    // Returns true for equal texts, unlike the C comparison functions, where zero means equal.
    EXPECT_TRUE(ZBRString::caseInsensitiveCompare("Coins", "cOINS"));
    EXPECT_FALSE(ZBRString::caseInsensitiveCompare("Coins", "Coin"));
    // Only ASCII letters change case. The bytes 0xE9 and 0xC9 pass through as they are, so text in
    // a multi-byte encoding is not damaged; hasAlpha does not count such bytes as letters either.
    EXPECT_EQ(ZBRString::toUpper("a1\xe9z"), "A1\xe9Z");
    EXPECT_EQ(ZBRString::toLower("A1\xc9Z"), "a1\xc9z");
    EXPECT_TRUE(ZBRString::hasAlpha("12x"));
    EXPECT_FALSE(ZBRString::hasAlpha("12.5 \xe9"));
    EXPECT_TRUE(ZBRString::isEqualToString("a", "a"));
    EXPECT_EQ(ZBRString::stringByAppendingString("a", "b"), "ab");
    EXPECT_EQ(ZBRString::stringByRemovingLastIndex("ab"), "a");
    // Removing a character from an empty text gives an empty text, at either end.
    EXPECT_EQ(ZBRString::stringByRemovingLastIndex(""), "");
    EXPECT_EQ(ZBRString::stringByRemovingFirstIndex("ab"), "b");
    EXPECT_EQ(ZBRString::stringByRemovingFirstIndex(""), "");
}

// Whether replacing is repeated depends on the replacement. With "aab", "ab" to "b", the first
// step gives "ab" and the next gives "b". When the replacement contains the pattern, as in "a" to
// "aa", repeating would never end, so each original occurrence is replaced once.
TEST(ZBRStringText, Replace) {
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        const char* expected;
    };
    const Case cases[] = {
        {"aab", "ab", "b", "b"},                                // formed occurrences are replaced too
        {"a.b.c", ".", "/", "a/b/c"}, {"abc", "", "x", "abc"},  // empty pattern: unchanged
        {"aa", "a", "aa", "aaaa"},                              // replacement contains the pattern: one pass
        {"x-y", "-", "--", "x--y"},   {"none", "q", "z", "none"},
        {"aabb", "ab", "", ""},  // deletion forms a new match each time
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.from + " -> " + c.to);
        EXPECT_EQ(ZBRString::replaceString(c.text, c.from, c.to), c.expected);
        engine::String* in = engine::String::create(c.text);
        // The engine-string form must give the same text, and its result is a plain engine string
        // without marks.
        engine::String* out = ZBRString::GetStringByReplacingOccuranceOfString(in, c.from, c.to);
        EXPECT_EQ(out->getString(), c.expected);
        EXPECT_EQ(dynamic_cast<ZBRString*>(out), nullptr);
    }
}

// The two counters differ once removal forms a new match. In "aabb" the text "ab" stands once, so
// GetStringCount gives 1; taking it out leaves another "ab", so containsCount gives 2. Neither
// counts overlaps: "aaa" holds "aa" once. An empty part counts as 0.
TEST(ZBRStringText, Counting) {
    struct Case {
        const char* text;
        const char* part;
        unsigned int containsCount;
        unsigned int stringCount;
    };
    const Case cases[] = {
        {"aabb", "ab", 2, 1}, {"aaaa", "aa", 2, 2}, {"aaa", "aa", 1, 1},
        {"abc", "", 0, 0},    {"", "a", 0, 0},      {"a,b,c", ",", 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.part);
        EXPECT_EQ(ZBRString::containsCount(c.text, c.part), c.containsCount);
        EXPECT_EQ(ZBRString::GetStringCount(c.text, c.part), c.stringCount);
    }
}

// Empty pieces are kept, so the number of parts is the number of separators plus one: "a,b," gives
// three parts, the last one empty. An empty text gives one empty part, not an empty list.
TEST(ZBRStringText, Split) {
    struct Case {
        const char* text;
        const char* separator;
        std::vector<std::string> parts;
    };
    const Case cases[] = {
        {"a,b,", ",", {"a", "b", ""}}, {"", ",", {""}},
        {"a,,b", ",", {"a", "", "b"}}, {"abc", ",", {"abc"}},
        {"a::b", "::", {"a", "b"}},    {"abc", "", {"abc"}},  // empty separator: the whole text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.separator);
        // Both overloads go through the same table, so the std::string and engine::String forms
        // must split alike.
        EXPECT_EQ(
            texts(ZBRString::componentsSeparatedByString(std::string(c.text), std::string(c.separator))),
            c.parts);
        EXPECT_EQ(texts(ZBRString::componentsSeparatedByString(engine::String::create(c.text),
                                                               engine::String::create(c.separator))),
                  c.parts);
    }
}

// The three new objects are the array and its two strings. After the drain all are gone, so the
// array held the last references to its elements; a caller that needs a part for longer must
// retain it.
TEST(ZBRStringText, SplitArrayIsAutoreleasedAndOwnsItsElements) {
    long before = engine::Object::liveObjects();
    ZBRString::componentsSeparatedByString(std::string("a,b"), std::string(","));
    EXPECT_EQ(engine::Object::liveObjects(), before + 3);
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(engine::Object::liveObjects(), before);
}

// The part before the first separator is returned, and the text is cut down to what follows it.
// Without a separator the result is empty and the text stays as it was, so a caller tells the
// cases apart by looking at the text.
TEST(ZBRStringText, Splice) {
    std::string text = "key=value";
    EXPECT_EQ(ZBRString::splice(text, "="), "key");
    EXPECT_EQ(text, "value");
    text = "novalue";
    EXPECT_EQ(ZBRString::splice(text, "="), "");
    EXPECT_EQ(text, "novalue");
    text = "a::b::c";
    EXPECT_EQ(ZBRString::splice(text, "::"), "a");
    EXPECT_EQ(text, "b::c");

    char found = 'x';
    text = "w=1;h=2";
    // Here the second argument is a set of characters, and the earliest one found wins. In
    // "w=1;h=2" the '=' at index 1 comes before the ';' at index 3, although ';' is listed first.
    EXPECT_EQ(ZBRString::splice(text, ";=", found), "w");
    EXPECT_EQ(found, '=');
    EXPECT_EQ(text, "1;h=2");
    text = "plain";
    EXPECT_EQ(ZBRString::splice(text, ";=", found), "");
    // The output character is set to zero when nothing is found, so a value from an earlier call
    // cannot be mistaken for a match.
    EXPECT_EQ(found, 0);
    EXPECT_EQ(text, "plain");

    text = "ab";
    // Takes one character off the front per call. On an empty text it returns zero, which can end
    // a loop as long as the text holds no zero characters.
    EXPECT_EQ(ZBRString::spliceByChar(text), 'a');
    EXPECT_EQ(text, "b");
    text.clear();
    EXPECT_EQ(ZBRString::spliceByChar(text), 0);
    EXPECT_EQ(text, "");
}

// A backslash is dropped and the character after it is kept as it is, so two backslashes become
// one. Three backslashes and a quote give one backslash and a quote. A lone backslash at the end
// simply disappears.
TEST(ZBRStringText, RemoveEscapeSequence) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {R"({\"a\":1})", R"({"a":1})"},
        {R"(a\\b)", R"(a\b)"},
        {R"(\\\")", R"(\")"},
        {R"(end\)", "end"},
        {"plain", "plain"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(ZBRString::removeEscapeSequence(text), c.expected);
        // The argument itself is changed as well, so a caller that still needs the escaped text
        // must keep a copy.
        EXPECT_EQ(text, c.expected);
    }
}

// Paths are cut at the last '/' and extensions at the last '.'; a backslash is an ordinary
// character. The search for the dot does not stop at a slash, so "dir.v1/file" has the extension
// "v1/file". Where the slash or the dot is absent, the functions that cut there return the whole
// path, as "readme" shows in all columns.
TEST(ZBRStringText, PathParts) {
    struct Case {
        const char* path;
        const char* last;
        const char* withoutLast;
        const char* withoutExtension;
        const char* extension;
    };
    const Case cases[] = {
        {"dir/file.png", "file.png", "dir", "dir/file", "png"},
        {"a\\b/c", "c", "a\\b", "a\\b/c", "a\\b/c"},
        {"a/b\\c.x.y", "c.x.y", "a/b", "a/b\\c.x", "y"},
        {"readme", "readme", "readme", "readme", "readme"},
        {"file.png", "file.png", "file.png", "file", "png"},
        {"dir.v1/file", "file", "dir.v1", "dir", "v1/file"},
        {"dir/", "", "dir", "dir/", "dir/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ZBRString::getLastPathComponent(c.path), c.last);
        EXPECT_EQ(ZBRString::getStringByRemovingLastPathComponent(c.path), c.withoutLast);
        EXPECT_EQ(ZBRString::getStringByDeletingPathExtension(c.path), c.withoutExtension);
        EXPECT_EQ(ZBRString::getFileExtensionFromPath(c.path), c.extension);
        // The engine-string forms must match the std::string forms on each row.
        engine::String* path = engine::String::create(c.path);
        EXPECT_EQ(ZBRString::GetLastPathComponent(path)->getString(), c.last);
        EXPECT_EQ(ZBRString::GetStringByRemovingLastPathComponent(path)->getString(), c.withoutLast);
        EXPECT_EQ(ZBRString::GetStringByDeletingPathExtension(path)->getString(), c.withoutExtension);
        EXPECT_EQ(ZBRString::GetFileExtensionFromPath(path)->getString(), c.extension);
    }
}
