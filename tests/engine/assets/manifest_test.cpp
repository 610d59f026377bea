/*
 * Checks how manifest text becomes a table of picture names with sizes and kinds. Name patterns
 * are first expanded on their own through expandNamePattern, then as part of whole manifests given
 * to parse, whose rows are read back with find. A LogCapture made before the parse collects the
 * warnings, which ties a refused row to its source name and line number. The last test loads the
 * bundled manifests from disk and accepts no log line at all.
 */
#include "engine/assets/manifest.h"

#include <gtest/gtest.h>

#include "engine/assets/asset_paths.h"
#include "test_support.h"

namespace engine {
namespace {

using Names = std::vector<std::string>;

TEST(NamePattern, ExpandsRangesAndListsAsCartesianProduct) {
  struct Case {
    const char* pattern;
    Names expected;
  };
  // A range may run downwards, a leading zero in the first bound pads the numbers to that width
  // (08..11 gives 08, 09, 10, 11), and an empty list item adds nothing to the name.
  const Case cases[] = {
      {"plain.png", {"plain.png"}},
      {"a{1..3}.png", {"a1.png", "a2.png", "a3.png"}},
      {"x{3..1}", {"x3", "x2", "x1"}},
      {"f{08..11}", {"f08", "f09", "f10", "f11"}},
      {"btn_{on,off}_{1..2}.png", {"btn_on_1.png", "btn_on_2.png", "btn_off_1.png", "btn_off_2.png"}},
      {"a{,_hd}.png", {"a.png", "a_hd.png"}},
      {"{5..5}", {"5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    auto names = expandNamePattern(c.pattern);
    ASSERT_TRUE(names);
    EXPECT_EQ(*names, c.expected);
  }

  // The last group varies fastest: _1_1 to _1_10 take indexes 0 to 9, so _2_1 lands at index 10.
  auto panel = expandNamePattern("MV_panelItem_{1..12}_{1..10}.png");
  ASSERT_TRUE(panel);
  ASSERT_EQ(panel->size(), 120u);
  EXPECT_EQ(panel->front(), "MV_panelItem_1_1.png");
  EXPECT_EQ((*panel)[10], "MV_panelItem_2_1.png");
  EXPECT_EQ(panel->back(), "MV_panelItem_12_10.png");
}

TEST(NamePattern, RejectsMalformedPatterns) {
  // Two of these are well formed but too large: {1..400}{1..400} would give 160000 names and
  // {0..999999} a million.
  const char* bad[] = {"a{1..}", "a{x..3}", "a{1..3",           "a}b",        "{{1..2}}",
                       "a{}b",   "a{12}b",  "{1..400}{1..400}", "{0..999999}"};
  for (const char* pattern : bad) {
    SCOPED_TRACE(pattern);
    std::string error;
    EXPECT_FALSE(expandNamePattern(pattern, &error));
    EXPECT_FALSE(error.empty());
  }
}

// A short row may not stand for a huge amount of text: a long literal repeated by a range is
// refused as a whole (the name count alone stays under its cap here), and the rows around it load.
TEST(NamePattern, RefusesPatternsWhoseNamesAddUpTooLong) {
  // 1000 letters times 10000 names is about 10 MB of text from a row of little more than 1000
  // characters.
  const std::string longName(1000, 'n');
  std::string error;
  EXPECT_FALSE(expandNamePattern(longName + "{1..10000}.png", &error));
  EXPECT_NE(error.find("bytes"), std::string::npos) << error;
  // Groups multiply, so 100 x 100 again gives 10000 names, each longer than the literal between
  // them.
  EXPECT_FALSE(expandNamePattern("{1..100}" + longName + "{1..100}", &error));

  // These 1000 names have 101 to 104 characters each, a little over 100 kB together, and are still
  // accepted.
  auto justUnder = expandNamePattern(std::string(100, 'n') + "{1..1000}");
  ASSERT_TRUE(justUnder);
  EXPECT_EQ(justUnder->size(), 1000u);

  test::LogCapture log;
  AssetManifest manifest;
  manifest.parse("before.png 10x10\n" + longName + "{1..10000}.png 10x10\nafter.png 10x10\n", "big.txt");
  EXPECT_EQ(manifest.size(), 2u);
  EXPECT_NE(manifest.find("before.png"), nullptr);
  EXPECT_NE(manifest.find("after.png"), nullptr);
  // The refused row gives a single warning, not one for each name it would have produced.
  EXPECT_EQ(log.count(LogLevel::Warning, "big.txt:2: "), 1);
}

TEST(Manifest, ParsesRowsKindsCommentsAndOverrides) {
  test::LogCapture log;
  AssetManifest manifest;
  // The text opens with a UTF-8 byte order mark and mixes CRLF with LF and tabs with blanks. None
  // of these may end up in a name or cause a warning.
  manifest.parse(
      "\xEF\xBB\xBF# the demo's pictures\n"
      "\n"
      "HM_Bg1.jpg 1024x768 background   # the first backdrop\r\n"
      "brush.png\t64x64\tdisc\n"
      "MV_panelItem_{1..12}_{1..10}.png 120x120\n"
      "video-button.png 90x90 lock\n"
      "MV_panelItem_3_{4,5}.png 50x60 button\n"
      "\"level bg.jpg\" 1024x768 background\n",
      "first.txt");
  // A second parse adds to the same table, so the other rows of first.txt must still be found
  // below.
  manifest.parse("brush.png 40x40 disc\n", "second.txt");
  EXPECT_TRUE(log.lines().empty());

  struct Expect {
    const char* name;
    int width, height;
    const char* kind;
  };
  // A row without a kind becomes a card. The list {4,5} overrides two names of the earlier range,
  // so 3_4 changes while 3_6 keeps 120x120.
  const Expect expected[] = {
      {"HM_Bg1.jpg", 1024, 768, "background"},
      {"brush.png", 40, 40, "disc"},  // the later file wins
      {"MV_panelItem_12_10.png", 120, 120, "card"},
      {"MV_panelItem_3_4.png", 50, 60, "button"},  // the later row wins
      {"MV_panelItem_3_6.png", 120, 120, "card"},
      {"video-button.png", 90, 90, "lock"},
      {"level bg.jpg", 1024, 768, "background"},  // quoted: the blank is kept
      {"ui/video-button.png", 90, 90, "lock"},    // folders fall back to the last part
  };
  for (const Expect& e : expected) {
    SCOPED_TRACE(e.name);
    const ManifestEntry* row = manifest.find(e.name);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->width, e.width);
    EXPECT_EQ(row->height, e.height);
    EXPECT_EQ(row->kind, e.kind);
  }
  // The range stops at 12, and the comment behind the byte order mark must not have become a row.
  EXPECT_EQ(manifest.find("MV_panelItem_13_1.png"), nullptr);
  EXPECT_EQ(manifest.find("# the demo's pictures"), nullptr);
}

TEST(Manifest, BadRowsWarnWithFileAndLineAndAreSkipped) {
  test::LogCapture log;
  AssetManifest manifest;
  manifest.parse(
      "good.png 10x10\n"
      "nosize.png\n"
      "badsize.png 10by10\n"
      "zero.png 0x10\n"
      "huge.png 100000x10\n"
      "kind.png 10x10 spark!ly\n"
      "extra.png 10x10 card more\n"
      "pattern{1..}.png 10x10\n"
      "\"open quote.png 10x10\n"
      "also-good.png 20x30 particle\n"
      "word.png 20x30 sparkly_2-b\n",  // any word: a kind the program may register
      "rows.txt");
  EXPECT_NE(manifest.find("good.png"), nullptr);
  EXPECT_NE(manifest.find("also-good.png"), nullptr);
  ASSERT_NE(manifest.find("word.png"), nullptr);
  EXPECT_EQ(manifest.find("word.png")->kind, "sparkly_2-b");
  EXPECT_EQ(manifest.size(), 3u);
  ASSERT_EQ(log.lines().size(), 8u);
  for (int line = 2; line <= 9; ++line)
    EXPECT_EQ(log.count(LogLevel::Warning, "rows.txt:" + std::to_string(line) + ": "), 1) << "line " << line;
  EXPECT_EQ(log.count(LogLevel::Warning, "'spark!ly'"), 1);

  EXPECT_FALSE(manifest.loadFile("/nonexistent/manifest.txt"));
  EXPECT_EQ(log.count(LogLevel::Warning, "/nonexistent/manifest.txt"), 1);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The shipped manifests parse cleanly and give the mechanical pictures their looks.
TEST(Manifest, BundledManifestsHaveNoBadRows) {
  test::LogCapture log;
  AssetPaths paths = AssetPaths::standard(BW_SOURCE_DIR "/assets");
  // With an empty list the loop below would pass without loading anything.
  ASSERT_FALSE(paths.manifests.empty());
  AssetManifest manifest;
  for (const std::string& file : paths.manifests) EXPECT_TRUE(manifest.loadFile(file));
  // The capture keeps log lines off stderr, so each one is repeated here as a failure message,
  // whatever its level.
  for (const auto& [level, line] : log.lines()) ADD_FAILURE() << line;

  const ManifestEntry* brush = manifest.find("brush.png");
  ASSERT_NE(brush, nullptr);
  EXPECT_EQ(brush->kind, "disc");
  const ManifestEntry* lock = manifest.find("video-button.png");
  ASSERT_NE(lock, nullptr);
  EXPECT_EQ(lock->kind, "lock");
}

}  // namespace
}  // namespace engine
