// Build step that synthesises the game's sounds into WAV files (44.1 kHz, mono, 16-bit):
//
//   synth_sounds OUT_FOLDER
//
// Every sound is made from sine tones, soft-filtered noise and smooth envelopes, and is
// scaled so its loudest sample sits at kPeakDbfs: small children play with the volume up, so
// nothing may be sharp or loud. The output is the same on every run (fixed noise seed).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kPeakDbfs = -12.0;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

using Samples = std::vector<double>;

int Frames(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

double MidiToHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// Deterministic white noise in -1..1.
class Noise {
 public:
  double Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<double>(state_ >> 11) / static_cast<double>(1ull << 52) - 1.0;
  }

 private:
  std::uint64_t state_ = 0x9E3779B97F4A7C15ull;
};

// One-pole low-pass; its complement gives the high-pass.
class OnePole {
 public:
  explicit OnePole(double cutoffHz) { SetCutoff(cutoffHz); }
  void SetCutoff(double hz) { a_ = 1.0 - std::exp(-kTwoPi * hz / kRate); }
  double Low(double x) { return y_ += a_ * (x - y_); }
  double High(double x) { return x - Low(x); }

 private:
  double a_ = 0.0;
  double y_ = 0.0;
};

// Percussive envelope: linear attack, exponential decay with time constant `decay`.
double Strike(double t, double attack, double decay) {
  if (t < 0.0) return 0.0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

// A tone whose pitch glides exponentially from `fromHz` to `toHz` over `glide` seconds, with
// a few harmonics (amplitudes relative to the fundamental), added into `out` at `start`.
struct Tone {
  double fromHz = 440.0;
  double toHz = 440.0;
  double glide = 0.0;
  double attack = 0.005;
  double decay = 0.2;
  double length = 1.0;
  double gain = 1.0;
  std::vector<double> harmonics{1.0};
};

// Adds the tone at `start` seconds; with `wrap` the tail past the end comes in at the start
// (for loops), otherwise it is cut.
void Add(Samples& out, double start, const Tone& tone, bool wrap = false) {
  const int first = Frames(start);
  const int count = Frames(tone.length);
  double phase = 0.0;
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double k = tone.glide > 0.0 ? std::min(t / tone.glide, 1.0) : 1.0;
    const double hz = tone.fromHz * std::pow(tone.toHz / tone.fromHz, k);
    phase += kTwoPi * hz / kRate;
    double v = 0.0;
    for (std::size_t h = 0; h < tone.harmonics.size(); ++h) {
      v += tone.harmonics[h] * std::sin(phase * static_cast<double>(h + 1));
    }
    // The last 5 ms fade to nothing so a cut tone never clicks.
    const double tailFade = std::min(1.0, (count - i) / (0.005 * kRate));
    const double s = v * tone.gain * Strike(t, tone.attack, tone.decay) * tailFade;
    int at = first + i;
    if (wrap) at %= static_cast<int>(out.size());
    if (at >= 0 && at < static_cast<int>(out.size())) out[static_cast<std::size_t>(at)] += s;
  }
}

// Noise through a low-pass whose cutoff moves from `fromHz` to `toHz`, shaped by `envelope`.
void AddNoise(Samples& out, Noise& noise, double start, double length, double fromHz, double toHz, double gain,
              const std::function<double(double)>& envelope, double highPassHz = 0.0) {
  OnePole low(fromHz);
  OnePole low2(fromHz);
  OnePole high(std::max(highPassHz, 1.0));
  const int first = Frames(start);
  const int count = Frames(length);
  for (int i = 0; i < count && first + i < static_cast<int>(out.size()); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double hz = fromHz * std::pow(toHz / fromHz, t / length);
    low.SetCutoff(hz);
    low2.SetCutoff(hz);
    double v = low2.Low(low.Low(noise.Next()));
    if (highPassHz > 0.0) v = high.High(v);
    out[static_cast<std::size_t>(first + i)] += v * gain * envelope(t);
  }
}

// Short linear fades at both ends of a one-shot sound, against clicks.
void FadeEnds(Samples& s, double inSeconds, double outSeconds) {
  const int in = std::min(Frames(inSeconds), static_cast<int>(s.size()));
  const int out = std::min(Frames(outSeconds), static_cast<int>(s.size()));
  for (int i = 0; i < in; ++i) s[static_cast<std::size_t>(i)] *= static_cast<double>(i) / in;
  for (int i = 0; i < out; ++i) s[s.size() - 1 - static_cast<std::size_t>(i)] *= static_cast<double>(i) / out;
}

