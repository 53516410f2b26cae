/*
 * Synthesises short sound effects and four-second ambient loops as 16-bit mono WAV data at 22050
 * Hz, drawing all randomness from a seeded generator so that a given style and seed give the same
 * samples on every run. make picks a recipe by style name and sums decaying tones and filtered
 * noise into a buffer of doubles. synthesiseWav then scales that buffer to a fixed peak, fades
 * one-shots at their end, and writes a 44-byte header followed by the samples. A name that matches
 * no recipe falls through to the ambient bed.
 */
#include "tools/contentgen/SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace contentgen
{

namespace
{

constexpr int kRate = 22050;
constexpr double kSynthPi = 3.14159265358979;

// A fixed generator, so that every run writes the same samples.
class Noise
{
public:
    // Before the first step, the seed is mixed by a multiply and an add that wrap modulo 2^32.
    explicit Noise(uint32_t seed) : mState(seed * 2654435761u + 1) {}
    double next()
    {
        // This is a linear congruential step, and the unsigned arithmetic wraps modulo 2^32.
        mState = mState * 1664525u + 1013904223u;
        // The top 24 bits divided by 2^24 give a value in [0, 1), which is then mapped to [-1, 1).
        return double(mState >> 8) / double(1u << 24) * 2.0 - 1.0;
    }

private:
    uint32_t mState;
};

using Samples = std::vector<double>;

Samples silence(double seconds)
{
    // The length truncates to a whole sample count, so 0.5 s gives 11025 samples.
    return Samples(size_t(seconds * kRate), 0.0);
}

// A decaying partial: a tone that starts at once and fades exponentially.
void addTone(Samples& s, double start, double freq, double amp, double decay, double glide = 0.0)
{
    double phase = 0;
    // The loop runs from the start sample to the end of the buffer, so only the buffer's length
    // cuts a tone off.
    for (size_t i = size_t(start * kRate); i < s.size(); ++i)
    {
        double t = double(i) / kRate - start;
        double f = freq * (1 + glide * t);
        // Phase is accumulated rather than computed as f*t, so a gliding frequency changes pitch
        // without jumps; with glide -1.5, 180 Hz falls to 180*(1-0.3) = 126 Hz after 0.2 s.
        phase += 2 * kSynthPi * f / kRate;
        // A linear 2.5 ms ramp (t*400 reaches 1 at t = 0.0025 s) avoids a click at the onset.
        double attack = std::min(1.0, t * 400);
        s[i] += amp * attack * std::exp(-t * decay) * std::sin(phase);
    }
}

// Noise through a one-pole low-pass whose cut-off follows `cutoff` (0..1 over the sound).
void addNoise(Samples& s, double start, double length, double amp, double from, double to, Noise& noise,
              bool swell)
{
    double low = 0;
    // The end is clamped to the buffer, so noise that would run past it is cut short.
    size_t first = size_t(start * kRate), last = std::min(s.size(), size_t((start + length) * kRate));
    for (size_t i = first; i < last; ++i)
    {
        // u runs from 0 towards 1 over the span, and the division only happens when the span is
        // non-empty.
        double u = double(i - first) / double(last - first);
        double k = from + (to - from) * u;
        // This is a one-pole low-pass, where k near 1 follows the noise closely and sounds bright,
        // while k near 0 smooths it and sounds dull; from and to therefore set how the colour
        // changes across the sound.
        low += k * (noise.next() - low);
        // A swell rises and falls as a half sine; otherwise the noise decays to e^-6, about 0.25%,
        // by its end.
        double envelope = swell ? std::sin(kSynthPi * u) : std::exp(-u * 6);
        s[i] += amp * envelope * low;
    }
}

Samples make(const std::string& style, uint32_t seed)
{
    Noise noise(seed);
    // The per-seed pitch factor runs from 1.00 to 1.24 in steps of 0.04; for example, seed 10
    // gives 10 % 7 = 3 and a factor of 1.12.
    const double vary = 1.0 + double(seed % 7) * 0.04;
    if (style == "click" || style == "tick")
    {
        bool tick = style == "tick";
        Samples s = silence(tick ? 0.06 : 0.12);
        addTone(s, 0, (tick ? 2400 : 1300) * vary, 0.5, tick ? 90 : 45);
        addNoise(s, 0, 0.02, 0.6, 0.9, 0.3, noise, false);
        return s;
    }
    if (style == "chime" || style == "pickup" || style == "fanfare")
    {
        static const double kNotes[] = {523.25, 659.25, 783.99, 1046.5};
        // Chime, pickup and fanfare play 2, 3 and 4 notes, and seed parity shifts where in kNotes
        // they start, wrapping with % 4.
        int notes = style == "chime" ? 2 : style == "pickup" ? 3 : 4;
        double step = style == "fanfare" ? 0.13 : 0.07;
        // The length leaves a tail after the last note, so a pickup lasts 0.07*3 + 0.5 = 0.71 s.
        Samples s = silence(step * notes + (style == "fanfare" ? 1.0 : 0.5));
        for (int i = 0; i < notes; ++i)
        {
            double f = kNotes[(i + int(seed % 2)) % 4] * vary;
            addTone(s, step * i, f, 0.35, 5);
            // A quieter, faster-decaying partial sits just above the octave.
            addTone(s, step * i, f * 2.01, 0.12, 9);
        }
        return s;
    }
    if (style == "miss")
    {
        Samples s = silence(0.3);
        addTone(s, 0, 180 * vary, 0.6, 14, -1.5);
        addTone(s, 0, 130 * vary, 0.3, 10, -1.2);
        return s;
    }
    if (style == "thud")
    {
        Samples s = silence(0.25);
        addTone(s, 0, 90 * vary, 0.7, 22);
        addNoise(s, 0, 0.08, 0.5, 0.2, 0.05, noise, false);
        return s;
    }
    if (style == "whoosh")
    {
        Samples s = silence(0.5);
        addNoise(s, 0, 0.5, 1.4, 0.02, 0.35, noise, true);
        return s;
    }
    if (style == "bang")
    {
        Samples s = silence(0.9);
        addNoise(s, 0, 0.9, 1.6, 0.8, 0.02, noise, false);
        addTone(s, 0, 60, 0.8, 8);
        return s;
    }
    if (style == "pour")
    {
        Samples s = silence(1.2);
        for (int i = 0; i < 24; ++i)
            addTone(s, 0.04 * i, (500 + 300 * std::fabs(noise.next())) * vary, 0.12, 30, 2.0);
        addNoise(s, 0, 1.2, 0.4, 0.15, 0.15, noise, true);
        return s;
    }
    if (style == "typing")
    {
        Samples s = silence(0.5);
        for (int i = 0; i < 4; ++i)
        {
            addNoise(s, 0.11 * i, 0.03, 0.9, 0.9, 0.4, noise, false);
            addTone(s, 0.11 * i, 900, 0.2, 80);
        }
        return s;
    }
    if (style == "hum")
    {
        Samples s = silence(0.8);
        for (int h = 1; h <= 4; ++h)
            addTone(s, 0, 110.0 * h, 0.25 / h, 2);
        return s;
    }
    // Ambient loops: a bed of low wind and a room tone, with rain, a fire, a clock
    // or crickets over it. Every tone has a whole number of periods in the loop,
    // the bed is cross-faded into its own start, and every drop, crackle and tick
    // ends before the loop does, so the last sample runs into the first.
    const double seconds = 4.0;
    // The loop is 88200 samples long, and its first 11025 (half a second) form the cross-fade.
    const size_t length = size_t(seconds * kRate), fade = kRate / 2;
    // The bed runs half a second past the loop, so its continuation is there to blend into the
    // loop's start.
    Samples bed = silence(seconds + 0.5);
    double low = 0, lower = 0, high = 0;
    const bool rain = style == "ambient-rain";
    for (double& v : bed)
    {
        double n = noise.next();
        // low and lower are successive low-passes that shape the wind, while n - high is the part
        // that high leaves out, a hiss added only for rain.
        low += 0.02 * (n - low);
        lower += 0.004 * (low - lower);
        high += 0.5 * (n - high);
        v = low * 2.5 + lower * 3 + (rain ? (n - high) * 0.25 : 0.0);
    }
    Samples s(length, 0.0);
    for (size_t i = 0; i < length; ++i)
    {
        double v = bed[i];
        if (i < fade)
        {
            double u = double(i) / double(fade);
            // At i = 0 the sample is bed[length], which directly follows bed[length - 1], the last
            // bed sample of the loop, so the seam has no jump; by the end of the fade only bed[i]
            // remains.
            v = bed[i] * u + bed[length + i] * (1 - u);
        }
        double t = double(i) / kRate;
        for (int h = 1; h <= 3; ++h)
        {
            // The drone base is 55 to 75 Hz depending on the seed, and rounding its cycles per
            // loop makes each harmonic whole; seed % 5 = 2 gives 65 Hz and 260, 520 and 780
            // cycles.
            double cycles = std::round((55.0 + double(seed % 5) * 5) * h * seconds);
            v += 0.05 / h * std::sin(2 * kSynthPi * cycles * t / seconds);
        }
        // A slow swell of one cycle per loop keeps the level between 0.5 and 1.0.
        s[i] = v * (0.75 + 0.25 * std::sin(2 * kSynthPi * t / seconds));
    }
    // Rain drops start between 0.05 and 3.85 s at 900 to 2700 Hz, and with decay 120 each has
    // fallen by at least e^-18 by the loop's end.
    if (rain)
        for (int drop = 0; drop < 40; ++drop)
            addTone(s, 0.05 + 3.8 * (noise.next() * 0.5 + 0.5), 1800 + 900 * noise.next(), 0.05, 120);
    else if (style == "ambient-fire")
        for (int crackle = 0; crackle < 18; ++crackle)
            addNoise(s, 0.05 + 3.8 * (noise.next() * 0.5 + 0.5), 0.02, 0.5, 0.9, 0.5, noise, false);
    else if (style == "ambient-clock")
        for (int tick = 0; tick < 8; ++tick)
            addTone(s, 0.5 * tick + 0.01, tick % 2 == 0 ? 2100 : 1700, 0.12, 60);
    else if (style == "ambient-night")
        for (int chirp = 0; chirp < 6; ++chirp)
        {
            // Six chirps sit 0.62 s apart from 0.15 to 3.25 s, each made of three 4400 Hz pulses
            // 60 ms apart.
            double start = 0.15 + chirp * 0.62;
            for (int pulse = 0; pulse < 3; ++pulse)
                addTone(s, start + pulse * 0.06, 4400, 0.04, 60);
        }
    return s;
}

void put16(std::vector<uint8_t>& out, uint32_t v)
{
    // Bytes are written little-endian, low byte first, as WAV requires.
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v)
{
    // The low half is written first, keeping the whole value little-endian.
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

} // namespace

bool knownSoundStyle(const std::string& style)
{
    static const char* const kStyles[] = {
        "click",   "tick",         "chime",        "pickup",        "fanfare",      "miss",
        "thud",    "whoosh",       "bang",         "pour",          "typing",       "hum",
        "ambient", "ambient-rain", "ambient-fire", "ambient-clock", "ambient-night"};
    // This is a linear search over the names that make has a recipe for or treats as an ambient
    // loop; make itself accepts any name.
    return std::find_if(std::begin(kStyles), std::end(kStyles), [&](const char* s) { return style == s; }) !=
           std::end(kStyles);
}

std::vector<uint8_t> synthesiseWav(const std::string& style, uint32_t seed)
{
    Samples samples = make(style, seed);
    // Starting from a tiny peak keeps the gain finite for a silent or empty buffer.
    double peak = 1e-9;
    for (double v : samples)
        peak = std::max(peak, std::fabs(v));
    // The loudest sample lands at 70% of full scale.
    const double gain = 0.7 / peak;
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    for (char c : std::string("RIFF"))
        out.push_back(uint8_t(c));
    // The RIFF size is the file length minus the 8 bytes of this chunk's id and size field.
    put32(out, 36 + dataBytes);
    for (char c : std::string("WAVEfmt "))
        out.push_back(uint8_t(c));
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, kRate);
    // The byte rate is the sample rate times 2 bytes per mono 16-bit frame.
    put32(out, kRate * 2);
    put16(out, 2);
    put16(out, 16);
    for (char c : std::string("data"))
        out.push_back(uint8_t(c));
    put32(out, dataBytes);
    // Styles whose names start with ambient are loops and skip the end fade, which would break
    // their seam.
    const bool loop = style.rfind("ambient", 0) == 0;
    for (size_t i = 0; i < samples.size(); ++i)
    {
        // One-shots fade out over their last 5 ms so that they never end on a step.
        double tail = loop ? 1.0 : std::min(1.0, double(samples.size() - i) / (kRate * 0.005));
        long v = std::lround(std::clamp(samples[i] * gain * tail, -1.0, 1.0) * 32767.0);
        // The int16 cast keeps the two's-complement bits, so -1 is written as 0xFFFF.
        put16(out, uint32_t(uint16_t(int16_t(v))));
    }
    return out;
}

} // namespace contentgen
