/*
 * Plays clips on SDL_mixer channels and hands out integer voices to control them. A clip that is
 * made starts at once if the device is open; otherwise start parks it in waiting_ under a number
 * that update later ties to a real voice. The calls that take a voice look in waiting_ first and
 * pass on to the real voice behind it. The mixed sum goes through the limiter on its way to the
 * device.
 */
#include "engine/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/Limiter.h"

namespace engine {

namespace {
constexpr int kRate = 44100;
constexpr int kChannels = 32;
// Keeps voice numbers below 1048576 * 32 = 33554432, well within an int.
constexpr int kGenerations = 1 << 20;
int toMix(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
// Voices are mixed with the limiter's headroom; it raises the sum back.
int toVoiceMix(float v) {
    // Full volume becomes 32 of SDL_mixer's 128.
    return toMix(std::clamp(v, 0.0f, 1.0f) * Limiter::kHeadroom);
}
// The device's 16-bit frames: the format Mix_OpenAudio keeps (it may change only the rate
// and the channels, which `open` reads once).
void limit(void* limiter, Uint8* stream, int bytes) {
    auto& l = *static_cast<Limiter*>(limiter);
    // For two channels, 4096 bytes are 2048 samples, or 1024 frames.
    auto frames = static_cast<size_t>(bytes) / sizeof(int16_t) / static_cast<size_t>(l.channels());
    l.process(reinterpret_cast<int16_t*>(stream), frames, l.channels());
}
}  // namespace

// The result can be used before there is a device: clips started until then wait for openDevice.
std::unique_ptr<MixerAudio> MixerAudio::beforeDevice() {
    auto audio = std::unique_ptr<MixerAudio>(new MixerAudio());
    audio->generation_.assign(kChannels, 0);
    audio->volumes_.assign(kChannels, 1);
    return audio;
}

bool MixerAudio::openDevice(std::string& error) {
    if (deviceOpen()) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        waiting_.clear();  // nothing will play them
        return false;
    }
    Mix_AllocateChannels(kChannels);
    int rate = kRate, channels = 2;
    Uint16 format = 0;
    // Overwrites rate and channels with the device's own; the limiter needs them for its recovery
    // time and for finding frames.
    Mix_QuerySpec(&rate, &format, &channels);
    limiter_ = std::make_unique<Limiter>(rate, std::max(1, channels));
    // SDL_mixer keeps this bare pointer, so the limiter must live until the callback is removed in
    // the destructor.
    Mix_SetPostMix(limit, limiter_.get());
    // Applies a master volume that was set before the device opened.
    Mix_MasterVolume(toMix(master_));
    update();  // what waited for the device plays now
    return true;
}

MixerAudio::~MixerAudio() {
    if (!deviceOpen()) return;
    // Order matters: playback stops before the chunks it reads are freed, and the callback is
    // detached before limiter_ is destroyed.
    Mix_HaltChannel(-1);
    Mix_SetPostMix(nullptr, nullptr);
    for (auto& [clip, c] : chunks_) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::chunkFor(const ClipRef& clip) {
    // Chunks of clips that are gone are freed once no channel can still be reading them.
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        // Mix_Playing(-1) counts all channels, so chunks are freed here only while nothing at all
        // is playing.
        if (it->second.clip.expired() && Mix_Playing(-1) == 0) {
            Mix_FreeChunk(it->second.chunk);
            it = chunks_.erase(it);
        } else {
            ++it;
        }
    }
    Chunk& c = chunks_[clip.get()];
    if (c.chunk) return c.chunk;
    // Clips are mono at the device rate; resample by nearest sample if one is not.
    double step = static_cast<double>(clip->sampleRate) / kRate;
    // A 22050 Hz clip has a step of 0.5, so 100 samples become 200 frames and each sample is used
    // twice.
    size_t frames = static_cast<size_t>(clip->samples.size() / step);
    c.stereo.resize(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        int16_t s =
            clip->samples[std::min(clip->samples.size() - 1, static_cast<size_t>(i * step))];
        // The mono sample goes to both the left and the right side.
        c.stereo[2 * i] = c.stereo[2 * i + 1] = s;
    }
    c.clip = clip;
    // The chunk points into c.stereo without copying it, so that buffer must not be resized or
    // freed while the chunk is in use.
    c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.stereo.data()),
                                static_cast<Uint32>(c.stereo.size() * sizeof(int16_t)));
    return c.chunk;
}

