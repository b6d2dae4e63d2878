#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/MadeLatch.h"
#include "engine/Recent.h"

namespace engine {

// A sound in memory: mono 16-bit samples.
//
// A clip made on a worker thread may be handed out before it is made: made with `toBeMade`,
// it has its name at once and its samples when the worker calls `finishMaking`. The players
// (both backends) and `length` wait for it; a waiter first asks the maker to hurry.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<int16_t> samples;

    AudioClip() = default;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    float length() const {
        waitUntilMade();
        return sampleRate > 0 ? float(samples.size()) / float(sampleRate) : 0;
    }

    static std::shared_ptr<AudioClip> toBeMade(std::string name, std::function<void()> hurry);
    // Takes the samples of `made`, from any thread, and wakes the waiters.
    void finishMaking(const AudioClip& made);
    bool made() const { return made_.made(); }
    void waitUntilMade() const {
        if (!made()) waitSlowly();
    }

  private:
    struct ToBeMade {};
    explicit AudioClip(ToBeMade) : made_(false) {}
    void waitSlowly() const;
    MadeLatch made_;
    std::function<void()> hurry_;
};

using ClipRef = std::shared_ptr<const AudioClip>;

// Plays clips for its object. Giving it another clip while it plays stops the old one; the
// new one sounds at the next play().
class AudioSource : public Component {
  public:
    ClipRef clip;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;
    // Seconds over which the clip playing fades out when stopped or replaced by another, so
    // that a change of music never cuts a wave in the middle; 0 stops it at once.
    float fadeOut = 0;

    void play();
    void stop();
    bool isPlaying() const;
    // Over whatever else plays, not stopped by stop(), at volume x volumeScale.
    void playOneShot(const ClipRef& oneShot, float volumeScale = 1);

    void onEnable() override;
    void onDisable() override { halt(); }
    void lateUpdate() override;

  private:
    void halt();  // at once, whatever fadeOut says
    int voice_ = -1;
    ClipRef playing_;
    float appliedVolume_ = -1;
};

// Where the sound goes: a mixer on a real device, or a recorder that only keeps time.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual int start(const ClipRef& clip, float volume, bool loop) = 0;  // a voice, or -1
    virtual void stop(int voice) = 0;
    // Lowers a voice to silence over `seconds`, then stops it.
    virtual void fadeOut(int voice, float /*seconds*/) { stop(voice); }
    virtual bool active(int voice) const = 0;
    virtual void setVolume(int voice, float volume) = 0;
    virtual void setMasterVolume(float volume) = 0;
    // The volume a voice reaches the speaker with, master volume included.
    virtual float outputVolume(int voice) const = 0;
    // Once a frame (step 11): voices whose clip was still being made may start now.
    virtual void update() {}
};

// Keeps each voice playing for its clip's length of real time, and plays nothing.
class SilentAudio : public AudioBackend {
  public:
    int start(const ClipRef& clip, float volume, bool loop) override;
    void stop(int voice) override;
    void fadeOut(int voice, float seconds) override;
    bool active(int voice) const override;
    void setVolume(int voice, float volume) override;
    void setMasterVolume(float volume) override { master_ = volume; }
    float outputVolume(int voice) const override;
    float masterVolume() const { return master_; }  // what the speakers would get

  private:
    struct Voice {
        ClipRef clip;
        double started;
        float volume;
        bool loop;
        bool stopped = false;
        double fadeStarted = -1, fadeSeconds = 0;  // a fade's start, when fading
        float fade(double now) const;              // 1 to 0 over the fade
    };
    std::vector<Voice> voices_;
    float master_ = 1;
};

// Every play, one-shot or not, for tests and the driver.
struct SoundPlay {
    std::string clip;
    std::string source;
    bool oneShot;
    float volume;
};

// The plays the driver and the tests can look back on: the newest, numbered from the run's
// first (72 bytes each, so a run of hours stays within a few hundred kB).
class SoundPlays : public Recent<SoundPlay, 4096> {};

// The game's sound as the engine owns it: the backend that plays it, the master volume, the
// mute while the app is in the background, and the record of the plays.
class SoundOutput {
  public:
    SoundOutput();
    AudioBackend& backend() { return *backend_; }
    void setBackend(std::unique_ptr<AudioBackend> backend);  // none: the one it has stays
    float masterVolume() const { return master_; }
    void setMasterVolume(float volume);
    // In the background the speakers get nothing; the master volume is kept for the return.
    void setMuted(bool muted);
    void record(SoundPlay play) { plays_.add(std::move(play)); }
    const SoundPlays& plays() const { return plays_; }

  private:
    void apply() { backend_->setMasterVolume(muted_ ? 0 : master_); }
    std::unique_ptr<AudioBackend> backend_;
    float master_ = 1;
    bool muted_ = false;
    SoundPlays plays_;
};

// The listener's master volume, over every sound of the game.
namespace AudioListener {
float volume();
void setVolume(float volume);  // clamped to 0..1
}  // namespace AudioListener

}  // namespace engine
