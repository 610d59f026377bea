/*
 * Feeds rows of text to the sound list and checks which rows survive, how many warnings the others
 * raise and which placeholder a file name then leads to. The last two tests read lists from disk:
 * the bundled one, and a pair where an override folder wins row by row.
 */
#include "engine/audio/sound_list.h"

#include <gtest/gtest.h>

#include "engine/assets/asset_paths.h"
#include "tests/engine/audio/audio_test_support.h"

namespace engine {
namespace {

using test::TempAssets;
using test::WarningCount;

TEST(SoundList, RowsGiveKindAndLengthAndBadRowsWarnAndAreSkipped) {
  WarningCount warnings;
  SoundList list;
  // Seven of these rows are bad: the unquoted blanks, the unknown kind, four forms of the Wax row
  // and the open quote.
  list.parse(
      "# comment\n"
      "\n"
      "Stir.mp3 scrape 4.33   # the stir\n"
      "\"Good Job.mp3\"  jingle\n"
      "Nice.mp3\n"
      "Good Job.mp3 jingle\n"           // blanks without quotes
      "Osm.mp3 chirp\n"                 // unknown kind
      "Wax.mp3 rub 0\n"                 // length not above 0
      "Wax.mp3 rub 1e9\n"               // absurd length
      "Wax.mp3 rub 0.7s\n"              // not a number
      "Wax.mp3 rub 0.73 extra\n"        // too many words
      "\"open.mp3 rub\n"                // no closing quote
      "Stir.mp3 scrape 2\n",            // replaces the first row
      "list.txt");
  EXPECT_EQ(warnings.count(), 7u);
  EXPECT_NE(warnings.last().find("list.txt:12:"), std::string::npos);
  // Stir, Good Job and Nice remain. Wax has no valid row, so it never enters the list.
  EXPECT_EQ(list.size(), 3u);
  ASSERT_TRUE(list.find("Good Job.mp3"));
  EXPECT_EQ(list.find("Good Job.mp3")->kind, SoundKind::Jingle);
  // A row with a name alone is kept as an entry without a kind, unlike a bad row, which leaves no
  // entry.
  EXPECT_FALSE(list.find("Nice.mp3")->kind);
  EXPECT_EQ(list.find("Stir.mp3")->seconds, 2.0);
  EXPECT_FALSE(list.find("Osm.mp3"));
}

TEST(SoundList, APlaceholderTakesTheRowThenTheNameThenAClick) {
  SoundList list;
  list.parse("Stir.mp3 scrape 4.33\n\"object in.mp3\" whoosh\nNice.mp3\nnew.mp3 music\nLong.mp3 music 9\n", "l");
  struct Case {
    const char* file;
    bool music;
    SoundKind kind;
    double seconds;
  };
  // Names that are not listed are matched by the words in them, whatever their case and folder:
  // "sub/towel RUB.mp3" gives a rub. The music flag beats the row, so Stir plays 60 s there and
  // not its listed 4.33 s.
  const Case cases[] = {
      {"Stir.mp3", false, SoundKind::Scrape, 4.33},
      {"object in.mp3", false, SoundKind::Whoosh, defaultSoundSeconds(SoundKind::Whoosh)},
      {"Nice.mp3", false, SoundKind::Click, defaultSoundSeconds(SoundKind::Click)},  // listed, tells nothing
      {"Sparkle68.mp3", false, SoundKind::Chime, defaultSoundSeconds(SoundKind::Chime)},
      {"sub/towel RUB.mp3", false, SoundKind::Rub, defaultSoundSeconds(SoundKind::Rub)},
      {"Color fill tap.mp3", false, SoundKind::Click, defaultSoundSeconds(SoundKind::Click)},
      {"GS_Water.mp3", false, SoundKind::Water, defaultSoundSeconds(SoundKind::Water)},
      {"Stir.mp3", true, SoundKind::Music, 60.0},  // on the music channel, always the tune
      {"Long.mp3", false, SoundKind::Music, 60.0},  // the tune's length is its own
      {"", false, SoundKind::Click, defaultSoundSeconds(SoundKind::Click)},
  };
  for (const Case& c : cases) {
    PlaceholderSound sound = list.placeholderFor(c.file, c.music);
    EXPECT_EQ(sound.kind, c.kind) << c.file;
    EXPECT_DOUBLE_EQ(sound.seconds, c.seconds) << c.file;
    // The name is handed back exactly as asked for, folder and case included, even when it is
    // empty.
    EXPECT_EQ(sound.file, c.file);
  }
}

TEST(SoundList, TheBundledListParsesCleanlyAndTimesTheSoundsTheGameTimes) {
  // Must exist before the list is loaded, or warnings raised by the load would not be counted.
  WarningCount warnings;
  SoundList list;
  ASSERT_TRUE(list.loadFile(BW_SOURCE_DIR "/assets/sounds.txt"));
  EXPECT_EQ(warnings.count(), 0u) << warnings.last();
  // Every listed name has a kind, from its row or its name.
  for (const std::string& name : list.names()) {
    const SoundListEntry* entry = list.find(name);
    EXPECT_TRUE(entry->kind || soundKindFromFileName(name)) << name;
  }
  struct Timed {
    const char* file;
    double seconds;
  };
  // The stir is not restarted for 4.33 s; the rubs run through throttles of these lengths.
  for (const Timed& t : {Timed{"Stir.mp3", 4.33}, Timed{"wax liquid rub.mp3", 0.73}, Timed{"soap rub.mp3", 1.28},
                         Timed{"towel RUB.mp3", 0.79}, Timed{"Shower.mp3", 0.4}})
    EXPECT_DOUBLE_EQ(list.placeholderFor(t.file, false).seconds, t.seconds) << t.file;
  EXPECT_EQ(list.placeholderFor("new.mp3", true).kind, SoundKind::Music);
  EXPECT_EQ(list.placeholderFor("Good Job.mp3", false).kind, SoundKind::Jingle);
}

TEST(SoundList, TheOverrideFolderListReplacesBundledRows) {
  TempAssets bundled, override;
  bundled.writeBytes("sounds.txt", "bell.mp3 chime\nhorn.mp3 jingle\n");
  override.writeBytes("sounds.txt", "bell.mp3 click 0.2\n");
  SoundList list = SoundList::forAssets(AssetPaths{.overrideDir = override.path(), .bundledDirs = {bundled.path()}});
  // The two lists are merged, not swapped: bell takes its kind from the override folder, while
  // horn, which is missing there, keeps its bundled row.
  EXPECT_EQ(list.placeholderFor("bell.mp3", false).kind, SoundKind::Click);
  EXPECT_EQ(list.placeholderFor("horn.mp3", false).kind, SoundKind::Jingle);
}

}  // namespace
}  // namespace engine
