#include "engine/audio/placeholder_synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string_view>

namespace engine {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kPi = kTwoPi / 2.0;

uint32_t hashName(std::string_view text) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (char c : text) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return h;
}

// A small fixed generator (splitmix64): the same seed gives the same stream everywhere.
class Noise {
 public:
  explicit Noise(uint64_t seed) : state_(seed) {}
  uint64_t next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }  // [0, 1)
  double white() { return 2.0 * uniform() - 1.0; }                          // [-1, 1)

 private:
  uint64_t state_;
};

// Noise by index, for the music, which is rendered in any order.
double noiseAt(uint32_t seed, int64_t index) {
  uint32_t x = seed ^ static_cast<uint32_t>(index) ^ static_cast<uint32_t>(index >> 32) * 0x27d4eb2du;
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  x ^= x >> 16;
  return static_cast<double>(x) / 2147483648.0 - 1.0;
}

// A second-order filter; the coefficients may be set anew at every sample (sweeps).
class Biquad {
 public:
  void lowPass(double hz, double q, int rate) { set(hz, q, rate, Shape::Low); }
  void highPass(double hz, double q, int rate) { set(hz, q, rate, Shape::High); }
  void bandPass(double hz, double q, int rate) { set(hz, q, rate, Shape::Band); }
  double step(double x) {
    double y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
  }