int MixerAudio::start(const ClipRef& clip, float volume, bool loop) {
    if (!clip) return -1;
    if (!clip->made() || !deviceOpen()) {
        int voice = nextWaiting_++;
        waiting_[voice] = {clip, volume, loop};
        return voice;
    }
    return startNow(clip, volume, loop);
}

int MixerAudio::startNow(const ClipRef& clip, float volume, bool loop) {
    if (clip->samples.empty()) return -1;
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) return -1;
    // Takes any free channel; with all of them busy this fails and the clip is dropped with -1.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return -1;
    Mix_Volume(channel, toVoiceMix(volume));
    volumes_[channel] = volume;
    // Each start on a channel gets a new generation, so old voices stop matching. Generation 3 on
    // channel 5 is voice 3 * 32 + 5 = 101; the one before it, 69, is then no longer active.
    generation_[channel] = (generation_[channel] + 1) % kGenerations;
    return static_cast<int>(generation_[channel]) * kChannels + channel;
}

void MixerAudio::update() {
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        Waiting& w = it->second;
        if (w.voice < 0 && w.clip->made() && deviceOpen()) {
            w.voice = startNow(w.clip, w.volume, w.loop);
            // A clip that can't start now is dropped, not tried again.
            if (w.voice < 0) {
                it = waiting_.erase(it);
                continue;
            }
        }
        // Once started it is an ordinary voice; its number keeps answering for it until then.
        if (w.voice >= 0 && !active(w.voice)) {
            it = waiting_.erase(it);
            continue;
        }
        ++it;
    }
}

void MixerAudio::stop(int voice) {
    if (auto it = waiting_.find(voice); it != waiting_.end()) {
        // The inner call gets a real voice, so it goes on to halt the channel.
        if (it->second.voice >= 0) stop(it->second.voice);
        waiting_.erase(it);
        return;
    }
    if (active(voice)) Mix_HaltChannel(voice % kChannels);
}

void MixerAudio::fadeOut(int voice, float seconds) {
    if (auto it = waiting_.find(voice); it != waiting_.end()) {
        // Copied out first, because erasing the entry invalidates it. A clip that hasn't started
        // is just forgotten, with nothing to fade.
        int started = it->second.voice;
        waiting_.erase(it);
        if (started >= 0) fadeOut(started, seconds);
        return;
    }
    if (active(voice))
        Mix_FadeOutChannel(voice % kChannels, static_cast<int>(std::lround(seconds * 1000)));
}

bool MixerAudio::active(int voice) const {
    if (auto it = waiting_.find(voice); it != waiting_.end())
        return it->second.voice < 0 || active(it->second.voice);
    // Also covers the -1 that start returns on failure.
    if (voice < 0 || !deviceOpen()) return false;
    int channel = voice % kChannels;
    // The generation must match too, or a finished voice would seem active once another sound took
    // its channel.
    return static_cast<int>(generation_[channel]) == voice / kChannels && Mix_Playing(channel);
}

void MixerAudio::setVolume(int voice, float volume) {
    if (auto it = waiting_.find(voice); it != waiting_.end()) {
        // Kept so that a clip still waiting starts at the new volume.
        it->second.volume = volume;
        if (it->second.voice >= 0) setVolume(it->second.voice, volume);
        return;
    }
    if (!active(voice)) return;
    Mix_Volume(voice % kChannels, toVoiceMix(volume));
    volumes_[voice % kChannels] = volume;
}

void MixerAudio::setMasterVolume(float volume) {
    master_ = volume;
    if (deviceOpen()) Mix_MasterVolume(toMix(volume));
}

float MixerAudio::outputVolume(int voice) const {
    // A waiting clip reports the volume it is set to start at. The limiter's headroom and gain are
    // not counted: 0.5 under a master of 0.5 gives 0.25.
    if (auto it = waiting_.find(voice); it != waiting_.end())
        return it->second.voice < 0 ? it->second.volume * master_ : outputVolume(it->second.voice);
    return active(voice) ? volumes_[voice % kChannels] * master_ : 0.0f;
}

}  // namespace engine
