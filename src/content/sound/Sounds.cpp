#include "content/sound/Sounds.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <tuple>

#include "content/sound/Synth.h"
#include "engine/DiskCache.h"
#include "engine/Log.h"
#include "engine/Services.h"

namespace content {

using namespace synth;
using engine::ClipRef;

namespace {

Buffer whistle(std::vector<std::pair<float, float>> blasts) {
    float end = blasts.back().first + blasts.back().second + 0.1f;
    Buffer b(end);
    uint32_t seed = 7;
    for (auto [start, length] : blasts) {
        long first = static_cast<long>(start * kRate);
        for (long i = 0; i < static_cast<long>(length * kRate); ++i) {
            float t = static_cast<float>(i) / kRate;
            float env = std::min({1.0f, t * 60.0f, (length - t) * 40.0f});
            // The pea in the whistle trills the tone at about 30 Hz.
            float trill = 0.75f + 0.25f * sine(31.0f * t);
            float tone = sine(2750.0f * t + 0.004f * sine(31.0f * t)) + 0.2f * sine(5500.0f * t);
            b.add(first + i, (tone * trill + 0.15f * noise(seed)) * env);
        }
    }
    return b;
}

// A flick: the thump of the disc and the tock of the finger on it, which is what a phone's
// small speaker can play.
Buffer kick() {
    Buffer b(0.3f);
    kickDrum(b, 0, 0.35f);
    uint32_t seed = 3;
    for (long i = 0; i < 400; ++i) b.add(i, noise(seed) * std::exp(-i / 80.0f) * 0.3f);
    for (size_t i = 0; i < b.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        b[i] += (sine(640 * t) + 0.4f * sine(1510 * t)) * std::exp(-t * 30) * 0.8f;
    }
    saturate(b, 2.5f);
    return b;
}

Buffer knock(float hz, float decay) {
    Buffer b(0.25f);
    for (size_t i = 0; i < b.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        b[i] = (sine(hz * t) + 0.5f * sine(hz * 1.58f * t) + 0.25f * sine(hz * 2.71f * t)) *
               std::exp(-t * decay);
    }
    saturate(b, 2.5f);
    return b;
}

Buffer post() {
    Buffer b(1.2f);
    const float partials[][3] = {
        {523, 1.0f, 3}, {1311, 0.6f, 4}, {2152, 0.45f, 6}, {3367, 0.3f, 8}, {4730, 0.2f, 11}};
    // The partials start at scattered phases, as struck metal's do, so that their peaks do not
    // all meet in the first instant.
    const float phases[] = {0, 0.37f, 0.71f, 0.13f, 0.56f};
    for (size_t i = 0; i < b.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        for (int k = 0; k < 5; ++k) {
            const auto& p = partials[k];
            b[i] += p[1] * sine(p[0] * t + phases[k]) * std::exp(-t * p[2]);
        }
    }
    saturate(b, 1.5f);
    return b;
}

// A crowd: many voices of band-limited noise with sung vowels rising and falling.
template <class Swell>
void crowd(Buffer& b, uint32_t seed, float level, Swell&& swell) {
    float low = 0, lower = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float n = noise(seed);
        low += (n - low) * 0.18f;
        lower += (low - lower) * 0.18f;
        b[i] += (low - lower) * level * swell(t);
    }
}

Buffer cheer(int which) {
    const float length = 3.0f + which * 0.4f;
    Buffer b(length);
    crowd(b, 11u + which, 1.6f, [&](float t) {
        return std::min(1.0f, t / 0.35f) * std::exp(-std::max(0.0f, t - 1.2f) * 1.1f);
    });
    uint32_t seed = 97u + which;
    for (int v = 0; v < 14; ++v) {  // shouting voices
        float start = 0.05f + 0.6f * (noise(seed) * 0.5f + 0.5f);
        float hz = 220 + 160 * (noise(seed) * 0.5f + 0.5f) + which * 20;
        float dur = 0.8f + 1.2f * (noise(seed) * 0.5f + 0.5f);
        long first = static_cast<long>(start * kRate);
        float decay = 1, factor = std::exp(-1.8f / kRate);
        for (long i = 0; i < static_cast<long>(dur * kRate); ++i, decay *= factor) {
            float t = static_cast<float>(i) / kRate;
            float env = std::min(1.0f, t * 8.0f) * decay;
            float f = hz * (1.0f + 0.25f * t);  // voices rise as they cheer
            b.add(first + i, 0.07f * env * (sine(f * t) + 0.5f * sine(2 * f * t)));
        }
    }
    lowPass(b, 5000);
    return b;
}

Buffer chant(int which) {
    const float beat = 0.5f - which * 0.04f;
    Buffer b(beat * 8);
    crowd(b, 41u + which, 0.6f, [](float) { return 1.0f; });
    // Clap patterns and a three-note chant, different for each.
    const int claps[3][8] = {
        {1, 0, 1, 0, 1, 1, 1, 0}, {1, 1, 0, 1, 1, 1, 0, 0}, {1, 0, 0, 1, 0, 0, 1, 0}};
    const float tunes[3][3] = {{62, 66, 69}, {64, 67, 71}, {60, 64, 67}};
    for (int k = 0; k < 8; ++k) {
        if (claps[which][k]) clap(b, k * beat, 0.9f, 5u + k);
        float note = tunes[which][k % 3] - 12;
        float hz = midiToHz(note);
        long first = static_cast<long>(k * beat * kRate);
        float decay = 1, factor = std::exp(-1.5f / kRate);
        for (long i = 0; i < static_cast<long>(beat * 0.9f * kRate); ++i, decay *= factor) {
            float t = static_cast<float>(i) / kRate;
            float env = std::min(1.0f, t * 12.0f) * decay;
            float voices = sine(hz * 0.99f * t) + sine(hz * t) + sine(hz * 1.012f * t) +
                           0.8f * sine(hz * 2 * t);
            b.add(first + i, 0.08f * env * voices);
        }
    }
    lowPass(b, 4000);
    return b;
}

Buffer jingle(const std::vector<std::pair<float, float>>& notes, bool happy) {
    float end = notes.back().first + 1.4f;
    Buffer b(end);
    for (auto [start, note] : notes) {
        if (happy) {
            bell(b, start, 0.4f, midiToHz(note), 0.5f);
            pluck(b, start, 0.3f, midiToHz(note - 12), 0.35f);
        } else {
            pad(b, start, 0.45f, midiToHz(note), 0.5f);
            bass(b, start, 0.45f, midiToHz(note - 12), 0.3f);
        }
    }
    if (happy)
        for (float n : {72.0f, 76.0f, 79.0f, 84.0f})
            bell(b, notes.back().first, 1.0f, midiToHz(n), 0.3f);
    return b;
}

Buffer cash() {
    Buffer b(0.9f);
    bell(b, 0, 0.3f, 1047, 0.6f);
    bell(b, 0.09f, 0.5f, 1319, 0.6f);
    uint32_t seed = 17;
    // The coins' rattle, kept soft: bright noise is a hiss on a small speaker.
    for (int k = 0; k < 6; ++k) hat(b, 0.02f + 0.03f * k, 0.12f, seed + k);
    lowPass(b, 6000);
    return b;
}

Buffer unlock() {
    Buffer b(1.2f);
    const float notes[] = {72, 76, 79, 84, 88};
    for (int k = 0; k < 5; ++k) bell(b, 0.07f * k, 0.3f, midiToHz(notes[k]), 0.5f);
    return b;
}

Buffer error() {
    Buffer b(0.5f);
    for (size_t i = 0; i < b.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        bool on = t < 0.16f || (t > 0.24f && t < 0.42f);
        float square = sine(330 * t) > 0 ? 1.0f : -1.0f;
        b[i] = on ? 0.5f * square + 0.3f * sine(660 * t) : 0.0f;
    }
    lowPass(b, 2500);
    return b;
}

Buffer click() {
    Buffer b(0.05f);
    for (size_t i = 0; i < b.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        b[i] = sine(1900 * t) * std::exp(-t * 160) + 0.4f * sine(3800 * t) * std::exp(-t * 260);
    }
    return b;
}

// A wheel of names turning: sixteen wooden ticks a second, every fourth one heavier, looping.
Buffer shuffle() {
    Buffer b(1.0f, true);
    const long tick = kRate / 40;
    for (int k = 0; k < 16; ++k) {
        float gain = k % 4 == 0 ? 1.0f : 0.55f, hz = k % 4 == 0 ? 1250.0f : 1900.0f;
        long first = static_cast<long>(k / 16.0f * kRate);
        for (long i = 0; i < tick; ++i) {
            float t = static_cast<float>(i) / kRate;
            float tone = sine(hz * t) + 0.35f * sine(hz * 2.3f * t);
            b.add(first + i, tone * std::exp(-t * 120) * std::min(1.0f, t * 8000) * gain);
        }
    }
    saturate(b, 2.0f);
    return b;
}

// A goal's stings, over the crowd's roar: the stadium's air horn, and a brass fanfare.
Buffer goalHorn() {
    Buffer b(1.6f);
    for (auto [start, length] : {std::pair{0.0f, 0.32f}, std::pair{0.42f, 0.95f}}) {
        long first = static_cast<long>(start * kRate);
        float low = 0;
        for (long i = 0; i < static_cast<long>(length * kRate); ++i) {
            float t = static_cast<float>(i) / kRate;
            float env = std::min({1.0f, t * 40.0f, (length - t) * 25.0f});
            float wobble = 1.0f + 0.004f * sine(6.0f * t);
            float raw = 0;
            for (float hz : {311.0f, 392.0f, 466.0f}) {
                float p = hz * wobble * t;
                raw += 2.0f * (p - std::floor(p)) - 1.0f;  // a reed's saw
            }
            low += (raw - low) * 0.3f;
            b.add(first + i, low * env * 0.3f);
        }
    }
    lowPass(b, 3500);
    return b;
}

Buffer goalFanfare() {
    Buffer b(1.9f);
    const float notes[] = {67, 72, 76, 79};
    for (int k = 0; k < 4; ++k) {
        float start = 0.11f * k, length = k == 3 ? 0.9f : 0.1f;
        pad(b, start, length, midiToHz(notes[k]), 0.6f);
        pluck(b, start, length, midiToHz(notes[k]), 0.5f);
    }
    for (float n : {72.0f, 76.0f, 79.0f}) pad(b, 0.33f, 0.9f, midiToHz(n), 0.3f);
    return b;
}

// One music loop: chords, bass, a melody and drums over `bars` bars of four beats.
struct Song {
    float bpm;
    int bars;
    std::vector<std::vector<float>> chords;  // one chord a bar, as MIDI notes
    std::vector<float> melody;               // one note an eighth, 0 for a rest
    int drums;                               // 0 none, 1 light, 2 full
    bool padChords;
};

// Notes and drum hits recur all through a loop: each distinct one is rendered once.
class NoteCache {
  public:
    using Instrument = void (*)(Buffer&, float, float, float, float);
    const Buffer& note(Instrument play, float length, float hz, float gain) {
        auto key = std::make_tuple(reinterpret_cast<void*>(play), length, hz, gain);
        auto it = notes_.find(key);
        if (it != notes_.end()) return it->second;
        Buffer one(length + 1.0f);
        play(one, 0, length, hz, gain);
        one.trimSilence();  // the room left for the tail need not be mixed every time
        return notes_.emplace(key, std::move(one)).first->second;
    }