 private:
  enum class Shape { Low, High, Band };
  void set(double hz, double q, int rate, Shape shape) {
    double w = kTwoPi * std::clamp(hz, 10.0, 0.45 * rate) / rate;
    double c = std::cos(w);
    double alpha = std::sin(w) / (2.0 * q);
    double a0 = 1.0 + alpha;
    switch (shape) {
      case Shape::Low:
        b0_ = b2_ = (1.0 - c) / 2.0 / a0;
        b1_ = (1.0 - c) / a0;
        break;
      case Shape::High:
        b0_ = b2_ = (1.0 + c) / 2.0 / a0;
        b1_ = -(1.0 + c) / a0;
        break;
      case Shape::Band:
        b0_ = alpha / a0;
        b1_ = 0.0;
        b2_ = -alpha / a0;
        break;
    }
    a1_ = -2.0 * c / a0;
    a2_ = (1.0 - alpha) / a0;
  }
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// D major pentatonic: D E F# A B, as semitones above D.
constexpr int kPentatonic[] = {0, 2, 4, 7, 9};
double pentatonicHz(int baseMidi, int step) {
  int octave = step >= 0 ? step / 5 : -((-step + 4) / 5);
  int degree = step - octave * 5;
  return midiHz(baseMidi + 12 * octave + kPentatonic[degree]);
}

// The number in a name ("Sparkle68.mp3" -> 68), or -1.
int nameNumber(const std::string& file) {
  std::string stem = std::filesystem::path(file).stem().string();
  int value = -1;
  for (char c : stem) {
    if (c >= '0' && c <= '9') {
      value = (value < 0 ? 0 : value) * 10 + (c - '0');
      if (value > 1000000) value %= 1000000;
    } else if (value >= 0) {
      break;
    }
  }
  return value;
}

// Soft fades at both ends (no click where the sound starts or is cut), then scaled so that its
// highest sample is kPlaceholderPeak.
std::vector<int16_t> finish(std::vector<double>& wave, int rate) {
  const size_t n = wave.size();
  const size_t fadeIn = std::min(n / 4, static_cast<size_t>(0.002 * rate));
  const size_t fadeOut = std::min(n / 4, static_cast<size_t>(0.010 * rate));
  for (size_t i = 0; i < fadeIn; ++i) wave[i] *= static_cast<double>(i) / fadeIn;
  for (size_t i = 0; i < fadeOut; ++i) wave[n - 1 - i] *= static_cast<double>(i) / fadeOut;
  double peak = 0.0;
  for (double v : wave) peak = std::max(peak, std::fabs(v));
  std::vector<int16_t> out(n);
  const double scale = peak > 1e-12 ? kPlaceholderPeak * 32767.0 / peak : 0.0;
  for (size_t i = 0; i < n; ++i) out[i] = static_cast<int16_t>(std::lround(wave[i] * scale));
  return out;
}

// One partial of a struck or plucked sound: a sine dying away exponentially, after a short
// linear attack.
struct Partial {
  double start;   // seconds
  double hz;
  double amp;
  double decay;   // seconds to fall to 1/e
  double attack;  // seconds
};

// Adds the partials to `w`. Each advances by a rotation a sample (no sine or exponential per
// sample), so a chord of a dozen partials costs a few milliseconds; it stops once it is inaudible.
void addPartials(std::vector<double>& w, int rate, const std::vector<Partial>& partials) {
  for (const Partial& p : partials) {
    const double step = kTwoPi * p.hz / rate;
    const double fade = std::exp(-1.0 / (p.decay * rate));
    const double c = std::cos(step) * fade, s = std::sin(step) * fade;
    const auto first = static_cast<size_t>(std::max(0L, std::lround(p.start * rate)));
    const auto attack = static_cast<size_t>(std::max(1L, std::lround(p.attack * rate)));
    double re = p.amp, im = 0.0;  // amp * e^(i n step) * fade^n; the sample is its imaginary part
    for (size_t i = first, n = 0; i < w.size(); ++i, ++n) {
      w[i] += (n < attack ? static_cast<double>(n) / attack : 1.0) * im;
      const double next = re * c - im * s;
      im = re * s + im * c;
      re = next;
      if ((n & 1023) == 0 && std::fabs(re) + std::fabs(im) < 1e-6 * p.amp) break;
    }
  }
}

// A bell: a few partials, the higher ones dying sooner.
void addBell(std::vector<Partial>& out, double start, double hz, double amp, double decay) {
  const double ratios[] = {1.0, 2.0, 3.0, 5.4}, amps[] = {1.0, 0.45, 0.18, 0.10}, decays[] = {1.0, 0.6, 0.4, 0.2};
  for (int k = 0; k < 4; ++k) out.push_back({start, hz * ratios[k], amp * amps[k], decay * decays[k], 0.003});
}

// A plucked string: bright at first, mellowing as it dies away.
void addPluck(std::vector<Partial>& out, double start, double hz, double amp, double decay) {
  out.push_back({start, hz, amp, decay, 0.004});
  out.push_back({start, 2.0 * hz, 0.5 * amp, 1.0 / (1.0 / decay + 1.0 / 0.08), 0.004});
  out.push_back({start, 3.0 * hz, 0.25 * amp, 1.0 / (1.0 / decay + 1.0 / 0.04), 0.004});
}

void click(std::vector<double>& w, int rate, Noise& noise) {
  const double high = 1600.0 + 500.0 * noise.uniform();
  const double low = 600.0 + 250.0 * noise.uniform();
  Biquad soften;
  soften.lowPass(4500.0, 0.7, rate);
  for (size_t i = 0; i < w.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    double v = 0.8 * std::sin(kTwoPi * high * t) * std::exp(-t / 0.006) +
               0.6 * std::sin(kTwoPi * low * t) * std::exp(-t / 0.02) + 0.4 * noise.white() * std::exp(-t / 0.0015);
    w[i] = soften.step(v);
  }
}

void chime(std::vector<double>& w, int rate, const std::vector<double>& chord) {
  std::vector<Partial> partials;
  for (size_t k = 0; k < chord.size(); ++k) {
    bool last = k + 1 == chord.size();
    addBell(partials, 0.075 * k, chord[k], 0.6 + 0.4 * k / chord.size(), last ? 0.45 : 0.3);
  }
  addPartials(w, rate, partials);
}

void jingle(std::vector<double>& w, int rate, uint32_t seed) {
  // Four motifs of pentatonic steps, rising to a held note over a soft chord.
  static constexpr int kMotifs[4][4] = {{0, 2, 3, 5}, {0, 1, 2, 5}, {2, 3, 4, 7}, {0, 3, 2, 5}};
  const int* motif = kMotifs[(seed >> 3) % 4];
  const int base = 62 + kPentatonic[seed % 5];  // from D4 up
  const double seconds = static_cast<double>(w.size()) / rate;
  const double step = std::min(0.11, seconds / 8.0);
  std::vector<Partial> partials;
  for (int k = 0; k < 4; ++k) addPluck(partials, step * k, pentatonicHz(base, motif[k]), 1.0, k == 3 ? 0.35 : 0.15);
  for (int k : {0, 2, 3}) addPluck(partials, 3.0 * step, pentatonicHz(base - 12, k), 0.25, 0.4);
  addPartials(w, rate, partials);
}

// Slowly changing values (filter sweeps, swells) are set anew every kControlFrames samples.
constexpr size_t kControlFrames = 32;

void water(std::vector<double>& w, int rate, Noise& noise) {
  const double seconds = static_cast<double>(w.size()) / rate;
  Biquad low, high;
  low.lowPass(1800.0, 0.7, rate);
  high.highPass(150.0, 0.7, rate);
  struct Bubble {
    double start, hz, amp;
  };
  std::vector<Bubble> bubbles(static_cast<size_t>(30.0 * seconds) + 1);
  for (Bubble& b : bubbles) b = {noise.uniform() * seconds, 450.0 + 900.0 * noise.uniform(), 0.2 + 0.3 * noise.uniform()};
  std::sort(bubbles.begin(), bubbles.end(), [](const Bubble& a, const Bubble& b) { return a.start < b.start; });
  constexpr double kBubbleSeconds = 0.06;
  const double attack = std::min(0.06, seconds / 4.0);
  const double release = std::min(0.2, seconds / 3.0);
  size_t firstLive = 0;
  double flow = 1.0;
  for (size_t i = 0; i < w.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    if (i % kControlFrames == 0) flow = 0.75 + 0.25 * std::sin(kTwoPi * 5.3 * t + 2.0 * std::sin(kTwoPi * 1.7 * t));
    double v = 1.6 * high.step(low.step(noise.white())) * flow;
    while (firstLive < bubbles.size() && bubbles[firstLive].start + kBubbleSeconds < t) ++firstLive;
    for (size_t k = firstLive; k < bubbles.size() && bubbles[k].start <= t; ++k) {
      double x = t - bubbles[k].start;
      if (x > kBubbleSeconds) continue;
      // A bubble rises in pitch as it dies away.
      v += bubbles[k].amp * std::sin(kTwoPi * bubbles[k].hz * (x + 30.0 * x * x)) * std::exp(-x / 0.012);
    }
    double env = std::min({1.0, t / attack, (seconds - t) / release});
    w[i] = v * std::max(0.0, env);
  }
}

void scrape(std::vector<double>& w, int rate, Noise& noise) {
  const double seconds = static_cast<double>(w.size()) / rate;
  const int strokes = std::max(1, static_cast<int>(std::lround(seconds / 0.43)));
  const double period = seconds / strokes;
  Biquad band;
  double swell = 0.0, grit = 1.0;
  for (size_t i = 0; i < w.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    int stroke = std::min(strokes - 1, static_cast<int>(t / period));
    double intoStroke = t - stroke * period;
    if (i % kControlFrames == 0) {
      swell = std::sin(kPi * intoStroke / period);
      // Back and forth round the bowl: the two ways sound a little apart.
      band.bandPass((stroke % 2 ? 2100.0 : 1800.0) + 900.0 * swell, 3.0, rate);
    }
    if (i % 8 == 0) grit = 0.55 + 0.45 * (std::sin(kTwoPi * 95.0 * t + 3.0 * std::sin(kTwoPi * 13.0 * t)) > 0.0);
    double v = 2.5 * band.step(noise.white()) * grit * swell * swell;
    // The spoon knocks the bowl as each stroke turns.
    if (intoStroke < 0.06) v += 0.25 * std::sin(kTwoPi * 780.0 * intoStroke) * std::exp(-intoStroke / 0.01);
    w[i] = v;
  }
}

void rub(std::vector<double>& w, int rate, Noise& noise) {
  const double seconds = static_cast<double>(w.size()) / rate;
  Biquad low, body;
  low.lowPass(700.0, 0.7, rate);
  body.bandPass(320.0, 1.5, rate);
  double env = 0.0;
  for (size_t i = 0; i < w.size(); ++i) {
    if (i % kControlFrames == 0) {
      double t = static_cast<double>(i) / rate;
      env = std::pow(std::sin(kPi * t / seconds), 1.2) * (0.85 + 0.15 * std::sin(kTwoPi * 7.0 * t));
    }
    double n = noise.white();
    w[i] = (low.step(n) + 0.8 * body.step(n)) * env;
  }
}

void whoosh(std::vector<double>& w, int rate, Noise& noise) {
  const double seconds = static_cast<double>(w.size()) / rate;
  Biquad band, low;
  low.lowPass(400.0, 0.7, rate);
  double level = 0.0;
  for (size_t i = 0; i < w.size(); ++i) {
    if (i % kControlFrames == 0) {
      double x = static_cast<double>(i) / rate / seconds;
      double u = x < 0.45 ? x / 0.45 : (1.0 - x) / 0.55;  // up to the middle, then away
      band.bandPass(250.0 * std::pow(10.0, u), 1.2, rate);
      level = std::pow(std::max(0.0, u), 1.5);
    }
    double n = noise.white();
    w[i] = (band.step(n) + 0.5 * low.step(n)) * level;
  }
}

}  // namespace

