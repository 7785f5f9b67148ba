// The SAX parser stand-in: event order, attribute lists, encodings, malformed
// documents and reading files from disk and from the app package.
#include "engine/SAXParser.h"

#include "support/TempAppFolders.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Writes every event as one line.
class RecordingDelegator : public engine::SAXDelegator {
public:
    // The attributes arrive as one flat array of alternating names and values that ends with a
    // null pointer, so the loop steps by two: {"x", "1", "y", "2", null} adds " x=1 y=2". A null
    // array is taken as no attributes.
    void startElement(void*, const char* name, const char** atts) override {
        std::string line = std::string("start ") + name;
        for (int i = 0; atts && atts[i]; i += 2) line += std::string(" ") + atts[i] + "=" + atts[i + 1];
        events.push_back(line);
    }
    void endElement(void*, const char* name) override { events.push_back(std::string("end ") + name); }
    // Text goes to its own string, so the tests check its content but not its place between the
    // events. Appending keeps the result the same if the parser hands over one run of text in
    // several pieces, and the length is used because s is not assumed to end in a zero.
    void textHandler(void*, const char* s, int len) override { text.append(s, len); }

    std::vector<std::string> events;
    std::string text;
};

class SAXParserTest : public zbrtest::TempAppFoldersTest {
protected:
    // Leaves out init on purpose: the caller decides whether the parser is initialised, which
    // RefusesToParseBeforeInit depends on.
    bool Parse(const std::string& xml) {
        parser.setDelegator(&delegator);
        return parser.parse(xml.data(), xml.size());
    }
    engine::SAXParser parser;
    RecordingDelegator delegator;
};

TEST_F(SAXParserTest, DeliversElementsAndAttributesInDocumentOrder) {
    ASSERT_TRUE(parser.init("UTF-8"));
    ASSERT_TRUE(
        Parse("<?xml version=\"1.0\"?><Motion duration=\"3\"><Source x=\"1\" y=\"2\"/>"
              "<Keyframe index=\"1\">hi<Color alphaMultiplier=\"0.5\"/></Keyframe></Motion>"));
    // An empty-element tag such as Source yields both a start and an end line, just like a pair of
    // tags.
    std::vector<std::string> expected = {"start Motion duration=3",
                                         "start Source x=1 y=2",
                                         "end Source",
                                         "start Keyframe index=1",
                                         "start Color alphaMultiplier=0.5",
                                         "end Color",
                                         "end Keyframe",
                                         "end Motion"};
    EXPECT_EQ(delegator.events, expected);
    EXPECT_EQ(delegator.text, "hi");
    EXPECT_TRUE(parser.lastError().empty());
}

TEST_F(SAXParserTest, AcceptsOnlyKnownEncodings) {
    struct Case {
        const char* encoding;
        bool accepted;
    } cases[] = {{"UTF-8", true},   {"utf-8", true}, {"ISO-8859-1", true},
                 {"EBCDIC", false}, {"", false},     {nullptr, false}};
    for (const Case& c : cases) {
        // A new parser for each case keeps an encoding accepted earlier from influencing the next
        // result.
        engine::SAXParser p;
        // The conditional is needed because the null case cannot be streamed as a C string.
        EXPECT_EQ(p.init(c.encoding), c.accepted) << (c.encoding ? c.encoding : "(null)");
    }
}

TEST_F(SAXParserTest, RefusesToParseBeforeInit) {
    EXPECT_FALSE(Parse("<a/>"));
    EXPECT_TRUE(delegator.events.empty());
}

TEST_F(SAXParserTest, MalformedDocumentsFailAfterDeliveringWhatCameBefore) {
    ASSERT_TRUE(parser.init("UTF-8"));
    EXPECT_FALSE(Parse("<a><b x=\"1\"/><c></a>"));
    // Start a, start b and end b all precede the mismatched end tag, hence at least three. The
    // assertion also guards the indexing below.
    ASSERT_GE(delegator.events.size(), 3u);
    EXPECT_EQ(delegator.events[0], "start a");
    EXPECT_EQ(delegator.events[1], "start b x=1");
    EXPECT_FALSE(parser.lastError().empty());

    // In turn: no input, no markup, an unquoted attribute value, a wrong end tag and a second root
    // element.
    for (const char* bad : {"", "not xml", "<a x=1/>", "<a></b>", "<a/><b/>"}) {
        engine::SAXParser p;
        ASSERT_TRUE(p.init("UTF-8"));
        EXPECT_FALSE(p.parse(bad, strlen(bad))) << bad;
    }
}

TEST_F(SAXParserTest, ParsesWithoutADelegator) {
    ASSERT_TRUE(parser.init("UTF-8"));
    const std::string xml = "<a><b/></a>";
    EXPECT_TRUE(parser.parse(xml.data(), xml.size()));
}

TEST_F(SAXParserTest, ReadsFilesFromDocumentsPackageAndFullPaths) {
    folders.SetPackagedAssets({{"tweens/packaged.xml", "<p/>"}});
    zbrtest::TempAppFolders::WriteDocument("doc.xml", "<d/>");
    // The first two names must reach the same packaged file, with or without the "assets/" prefix.
    struct Case {
        std::string name;
        std::string firstEvent;
    } cases[] = {
        {"tweens/packaged.xml", "start p"},
        {"assets/tweens/packaged.xml", "start p"},
        {"doc.xml", "start d"},
        {zbrtest::TempAppFolders::DocumentsPath() + "/doc.xml", "start d"},
    };
    for (const Case& c : cases) {
        engine::SAXParser p;
        RecordingDelegator d;
        ASSERT_TRUE(p.init("UTF-8"));
        p.setDelegator(&d);
        ASSERT_TRUE(p.parse(c.name)) << c.name << ": " << p.lastError();
        ASSERT_FALSE(d.events.empty());
        EXPECT_EQ(d.events[0], c.firstEvent) << c.name;
    }
    ASSERT_TRUE(parser.init("UTF-8"));
    // The one-argument parse takes a file name, whereas the two-argument form takes the document
    // itself.
    EXPECT_FALSE(parser.parse(std::string("missing.xml")));
    EXPECT_FALSE(parser.parse(std::string("")));
}

}  // namespace
