/*
 * Parses small property lists held in strings, reads the resulting tree back by key, and decodes
 * short base64 strings. Accepted input is checked value by value; refused input has to yield no
 * root and an error text containing an expected phrase. The helpers supply balanced markup around
 * a body, so a refusal comes from the body itself. Size and depth limits are passed with the call.
 */
#include "engine/particles/plist.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// The body is pasted in unescaped, so it must already be XML: a literal & has to arrive as &amp;.
std::string wrap(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + body + "</dict></plist>";
}

TEST(Plist, RealAndIntegerReadAlikeAndMissingNumbersReadZero) {
  std::string error;
  auto root = parsePlist(wrap(R"(
      <key>maxParticles</key><real>48</real>
      <key>count</key><integer>48</integer>
      <key>spaced</key><integer>
        7 </integer>
      <key>negative</key><real>-1.5e2</real>
      <key>plus</key><real>+0.25</real>
      <key>name</key><string>sparkle.png</string>
      <key>escaped</key><string>a &amp; b &lt;c&gt; &#x41;</string>
      <key>on</key><true/><key>off</key><false/>)"),
                         &error);
  ASSERT_TRUE(root) << error;
  EXPECT_EQ(root->numberFor("maxParticles"), 48.0);
  EXPECT_EQ(root->numberFor("count"), 48.0);
  EXPECT_EQ(root->numberFor("spaced"), 7.0);
  EXPECT_EQ(root->numberFor("negative"), -150.0);
  EXPECT_EQ(root->numberFor("plus"), 0.25);
  EXPECT_EQ(root->numberFor("absent"), 0.0);
  EXPECT_EQ(root->numberFor("name"), 0.0);  // a string is not a number
  EXPECT_EQ(root->stringFor("name"), "sparkle.png");
  EXPECT_EQ(root->stringFor("escaped"), "a & b <c> A");
  EXPECT_EQ(root->stringFor("absent"), "");
  EXPECT_EQ(root->numberFor("on"), 1.0);
  // The argument is the opposite of the expected result, so a call that merely handed it back
  // would fail here.
  EXPECT_FALSE(root->find("off")->asBoolean(true));
}

TEST(Plist, NestedValuesAreKeptAndRepeatedKeysKeepTheLast) {
  std::string error;
  auto root = parsePlist(wrap(R"(
      <key>list</key><array><integer>1</integer><string>two</string><dict><key>x</key><real>3</real></dict></array>
      <key>blob</key><data> TWFu
        TWE= </data>
      <key>dup</key><real>1</real><key>dup</key><real>2</real>
      <key>empty</key><dict/>)"),
                         &error);
  ASSERT_TRUE(root) << error;
  const PlistValue* list = root->find("list");
  ASSERT_TRUE(list && list->isArray());
  ASSERT_EQ(list->size(), 3u);
  EXPECT_EQ(list->items()[0].asNumber(), 1.0);
  EXPECT_EQ(list->items()[1].asString(), "two");
  EXPECT_EQ(list->items()[2].numberFor("x"), 3.0);
  // The blob is split by blanks and a line break. Joined, TWFu gives the three bytes of Man and
  // TWE= the two of Ma.
  const std::vector<uint8_t> manMa{'M', 'a', 'n', 'M', 'a'};
  EXPECT_EQ(root->find("blob")->asData(), manMa);
  EXPECT_EQ(root->numberFor("dup"), 2.0);
  // Five pairs are written but dup counts once, leaving list, blob, dup and empty.
  EXPECT_EQ(root->keys().size(), 4u);
  EXPECT_TRUE(root->find("empty")->isDict());
}

TEST(Plist, PublicDoctypeIsAcceptedAndUndeclaredEntitiesAreNotExpanded) {
  std::string error;
  // Spelled out without wrap, because a DOCTYPE has to stand between the XML declaration and the
  // root element.
  auto root = parsePlist(
      "<?xml version=\"1.0\"?>\n"
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      "<plist version=\"1.0\"><dict><key>s</key><string>&lol;</string></dict></plist>",
      &error);
  ASSERT_TRUE(root) << error;
  EXPECT_EQ(root->stringFor("s"), "&lol;");
}

// Opening and closing tags match in number, so the text stays well-formed at every depth and only
// the nesting limit can refuse it.
std::string nested(int levels) {
  std::string open, close;
  for (int i = 0; i < levels; ++i) {
    open += "<array>";
    close += "</array>";
  }
  return wrap("<key>deep</key>" + open + close);
}