  private:
    std::map<std::tuple<void*, float, float, float>, Buffer> notes_;
};

void kickNote(Buffer& b, float start, float, float, float gain) {
    kickDrum(b, start, gain);
}
void snareNote(Buffer& b, float start, float, float, float gain) {
    snare(b, start, gain, 901);
}
void hatNote(Buffer& b, float start, float, float, float gain) {
    hat(b, start, gain, 701);
}

// The melody, chords and the bass's line lie in the band a phone's speaker plays (above
// 300 Hz); the deep bass and the kick only add weight where a speaker can give it.
Buffer music(const Song& s) {
    const float beat = 60.0f / s.bpm;
    Buffer b(beat * 4 * s.bars, true);
    NoteCache cache;
    auto play = [&](NoteCache::Instrument instrument, float at, float length, float hz,
                    float gain) {
        if (gain > 0) b.mix(cache.note(instrument, length, hz, gain), at);
    };
    for (int bar = 0; bar < s.bars; ++bar) {
        const auto& chord = s.chords[static_cast<size_t>(bar) % s.chords.size()];
        float t0 = bar * 4 * beat;
        for (float n : chord) {
            if (s.padChords)
                play(pad, t0, 4 * beat - 0.05f, midiToHz(n + 12), 0.16f);
            else
                for (int k = 0; k < 4; ++k)
                    play(pluck, t0 + k * beat, beat * 0.8f, midiToHz(n + 12), 0.12f);
        }
        for (int k = 0; k < 4; ++k) {
            float root = chord[0] + (k == 3 ? 7 : 0);
            play(pluck, t0 + k * beat, beat * 0.7f, midiToHz(root - 12), 0.2f);
            play(bass, t0 + k * beat, beat * 0.9f, midiToHz(root - 24), 0.1f);
        }
        for (int k = 0; k < 4 && s.drums > 0; ++k) {
            play(kickNote, t0 + k * beat, 0, 0, k % 2 == 0 || s.drums > 1 ? 0.25f : 0.0f);
            if (k % 2 == 1) play(snareNote, t0 + k * beat, 0, 0, s.drums > 1 ? 0.35f : 0.2f);
            play(hatNote, t0 + k * beat + beat * 0.5f, 0, 0, 0.18f);
            if (s.drums > 1) play(hatNote, t0 + k * beat, 0, 0, 0.12f);
        }
    }
    const float eighth = beat / 2;
    for (size_t i = 0; i < s.melody.size(); ++i)
        play(bell, static_cast<float>(i) * eighth, eighth * 0.9f, midiToHz(s.melody[i]),
             s.melody[i] > 0 ? 0.3f : 0);
    return b;
}

const std::vector<Song>& songs() {
    static const std::vector<Song> list = {
        // The loading screen's: two bars, short enough to be ready for its first frame.
        {90,
         2,
         {{57, 60, 64}, {55, 59, 62}},
         {76, 0, 0, 0, 72, 0, 0, 0, 74, 0, 71, 0, 0, 0, 0, 0},
         0,
         true},
        {118,
         4,
         {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}},
         {72, 0, 76, 79, 0, 76, 74, 72, 69, 0, 72, 76, 0,  74, 72, 69,
          65, 0, 69, 72, 0, 77, 76, 74, 74, 0, 71, 74, 79, 0,  0,  0},
         1,
         false},
        {104,
         4,
         {{62, 65, 69}, {60, 64, 67}, {58, 62, 65}, {57, 61, 64}},
         {74, 0, 0, 77, 0, 0, 76, 0, 72, 0, 0, 76, 0,  0, 74, 0,
          70, 0, 0, 74, 0, 0, 72, 0, 73, 0, 0, 0,  76, 0, 0,  0},
         1,
         true},
        {128,
         4,
         {{57, 60, 64}, {55, 59, 62}, {53, 57, 60}, {52, 56, 59}},
         {81, 79, 76, 0, 81, 79, 76, 74, 79, 76, 74, 0,  79, 76, 74, 71,
          77, 76, 72, 0, 77, 76, 72, 69, 76, 74, 71, 68, 76, 0,  0,  0},
         2,
         false},
    };
    return list;
}