void Normalise(Samples& s) {
  double peak = 0.0;
  for (double v : s) peak = std::max(peak, std::abs(v));
  if (peak <= 0.0) return;
  const double target = std::pow(10.0, kPeakDbfs / 20.0);
  for (double& v : s) v *= target / peak;
}

bool WriteWav(const std::filesystem::path& file, const Samples& samples) {
  std::vector<char> bytes;
  const auto put = [&](std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  const auto tag = [&](const char* four) { bytes.insert(bytes.end(), four, four + 4); };
  const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
  tag("RIFF");
  put(36 + dataSize, 4);
  tag("WAVE");
  tag("fmt ");
  put(16, 4);         // size of the format block
  put(1, 2);          // PCM
  put(1, 2);          // mono
  put(kRate, 4);      // frames per second
  put(kRate * 2, 4);  // bytes per second
  put(2, 2);          // bytes per frame
  put(16, 2);         // bits per sample
  tag("data");
  put(dataSize, 4);
  for (double v : samples) {
    const auto sample = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
    put(static_cast<std::uint16_t>(sample), 2);
  }
  const auto temporary = std::filesystem::path(file).concat(".part");
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temporary, file, ec);
  return !ec;
}

// --- the sounds ---

// A soft wooden "tock".
Samples Click() {
  Samples s(static_cast<std::size_t>(Frames(0.08)));
  Add(s, 0.0, {.fromHz = 1400, .toHz = 900, .glide = 0.02, .attack = 0.001, .decay = 0.012, .length = 0.08,
               .harmonics = {1.0, 0.25}});
  Noise noise;
  AddNoise(s, noise, 0.0, 0.01, 3000, 1500, 0.3, [](double t) { return Strike(t, 0.0005, 0.003); });
  FadeEnds(s, 0.0005, 0.01);
  return s;
}

// A round "bloop" that rises, as when a cork comes out.
Samples StampPop() {
  Samples s(static_cast<std::size_t>(Frames(0.18)));
  Add(s, 0.0, {.fromHz = 260, .toHz = 880, .glide = 0.06, .attack = 0.003, .decay = 0.045, .length = 0.18,
               .harmonics = {1.0, 0.3, 0.08}});
  FadeEnds(s, 0.001, 0.02);
  return s;
}

// A wet swoosh with a few bubbles.
Samples FillSplash() {
  Samples s(static_cast<std::size_t>(Frames(0.55)));
  Noise noise;
  AddNoise(s, noise, 0.0, 0.55, 2600, 500, 1.0, [](double t) { return Strike(t, 0.03, 0.12); }, 150);
  const double bubbles[][2] = {{0.05, 520}, {0.11, 690}, {0.17, 610}, {0.24, 780}, {0.31, 660}};
  for (const auto& b : bubbles) {
    Add(s, b[0], {.fromHz = b[1], .toHz = b[1] * 1.8, .glide = 0.04, .attack = 0.004, .decay = 0.025,
                  .length = 0.08, .gain = 0.35});
  }
  FadeEnds(s, 0.002, 0.05);
  return s;
}

// Two muffled clicks, the shutter opening and closing, over a small mechanical thump.
Samples CameraShutter() {
  Samples s(static_cast<std::size_t>(Frames(0.28)));
  Noise noise;
  for (double at : {0.0, 0.09}) {
    AddNoise(s, noise, at, 0.06, 5000, 2500, 1.0, [](double t) { return Strike(t, 0.001, 0.008); }, 600);
    Add(s, at, {.fromHz = 180, .toHz = 120, .glide = 0.03, .attack = 0.002, .decay = 0.02, .length = 0.08,
                .gain = 0.5});
  }
  FadeEnds(s, 0.0005, 0.03);
  return s;
}

// A pop with the edge taken off: low-passed burst, a soft thump and a short whoosh of air.
Samples BalloonPop() {
  Samples s(static_cast<std::size_t>(Frames(0.35)));
  Noise noise;
  AddNoise(s, noise, 0.0, 0.35, 4000, 700, 1.0, [](double t) { return Strike(t, 0.001, 0.04); }, 80);
  Add(s, 0.0, {.fromHz = 150, .toHz = 70, .glide = 0.08, .attack = 0.002, .decay = 0.05, .length = 0.25,
               .gain = 0.8});
  FadeEnds(s, 0.0005, 0.05);
  return s;
}

