// The JSON document tree: parse errors and limits, the node operations and links, both output styles,
// and the two readers behind parse() giving the same tree.
#include "framework/core/ZBRJson.h"

#include "support/JsonDocumentDiff.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace ZBRJson;

namespace {

// Indent and line break are passed in both modes, but only pretty output uses them: compact text
// such as {"a":1} comes out with no white space at all.
std::string Print(const Value& node, bool pretty = false) {
    std::ostringstream out;
    Printer printer(out, pretty, "\t", "\n");
    node.traverse(printer);
    return out.str();
}

// The message of the JsonError that parsing the text throws, or "" when it parses.
std::string ParseError(const std::string& text) {
    try {
        // The text is handed over as a C string, so the parser sees it only up to the first zero
        // byte.
        Root root(text.c_str());
    } catch (const JsonNull& e) {
        // Tagged and caught ahead of JsonError, so a parse that threw the lookup error instead
        // could not pass by having the same message text.
        return std::string("JsonNull: ") + e.what();
    } catch (const JsonError& e) {
        return e.what();
    }
    return "";
}

// The names of the children in order, and each child's parent and sibling links checked.
std::vector<std::string> ChildNames(const Value& node) {
    std::vector<std::string> names;
    // Starts at null because the first child must have no previous sibling.
    const Value* previous = nullptr;
    for (const Value* child = node.firstChild(); child; child = child->nextSibling()) {
        EXPECT_EQ(child->parent(), &node);
        EXPECT_EQ(child->previousSibling(), previous);
        names.push_back(child->getNameStr());
        previous = child;
    }
    // The walk follows nextSibling() while childCount() is asked of the parent, so a node that is
    // linked but not counted, or the reverse, shows up here. The checks don't abort, and callers
    // that drop the returned names call this only for them.
    EXPECT_EQ(static_cast<int>(names.size()), node.childCount());
    return names;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Parsing

TEST(ZBRJsonParse, BadTextThrowsTheMatchingError) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"", "unexpected character"},
        {"  \t\r\n ", "unexpected character"},
        {"[1,2,]", "unexpected character"},
        {"[", "unexpected character"},
        {"{\"a\":", "unexpected character"},
        {"tru", "unexpected character"},
        {"nul", "unexpected character"},
        {"False", "unexpected character"},
        {"+1", "unexpected character"},
        {"'a'", "unexpected character"},
        {"{\"a\" 1}", "expected ':' before object value"},
        {"{\"a\"", "expected ':' before object value"},
        {"[1 2]", "expected ']' or ',' after array element"},
        {"[1", "expected ']' or ',' after array element"},
        {"[\"abc", "expected ']' or ',' after array element"},
        {"[\"abc\\", "expected ']' or ',' after array element"},
        {"{\"a\":1 \"b\":2}", "expected '}' or ',' after object element"},
        {"{\"a\":1", "expected '}' or ',' after object element"},
        {"{a:1}", "expected string as object member name"},
        {"{\"a\":1,}", "expected string as object member name"},
        {"{", "expected string as object member name"},
        {"{\"a\":1,", "expected string as object member name"},
        {"01", "leading zeros are not allowed"},
        {"-01", "leading zeros are not allowed"},
        {"[00]", "leading zeros are not allowed"},
        {"1.", "expected digit after '.'"},
        {"1.e5", "expected digit after '.'"},
        {"1e", "expected digit after 'e' or 'E'"},
        {"1E+", "expected digit after 'e' or 'E'"},
        {"1e-x", "expected digit after 'e' or 'E'"},
        {"\"\\u12\"", "bad escaped character"},
        {"\"\\u00g0\"", "bad escaped character"},
        {"\"\\u12", "bad escaped character"},
        {"\"\\u0000\"", "bad unicode character"},
        {"\"\\udc00\"", "bad unicode character"},
        {"\"\\udfff\"", "bad unicode character"},
        {"{\"\\u0000\":1}", "bad unicode character"},
        {"\"\\ud83d\"", "expected second unicode surrogate part"},
        {"\"\\ud83d", "expected second unicode surrogate part"},
        {"\"\\ud83d\\", "expected second unicode surrogate part"},
        {"\"\\ud83d\\n\"", "expected second unicode surrogate part"},
        {"\"\\ud83d\\u12\"", "bad escaped character"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseError(c.text), c.message) << "text: " << c.text;
    }
}

TEST(ZBRJsonParse, NestingIsLimited) {
    // Taken from the class, so the test moves with the limit. Exactly this many open brackets must
    // pass and one more must fail.
    const int limit = Root::kMaxDepth;
    EXPECT_EQ(ParseError(std::string(limit, '[') + std::string(limit, ']')), "");
    EXPECT_EQ(ParseError(std::string(limit + 1, '[') + std::string(limit + 1, ']')), "nesting too deep");
    std::string objects;
    // The <= opens limit + 1 objects. They are left unclosed, so getting the depth message also
    // shows that the limit is checked on the way down, before the end of the text is reached.
    for (int i = 0; i <= limit; ++i) objects += "{\"a\":";
    EXPECT_EQ(ParseError(objects), "nesting too deep");
    // Hostile depth must be refused, not overflow the stack.
    EXPECT_EQ(ParseError(std::string(1000000, '[')), "nesting too deep");
    // Depth counts nesting, not how many containers the document holds.
    std::string wide = "[";
    // Each element adds two containers but closes both, so the text holds 4 * limit + 1 arrays
    // while the nesting stays at three. A counter that was not lowered on leaving an array would
    // fail here. The final 1 is there because a ',' right before ']' is an error.
    for (int i = 0; i < 2 * limit; ++i) wide += "[[]],";
    wide += "1]";
    EXPECT_EQ(ParseError(wide), "");
}