// How loud each kind of sound is made (integrated loudness, LUFS). A one-shot is heard over
// the music; an alert (a whistle, the error) is no louder than one; the reward is not quieter
// than the failure; the crowd's beds and the music lie under the one-shots.
namespace level {
constexpr float kOneShot = -16, kAlert = -17, kReward = -15, kFailure = -17, kBed = -19,
                kMusic = -18;
}  // namespace level

// The one table of sounds: each entry's name is the clip's name everywhere (log lines, the
// driver's sound records), whether it loops, and how loud it is made.
struct Entry {
    Sound sound;
    const char* name;
    bool loop;
    float loudness;
    Buffer (*make)();
};

constexpr Entry kTable[] = {
    {Sound::WhistleStart, "whistle-start", false, level::kAlert,
     [] {
         return whistle({{0, 0.18f}, {0.28f, 0.6f}});
     }},
    {Sound::WhistleFinal, "whistle-final", false, level::kAlert,
     [] {
         return whistle({{0, 0.3f}, {0.4f, 0.3f}, {0.8f, 1.0f}});
     }},
    {Sound::Kick, "kick", false, level::kOneShot, kick},
    {Sound::Hit, "hit", false, level::kOneShot, [] { return knock(880, 45); }},
    {Sound::Post, "post", false, level::kOneShot, post},
    {Sound::Cheer1, "cheer-1", false, level::kOneShot, [] { return cheer(0); }},
    {Sound::Cheer2, "cheer-2", false, level::kOneShot, [] { return cheer(1); }},
    {Sound::Cheer3, "cheer-3", false, level::kOneShot, [] { return cheer(2); }},
    {Sound::GoalHorn, "goal-horn", false, level::kOneShot, goalHorn},
    {Sound::GoalFanfare, "goal-fanfare", false, level::kOneShot, goalFanfare},
    {Sound::Chant1, "chant-1", false, level::kBed, [] { return chant(0); }},
    {Sound::Chant2, "chant-2", false, level::kBed, [] { return chant(1); }},
    {Sound::Chant3, "chant-3", false, level::kBed, [] { return chant(2); }},
    {Sound::Win, "win", false, level::kReward,
     [] {
         return jingle({{0, 60}, {0.14f, 64}, {0.28f, 67}, {0.42f, 72}}, true);
     }},
    {Sound::Fail, "fail", false, level::kFailure,
     [] {
         return jingle({{0, 67}, {0.45f, 66}, {0.9f, 65}, {1.35f, 64}}, false);
     }},
    {Sound::Click, "click", false, level::kOneShot, click},
    {Sound::Unlock, "unlock", false, level::kOneShot, unlock},
    {Sound::Cash, "cash", false, level::kOneShot, cash},
    {Sound::Error, "error", false, level::kAlert, error},
    {Sound::Shuffle, "shuffle", true, level::kBed, shuffle},
    {Sound::MusicLoading, "music-loading", true, level::kMusic, [] { return music(songs()[0]); }},
    {Sound::MusicMenu, "music-menu", true, level::kMusic, [] { return music(songs()[1]); }},
    {Sound::MusicSetup, "music-setup", true, level::kMusic, [] { return music(songs()[2]); }},
    {Sound::MusicMatch, "music-match", true, level::kMusic, [] { return music(songs()[3]); }},
};
static_assert(std::size(kTable) == static_cast<size_t>(Sound::Count));
constexpr bool tableInOrder() {
    for (size_t i = 0; i < std::size(kTable); ++i)
        if (kTable[i].sound != static_cast<Sound>(i)) return false;
    return true;
}
static_assert(tableInOrder(), "the sound table follows the enumeration");

