#include "art/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>

namespace art {
namespace {

constexpr double kRate = Pcm::kSampleRate;
constexpr double kPeak = 0.891 * 32767;  // -1 dBFS

// A fixed-seed generator: the same noise, so the same clips, on every run.
class Noise {
 public:
  explicit Noise(uint32_t seed) : _state(seed) {}
  double Next() {
    _state = _state * 1664525u + 1013904223u;
    return static_cast<double>(_state >> 8) / static_cast<double>(1u << 23) - 1.0;
  }

 private:
  uint32_t _state;
};

double Midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// A stereo float mix that wraps around its end, so that a note ringing past the last frame
// lands at the start: the loop then joins itself exactly.
class LoopMix {
 public:
  explicit LoopMix(size_t frames) : _l(frames), _r(frames) {}
  size_t Frames() const { return _l.size(); }

  template <typename Voice>
  void Add(size_t start, size_t length, double pan, Voice voice) {
    const double gl = std::cos((pan + 1) * M_PI / 4), gr = std::sin((pan + 1) * M_PI / 4);
    for (size_t i = 0; i < length; ++i) {
      const double v = voice(static_cast<double>(i) / kRate);
      const size_t at = (start + i) % _l.size();
      _l[at] += v * gl;
      _r[at] += v * gr;
    }
  }

  Pcm ToPcm() const {
    double peak = 1e-9;
    for (size_t i = 0; i < _l.size(); ++i) peak = std::max({peak, std::fabs(_l[i]), std::fabs(_r[i])});
    const double gain = kPeak / peak;
    Pcm pcm;
    pcm.samples.resize(_l.size() * 2);
    for (size_t i = 0; i < _l.size(); ++i) {
      pcm.samples[2 * i] = static_cast<int16_t>(std::lround(_l[i] * gain));
      pcm.samples[2 * i + 1] = static_cast<int16_t>(std::lround(_r[i] * gain));
    }
    return pcm;
  }

