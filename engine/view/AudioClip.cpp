// Sound synthesis for clips without recordings.
#include "engine/view/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace engine {

// Describes a sound by waveform, pitch and envelope, then renders it to mono samples on request.
// Synth only stores the parameters. Synthesize walks the clip sample by sample, turning a running
// phase into a wave value and scaling it by EnvelopeAt. Both the envelope and the melody loop
// measure time in units of StepLength, so their idea of a step has to stay the same.
std::shared_ptr<AudioClip> AudioClip::Synth(std::string name, Waveform waveform, float frequency, float duration,
                                            Envelope envelope) {
    auto clip = std::make_shared<AudioClip>();
    if (!(duration >= 0) || !std::isfinite(duration)) {
        Log::Error("AudioClip '" + name + "': duration must be a number of seconds >= 0");
        duration = 0;
    }
    clip->name = std::move(name);
    clip->waveform = waveform;
    clip->frequency = frequency;
    clip->length = duration;
    clip->envelope = envelope;
    return clip;
}

float AudioClip::StepLength() const {
    return notes.empty() ? length : length / static_cast<float>(notes.size());
}

float AudioClip::EnvelopeAt(float t) const {
    const float length = StepLength();
    if (length <= 0 || t < 0 || t > length) return 0;
    float a = std::max(0.0f, envelope.attack), d = std::max(0.0f, envelope.decay), r = std::max(0.0f, envelope.release);
    float total = a + d + r;
    // In a 0.1 s step, attack 0.05, decay 0.05 and release 0.1 total 0.2, so k is 0.5 and they
    // become 0.025, 0.025 and 0.05.
    if (total > length && total > 0) {
        float k = length / total;
        a *= k;
        d *= k;
        r *= k;
    }
    const float s = Mathf::Clamp01(envelope.sustain);
    if (t < a) return t / a;
    // Getting here means a <= t < a + d, so d is above zero and the division holds.
    if (t < a + d) return 1.0f + (s - 1.0f) * ((t - a) / d);
    if (t > length - r) return r > 0 ? s * (length - t) / r : 0.0f;
    return s;
}

std::vector<float> AudioClip::Synthesize(int sampleRate) const {
    std::vector<float> out;
    if (!file.empty() || sampleRate <= 0 || length <= 0) return out;
    const size_t n = static_cast<size_t>(std::lround(static_cast<double>(length) * sampleRate));
    out.resize(n);
    const float f1 = frequencyEnd >= 0 ? frequencyEnd : frequency;
    const float amp = Mathf::Clamp01(gain);
    double phase = 0;  // in cycles
    uint32_t noise = 0x9E3779B9u;
    const float step = StepLength();
    size_t lastStep = 0;
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(sampleRate);
        // Dividing by n - 1 makes the last sample land on f1; a one-sample clip stays at the start
        // frequency.
        float f = frequency + (f1 - frequency) * (n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f);
        if (!notes.empty()) {
            // Each step starts its tone afresh, so a note never carries the phase or the release of the one before.
            const size_t k = std::min(notes.size() - 1, static_cast<size_t>(static_cast<double>(i) * notes.size() / n));
            if (k != lastStep) phase = 0;
            lastStep = k;
            // EnvelopeAt expects time within the step. If rounding puts t just outside it, the
            // sample is silent.
            t -= step * static_cast<float>(k);
            f = notes[k];
            if (f <= 0) {
                out[i] = 0;
                continue;
            }
        }
        const float p = static_cast<float>(phase - std::floor(phase));
        float v = 0;
        switch (waveform) {
            case Waveform::Sine: v = std::sin(2.0f * Mathf::PI * p); break;
            case Waveform::Square: v = p < 0.5f ? 1.0f : -1.0f; break;
            case Waveform::Triangle: v = p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p; break;
            case Waveform::Sawtooth: v = 2.0f * p - 1.0f; break;
            case Waveform::Noise:
                // Xorshift never leaves zero, so the seed must be nonzero. Noise ignores the
                // phase, and its state runs on across notes.
                noise ^= noise << 13;
                noise ^= noise >> 17;
                noise ^= noise << 5;
                v = static_cast<float>(noise) / 2147483648.0f - 1.0f;
                break;
        }
        out[i] = v * amp * EnvelopeAt(t);
        // Accumulating cycles keeps the wave continuous while f sweeps; 441 Hz at 44100 samples
        // per second adds 0.01 each time.
        phase += static_cast<double>(f) / sampleRate;
    }
    return out;
}

}  // namespace engine
