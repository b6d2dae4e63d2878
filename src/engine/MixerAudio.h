#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Audio.h"

struct Mix_Chunk;

namespace engine {

class Limiter;

// Plays through SDL_mixer on the audio device: one mixer channel a voice. The device opens
// when the program says (`openDevice`: after the first frame is shown, so that a player sees
// the game sooner); voices asked for before then wait for it, as voices of clips still being
// made do, and count as playing.
class MixerAudio : public AudioBackend {
  public:
    static std::unique_ptr<MixerAudio> beforeDevice();
    // False, with the reason, when no audio device can be opened: then nothing will play.
    bool openDevice(std::string& error);
    bool deviceOpen() const { return limiter_ != nullptr; }
    ~MixerAudio() override;

    int start(const ClipRef& clip, float volume, bool loop) override;
    void stop(int voice) override;
    void fadeOut(int voice, float seconds) override;
    bool active(int voice) const override;
    void setVolume(int voice, float volume) override;
    void setMasterVolume(float volume) override;
    float outputVolume(int voice) const override;
    void update() override;

  private:
    MixerAudio() = default;
    struct Chunk {
        std::weak_ptr<const AudioClip> clip;
        std::vector<int16_t> stereo;
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* chunkFor(const ClipRef& clip);

    int startNow(const ClipRef& clip, float volume, bool loop);
    // A voice whose clip is still being made, or asked for before the device opened, plays
    // as soon as both are there; until then it counts as playing. Its number lies above
    // every channel voice's.
    struct Waiting {
        ClipRef clip;
        float volume;
        bool loop;
        int voice = -1;  // the channel voice once started
    };
    std::unordered_map<int, Waiting> waiting_;
    int nextWaiting_ = 1 << 30;

    std::unordered_map<const AudioClip*, Chunk> chunks_;
    std::vector<unsigned> generation_;  // a voice is channel + generation, so reuse is safe
    std::vector<float> volumes_;
    float master_ = 1;
    std::unique_ptr<Limiter> limiter_;  // read by the audio thread's last stage
};

}  // namespace engine
