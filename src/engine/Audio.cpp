/*
 * Plays clips through voices that the current backend numbers; a source keeps the number of its
 * main voice, negative for none. play() notes the clip and volume it started with, and lateUpdate
 * compares them with the fields to stop the voice or pass on a new volume. SilentAudio, the
 * backend a SoundOutput begins with, produces no sound but works out from the clock which voices
 * would still be heard. Clips may also be made later: finishMaking fills them in and releases
 * whoever waits.
 */
#include "engine/Audio.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Services.h"
#include "engine/Time.h"

namespace engine {

namespace {
AudioBackend& backend() {
    return services().sound.backend();
}
double now() {
    return services().clock.realtimeSinceStartup;
}
float safeVolume(float v) {
    // NaN and infinity become full volume; finite values are clamped, so 1.7 gives 1 and -0.2
    // gives 0.
    return std::isfinite(v) ? Mathf::clamp01(v) : 1.0f;
}
}  // namespace

void AudioSource::play() {
    if (!clip || !isActiveAndEnabled()) return;
    // The source holds one voice number, so the former voice is ended before its number is
    // overwritten.
    stop();
    voice_ = backend().start(clip, safeVolume(volume), loop);
    playing_ = clip;
    appliedVolume_ = volume;
    services().sound.record({clip->name, gameObject().name, false, safeVolume(volume)});
}

void AudioSource::stop() {
    if (voice_ >= 0 && fadeOut > 0)
        backend().fadeOut(voice_, fadeOut);
    else if (voice_ >= 0)
        backend().stop(voice_);
    // The voice is forgotten at once even while it fades, so isPlaying() is false during the fade
    // and later volume changes do not reach it.
    voice_ = -1;
    playing_.reset();
}

// Cuts the voice off immediately, whatever fadeOut says.
void AudioSource::halt() {
    if (voice_ >= 0) backend().stop(voice_);
    voice_ = -1;
    playing_.reset();
}

bool AudioSource::isPlaying() const {
    // A clip swapped during play makes this false at once, before lateUpdate stops the old voice.
    return voice_ >= 0 && playing_ == clip && backend().active(voice_);
}

void AudioSource::playOneShot(const ClipRef& oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    float v = safeVolume(volume * volumeScale);
    // The voice number is dropped, so one-shots can overlap and neither stop() nor a later volume
    // change affects them.
    backend().start(oneShot, v, false);
    services().sound.record({oneShot->name, gameObject().name, true, v});
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::lateUpdate() {
    if (voice_ < 0) return;
    if (playing_ != clip) return stop();
    if (volume != appliedVolume_) {
        backend().setVolume(voice_, safeVolume(volume));
        appliedVolume_ = volume;
    }
}

std::shared_ptr<AudioClip> AudioClip::toBeMade(std::string name, std::function<void()> hurry) {
    auto clip = std::shared_ptr<AudioClip>(new AudioClip(ToBeMade{}));
    clip->name = std::move(name);
    clip->hurry_ = std::move(hurry);
    return clip;
}

void AudioClip::finishMaking(const AudioClip& made) {
    samples = made.samples;
    sampleRate = made.sampleRate;
    // Opened last, so that a thread released from waitSlowly() finds the samples and rate already
    // in place.
    made_.open();
}

void AudioClip::waitSlowly() const {
    if (hurry_) hurry_();
    made_.wait();
}

int SilentAudio::start(const ClipRef& clip, float volume, bool loop) {
    // A clip still being made is not waited for: only its length is, and a loop never asks.
    voices_.push_back({clip, now(), volume, loop});
    // The number is the voice's index in voices_, which the other methods check against the size
    // before use.
    return static_cast<int>(voices_.size()) - 1;
}

void SilentAudio::stop(int voice) {
    if (voice >= 0 && voice < static_cast<int>(voices_.size())) voices_[voice].stopped = true;
}

void SilentAudio::fadeOut(int voice, float seconds) {
    if (!active(voice)) return;
    Voice& v = voices_[voice];
    // A second call leaves a running fade as it is. Negative seconds become 0, which fade() treats
    // as silent at once.
    if (v.fadeStarted < 0) v.fadeStarted = now(), v.fadeSeconds = std::max(0.0f, seconds);
}

float SilentAudio::Voice::fade(double at) const {
    if (fadeStarted < 0) return 1;
    if (fadeSeconds <= 0) return 0;
    // A 2 second fade begun at 10 gives 0.5 at 11 and 0 from 12 on.
    return static_cast<float>(std::max(0.0, 1.0 - (at - fadeStarted) / fadeSeconds));
}

bool SilentAudio::active(int voice) const {
    if (voice < 0 || voice >= static_cast<int>(voices_.size())) return false;
    const Voice& v = voices_[voice];
    if (v.stopped || (v.fadeStarted >= 0 && v.fade(now()) <= 0)) return false;
    // A hair of slack so a clip of exactly N frames ends on frame N.
    return v.loop || now() - v.started < v.clip->length() - 1e-7;
}

void SilentAudio::setVolume(int voice, float volume) {
    if (voice >= 0 && voice < static_cast<int>(voices_.size())) voices_[voice].volume = volume;
}

float SilentAudio::outputVolume(int voice) const {
    return active(voice) ? voices_[voice].volume * voices_[voice].fade(now()) * master_ : 0.0f;
}

SoundOutput::SoundOutput() : backend_(std::make_unique<SilentAudio>()) {}

void SoundOutput::setBackend(std::unique_ptr<AudioBackend> backend) {
    // Null keeps the present backend, so backend_ is not emptied here.
    if (!backend) return;
    backend_ = std::move(backend);
    apply();
}

void SoundOutput::setMasterVolume(float volume) {
    master_ = volume;
    apply();
}

void SoundOutput::setMuted(bool muted) {
    muted_ = muted;
    apply();
}

namespace AudioListener {
float volume() {
    return services().sound.masterVolume();
}
void setVolume(float volume) {
    services().sound.setMasterVolume(safeVolume(volume));
}
}  // namespace AudioListener

}  // namespace engine
