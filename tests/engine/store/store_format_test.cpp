/*
 * Checks that the store encoder and decoder are exact inverses and that the decoder refuses
 * anything else. Hand-built entries go through encodeStore and back, while damaged or invented
 * bytes go to the decoder through decodeExact, which hands it a buffer with nothing after the
 * input. Because a checksum mismatch can hide the parser's own checks, withCrc puts a correct
 * trailer on bad bodies. The random test has no expected answers, so it relies on
 * expectCanonicalOrRefused: re-encoding accepted input must give back the same bytes.
 */
#include "engine/store/store_format.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <bit>
#include <cstdio>
#include <limits>
#include <vector>

#include "engine/base/random.h"

namespace engine {
namespace {

StoreValue boolValue(bool v) { return {StoreValue::Kind::Bool, v ? 1u : 0u}; }
StoreValue floatValue(float v) { return {StoreValue::Kind::Float, std::bit_cast<uint32_t>(v)}; }
StoreValue floatBits(uint32_t bits) { return {StoreValue::Kind::Float, bits}; }

StoreEntries trickyEntries() {
  StoreEntries e;
  e[""] = boolValue(true);
  e["with space"] = boolValue(false);
  e["line\nbreak"] = floatValue(0.1f);
  // The explicit length of 10 is needed: built from the bare literal, the string would end at the
  // nul and hold only "nul".
  e[std::string("nul\0inside", 10)] = floatValue(-0.0f);
  e["\xff\xfe bytes"] = floatValue(std::numeric_limits<float>::denorm_min());
  e["crc32 00000000\n"] = floatValue(1.17549435e-38f);
  e["inf"] = floatValue(std::numeric_limits<float>::infinity());
  e["nan payload"] = floatBits(0x7fc01234u);
  e["max"] = floatValue(std::numeric_limits<float>::max());
  // A key of exactly the greatest allowed length must still be accepted.
  e[std::string(kMaxStoreKeyLength, 'k')] = floatValue(-3.5f);
  return e;
}

// Decodes from a heap buffer of exactly the input's size, so an over-read shows under ASan.
StoreDecodeResult decodeExact(const std::string& bytes, StoreEntries& out) {
  // A std::string keeps a terminating nul after its data, so reading one byte too far there would
  // go unnoticed; the vector has no such spare byte.
  std::vector<char> exact(bytes.begin(), bytes.end());
  return decodeStore(std::string_view(exact.data(), exact.size()), out);
}

std::string withCrc(const std::string& body) {
  uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
  char trailer[32];
  // The trailer is always 15 bytes: "crc32 " is 6, the zero-padded hex 8 and the newline 1. The
  // random test relies on this length.
  std::snprintf(trailer, sizeof trailer, "crc32 %08lx\n", crc);
  return body + trailer;
}

// Whatever the decoder accepts must be exactly what the encoder writes for those entries.
void expectCanonicalOrRefused(const std::string& bytes) {
  StoreEntries out;
  StoreDecodeResult r = decodeExact(bytes, out);
  if (r.ok) {
    EXPECT_EQ(encodeStore(out), bytes);
  } else {
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(r.error.empty());
  }
}

TEST(StoreFormat, RoundTripKeepsKeysAndFloatBitsExactly) {
  StoreEntries in = trickyEntries();
  StoreEntries out;
  StoreDecodeResult r = decodeExact(encodeStore(in), out);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(out, in);

  StoreEntries none;
  ASSERT_TRUE(decodeExact(encodeStore({}), none).ok);
  EXPECT_TRUE(none.empty());
}

TEST(StoreFormat, RefusesEveryTruncationAndEverySingleByteChange) {
  StoreEntries in;
  in["unlocked.level3"] = boolValue(true);
  in["score"] = floatValue(1234.5f);
  const std::string good = encodeStore(in);
  StoreEntries out;
  // Starts at 0, the empty file, and stops one byte short of the whole.
  for (size_t n = 0; n < good.size(); ++n) {
    EXPECT_FALSE(decodeExact(good.substr(0, n), out).ok) << "truncated to " << n;
  }
  for (size_t i = 0; i < good.size(); ++i) {
    // No mask is zero, so the byte really changes. 0x20 swaps letter case: a hex 'a' in the
    // trailer becomes 'A', the same number, and must still be refused.
    for (unsigned flip : {0x01u, 0x20u, 0x80u, 0xffu}) {
      std::string bad = good;
      bad[i] = static_cast<char>(static_cast<unsigned char>(bad[i]) ^ flip);
      EXPECT_FALSE(decodeExact(bad, out).ok) << "byte " << i << " ^ " << flip;
    }
    std::string inserted = good;
    inserted.insert(i, 1, 'x');
    EXPECT_FALSE(decodeExact(inserted, out).ok) << "insert at " << i;
  }
  EXPECT_FALSE(decodeExact(good + "\n", out).ok);
}

// Bodies with a correct checksum, so the parser itself is what refuses them.
TEST(StoreFormat, RefusesMalformedBodiesEvenWithAGoodChecksum) {
  struct Case {
    const char* what;
    std::string body;
  };
  // The 9999 case really contains its 9999 key bytes, so only the length limit can refuse it; the
  // 9000 case runs past the end of the input.
  const Case cases[] = {
      {"no magic", "bw-stor 1\n"},
      {"newer version", "bw-store 2\n"},
      {"version with leading zero", "bw-store 01\n"},
      {"unknown type", "bw-store 1\nx 1 a 1\n"},
      {"key longer than the file", "bw-store 1\nb 9000 a 1\n"},
      {"key longer than allowed", "bw-store 1\nb 9999 " + std::string(9999, 'a') + " 1\n"},
      {"length with leading zero", "bw-store 1\nb 01 a 1\n"},
      {"length too many digits", "bw-store 1\nb 00000000000000000001 a 1\n"},
      {"negative length", "bw-store 1\nb -1 a 1\n"},
      {"bool not 0 or 1", "bw-store 1\nb 1 a 2\n"},
      {"upper-case hex", "bw-store 1\nf 1 a 3F800000\n"},
      {"short hex", "bw-store 1\nf 1 a 3f80000\n"},
      {"missing newline", "bw-store 1\nb 1 a 1"},
      {"repeated key", "bw-store 1\nb 1 a 1\nb 1 a 0\n"},
      {"keys out of order", "bw-store 1\nb 1 b 1\nb 1 a 0\n"},
      {"carriage return", "bw-store 1\r\nb 1 a 1\n"},
  };
  for (const Case& c : cases) {
    StoreEntries out;
    StoreDecodeResult r = decodeExact(withCrc(c.body), out);
    EXPECT_FALSE(r.ok) << c.what;
    // With a repeated key the first entry is well formed, yet it must not be left in the output.
    EXPECT_TRUE(out.empty()) << c.what;
  }
  // A well-formed body through the same helper must pass, which shows that the refusals above come
  // from the bodies and not from the trailer.
  StoreEntries out;
  EXPECT_TRUE(decodeExact(withCrc("bw-store 1\nb 1 a 1\nf 1 b 3f800000\n"), out).ok);
}

TEST(StoreFormat, ReaderSurvivesRandomAndMutatedBytes) {
  seedRandom(20240611);
  auto randomBytes = [](size_t n) {
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(random32() & 0xff);
    return s;
  };
  // Pieces that look like the format, so random assemblies reach deep into the parser.
  const std::vector<std::string> pieces = {
      "b ",  "f ",  "1 ",         "0 ",         "4096 ", "9 ", "a ", "k ",
      "1\n", "0\n", "3f800000\n", "ffffffff\n", " ",     "\n", "x",  std::string(1, '\0')};
  const std::string valid = encodeStore(trickyEntries());

  for (int round = 0; round < 300; ++round) {
    // Plain noise, with and without a valid header.
    std::string noise = randomBytes(random32() % 512);
    expectCanonicalOrRefused(noise);
    expectCanonicalOrRefused("bw-store 1\n" + noise);

    // Random assemblies of real tokens under a correct checksum.
    std::string body = "bw-store 1\n";
    int tokens = static_cast<int>(random32() % 40);
    for (int t = 0; t < tokens; ++t) body += pieces[random32() % pieces.size()];
    expectCanonicalOrRefused(withCrc(body));

    // A valid file with a few random edits and maybe a cut.
    std::string mutated = valid;
    int edits = 1 + static_cast<int>(random32() % 4);
    for (int e = 0; e < edits; ++e) {
      size_t at = random32() % mutated.size();
      switch (random32() % 3) {
        case 0:
          mutated[at] = static_cast<char>(random32() & 0xff);
          break;
        case 1:
          mutated.erase(at, 1 + random32() % 8);
          break;
        default:
          mutated.insert(at, randomBytes(1 + random32() % 8));
          break;
      }
      // An erase can remove the last bytes, and the next modulo by the size would then divide by
      // zero.
      if (mutated.empty()) mutated = "b";
    }
    if (random32() % 4 == 0) mutated.resize(random32() % mutated.size());
    expectCanonicalOrRefused(mutated);
    // Drops the last 15 bytes, the old trailer's length, and adds a fresh one so the edits get
    // past the checksum; 15 bytes or fewer leave an empty body.
    expectCanonicalOrRefused(withCrc(mutated.substr(0, mutated.size() > 15 ? mutated.size() - 15 : 0)));
  }
}

}  // namespace
}  // namespace engine