TEST(ZBRJsonParse, StringsDecodeEscapes) {
    struct Case {
        const char* text;
        std::string expected;
    };
    // The code points sit on both sides of the UTF-8 length steps: 7f takes one byte, 80 and 7ff
    // two, 800 and ffff three. A surrogate pair adds the low ten bits of each part to 0x10000:
    // d83d de00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. By the same sum d800 0041 gives 0x10041,
    // since only the low bits of the second part are used. An unknown escape such as \q just loses
    // its backslash.
    const Case cases[] = {
        {"\"abc\"", "abc"},
        {"\"\"", ""},
        {"\"\\b\\f\\n\\r\\t\"", "\b\f\n\r\t"},
        {"\"\\\"\\\\\\/\"", "\"\\/"},
        {"\"\\q\\'\"", "q'"},
        {"\"\\u0041\"", "A"},
        {"\"\\u00e9\"", "\xC3\xA9"},
        {"\"\\u00E9\"", "\xC3\xA9"},
        {"\"\\u007f\\u0080\"", "\x7F\xC2\x80"},
        {"\"\\u07ff\"", "\xDF\xBF"},
        {"\"\\u0800\"", "\xE0\xA0\x80"},
        {"\"\\uffff\"", "\xEF\xBF\xBF"},
        {"\"\\ud83d\\ude00\"", "\xF0\x9F\x98\x80"},
        {"\"\\udbff\\udfff\"", "\xF4\x8F\xBF\xBF"},
        // The second part is not checked to be a low surrogate.
        {"\"\\ud800\\u0041\"", "\xF0\x90\x81\x81"},
        {"\"caf\xC3\xA9 \x01\"", "caf\xC3\xA9 \x01"},
        // Not closed: ends at the end of the text.
        {"\"abc", "abc"},
        // A trailing backslash ends the string there.
        {"\"abc\\", "abc"},
        {"\"\\", ""},
        {"\"a\\\"", "a\""},
    };
    for (const Case& c : cases) {
        // A throw is caught for each text, so the failure names the text and the remaining cases
        // still run.
        try {
            Root root(c.text);
            EXPECT_EQ(root.firstChild()->toString()->getValueStr(), c.expected) << "text: " << c.text;
        } catch (const std::exception& e) {
            ADD_FAILURE() << "text: " << c.text << " threw " << e.what();
        }
    }
}

TEST(ZBRJsonParse, NumbersAreSignTimesScaledMantissa) {
    struct Case {
        std::string text;
        double expected;
        // Set for the texts of some 400 digits, where scaling by large powers of ten may cost the
        // last bits. The check then allows 1e-9, which still fails for inf and nan.
        bool approximate = false;
    };
    // 9007199254740993 is 2^53 + 1, which a double can't hold, so it rounds to the even neighbour
    // 2^53. "0e400" must stay 0, although zero times an overflowed scale would be nan. The
    // twenty-digit exponent doesn't fit a 64-bit integer and must still give infinity. In the last
    // case the 1 stands at the 401st decimal place, so 1e-401 times 1e400 gives 0.1.
    const Case cases[] = {
        {"0", 0.0},
        {"7", 7.0},
        {"1.5", 1.5},
        {"-0.25", -0.25},
        {"2.5e3", 2500.0},
        {"1E2", 100.0},
        {"2.5E+3", 2500.0},
        {"1e-2", 0.01},
        {"123.456", 123.456},
        {"-12e-1", -1.2},
        {"0.5e1", 5.0},
        {"9007199254740993", 9007199254740992.0},
        {"1e400", std::numeric_limits<double>::infinity()},
        {"-1e400", -std::numeric_limits<double>::infinity()},
        {"1e-400", 0.0},
        {"0e400", 0.0},
        {"1e99999999999999999999", std::numeric_limits<double>::infinity()},
        // Far more digits than a double holds must not overflow into inf or nan.
        {"1." + std::string(400, '0'), 1.0, true},
        {"1" + std::string(400, '0') + "e-400", 1.0, true},
        {"0." + std::string(400, '0') + "1e400", 0.1, true},
    };
    for (const Case& c : cases) {
        try {
            Root root(c.text.c_str());
            const double value = root.firstChild()->toNumber()->getValue();
            if (c.approximate) {
                EXPECT_NEAR(value, c.expected, 1e-9) << "text: " << c.text;
            } else if (c.expected == 0.0 || std::isinf(c.expected)) {
                // Compared exactly, because EXPECT_DOUBLE_EQ accepts values a few steps apart and
                // would take the largest double for infinity, or a tiny denormal for an underflow
                // to zero.
                EXPECT_EQ(value, c.expected) << "text: " << c.text;
            } else {
                EXPECT_DOUBLE_EQ(value, c.expected) << "text: " << c.text;
            }
        } catch (const std::exception& e) {
            ADD_FAILURE() << "text: " << c.text << " threw " << e.what();
        }
    }
}

