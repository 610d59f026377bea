#!/usr/bin/env python3
"""The Android activity against the bridge: the real activity, the bridge's table (printed by
print_bridge_methods) and the exported names of the game's binary must agree, and every kind of
mismatch (a name, a signature, a modifier, a package, an export) must be found.

  activity_check_test.py --activity FILE --bridge-table PROGRAM --library BINARY [--nm NM]
"""

import argparse
import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import check_activity  # noqa: E402

ARGS = None


class ActivityCheck(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with open(ARGS.activity, encoding="utf-8") as f:
            cls.activity = f.read()
        cls.table = subprocess.run([ARGS.bridge_table], check=True, capture_output=True, text=True).stdout
        cls.exported = check_activity.exported_symbols(ARGS.nm, ARGS.library)

    def problems(self, activity=None, table=None, exported=None):
        return check_activity.check(self.activity if activity is None else activity,
                                    self.table if table is None else table,
                                    self.exported if exported is None else exported)

    def edited(self, old, new):
        self.assertIn(old, self.activity, "the activity changed: update this case")
        return self.activity.replace(old, new, 1)

    def test_the_activity_matches_the_bridge_and_the_library(self):
        self.assertEqual(self.problems(), [])
        # The check saw the whole table and the exports, not an empty one.
        _, hosts, natives = check_activity.parse_bridge_table(self.table)
        self.assertEqual(len(hosts), 9)  # the eight without arguments and SharePicture
        self.assertEqual(len(natives), 5)
        prefix = check_activity.native_symbol(check_activity.parse_activity(self.activity)[0], "")
        self.assertEqual(len({s for s in self.exported if s.startswith(prefix)}), 5)

    def test_a_wrong_activity_is_found(self):
        cases = [
            ("a host method renamed", "public static void RateUs()", "public static void RateUS()",
             "host method RateUs()V: the activity has no such method"),
            ("a host method taking an argument", "public static void showAd()",
             "public static void showAd(int where)", "host method showAd: the bridge looks up ()V, the activity has (I)V"),
            ("a host method returning a value", "public static void hide_banner_rect()",
             "public static boolean hide_banner_rect()", "the activity has ()Z"),
            ("a host method not static", "public static void hide_banner()", "public void hide_banner()",
             "host method hide_banner()V must be static"),
            ("a host method not public", "public static void loadInterstitialAd()",
             "static void loadInterstitialAd()", "host method loadInterstitialAd()V must be public"),
            ("a host method only in a comment", "public static void ShowInterstitialAd()",
             "// public static void ShowInterstitialAd() {}\n  public static void ShowInterstitialAds()",
             "host method ShowInterstitialAd()V: the activity has no such method"),
            ("a native method renamed", "callScaleMyView(float ratio);", "callScaleMyVeiw(float ratio);",
             "callback callScaleMyView(F)V: the activity declares no such native method"),
            ("a native method with another argument", "callSetRewardedVideoClosed(boolean rewarded);",
             "callSetRewardedVideoClosed(int rewarded);",
             "native method callSetRewardedVideoClosed: the activity declares (I)V, the game takes (Z)V"),
            ("a native method not static", "public static native void callSetRewardedVideoCompleted",
             "public native void callSetRewardedVideoCompleted", "callSetRewardedVideoCompleted must be static"),
            ("another package", "package org.bengaliwedding.game;", "package org.bengaliwedding.app;",
             "the activity is org/bengaliwedding/app/AppActivity"),
        ]
        for what, old, new, expected in cases:
            with self.subTest(what):
                problems = self.problems(activity=self.edited(old, new))
                self.assertTrue(any(expected in p for p in problems), problems)

    def test_a_renamed_native_method_is_missing_from_the_library_too(self):
        problems = self.problems(activity=self.edited("callScaleMyView(float ratio);",
                                                      "callScaleMyVeiw(float ratio);"))
        self.assertIn("native method callScaleMyVeiw: the library exports no "
                      "Java_org_bengaliwedding_game_AppActivity_callScaleMyVeiw", problems)
        self.assertIn("the library exports Java_org_bengaliwedding_game_AppActivity_callScaleMyView, "
                      "which the activity does not declare", problems)

    def test_a_library_that_differs_is_found(self):
        symbol = "Java_org_bengaliwedding_game_AppActivity_callSetRewardedInterstitialVideoClosed"
        self.assertIn(symbol, self.exported)
        problems = self.problems(exported=self.exported - {symbol})
        self.assertEqual(problems, ["native method callSetRewardedInterstitialVideoClosed: the library exports no "
                                    + symbol])
        extra = "Java_org_bengaliwedding_game_AppActivity_callSomethingElse"
        problems = self.problems(exported=self.exported | {extra})
        self.assertEqual(problems, ["the library exports %s, which the activity does not declare" % extra])

    def test_the_bridge_table_decides_what_is_looked_up(self):
        # The album's share method is in the bridge's table, as the activity has it.
        self.assertIn("host SharePicture (Ljava/lang/String;)V\n", self.table)
        table = self.table + "host SharePicture (Ljava/lang/String;)V\n"
        self.assertEqual(self.problems(table=table), [])
        for line, expected in [("host SharePicture (Ljava/io/File;)V\n", "the bridge looks up (Ljava/io/File;)V"),
                               ("host ShareScore ()V\n", "host method ShareScore()V: the activity has no such method"),
                               ("native callGoneAway (Z)V\n", "callback callGoneAway(Z)V")]:
            with self.subTest(line.strip()):
                problems = self.problems(table=self.table + line)
                self.assertTrue(any(expected in p for p in problems), problems)

    def test_java_types_map_to_their_descriptors(self):
        imports = {"File": "java/io/File"}
        for java, jni in [("int", "I"), ("boolean", "Z"), ("float[]", "[F"), ("String", "Ljava/lang/String;"),
                          ("String...", "[Ljava/lang/String;"), ("File", "Ljava/io/File;"),
                          ("java.util.List<String>", "Ljava/util/List;"), ("byte[][]", "[[B")]:
            with self.subTest(java):
                self.assertEqual(check_activity.descriptor(java, imports), jni)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--activity", required=True)
    parser.add_argument("--bridge-table", required=True)
    parser.add_argument("--library", required=True)
    parser.add_argument("--nm", default="nm")
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