TEST(Plist, MalformedFilesFailWithAMessage) {
  struct Case {
    const char* what;
    std::string text;
    const char* message;  // a part of the expected reason
  };
  // Cases about the root or the prolog are written whole; the others go through wrap. A number
  // must use up its entire text, so 12abc is refused despite its leading 12, and inf is refused
  // although strtod would read it.
  const Case cases[] = {
      {"empty", "", "empty"},
      {"not xml", "\x89PNG garbage", "XML error"},
      {"unclosed tag", "<plist><dict><key>a</key><real>1</real></dict>", "XML error"},
      {"mismatched tag", wrap("<key>a</key><real>1</integer>"), "XML error"},
      {"wrong root", "<dict><key>a</key><real>1</real></dict>", "root element is <dict>"},
      {"plist of an array", "<plist><array/></plist>", "expected <dict>"},
      {"empty plist", "<plist></plist>", "empty"},
      {"two roots", "<plist><dict/></plist><plist><dict/></plist>", "more than one root"},
      {"entity declaration",
       "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY lol \"lol\"><!ENTITY lol2 \"&lol;&lol;&lol;\">]>"
       "<plist><dict><key>a</key><string>&lol2;</string></dict></plist>",
       "DOCTYPE"},
      {"too deep", nested(40), "nesting deeper than 32"},
      {"very deep", nested(100000), "nesting deeper"},
      {"bad base64", wrap("<key>d</key><data>TW@u</data>"), "base64"},
      {"bad number", wrap("<key>n</key><real>12abc</real>"), "bad number"},
      {"empty number", wrap("<key>n</key><integer> </integer>"), "empty <integer>"},
      {"infinite number", wrap("<key>n</key><real>inf</real>"), "bad number"},
      {"key without value", wrap("<key>a</key>"), "has no value"},
      {"value without key", wrap("<real>1</real>"), "expects <key>"},
      {"unknown element", wrap("<key>a</key><float>1</float>"), "unknown element <float>"},
      {"element in a string", wrap("<key>a</key><string>x<b/>y</string>"), "holds an element"},
      {"stray text", wrap("junk<key>a</key><real>1</real>"), "text outside"},
  };
  for (const Case& c : cases) {
    // Declared inside the loop, so a message left by an earlier case cannot satisfy this one.
    std::string error;
    auto root = parsePlist(c.text, &error);
    EXPECT_FALSE(root) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
  }
}

TEST(Plist, SizeAndDepthLimitsAreOptions) {
  // Two arrays inside the root dict: a limit of 1 refuses them and 2 lets them through, so the
  // dict does not use up a level. The XML declaration alone is longer than 16 bytes.
  std::string text = wrap("<key>a</key><array><array/></array>");
  std::string error;
  EXPECT_FALSE(parsePlist(text, &error, PlistLimits{.maxBytes = 16}));
  EXPECT_NE(error.find("over the limit"), std::string::npos) << error;
  EXPECT_FALSE(parsePlist(text, &error, PlistLimits{.maxDepth = 1}));
  EXPECT_TRUE(parsePlist(text, &error, PlistLimits{.maxDepth = 2})) << error;
}

TEST(Plist, MissingFileIsAnError) {
  std::string error;
  EXPECT_FALSE(loadPlistFile("/nonexistent/particles/none.plist", &error));
  EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

TEST(Base64, DecodesPaddedUnpaddedAndSpacedTextAndRefusesTheRest) {
  struct Case {
    const char* text;
    bool ok;
    std::string bytes;
  };
  // Each character carries six bits. TQ holds twelve, enough for the byte M with four left over,
  // while a lone T cannot fill one byte. Padding may be left out or split by whitespace, but data
  // after it or a third = is refused.
  const Case cases[] = {
      {"", true, ""},          {"TWFu", true, "Man"},     {"TWE=", true, "Ma"},  {"TWE", true, "Ma"},
      {"TQ==", true, "M"},     {"TQ", true, "M"},         {" T W\nF u\r\n", true, "Man"},
      {"/+8=", true, "\xff\xef"},
      {"T", false, ""},        {"TW@u", false, ""},       {"TQ=a", false, ""},   {"TQ===", false, ""},
      {"TWFu-A==", false, ""}, {"TQ=\n=", true, "M"},
  };
  for (const Case& c : cases) {
    auto decoded = base64Decode(c.text);
    // This has to stop the test on a mismatch, since the lines below dereference the optional.
    ASSERT_EQ(decoded.has_value(), c.ok) << '"' << c.text << '"';
    if (c.ok) {
      EXPECT_EQ(std::string(decoded->begin(), decoded->end()), c.bytes) << c.text;
    }
  }
}

}  // namespace
}  // namespace engine