TEST(ZBRJsonParse, MinusAloneIsNegativeZeroAndLeavesTheNextByte) {
    // -0.0 compares equal to 0.0, so the sign bit has to be tested on its own. In "-x" the number
    // ends after the minus, and the x is left over as text behind the top value.
    for (const char* text : {"-", "-0", "-x", "-0.0"}) {
        Root root(text);
        const double value = root.firstChild()->toNumber()->getValue();
        EXPECT_EQ(value, 0.0) << text;
        EXPECT_TRUE(std::signbit(value)) << text;
    }
    // The minus takes no further byte, so the ',' still separates two items. In "[-.5]" the array
    // then finds '.' where it needs ',' or ']'.
    Root list("[-,1]");
    EXPECT_EQ(list.getArray()->childCount(), 2);
    EXPECT_EQ(ParseError("[-.5]"), "expected ']' or ',' after array element");
}

TEST(ZBRJsonParse, DocumentShapes) {
    Root root(" {\"a\" : [1, true, false, null, \"s\", {}, []], \"b\":{\"c\":\"d\"}} trailing junk");
    Object* top = root.getObject();
    EXPECT_EQ(ChildNames(*top), (std::vector<std::string>{"a", "b"}));
    Array* a = top->getArray("a");
    // Array items have empty names; only object members carry one.
    EXPECT_EQ(ChildNames(*a), std::vector<std::string>(7, ""));
    const int types[] = {kNumber, kBoolean, kBoolean, kNull, kString, kObject, kArray};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(a->getValue(i)->getType(), types[i]);
    EXPECT_TRUE(a->getValue(3)->isNull());
    EXPECT_FALSE(a->getValue(2)->toBoolean()->getValue());
    EXPECT_STREQ(top->getObject("b")->getString("c")->getValue(), "d");

    // Text after the top value is not looked at.
    Root list("[1] x");
    EXPECT_EQ(list.getArray()->childCount(), 1);
    Root word("truex");
    EXPECT_TRUE(word.firstChild()->toBoolean()->getValue());
}

TEST(ZBRJsonParse, RepeatedNamesAreKeptAndLookupFindsTheFirst) {
    Root root("{\"a\":1,\"a\":2}");
    EXPECT_EQ(ChildNames(*root.getObject()), (std::vector<std::string>{"a", "a"}));
    // Both members stay in the tree in text order, and the search by name stops at the first, so
    // the value is 1 and not 2.
    EXPECT_EQ(root.getObject()->getNumber("a")->getValue(), 1.0);
}

TEST(ZBRJsonParse, FailedParseKeepsWhatWasRead) {
    Root root("{\"old\":true}");
    // The text breaks off where the inner object wants another member name. By then the old
    // document is gone, and the new array and its unfinished object are already linked under the
    // root, so 1, 2 and {"x":3} can be read after the throw.
    EXPECT_THROW(root.parse("[1,2,{\"x\":3,"), JsonError);
    Array* array = root.getArray();
    // An ASSERT, because the next line would throw out of the test if the third item were not
    // there.
    ASSERT_EQ(array->childCount(), 3);
    EXPECT_EQ(array->getObject(2)->getNumber("x")->getValue(), 3.0);
    // A new parse replaces the document; a null text leaves it alone.
    root.parse("\"s\"");
    EXPECT_EQ(root.childCount(), 1);
    root.parse(nullptr);
    EXPECT_STREQ(root.firstChild()->toString()->getValue(), "s");
    // A null text is accepted by the constructor too and gives a root without a top value.
    Root empty(nullptr);
    EXPECT_EQ(empty.childCount(), 0);
}

// ---------------------------------------------------------------------------------------------
// Lookups and conversions

TEST(ZBRJsonLookup, ConversionsThrowJsonNullForOtherTypes) {
    Root root("[{}, [], \"s\", 1, true, null]");
    const char* messages[] = {"value is not a boolean", "value is not a number", "value is not a string",
                              "value is not an array", "value is not an object"};
    // The six items are each tried with the five conversions. The null item matches none of them,
    // so it has to throw all five messages.
    Array* items = root.getArray();
    for (int i = 0; i < items->childCount(); ++i) {
        Value* v = items->getValue(i);
        const Value* cv = v;
        // Conversion k succeeds only for the node of that kind.
        const int kinds[] = {kBoolean, kNumber, kString, kArray, kObject};
        for (int k = 0; k < 5; ++k) {
            // The result goes back as a plain address so that five different pointer types fit one
            // return type. The const twin below exists because const and non-const nodes reach
            // separate overloads.
            auto convert = [k](Value* node) -> const void* {
                switch (k) {
                    case 0:
                        return node->toBoolean();
                    case 1:
                        return node->toNumber();
                    case 2:
                        return node->toString();
                    case 3:
                        return node->toArray();
                    default:
                        return node->toObject();
                }
            };
            auto convertConst = [k](const Value* node) -> const void* {
                switch (k) {
                    case 0:
                        return node->toBoolean();
                    case 1:
                        return node->toNumber();
                    case 2:
                        return node->toString();
                    case 3:
                        return node->toArray();
                    default:
                        return node->toObject();
                }
            };
            if (v->getType() == kinds[k]) {
                // A conversion hands back the node itself, not a copy. Comparing the addresses
                // works because the Value part lies at the start of each node type.
                EXPECT_EQ(convert(v), v);
                EXPECT_EQ(convertConst(cv), cv);
                continue;
            }
            // Pass 0 tries the conversion on a mutable node, pass 1 on a const one; both must fail
            // with the same message.
            for (int pass = 0; pass < 2; ++pass) {
                try {
                    static_cast<void>(pass == 0 ? convert(v) : convertConst(cv));
                    ADD_FAILURE() << "item " << i << " conversion " << k << " did not throw";
                } catch (const JsonNull& e) {
                    EXPECT_STREQ(e.what(), messages[k]);
                }
            }
        }
    }
}

