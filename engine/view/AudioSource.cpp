// Audio source playback state and the audio system's frame step.
#include "engine/view/AudioSource.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/view/AudioSystem.h"

namespace engine {

namespace {
// Playback times are float sums of frame times; this keeps 10 frames of 0.1 s from missing a 1 s clip's end.
constexpr float kEndSlack = 1e-5f;
}  // namespace

// Keeps playback as plain clocks: a source tracks the time of its main clip and of any number of
// one-shots, and produces no sound itself. Play and PlayOneShot take a new voice id and report the
// start to AudioSystem, whose PreUpdate then advances every listed source once a frame.
// ActiveVoices builds a fresh snapshot of what is sounding from the sources' current settings.
float AudioSource::volume() const { return Mathf::Clamp01(volume_); }
float AudioSource::pitch() const { return Mathf::Clamp(pitch_, -3.0f, 3.0f); }

void AudioSource::SetVolume(float v) {
    // A NaN or infinite value is ignored and the old volume stays.
    if (std::isfinite(v)) volume_ = Mathf::Clamp01(v);
}
void AudioSource::SetPitch(float p) {
    if (std::isfinite(p)) pitch_ = Mathf::Clamp(p, -3.0f, 3.0f);
}

void AudioSource::OnCreate() {
    playing_ = paused_ = false;
    time_ = 0;
    voiceId_ = 0;
    oneShots_.clear();
}

void AudioSource::OnEnable() {
    world().GetSystem<AudioSystem>().sourceList().Add(this);
    // Runs after joining the list, so PreUpdate will advance the sound it starts.
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (auto* as = world().FindSystem<AudioSystem>()) as->sourceList().Remove(this);
}

bool AudioSource::CanPlay(const char* op) const {
    if (isActiveAndEnabled()) return true;
    Log::Warning(std::string("AudioSource on '") + name() + "': " + op + " on a disabled source or inactive object");
    return false;
}

// Restarts from 0 under a new voice id even when already playing; running one-shots are not
// touched. A source without a clip does nothing and logs nothing.
void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    if (!clip) return;
    auto& sys = world().GetSystem<AudioSystem>();
    playing_ = true;
    paused_ = false;
    time_ = 0;
    voiceId_ = sys.NewVoiceId();
    sys.ReportStarted(*this, clip, voiceId_, false, 1);
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0;
    // Stop ends the one-shots too, so disabling a source silences all of it.
    oneShots_.clear();
}

void AudioSource::Pause() {
    // Pausing affects only the main clip; Advance keeps moving the one-shots.
    if (playing_) paused_ = true;
}
void AudioSource::UnPause() { paused_ = false; }

void AudioSource::SetTime(float seconds) {
    if (!std::isfinite(seconds)) return;
    const float len = clip ? clip->length : 0;
    // Without a clip the upper limit is 0, so the time becomes 0.
    time_ = Mathf::Clamp(seconds, 0.0f, len);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!CanPlay("PlayOneShot")) return;
    if (!oneShot) {
        Log::Warning("AudioSource on '" + name() + "': PlayOneShot without a clip");
        return;
    }
    auto& sys = world().GetSystem<AudioSystem>();
    // A negative scale becomes 0 and a non-finite one becomes 1.
    OneShot s{oneShot, std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 1.0f, 0, sys.NewVoiceId()};
    sys.ReportStarted(*this, oneShot, s.voiceId, true, s.volumeScale);
    oneShots_.push_back(std::move(s));
}

void AudioSource::Advance(float dt) {
    // Negative pitch also moves the clock forward: pitch -2 with dt 0.1 adds 0.2 s. Pitch 0 holds
    // the clip and its one-shots in place.
    const float step = dt * std::fabs(pitch());
    if (playing_ && !paused_ && clip) {
        time_ += step;
        if (time_ + kEndSlack >= clip->length) {
            // A looping 1 s clip at 1.05 s continues at 0.05 s. A clip of length 0 ends even when
            // looping, since fmod by 0 would give NaN.
            if (loop && clip->length > 0)
                time_ = std::fmod(time_, clip->length);
            else {
                playing_ = false;
                time_ = 0;
            }
        }
    } else if (playing_ && !clip) {
        // The clip was removed during playback, so there is no length left to play to.
        playing_ = false;
    }
    for (auto& s : oneShots_) s.time += step;
    // One-shots never loop. Their clip is not null, because PlayOneShot turns null away.
    std::erase_if(oneShots_, [](const OneShot& s) { return s.time + kEndSlack >= s.clip->length; });
}

// ---------------------------------------------------------------- AudioSystem

void AudioSystem::PreUpdate() {
    // Starts reported after this point stay listed until the next PreUpdate.
    started_.clear();
    // Unscaled time keeps sounds independent of the game's time scale.
    const float dt = world_.time().unscaledDeltaTime;
    for (AudioSource* s : sources_.items()) s->Advance(dt);
}

void AudioSystem::ReportStarted(AudioSource& source, const std::shared_ptr<const AudioClip>& clip, uint64_t id,
                                bool oneShot, float volumeScale) {
    Voice v;
    v.id = id;
    v.source = &source;
    v.clip = clip;
    // Volume is fixed at the moment of the start: source 0.5, scale 0.5 and master 0.8 give 0.2.
    // ActiveVoices works it out again, so later changes show there.
    v.volume = source.mute ? 0.0f : source.volume() * volumeScale * masterVolume;
    v.pitch = source.pitch();
    v.loop = !oneShot && source.loop;
    v.oneShot = oneShot;
    started_.push_back(std::move(v));
}

std::vector<Voice> AudioSystem::ActiveVoices() const {
    std::vector<Voice> out;
    for (AudioSource* s : sources_.items()) {
        const float base = s->mute ? 0.0f : s->volume() * masterVolume;
        if (s->isPlaying()) out.push_back({s->voiceId(), s, s->clip, base, s->pitch(), s->loop, false, s->time()});
        for (const auto& o : s->oneShots())
            out.push_back({o.voiceId, s, o.clip, base * o.volumeScale, s->pitch(), false, true, o.time});
    }
    return out;
}

}  // namespace engine
