/*
 * Mixes tones and noises described in text into 8-bit samples. BuildSound reads the lines,
 * ParseVoice turns a voice line into a Voice, and Render adds each Voice into one buffer of
 * doubles, with Envelope shaping its loudness. Rendering waits until the whole source is read, so
 * rate and length may stand after the voices. The finished mix is checked for clipping and
 * silence, then scaled as a whole.
 */
#include "tools/mkdata/sound_recipe.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <string>

namespace mkdata {

namespace {

enum class Wave { kSine, kSquare, kTriangle, kSaw, kNoise };

// Times are in seconds, freq and to in hertz; to stays -1 until given. The vibrato field is a rate
// in hertz and depth a share of the pitch, so 0.05 swings it 5 percent each way.
struct Voice {
  int line = 0;
  Wave wave = Wave::kSine;
  double at = 0, len = 0, freq = 440, to = -1, amp = 0.5;
  double attack = 0.002, release = 0.01, decay = 0, vibrato = 0, depth = 0;
  uint32_t seed = 1;
};

// Note names: C4 is middle C, A4 = 440 Hz; '#' raises and 'b' lowers.
bool ParseNote(const std::string& word, double& hz) {
  static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (word.size() < 2 || word[0] < 'A' || word[0] > 'G') return false;
  int semitone = kSemitone[word[0] - 'A'];
  size_t pos = 1;
  if (word[pos] == '#') ++semitone, ++pos;
  else if (word[pos] == 'b') --semitone, ++pos;
  int octave = 0;
  if (!ParseInt(std::string_view(word).substr(pos), octave) || octave < 0 || octave > 9) return false;
  // Octaves start at C, so C4 is 0 - 9 + 0 = -9 semitones from A4, which makes about 261.6 Hz.
  int fromA4 = semitone - 9 + 12 * (octave - 4);
  hz = 440.0 * std::pow(2.0, fromA4 / 12.0);
  return true;
}

Voice ParseVoice(const SourceText& source, const SourceLine& line, const std::vector<std::string>& words) {
  Voice v;
  v.line = line.number;
  bool isNoise = words[0] == "noise";
  if (isNoise) v.wave = Wave::kNoise, v.freq = 11025;
  bool haveLen = false;
  for (size_t i = 1; i < words.size(); ++i) {
    const std::string& w = words[i];
    size_t eq = w.find('=');
    if (eq == std::string::npos) source.Fail(line.number, "expected key=value, found '" + w + "'");
    std::string key = w.substr(0, eq), value = w.substr(eq + 1);
    if (key == "wave" && !isNoise) {
      static const std::map<std::string, Wave> kWaves = {
          {"sine", Wave::kSine}, {"square", Wave::kSquare}, {"triangle", Wave::kTriangle}, {"saw", Wave::kSaw}};
      auto it = kWaves.find(value);
      if (it == kWaves.end()) source.Fail(line.number, "unknown wave '" + value + "'");
      v.wave = it->second;
      continue;
    }
    if (key == "seed" && isNoise) {
      int seed = 0;
      if (!ParseInt(value, seed) || seed < 0) source.Fail(line.number, "seed is a whole number");
      // The product wraps at 32 bits and spreads neighbouring seeds far apart; seed 0 gives state
      // 1.
      v.seed = static_cast<uint32_t>(seed) * 2654435761u + 1;
      continue;
    }
    double number = 0;
    bool isNumber = ParseDouble(value, number);
    if ((key == "freq" || key == "to") && !isNumber) isNumber = ParseNote(value, number);
    if (!isNumber) source.Fail(line.number, "'" + key + "' needs a number, not '" + value + "'");
    if (number < 0) source.Fail(line.number, "'" + key + "' cannot be negative");
    if (key == "at") v.at = number;
    else if (key == "len") v.len = number, haveLen = true;
    else if (key == "freq") v.freq = number;
    else if (key == "to") v.to = number;
    else if (key == "amp") v.amp = number;
    else if (key == "attack") v.attack = number;
    else if (key == "release") v.release = number;
    else if (key == "decay") v.decay = number;
    else if (key == "vibrato") v.vibrato = number;
    else if (key == "depth") v.depth = number;
    else source.Fail(line.number, "unknown key '" + key + "'");
  }
  if (!haveLen || v.len <= 0) source.Fail(line.number, "a voice needs len= greater than 0");
  if (v.amp > 1) source.Fail(line.number, "amp above 1 clips on its own");
  if (v.freq <= 0) source.Fail(line.number, "freq must be above 0");
  // Negative values were refused above, so this means that to was not given; the ratio in Render
  // is then 1 and the pitch steady.
  if (v.to < 0) v.to = v.freq;
  return v;
}

// Where attack and release overlap, the lower one counts, and decay multiplies the result. A zero
// switches its part off, which also avoids dividing by it. With an attack of 0.002 in a long
// voice, t = 0.001 gives 0.5 before decay.
double Envelope(const Voice& v, double t) {
  double e = 1;
  if (v.attack > 0 && t < v.attack) e = t / v.attack;
  double left = v.len - t;
  if (v.release > 0 && left < v.release) e = std::min(e, left / v.release);
  if (v.decay > 0) e *= std::exp(-t / v.decay);
  return std::max(e, 0.0);
}

// Adds one voice into mix; the phase is integrated so glides stay smooth.
void Render(const Voice& v, int rate, std::vector<double>& mix) {
  int first = static_cast<int>(std::lround(v.at * rate));
  // The end is rounded, not the length, so a voice that starts where another ends meets it without
  // a gap or an overlap.
  int count = static_cast<int>(std::lround((v.at + v.len) * rate)) - first;
  double phase = 0;
  uint32_t state = v.seed;
  double held = 0;
  double ratio = v.to / v.freq;
  for (int i = 0; i < count; ++i) {
    double t = static_cast<double>(i) / rate;
    // The glide is even in musical steps, not in hertz: from 400 to 1600 it passes 800 halfway.
    double pitch = v.freq * std::pow(ratio, t / v.len);
    if (v.vibrato > 0) pitch *= 1 + v.depth * std::sin(2 * std::numbers::pi * v.vibrato * t);
    double before = phase;
    phase += pitch / rate;
    double p = phase - std::floor(phase);
    double s = 0;
    switch (v.wave) {
      case Wave::kSine: s = std::sin(2 * std::numbers::pi * p); break;
      case Wave::kSquare: s = p < 0.5 ? 0.8 : -0.8; break;  // squares sound loud; keep them level with sines
      case Wave::kTriangle: s = p < 0.5 ? 4 * p - 1 : 3 - 4 * p; break;
      case Wave::kSaw: s = 2 * p - 1; break;
      case Wave::kNoise:
        // A new random value comes when the phase passes a whole number, so freq sets how coarse
        // the noise is: 11025 at a rate of 22050 gives one every second sample.
        if (i == 0 || std::floor(phase) != std::floor(before)) {
          state = state * 1664525u + 1013904223u;  // fixed LCG: the same noise on every build
          held = static_cast<double>(state >> 8) / 8388608.0 - 1.0;
        }
        s = held;
        break;
    }
    mix[first + i] += v.amp * Envelope(v, t) * s;
  }
}

}  // namespace

SoundResult BuildSound(const SourceText& source) {
  SoundResult result;
  double length = -1;
  std::vector<Voice> voices;
  for (const SourceLine& line : source.lines) {
    auto words = SplitWords(line.text);
    if (words[0] == "rate") {
      if (words.size() != 2 || !ParseInt(words[1], result.rate) || result.rate < 4000 || result.rate > kMaxSoundRate)
        source.Fail(line.number, "rate is one number from 4000 to 23000");
    } else if (words[0] == "length") {
      if (words.size() != 2 || !ParseDouble(words[1], length) || length <= 0 || length > 10)
        source.Fail(line.number, "length is one number of seconds, above 0 and at most 10");
    } else if (words[0] == "tone" || words[0] == "noise") {
      voices.push_back(ParseVoice(source, line, words));
    } else {
      source.Fail(line.number, "expected rate, length, tone or noise, found '" + words[0] + "'");
    }
  }
  if (length < 0) source.Fail(0, "no 'length' line");
  if (voices.empty()) source.Fail(0, "no voice: a sound needs a tone or a noise");
  long total = std::lround(length * result.rate);
  if (total > kMaxSoundBytes)
    source.Fail(0, "length " + std::to_string(length) + " s at " + std::to_string(result.rate) + " Hz is " +
                       std::to_string(total) + " bytes, above the 65535 a sound may hold");
  std::vector<double> mix(static_cast<size_t>(total), 0.0);
  for (const Voice& v : voices) {
    // Render writes up to this same rounded end without checking it, so the second test keeps it
    // inside mix.
    if (v.at + v.len > length + 1.0 / result.rate || std::lround((v.at + v.len) * result.rate) > total)
      source.Fail(v.line, "the voice runs past the sound's length");
    Render(v, result.rate, mix);
  }
  double peak = 0, sumSquares = 0;
  size_t peakAt = 0;
  for (size_t i = 0; i < mix.size(); ++i) {
    if (std::abs(mix[i]) > peak) peak = std::abs(mix[i]), peakAt = i;
    sumSquares += mix[i] * mix[i];
  }
  if (peak > 1.0) {
    double t = static_cast<double>(peakAt) / result.rate;
    // The clipping is reported at the first voice in source order that sounds at the peak.
    int line = voices.front().line;
    for (const Voice& v : voices)
      if (t >= v.at && t < v.at + v.len) { line = v.line; break; }
    char reason[128];
    std::snprintf(reason, sizeof reason, "the voices clip: they add up to %.2f of full scale at %.3f s", peak, t);
    source.Fail(line, reason);
  }
  // Past this point peak and rms are above 0 and can be divided by; a length that rounds to no
  // samples stops here too.
  if (peak == 0) source.Fail(0, "the sound is silent");
  double rms = std::sqrt(sumSquares / static_cast<double>(mix.size()));
  // The smaller gain wins: the target loudness is reached unless that would push the peak over
  // kPeakLimit.
  double gain = std::min(kTargetRms / rms, kPeakLimit / peak);
  result.samples.resize(mix.size());
  for (size_t i = 0; i < mix.size(); ++i) {
    // Silence becomes 128, and a scaled value of -1 or 1 becomes 1 or 255.
    long q = std::lround(128.0 + 127.0 * gain * mix[i]);
    result.samples[i] = static_cast<uint8_t>(std::clamp(q, 1L, 255L));
  }
  return result;
}

}  // namespace mkdata