TEST(ZBRJsonLookup, ObjectLookupsThrowJsonNull) {
    Root root("{\"n\":1,\"o\":{}}");
    Object* top = root.getObject();
    // Written as try and catch because the message matters as well as the type: a missing name and
    // a member of the wrong kind both throw JsonNull, and only the text tells them apart.
    try {
        top->getObject("x");
        ADD_FAILURE() << "no throw";
    } catch (const JsonNull& e) {
        EXPECT_STREQ(e.what(), "value not found: x");
    }
    try {
        top->getObject("n");
        ADD_FAILURE() << "no throw";
    } catch (const JsonNull& e) {
        EXPECT_STREQ(e.what(), "value is not an object");
    }
    EXPECT_THROW(top->getString("o"), JsonNull);
    EXPECT_THROW(top->getBoolean("n"), JsonNull);
    EXPECT_EQ(top->getObject("o")->childCount(), 0);
}

TEST(ZBRJsonLookup, ArrayIndexes) {
    Root root("[{\"k\":1},2,3]");
    Array* array = root.getArray();
    // A negative index is treated as 0. That doesn't help an empty array, which has no item 0, so
    // getValue(-1) throws there.
    EXPECT_EQ(array->getValue(-1), array->getValue(0));
    EXPECT_EQ(array->getValue(2)->toNumber()->getValue(), 3.0);
    EXPECT_EQ(array->getObject(0)->getNumber("k")->getValue(), 1.0);
    // 3 is the first index past the end of the three items. Only the low side is clamped; a high
    // index throws.
    for (int index : {3, 100}) {
        try {
            array->getValue(index);
            ADD_FAILURE() << index;
        } catch (const JsonNull& e) {
            EXPECT_STREQ(e.what(), "index out of range");
        }
    }
    Array empty;
    EXPECT_THROW(empty.getValue(-1), JsonNull);
    EXPECT_THROW(array->getObject(1), JsonNull);
}