std::vector<double> chimeChord(const PlaceholderSound& sound) {
  // Five roots times six shapes: any 30 consecutive numbers get 30 different chords.
  static constexpr int kShapes[6][5] = {{0, 2, 3, 5, -1}, {0, 1, 3, 5, -1}, {0, 2, 4, 5, -1},
                                        {0, 3, 5, 7, -1}, {0, 1, 2, 3, 5},  {0, 2, 5, 7, 10}};
  int number = nameNumber(sound.file);
  int index = number >= 0 ? number % 30 : static_cast<int>(hashName(sound.file) % 30);
  const int root = index % 5;
  const int* shape = kShapes[index / 5];
  std::vector<double> chord;
  for (int k = 0; k < 5 && shape[k] >= 0; ++k) chord.push_back(pentatonicHz(74, root + shape[k]));  // from D5
  return chord;
}

std::vector<int16_t> synthesizeEffect(const PlaceholderSound& sound, int rate) {
  const double seconds = std::clamp(sound.seconds, 0.02, 600.0);
  std::vector<double> wave(static_cast<size_t>(std::lround(seconds * rate)), 0.0);
  const uint32_t seed = hashName(sound.file);
  Noise noise(seed);
  switch (sound.kind) {
    case SoundKind::Click:
      click(wave, rate, noise);
      break;
    case SoundKind::Chime:
      chime(wave, rate, chimeChord(sound));
      break;
    case SoundKind::Jingle:
      jingle(wave, rate, seed);
      break;
    case SoundKind::Water:
      water(wave, rate, noise);
      break;
    case SoundKind::Scrape:
      scrape(wave, rate, noise);
      break;
    case SoundKind::Rub:
      rub(wave, rate, noise);
      break;
    case SoundKind::Whoosh:
      whoosh(wave, rate, noise);
      break;
    case SoundKind::Music: {
      std::vector<int16_t> out(wave.size());
      renderMusic(0, out.size(), out.data(), rate);
      return out;
    }
  }
  return finish(wave, rate);
}