 private:
  std::vector<double> _l, _r;
};

// 1 until `release` seconds before the end, then down to 0 at `length`.
double Fade(double t, double length, double release) { return std::clamp((length - t) / release, 0.0, 1.0); }

double Envelope(double t, double attack, double decay) {
  return t < attack ? t / attack : std::exp(-(t - attack) / decay);
}

struct Chord {
  int root;  // MIDI note of the bass root (octave 2)
  std::array<int, 3> tones;
};

Pcm RenderMusic() {
  const size_t beat = SoundSynth::kFramesPerBeat;
  const size_t bar = beat * 4;
  LoopMix mix(bar * SoundSynth::kBars);
  const Chord C{36, {60, 64, 67}}, G{43, {59, 62, 67}}, Am{45, {57, 60, 64}}, F{41, {57, 60, 65}}, Em{40, {59, 64, 67}};
  const std::array<Chord, SoundSynth::kBars> song = {C, G, Am, F, C, G, Am, F, F, G, Em, Am, F, G, C, C};
  Noise noise(20240601u);
  const size_t eighth = beat / 2;

  for (size_t b = 0; b < song.size(); ++b) {
    const Chord& chord = song[b];
    const size_t barStart = b * bar;

    // Soft pad: detuned sines swelling over the bar.
    for (size_t n = 0; n < chord.tones.size(); ++n) {
      const double f = Midi(chord.tones[n]);
      const double pan = (static_cast<double>(n) - 1) * 0.5;
      const double length = static_cast<double>(bar + eighth) / kRate;
      mix.Add(barStart, bar + eighth, pan, [f, length](double t) {
        const double env = std::min(1.0, t / 0.15) * Fade(t, length, 0.25);
        return 0.06 * env *
               (std::sin(2 * M_PI * f * t) + 0.6 * std::sin(2 * M_PI * f * 1.004 * t) +
                0.1 * std::sin(2 * M_PI * 3 * f * t));
      });
    }

    // Bass: bouncing eighths on the root, fifth and octave.
    const std::array<int, 8> bassLine = {0, 0, 7, 0, 12, 0, 7, 0};
    for (size_t e = 0; e < 8; ++e) {
      const double f = Midi(chord.root + bassLine[e]);
      mix.Add(barStart + e * eighth, eighth, 0, [f](double t) {
        const double env = std::min(1.0, t / 0.006) * std::exp(-t / 0.18) * Fade(t, 0.27, 0.02);
        return 0.32 * env * (std::sin(2 * M_PI * f * t) + 0.25 * std::sin(4 * M_PI * f * t));
      });
    }

    // Bell arpeggio over the chord, quieter in the first half so the loop builds.
    const std::array<int, 8> arp = {0, 1, 2, 3, 2, 1, 0, 1};
    const double level = b < 8 ? 0.05 : 0.075;
    for (size_t e = 0; e < 8; ++e) {
      const int step = arp[e];
      const int note = step == 3 ? chord.tones[0] + 12 : chord.tones[static_cast<size_t>(step)];
      const double f = Midi(note + 12);
      const double pan = e % 2 ? 0.35 : -0.35;
      mix.Add(barStart + e * eighth, static_cast<size_t>(0.6 * kRate), pan, [f, level](double t) {
        const double env = Envelope(t, 0.004, 0.16) * Fade(t, 0.6, 0.05);
        return level * env * (std::sin(2 * M_PI * f * t) + 0.3 * std::sin(2 * M_PI * 2.01 * f * t));
      });
    }

    // Light beat: kick on 1 and 3, a soft clap on 2 and 4, hats on the off-beats.
    for (size_t q = 0; q < 4; ++q) {
      const size_t at = barStart + q * beat;
      if (q % 2 == 0) {
        mix.Add(at, static_cast<size_t>(0.3 * kRate), 0, [](double t) {
          const double phase = 2 * M_PI * (50 * t + 100 * 0.04 * (1 - std::exp(-t / 0.04)));
          return 0.5 * std::min(1.0, t / 0.002) * std::exp(-t / 0.09) * std::sin(phase) * Fade(t, 0.3, 0.02);
        });
      } else {
        std::vector<double> burst(static_cast<size_t>(0.2 * kRate));
        double prev = 0;
        for (double& s : burst) {
          const double raw = noise.Next();
          s = raw - prev * 0.6;  // tilt towards the highs without harshness
          prev = raw;
        }
        mix.Add(at, burst.size(), 0.1, [&burst](double t) {
          const size_t i = std::min(burst.size() - 1, static_cast<size_t>(t * kRate));
          return 0.09 * std::min(1.0, t / 0.002) * std::exp(-t / 0.06) * burst[i] * Fade(t, 0.2, 0.02);
        });
      }
      std::vector<double> hat(static_cast<size_t>(0.06 * kRate));
      double prev = 0;
      for (double& s : hat) {
        const double raw = noise.Next();
        s = raw - prev;
        prev = raw;
      }
      mix.Add(at + eighth, hat.size(), -0.25, [&hat](double t) {
        const size_t i = std::min(hat.size() - 1, static_cast<size_t>(t * kRate));
        return 0.03 * std::min(1.0, t / 0.001) * std::exp(-t / 0.015) * hat[i] * Fade(t, 0.06, 0.01);
      });
    }
  }
  return mix.ToPcm();
}

// One-shot effects begin and end in silence.
Pcm RenderBite() {
  const size_t frames = static_cast<size_t>(0.26 * kRate);
  LoopMix mix(frames + 1);
  Noise noise(7u);
  double phase = 0;
  mix.Add(0, frames, 0, [&phase](double t) {
    const double f = 140 + 560 * std::exp(-t / 0.05);
    phase += 2 * M_PI * f / kRate;
    const double env = std::min(1.0, t / 0.003) * std::exp(-t / 0.07) * Fade(t, 0.26, 0.03);
    return env * (std::sin(phase) + 0.35 * std::sin(2 * phase));
  });
  mix.Add(0, static_cast<size_t>(0.03 * kRate), 0,
          [&noise](double t) { return 0.7 * std::min(1.0, t / 0.0005) * std::exp(-t / 0.006) * noise.Next(); });
  // The jaws closing: a second, smaller click.
  mix.Add(static_cast<size_t>(0.075 * kRate), static_cast<size_t>(0.025 * kRate), 0,
          [&noise](double t) { return 0.35 * std::min(1.0, t / 0.0005) * std::exp(-t / 0.005) * noise.Next(); });
  return mix.ToPcm();
}

Pcm RenderClick() {
  const size_t frames = static_cast<size_t>(0.07 * kRate);
  LoopMix mix(frames + 1);
  Noise noise(11u);
  mix.Add(0, frames, 0, [](double t) {
    const double env = std::min(1.0, t / 0.001) * std::exp(-t / 0.014) * Fade(t, 0.07, 0.01);
    return env * (std::sin(2 * M_PI * 1250 * t) + 0.4 * std::sin(2 * M_PI * 2500 * t));
  });
  mix.Add(0, static_cast<size_t>(0.006 * kRate), 0,
          [&noise](double t) { return 0.3 * std::min(1.0, t / 0.0003) * std::exp(-t / 0.0015) * noise.Next(); });
  return mix.ToPcm();
}

template <Pcm (*Render)()>
const Pcm& Cached() {
  static std::once_flag once;
  // Never destroyed: the music is rendered and copied off the main thread, which may still
  // be at it when a short run exits and the static destructors run.
  static Pcm& pcm = *new Pcm;
  std::call_once(once, [] { pcm = Render(); });
  return pcm;
}

}  // namespace

const Pcm& SoundSynth::Music() { return Cached<RenderMusic>(); }
const Pcm& SoundSynth::Bite() { return Cached<RenderBite>(); }
const Pcm& SoundSynth::Click() { return Cached<RenderClick>(); }

}  // namespace art