TEST(ZBRJsonLookup, RootGettersThrowJsonError) {
    struct Case {
        const char* text;
        bool objectThrows;
        bool arrayThrows;
    };
    // A root made from a null text has no top value at all, and both getters must report that with
    // the same messages as a top value of the wrong kind.
    const Case cases[] = {{"[]", true, false}, {"{}", false, true}, {"1", true, true}, {nullptr, true, true}};
    for (const Case& c : cases) {
        Root root(c.text);
        try {
            root.getObject();
            // Reached only when the getter returned, so this row must not expect a throw; the
            // handler below checks the opposite.
            EXPECT_FALSE(c.objectThrows);
        } catch (const JsonNull&) {
            ADD_FAILURE() << "a root getter throws JsonError, not a lookup's JsonNull";
        } catch (const JsonError& e) {
            EXPECT_TRUE(c.objectThrows);
            EXPECT_STREQ(e.what(), "value is not an object");
        }
        try {
            root.getArray();
            EXPECT_FALSE(c.arrayThrows);
        } catch (const JsonNull&) {
            ADD_FAILURE() << "a root getter throws JsonError, not a lookup's JsonNull";
        } catch (const JsonError& e) {
            EXPECT_TRUE(c.arrayThrows);
            EXPECT_STREQ(e.what(), "value is not an array");
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Editing

TEST(ZBRJsonEdit, LinkValueReplacesAMemberInItsPlace) {
    Root root("{\"a\":1,\"b\":2,\"c\":3}");
    Object* top = root.getObject();
    top->linkValue("b", new String("x"));
    EXPECT_EQ(Print(root), "{\"a\":1,\"b\":\"x\",\"c\":3}");
    // A name that isn't there yet is added at the end. "a" is linked after "d" but keeps its first
    // place, since a replacement takes over the position of the old member.
    top->linkValue("d", new Null());
    top->linkValue("a", new Boolean(true));
    EXPECT_EQ(Print(root), "{\"a\":true,\"b\":\"x\",\"c\":3,\"d\":null}");
    // Linking null changes nothing: no member "e" appears and nothing is thrown.
    top->linkValue("e", nullptr);
    EXPECT_EQ(top->childCount(), 4);
    ChildNames(*top);
}

TEST(ZBRJsonEdit, LinkedNodesAreRefusedAndLeftInPlace) {
    Root root("{\"a\":[1,2],\"b\":{}}");
    Object* top = root.getObject();
    Array* a = top->getArray("a");
    Object* b = top->getObject("b");
    Value* one = a->getValue(0);
    // A printed copy of the tree, compared after all the refused calls to show that none of them
    // moved, renamed or dropped a node.
    const std::string before = Print(root);

    EXPECT_THROW(b->linkValue("x", one), JsonError);
    EXPECT_THROW(b->linkValueSafe("x", one), JsonError);  // must not destroy a node of the tree
    // The value sits inside the very member it would replace. The refusal has to come before "a"
    // is taken out, or the array holding the new value would go with it.
    EXPECT_THROW(top->linkValue("a", a->getValue(1)), JsonError);
    // Being linked to the same array counts as well; linking is not a way to move an item.
    EXPECT_THROW(a->linkValueInt(one, 0, 0), JsonError);
    EXPECT_THROW(a->linkValueSafe(b, 0, 2), JsonError);
    EXPECT_THROW(b->insertValueInt(one), JsonError);
    EXPECT_THROW(root.linkValue(b), JsonError);
    EXPECT_EQ(Print(root), before);
    EXPECT_EQ(one->parent(), a);
    // Linking into an object gives the node the member's name, so an empty name here shows that
    // the check comes before the renaming.
    EXPECT_EQ(one->getNameStr(), "");

    // That this call throws is already checked above; here only the message is looked at.
    try {
        b->linkValue("x", one);
    } catch (const JsonError& e) {
        EXPECT_STREQ(e.what(), "value is already linked to JSON object");
    }
}

TEST(ZBRJsonEdit, LinkingANodeIntoItselfIsRefused) {
    // Free trees: linking a node below itself would make a cycle.
    std::unique_ptr<Object> top(new Object());
    Object* inner = top->createObject("inner");
    // top has no parent, so the test for an already linked node doesn't stop this call. It takes a
    // look up the chain of parents from inner to find that top is above it.
    EXPECT_THROW(inner->linkValue("loop", top.get()), JsonError);
    EXPECT_THROW(inner->linkValueSafe("loop", top.get()), JsonError);  // and must not destroy it
    // The shortest cycle: the node is its own new parent.
    EXPECT_THROW(top->linkValue("self", top.get()), JsonError);
    std::unique_ptr<Array> list(new Array());
    EXPECT_THROW(list->linkValueInt(list.get(), 0, 0), JsonError);
    EXPECT_EQ(Print(*top), "{\"inner\":{}}");
}

TEST(ZBRJsonEdit, ArrayLinkModes) {
    Root root("[1,2,3]");
    Array* array = root.getArray();
    // The last argument picks the mode: 0 appends and ignores the index, 1 inserts before the item
    // at the index, 2 replaces that item. Step by step: append 4 gives [1,2,3,4], insert 0 at 0
    // gives [0,1,2,3,4], insert 2.5 at 3 gives [0,1,2,2.5,3,4], replacing item 2 puts "two" there,
    // and the insert at -5 is taken as index 0.
    array->linkValueInt(new Number(4), 99, 0);
    array->linkValueInt(new Number(0), 0, 1);
    array->linkValueInt(new Number(2.5), 3, 1);
    array->linkValueInt(new String("two"), 2, 2);
    array->linkValueInt(new Number(-1), -5, 1);
    EXPECT_EQ(Print(root), "[-1,0,1,\"two\",2.5,3,4]");
    ChildNames(*array);

    // The array holds seven items, so 7 is the first index past the end. Insert mode refuses it
    // too; adding at the end needs mode 0.
    for (int mode : {1, 2}) {
        // linkValueInt leaves a node it refuses with the caller, so the test must own it. A
        // successful link would hand it to the array and this pointer would free it a second time.
        std::unique_ptr<Null> node(new Null());
        try {
            array->linkValueInt(node.get(), 7, mode);
            ADD_FAILURE() << "mode " << mode;
        } catch (const JsonNull& e) {
            EXPECT_STREQ(e.what(), "index out of range");
        }
        EXPECT_EQ(node->parent(), nullptr);
    }
    EXPECT_EQ(array->childCount(), 7);
}

TEST(ZBRJsonEdit, LinkValueSafeDestroysAFreeNodeOnFailure) {
    // Under the leak checker, a node that linkValueSafe does not destroy shows up as a leak.
    Array array;
    // The array is still empty, so even index 0 is out of range for an insert.
    EXPECT_THROW(array.linkValueSafe(new Number(1), 0, 1), JsonNull);
    EXPECT_THROW(array.linkValueSafe(new Number(1), 3, 2), JsonNull);
    array.linkValueSafe(new Number(1), 0, 0);
    // A null node is ignored, not treated as a failure, so the count stays at one.
    array.linkValueSafe(nullptr, 0, 0);
    EXPECT_EQ(array.childCount(), 1);
    Object object;
    object.linkValueSafe("k", new Boolean(false));
    EXPECT_FALSE(object.getBoolean("k")->getValue());
}

TEST(ZBRJsonEdit, ArrayItemsLoseMemberNames) {
    Array array;
    // The node arrives with a name of its own, which the array clears. An object does the reverse
    // and overwrites it with the key.
    array.linkValueInt(new String("name", "v"), 0, 0);
    EXPECT_EQ(array.getValue(0)->getNameStr(), "");
    Object object;
    object.linkValue("k", new String("other", "v"));
    EXPECT_EQ(object.getValue("k")->getNameStr(), "k");
}

TEST(ZBRJsonEdit, RemoveAndCreate) {
    Root root("{\"a\":1,\"b\":[1,2,3],\"a\":2}");
    Object* top = root.getObject();
    // Only the first "a" goes; the second one stays. Removing a name that isn't there does
    // nothing.
    top->removeValue("a");
    top->removeValue("missing");
    EXPECT_EQ(Print(root), "{\"b\":[1,2,3],\"a\":2}");
    Array* b = top->getArray("b");
    // Index 1 takes out the 2 and leaves [1,3]. Then -1 counts as index 0 and takes out the 1,
    // leaving [3], so a further removal at index 1 is out of range.
    b->removeValue(1);
    b->removeValue(-1);
    // A member printed on its own still carries its name.
    EXPECT_EQ(Print(*b), "\"b\":[3]");
    EXPECT_THROW(b->removeValue(1), JsonNull);
    // Takes the place of the remaining "a":2, so "a" still comes right after "b".
    Array* created = top->createArray("a");
    // createObject has already linked "c" into top, and a linked node would be refused. Its clone
    // is free and can go into the array, which is why an empty object appears in both places.
    created->linkValueInt(top->createObject("c")->clone(), 0, 0);
    EXPECT_EQ(Print(root), "{\"b\":[3],\"a\":[{}],\"c\":{}}");
    ChildNames(*top);
}

TEST(ZBRJsonEdit, SetValueAndCloneAreDeepCopies) {
    Root source("{\"x\":{\"n\":1,\"n\":2,\"s\":\"t\"},\"list\":[true,null]}");
    Root target("{}");
    Object* top = target.getObject();
    Value* copy = top->setValue("copy", *source.getObject()->getObject("x"));
    // Changes the source after the copy was made. The copy must still print n as 1, and only the
    // first of the two members called n is replaced.
    source.getObject()->getObject("x")->linkValue("n", new Number(9));
    EXPECT_EQ(Print(*copy), "\"copy\":{\"n\":1,\"n\":2,\"s\":\"t\"}");
    EXPECT_EQ(copy->parent(), top);
    EXPECT_EQ(copy->getNameStr(), "copy");

    // Cloning from the root copies the whole document. The source is parsed anew below while the
    // clone is still read, so the two must share no nodes.
    std::unique_ptr<Root> whole(source.clone());
    EXPECT_EQ(Print(*whole), Print(source));
    EXPECT_EQ(Print(*whole, true), Print(source, true));
    source.parse("[]");
    EXPECT_EQ(Print(*whole), "{\"x\":{\"n\":9,\"n\":2,\"s\":\"t\"},\"list\":[true,null]}");

    // A leaf's clone keeps the value but not the name.
    String named("k", "v");
    std::unique_ptr<String> leaf(named.clone());
    EXPECT_EQ(leaf->getValueStr(), "v");
    EXPECT_EQ(leaf->getNameStr(), "");

    // The argument is a temporary that is gone after this statement, so the root must hold its own
    // copy. That copy replaces the old top object.
    Value* set = target.setValue(Number(5));
    EXPECT_EQ(Print(target), "5");
    EXPECT_EQ(set->parent(), &target);
    // A root holds at most one top value, so linking replaces the 5 and the count stays at one.
    // Linking null leaves the value alone.
    target.linkValue(new String("only"));
    EXPECT_EQ(target.childCount(), 1);
    target.linkValue(nullptr);
    EXPECT_EQ(Print(target), "\"only\"");
}

TEST(ZBRJsonEdit, ChildListOperationsKeepLinksConsistent) {
    Object object;
    Value* a = new Number("a", 1);
    Value* c = new Number("c", 3);
    object.insertValueInt(a);
    object.insertValueInt(c);
    object.insertValueBeforeInt(c, new Number("b", 2));
    object.insertValueBeforeInt(a, new Number("first", 0));
    // A null position means the end of the list, so this appends.
    object.insertValueBeforeInt(nullptr, new Number("last", 4));
    EXPECT_EQ(ChildNames(object), (std::vector<std::string>{"first", "a", "b", "c", "last"}));

    Value* replacement = new Number("z", 26);
    // The new node takes over the place between "first" and "b", and the old one comes out with
    // its parent and sibling links cleared. It is not destroyed: from here on the test owns it.
    a->swapValueInt(replacement);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(a->previousSibling(), nullptr);
    EXPECT_EQ(a->nextSibling(), nullptr);
    EXPECT_EQ(ChildNames(object), (std::vector<std::string>{"first", "z", "b", "c", "last"}));
    // The ends of the list are swapped as well.
    Value* last = object.getValue("last");
    Value* newLast = new Null("end");
    last->swapValueInt(newLast);
    // Appending right after the swap shows that the parent's own note of its last child moved to
    // the new node. If it still pointed at the old one, "after" would be attached to a node
    // outside the list.
    object.insertValueInt(new Null("after"));
    EXPECT_EQ(ChildNames(object), (std::vector<std::string>{"first", "z", "b", "c", "end", "after"}));

    object.removeValueInt(c);
    // For a moment both the object and this pointer own the node. The removal on the next line
    // must come before either is destroyed, or the node would be freed twice.
    std::unique_ptr<Value> first(object.getValue("first"));
    object.removeValueInt(first.get());
    object.removeValueInt(a);  // not a child: nothing happens
    EXPECT_EQ(ChildNames(object), (std::vector<std::string>{"z", "b", "end", "after"}));
    EXPECT_EQ(c->parent(), nullptr);
    // Removed nodes stay alive and can be linked again.
    object.insertValueBeforeInt(object.getValue("z"), c);
    EXPECT_EQ(ChildNames(object), (std::vector<std::string>{"c", "z", "b", "end", "after"}));

    Object other;
    Null free;
    // The position node must be a child of the object called on. The node to insert lives on the
    // stack, which is fine only because the call refuses it; a linked one would be destroyed by
    // the object.
    EXPECT_THROW(object.insertValueBeforeInt(&other, &free), JsonError);
    EXPECT_THROW(a->swapValueInt(last), JsonError);  // a is no longer linked
    // Both were swapped out of the object and not linked again, so nothing else frees them.
    delete a;
    delete last;
}

TEST(ZBRJsonEdit, DestroyingADeepTreeDoesNotRecurse) {
    // Built by linking, deeper than the parser allows; destruction must not exhaust the stack.
    std::unique_ptr<Array> top(new Array());
    Value* tip = top.get();
    // Each new array becomes the only child of the one before, so a destructor that called itself
    // for each level would need 200000 nested calls.
    for (int i = 0; i < 200000; ++i) {
        Array* next = new Array();
        tip->insertValueInt(next);
        tip = next;
    }
    tip->insertValueInt(new Number(1));
    // Destroys the whole chain here, inside the test body; getting past this line is the result
    // being tested.
    top.reset();
    SUCCEED();
}

// ---------------------------------------------------------------------------------------------
// Traversal and printing

TEST(ZBRJsonPrint, CompactOutputRoundTrips) {
    // Each text is already in compact form, so parsing and printing must give it back byte for
    // byte. "-0" shows that the sign of zero survives, and the member with the empty name shows
    // that its name is still printed.
    const char* texts[] = {
        "{\"a\":[1,true,null],\"b\":\"x\"}", "[]", "{}", "[[],{},[[1]],{\"\":false}]", "-0", "\"\"",
    };
    for (const char* text : texts) {
        Root root(text);
        EXPECT_EQ(Print(root), text);
    }
}

TEST(ZBRJsonPrint, StringsAreEscaped) {
    struct Case {
        std::string text;
        std::string printed;
    };
    const Case cases[] = {
        {"line\nbreak", "\"line\\nbreak\""}, {std::string("\x01", 1), "\"\\u0001\""},
        {"\x1f\x7f", "\"\\u001f\x7f\""},     {"\b\t\f\r", "\"\\b\\t\\f\\r\""},
        {"q\"b\\s/", "\"q\\\"b\\\\s/\""},    {"caf\xC3\xA9", "\"caf\xC3\xA9\""},
    };
    for (const Case& c : cases) {
        Object object;
        // The same text serves as name and as value, so both are checked for the same escaping.
        object.linkValue(c.text.c_str(), new String(c.text));
        EXPECT_EQ(Print(object), "{" + c.printed + ":" + c.printed + "}") << c.printed;
    }
}

TEST(ZBRJsonPrint, NumbersUseSixteenSignificantDigits) {
    struct Case {
        double value;
        const char* printed;
    };
    const Case cases[] = {
        {2500, "2500"},
        {0.1, "0.1"},
        {1.0 / 3, "0.3333333333333333"},
        {-1.5, "-1.5"},
        {1e20, "1e+20"},
        {1e-7, "1e-07"},
        {123456789012345678.0, "1.234567890123457e+17"},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        // Settings chosen to get in the way: if they reached the number, 2500 would print as
        // 2500.000. The checks at the end make sure the printer puts them back after using its
        // own.
        out.precision(3);
        out.setf(std::ios_base::fixed);
        Printer printer(out);
        Number(c.value).traverse(printer);
        EXPECT_EQ(out.str(), c.printed);
        // The caller's stream settings are left as they were.
        EXPECT_EQ(out.precision(), 3);
        EXPECT_TRUE(out.flags() & std::ios_base::fixed);
    }
}

TEST(ZBRJsonPrint, PrettyOutputUsesIndentAndLineBreak) {
    // The empty object shows how pretty output is built: a line break follows the opening bracket
    // and another comes before the closing one, so with no children between them a blank line
    // remains.
    Root root("{\"a\":[1,{}],\"b\":\"x\"}");
    EXPECT_EQ(Print(root, true),
              "{\n"
              "\t\"a\" : [\n"
              "\t\t1,\n"
              "\t\t{\n"
              "\n"
              "\t\t}\n"
              "\t],\n"
              "\t\"b\" : \"x\"\n"
              "}");
    std::ostringstream out;
    // The indent is repeated once for each level, so null at depth two gets "....". The line break
    // can be any text as well.
    Printer custom(out, true, "..", "|");
    Root("[true,[null]]").traverse(custom);
    EXPECT_EQ(out.str(), "[|..true,|..[|....null|..]|]");
}

namespace {
// Records the calls and stops at the leaf named in `stopAt`.
class RecordingVisitor : public Visitor {
public:
    std::vector<std::string> calls;
    // With the default empty text an unnamed leaf matches and stops its parent's children, so a
    // full walk with this visitor needs leaves that have names, as the tree used below has.
    std::string stopAt;
    bool enterResult = true;

    bool enter(const Value& node) override {
        calls.push_back("enter " + node.getNameStr());
        return enterResult;
    }
    bool visit(const String& node) override { return leaf(node, node.getValueStr()); }
    bool visit(const Number& node) override { return leaf(node, "number"); }
    bool visit(const Boolean& node) override { return leaf(node, "boolean"); }
    bool visit(const Null& node) override { return leaf(node, "null"); }
    bool exit(const Value& node) override {
        calls.push_back("exit " + node.getNameStr());
        return true;
    }

private:
    bool leaf(const Value& node, const std::string& what) {
        // Recorded before the name is compared, so the leaf that stops the walk is still in the
        // list.
        calls.push_back(what);
        return node.getNameStr() != stopAt;
    }
};
}  // namespace

TEST(ZBRJsonTraverse, StopsWhereTheVisitorSaysAndStillExits) {
    Root root("{\"o\":{\"a\":1,\"b\":\"s\",\"c\":null},\"d\":true}");
    RecordingVisitor all;
    EXPECT_TRUE(root.traverse(all));
    // The root itself is not reported; the unnamed "enter " and "exit " belong to the top object.
    EXPECT_EQ(all.calls, (std::vector<std::string>{"enter ", "enter o", "number", "s", "null", "exit o",
                                                   "boolean", "exit "}));

    // A false from a leaf ends its parent's children; the parent's exit still runs and decides.
    RecordingVisitor stopping;
    stopping.stopAt = "b";
    root.getObject()->getObject("o")->traverse(stopping);
    EXPECT_EQ(stopping.calls, (std::vector<std::string>{"enter o", "number", "s", "exit o"}));

    // Refusing at enter skips the children but not the exit call. As exit returns true, the
    // traversal as a whole still reports true.
    RecordingVisitor refusing;
    refusing.enterResult = false;
    EXPECT_TRUE(root.traverse(refusing));
    EXPECT_EQ(refusing.calls, (std::vector<std::string>{"enter ", "exit "}));

    RecordingVisitor empty;
    // A root without a top value has nothing to visit: no calls are made and the result is true.
    EXPECT_TRUE(Root().traverse(empty));
    EXPECT_TRUE(empty.calls.empty());
}

namespace {

// What a reader made of a text: the error's message, or "" and the tree.
struct Reading {
    // Held by pointer, so the tree stays at its address when the Reading is returned by value.
    std::unique_ptr<Root> root{new Root()};
    std::string error;
};

// The reader is passed as a member function, so parse() and parseStepwise() run through the same
// code. The root is created outside the try block, which keeps the partial tree when the read
// throws.
Reading ReadWith(const std::string& text, void (Root::*read)(const char*)) {
    Reading reading;
    try {
        ((*reading.root).*read)(text.c_str());
    } catch (const JsonError& e) {
        reading.error = e.what();
    }
    return reading;
}

std::string Nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

struct ReaderCase {
    std::string text;
    bool fast;  // whether the fast reader takes it
};

const ReaderCase kReaderCases[] = {
    {"{\"frames\":{\"a.png\":{\"frame\":{\"x\":2,\"y\":4},\"rotated\":false,\"trimmed\":true}},\"meta\":"
     "null}",
     true},
    {" [ 1 , -2 , 0 , -0 , 1.5e3 , 2E-2 , 1e+2 , 0.1234567890123456789 , 123456789012345678901234567890 ] \n",
     true},
    {"[1e-300, 4.9e-324, 1e400, -1e400, 9007199254740993, 0.30000000000000004, 1.7976931348623157e308]",
     true},
    {"[-]", true},  // a minus alone is negative zero to both
    {"[\"q\\\"b\\\\s\\/n\\nt\\tb\\bf\\fr\\r\", \"caf\xc3\xa9\", \"\"]", true},
    {"{\"a\":1,\"a\":{},\"b\":[],\"\":[true,false,null,[]]}", true},
    {Nested(Root::kMaxDepth), true},
    // Left to the stepwise reader.
    {Nested(Root::kMaxDepth + 1), false},
    {"5", false},
    {"\"top\"", false},
    {"[1] tail", false},
    {"[1][2]", false},
    {"[\"\\u00e9\\ud83d\\ude00\"]", false},
    {"[\"\\u0000\"]", false},
    {"[\"\\udc00\"]", false},
    {"[\"\\a\"]", false},
    {"[01]", false},
    {"[1.]", false},
    {"[1e]", false},
    {"[1.5.3]", false},
    {"[-a]", false},
    {"[truex]", false},
    {"{\"a\" 1}", false},
    {"[1,", false},
    {"[\"open", false},
    {"", false},
    {"[\"\xff\"]", false},
};

}  // namespace

TEST(ZBRJsonReaders, TheFastReaderTakesStrictDocumentsAndGivesTheStepwiseTree) {
    for (const ReaderCase& c : kReaderCases) {
        // Cut to 80 characters because the nesting cases are long runs of brackets.
        SCOPED_TRACE(c.text.substr(0, 80));
        Root fast;
        // A marker: it must be gone after a successful fast read and still be there after a
        // refused one.
        fast.linkValue(new String("before"));
        // An ASSERT, because the branches below rely on the table's answer: with another result
        // they would compare the wrong document.
        ASSERT_EQ(fast.parseFast(c.text.c_str()), c.fast);
        const Reading stepwise = ReadWith(c.text, &Root::parseStepwise);
        if (c.fast) {
            EXPECT_EQ(stepwise.error, "");
            EXPECT_EQ(zbrtest::JsonDocumentDifference(*stepwise.root, fast), "");
        } else {
            // Refused: the document is left as it was.
            ASSERT_EQ(fast.childCount(), 1);
            EXPECT_EQ(fast.firstChild()->toString()->getValueStr(), "before");
        }
        // Whichever reader parse() uses, it gives the stepwise reader's tree, or its error and
        // partial tree.
        const Reading parsed = ReadWith(c.text, &Root::parse);
        EXPECT_EQ(parsed.error, stepwise.error);
        EXPECT_EQ(zbrtest::JsonDocumentDifference(*stepwise.root, *parsed.root), "");
    }
}

TEST(ZBRJsonReaders, ParseReplacesTheTopValueEitherWay) {
    // One text for each path: the array is taken by the fast reader, while a bare number is left
    // to the stepwise one.
    for (const char* text : {"[1,2]", "7"}) {
        Root root("{\"old\":true}");
        root.parse(text);
        ASSERT_EQ(root.childCount(), 1);
        EXPECT_EQ(Print(root), text);
    }
    Root root("[1]");
    root.parse(nullptr);
    EXPECT_EQ(Print(root), "[1]");
    // Null counts as refused, so parseFast() returns false where parse() just leaves the document
    // alone.
    EXPECT_FALSE(root.parseFast(nullptr));
}