// --- The music ---------------------------------------------------------------------------------

namespace {

constexpr double kEighth = 60.0 / 96.0 / 2.0;  // seconds
constexpr double kBar = 8 * kEighth;
constexpr double kMaster = 0.4;  // under the effects: two of them and the tune together stay below full scale

struct Note {
  double start;
  double length;  // held for this long, then released
  double hz;
  double amp;
  enum class Voice { Melody, Bass, Dum, Tak } voice;
};

// How long a voice still sounds after its note's length.
double tailOf(Note::Voice voice) {
  switch (voice) {
    case Note::Voice::Melody:
      return 0.8;
    case Note::Voice::Bass:
      return 2.5;
    case Note::Voice::Dum:
      return 1.2;
    case Note::Voice::Tak:
      return 0.4;
  }
  return 1.0;
}

struct Phrase {
  // Four bars as (MIDI note, eighths) pairs, 0 a rest; the bass note of each bar.
  std::vector<std::pair<int, int>> melody;
  int bass[4];
};

std::vector<Note> composeTune() {
  const Phrase a{{{69, 2}, {71, 2}, {74, 3}, {71, 1}, {69, 2}, {66, 2}, {64, 4},
                  {62, 2}, {64, 2}, {66, 2}, {69, 2}, {71, 3}, {69, 1}, {69, 4}},
                 {50, 45, 47, 45}};
  const Phrase a2{{{69, 2}, {71, 2}, {74, 3}, {71, 1}, {69, 2}, {66, 2}, {64, 4},
                   {62, 2}, {64, 2}, {66, 2}, {69, 2}, {64, 2}, {66, 2}, {62, 4}},
                  {50, 45, 47, 50}};
  const Phrase b{{{74, 2}, {76, 2}, {78, 2}, {76, 2}, {74, 3}, {71, 1}, {69, 4},
                  {71, 2}, {74, 2}, {69, 2}, {66, 2}, {64, 6}, {0, 2}},
                 {47, 45, 47, 52}};
  const Phrase c{{{66, 4}, {69, 4}, {71, 4}, {69, 2}, {66, 2}, {64, 4}, {62, 2}, {64, 2}, {66, 8}},
                 {50, 47, 52, 50}};
  const Phrase* arrangement[] = {&a, &a2, &b, &c, &b, &a2};  // 24 bars: one minute

  std::vector<Note> notes;
  double barStart = 0.0;
  for (const Phrase* phrase : arrangement) {
    double t = barStart;
    for (auto [midi, eighths] : phrase->melody) {
      // A little weight on the first beat of a bar.
      bool downbeat = std::fmod(t + 1e-9, kBar) < 1e-6;
      if (midi != 0) notes.push_back({t, eighths * kEighth, midiHz(midi), downbeat ? 0.26 : 0.22, Note::Voice::Melody});
      t += eighths * kEighth;
    }
    for (int bar = 0; bar < 4; ++bar) {
      double start = barStart + bar * kBar;
      notes.push_back({start, kBar, midiHz(phrase->bass[bar]), 0.12, Note::Voice::Bass});
      // A light hand drum: the low stroke on 1 and on the "and" of 3, the high strokes between;
      // every fourth bar turns its last stroke into a low one.
      struct Stroke {
        int eighth;
        bool low;
        double amp;
      };
      const Stroke pattern[] = {{0, true, 1.0},  {2, false, 0.6}, {4, false, 0.5},
                                {5, true, 0.75}, {6, false, 0.7}, {7, bar == 3, bar == 3 ? 0.6 : 0.35}};
      for (const Stroke& s : pattern)
        notes.push_back({start + s.eighth * kEighth, 0.0, s.low ? 70.0 : 520.0, 0.16 * s.amp,
                         s.low ? Note::Voice::Dum : Note::Voice::Tak});
    }
    barStart += 4 * kBar;
  }
  // The tails of the last notes ring on into the next pass: copies one loop earlier.
  const size_t count = notes.size();
  for (size_t i = 0; i < count; ++i) {
    Note early = notes[i];
    early.start -= kMusicLoopSeconds;
    if (early.start + early.length + tailOf(early.voice) > 0.0) notes.push_back(early);
  }
  return notes;
}

const std::vector<Note>& tune() {
  static const std::vector<Note> notes = composeTune();
  return notes;
}

// Rounded to whole cycles a loop, so the drone joins the next pass without a seam.
double loopHz(double hz) { return std::round(hz * kMusicLoopSeconds) / kMusicLoopSeconds; }

double drone(double t) {
  static const double d = loopHz(midiHz(50)), a = loopHz(midiHz(57));
  double swell = 0.8 + 0.2 * std::sin(kTwoPi * t / 20.0);
  return swell * (0.05 * (std::sin(kTwoPi * d * t) + 0.3 * std::sin(kTwoPi * 2.0 * d * t)) +
                  0.04 * std::sin(kTwoPi * a * t));
}

double voice(const Note& n, double x, int64_t frameInNote) {
  switch (n.voice) {
    case Note::Voice::Melody: {
      double env = std::min(1.0, x / 0.012) * (0.5 + 0.5 * std::exp(-x / 0.25));
      if (x > n.length) env *= std::exp(-(x - n.length) / 0.09);
      // The second and third harmonics from the first: sin 2a = 2 sin a cos a, sin 3a = sin a (3 - 4 sin² a).
      double s = std::sin(kTwoPi * n.hz * x), c = std::cos(kTwoPi * n.hz * x);
      return n.amp * env * (s + 0.6 * s * c + 0.1 * s * (3.0 - 4.0 * s * s));
    }
    case Note::Voice::Bass: {
      double env = std::min(1.0, x / 0.01) * std::exp(-x / 0.6);
      double s = std::sin(kTwoPi * n.hz * x), c = std::cos(kTwoPi * n.hz * x);
      return n.amp * env * (s + 0.4 * s * c);
    }
    case Note::Voice::Dum: {
      // The skin's pitch falls just after the stroke.
      double phase = kTwoPi * (n.hz * x + 50.0 * 0.04 * (1.0 - std::exp(-x / 0.04)));
      return n.amp * std::min(1.0, x / 0.002) * std::exp(-x / 0.2) * std::sin(phase);
    }
    case Note::Voice::Tak: {
      double ring = 0.5 * std::sin(kTwoPi * n.hz * x) * std::exp(-x / 0.06);
      double slap = 0.5 * (noiseAt(0x7a4b, frameInNote) - noiseAt(0x7a4b, frameInNote - 1)) * std::exp(-x / 0.02);
      return n.amp * std::min(1.0, x / 0.001) * (ring + slap);
    }
  }
  return 0.0;
}

// Frames [first, first + count) of one pass, all inside it, a block at a time: each block sums
// only the notes that sound in it. No allocation: the player calls this on its audio thread.
void renderPass(int64_t first, size_t count, int16_t* out, int rate) {
  constexpr size_t kBlock = 1024;
  // Far more than ever sound at once (a few melody notes, two bass notes, the drum's tails).
  std::array<const Note*, 64> active;
  size_t live = 0;
  for (size_t done = 0; done < count; done += kBlock) {
    const size_t n = std::min(kBlock, count - done);
    const int64_t from = first + static_cast<int64_t>(done);
    const double t0 = static_cast<double>(from) / rate;
    const double t1 = static_cast<double>(from + static_cast<int64_t>(n)) / rate;
    live = 0;
    for (const Note& note : tune())
      if (live < active.size() && note.start < t1 && note.start + note.length + tailOf(note.voice) > t0)
        active[live++] = &note;
    for (size_t i = 0; i < n; ++i) {
      const int64_t frame = from + static_cast<int64_t>(i);
      const double t = static_cast<double>(frame) / rate;
      double v = drone(t);
      for (size_t k = 0; k < live; ++k) {
        const Note* note = active[k];
        double x = t - note->start;
        if (x < 0.0 || x > note->length + tailOf(note->voice)) continue;
        v += voice(*note, x, frame - static_cast<int64_t>(std::llround(note->start * rate)));
      }
      out[done + i] = static_cast<int16_t>(std::lround(std::clamp(kMaster * v, -1.0, 1.0) * 32767.0));
    }
  }
}

}  // namespace

int64_t musicLoopFrames(int rate) { return static_cast<int64_t>(std::llround(kMusicLoopSeconds * rate)); }

void renderMusic(int64_t first, size_t count, int16_t* out, int rate) {
  const int64_t loop = musicLoopFrames(rate);
  int64_t at = ((first % loop) + loop) % loop;
  while (count > 0) {
    size_t part = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(count), loop - at));
    renderPass(at, part, out, rate);
    out += part;
    count -= part;
    at = 0;
  }
}

}  // namespace engine
