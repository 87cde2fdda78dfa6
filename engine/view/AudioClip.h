// An audio clip: a recorded file, or a sound synthesized from a few parameters where no recording exists.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

template <class T>
class FieldList;

enum class Waveform { Sine, Square, Triangle, Sawtooth, Noise };

// Attack, decay and release in seconds; sustain is a level in 0..1. When attack + decay + release exceed the clip,
// the three are shrunk in proportion to fit.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.05f;
    static void Fields(FieldList<Envelope>& f);
};

class AudioClip {
public:
    std::string name;
    float length = 0;  // seconds at pitch 1
    std::string file;  // recorded sound under content/, empty for a synthesized one
    // Synthesis (used when `file` is empty).
    Waveform waveform = Waveform::Sine;
    float frequency = 440;     // Hz at the start
    float frequencyEnd = -1;   // Hz at the end (a sweep); below 0: same as `frequency`
    float gain = 0.5f;         // peak amplitude, 0..1
    Envelope envelope;
    // A melody: when not empty, the clip is cut into this many equal steps, each a tone of its frequency in Hz (0 or
    // below: a rest) under its own envelope; `frequency` and `frequencyEnd` are then unused.
    std::vector<float> notes;

    // A synthesized clip; a duration below 0 or not finite becomes 0 (with a log line).
    static std::shared_ptr<AudioClip> Synth(std::string name, Waveform waveform, float frequency, float duration,
                                            Envelope envelope = {});
    // Mono samples in -1..1 at `sampleRate`, length × sampleRate of them (rounded); empty for a recorded clip or a
    // bad rate. Deterministic: noise comes from a fixed seed.
    std::vector<float> Synthesize(int sampleRate) const;
    // The envelope's level 0..1 at `t` seconds into the clip (into the step, for a melody).
    float EnvelopeAt(float t) const;
    // Seconds of one step: the clip's length, or its share of it for a melody.
    float StepLength() const;
};

}  // namespace engine