// The entry of a sound; a value outside the enumeration gets the click's, with an error line.
const Entry& entry(Sound sound) {
    auto i = static_cast<size_t>(sound);
    if (i < std::size(kTable)) return kTable[i];
    if (engine::hasServices())
        engine::Debug::logError("There is no sound " + std::to_string(i) +
                                "; the click plays instead");
    return kTable[static_cast<size_t>(Sound::Click)];
}

ClipRef made(const Entry& e) {
    return e.make().toClip(e.name, e.loudness);
}

}  // namespace

Sounds& Sounds::get() {
    static Sounds sounds;
    return sounds;
}

// The tables the worker reads are made first, so that they outlive the worker at exit.
Sounds::Sounds() {
    songs();
    sine(0);
}

const char* Sounds::name(Sound sound) {
    return entry(sound).name;
}

bool Sounds::isLoop(Sound sound) {
    return entry(sound).loop;
}

engine::ClipRef Sounds::generate(Sound sound) {
    return made(entry(sound));
}

namespace {
// Made once on a device: later runs read the samples back from the data folder.
ClipRef madeOrKept(const Entry& e) {
    return engine::DiskCache::clip(std::string("sound-") + e.name, [&e] { return made(e); });
}
}  // namespace

engine::ClipRef Sounds::clip(Sound sound) {
    const Entry& e = entry(sound);
    auto index = static_cast<size_t>(e.sound);
    {
        std::lock_guard lock(mutex_);
        if (cache_[index]) return cache_[index];
        // The worker will make it: hand it out now, to be made ahead of what nobody asked for
        // (and next of all once somebody waits to play it).
        if (!engine::BackgroundMaker::onWorker() && maker_.want(index))
            return cache_[index] =
                       engine::AudioClip::toBeMade(e.name, [this, index] { maker_.hurry(index); });
    }
    ClipRef made = madeOrKept(e);
    std::lock_guard lock(mutex_);
    if (!cache_[index]) cache_[index] = made;  // the first one made wins
    return cache_[index];
}