// Bell-like tone for the tunes: the fundamental, a soft octave and a touch of the twelfth.
Tone Bell(int note, double length, double gain) {
  const double hz = MidiToHz(note);
  return {.fromHz = hz, .toHz = hz, .attack = 0.006, .decay = length * 0.45, .length = length, .gain = gain,
          .harmonics = {1.0, 0.3, 0.08}};
}

// A rising arpeggio that lands on a held chord.
Samples SuccessTune() {
  Samples s(static_cast<std::size_t>(Frames(1.6)));
  const int run[] = {72, 76, 79, 84};  // C5 E5 G5 C6
  for (int i = 0; i < 4; ++i) Add(s, 0.12 * i, Bell(run[i], 0.5, 1.0));
  for (int note : {72, 76, 79, 84}) Add(s, 0.5, Bell(note, 1.1, 0.45));
  FadeEnds(s, 0.002, 0.15);
  return s;
}

// A music-box waltz, 8 bars of 3/4 at 90 beats a minute (16 s). Every note's tail that runs
// past the end is wrapped to the start, so the file loops without a seam.
Samples MusicLoop() {
  constexpr double kBeat = 60.0 / 90.0;
  constexpr int kBeats = 24;
  Samples s(static_cast<std::size_t>(Frames(kBeat * kBeats)));
  struct Note {
    double beat;
    double beats;
    int midi;
  };
  // C major pentatonic over C, Am, F, G, C, Am, F-G, C.
  const Note melody[] = {{0, 1, 76},  {1, 1, 79},  {2, 1, 76},  {3, 2, 72},  {5, 1, 69},  {6, 1, 69},
                         {7, 1, 72},  {8, 1, 74},  {9, 2, 74},  {11, 1, 67}, {12, 1, 76}, {13, 1, 79},
                         {14, 1, 81}, {15, 2, 79}, {17, 1, 76}, {18, 1, 74}, {19, 1, 72}, {20, 1, 74},
                         {21, 3, 72}};
  for (const Note& n : melody) Add(s, n.beat * kBeat, Bell(n.midi, (n.beats + 1.5) * kBeat, 1.0), true);

  // One chord per bar (bar 7 splits F and G): a low root on the first beat, the upper
  // chord tones softly on the second and third.
  struct Chord {
    double beat;
    int root;
    int third;
    int fifth;
    double beats;
  };
  const Chord chords[] = {{0, 48, 64, 67, 3},  {3, 45, 60, 64, 3},  {6, 41, 57, 60, 3},  {9, 43, 59, 62, 3},
                          {12, 48, 64, 67, 3}, {15, 45, 60, 64, 3}, {18, 41, 57, 60, 2}, {20, 43, 59, 62, 1},
                          {21, 48, 64, 67, 3}};
  for (const Chord& c : chords) {
    const double hz = MidiToHz(c.root);
    Add(s, c.beat * kBeat,
        {.fromHz = hz, .toHz = hz, .attack = 0.02, .decay = kBeat * 1.2, .length = c.beats * kBeat + 0.5,
         .gain = 0.55, .harmonics = {1.0, 0.15}},
        true);
    for (double off = 1; off < c.beats; ++off) {
      for (int note : {c.third, c.fifth}) {
        Add(s, (c.beat + off) * kBeat, Bell(note, kBeat * 1.2, 0.18), true);
      }
    }
  }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: synth_sounds OUT_FOLDER\n", stderr);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  struct Sound {
    const char* name;
    Samples (*make)();
  };
  const Sound sounds[] = {{"click", Click},
                          {"stamp_pop", StampPop},
                          {"fill_splash", FillSplash},
                          {"camera_shutter", CameraShutter},
                          {"balloon_pop", BalloonPop},
                          {"success", SuccessTune},
                          {"music_loop", MusicLoop}};
  for (const Sound& sound : sounds) {
    Samples samples = sound.make();
    Normalise(samples);
    const auto file = folder / (std::string(sound.name) + ".wav");
    if (!WriteWav(file, samples)) {
      std::fprintf(stderr, "synth_sounds: cannot write %s\n", file.string().c_str());
      return 1;
    }
  }
  return 0;
}