// The worker makes a sound its plan names, or one handed out to be made; one already made
// is skipped.
void Sounds::makeOnWorker(size_t index) {
    {
        std::lock_guard lock(mutex_);
        if (cache_[index] && cache_[index]->made()) return;
    }
    const Entry& e = kTable[index];
    ClipRef made = madeOrKept(e);
    std::shared_ptr<engine::AudioClip> handed;
    {
        std::lock_guard lock(mutex_);
        if (!cache_[index]) {
            cache_[index] = made;
            return;
        }
        // Handed out by toBeMade as a clip to be finished: not made const.
        handed = std::const_pointer_cast<engine::AudioClip>(cache_[index]);
    }
    if (!handed->made()) handed->finishMaking(*made);
}

void Sounds::prepareInBackground() {
    // The loading screen's music and the click, with which a run begins; then the rest.
    std::vector<size_t> plan = {static_cast<size_t>(Sound::MusicLoading),
                                static_cast<size_t>(Sound::Click)};
    for (const Entry& e : kTable) plan.push_back(static_cast<size_t>(e.sound));
    maker_.start(std::move(plan), [this](size_t index) { makeOnWorker(index); });
}

bool Sounds::allPrepared() {
    std::lock_guard lock(mutex_);
    return std::all_of(cache_.begin(), cache_.end(),
                       [](const ClipRef& c) { return c != nullptr && c->made(); });
}

}  // namespace content
