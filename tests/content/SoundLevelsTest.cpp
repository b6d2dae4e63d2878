// Sounds made for a phone's speaker: each as loud as its role, the music in the band a small
// speaker plays, nothing hissing; and the meter they are measured with reads as the standard
// loudness meter does.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "content/sound/Loudness.h"
#include "content/sound/Sounds.h"
#include "support/Spectrum.h"

using namespace content;

namespace {

constexpr int kRate = 44100;

std::vector<float> tone(float hz, float amplitude, float seconds) {
    std::vector<float> out(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = amplitude * static_cast<float>(std::sin(2 * M_PI * hz * i / kRate));
    return out;
}

double lufs(const std::vector<float>& s) {
    return synth::loudness(s.data(), s.size(), kRate);
}

double lufs(const engine::AudioClip& clip) {
    std::vector<float> s(clip.samples.begin(), clip.samples.end());
    for (float& v : s) v /= 32768.0f;
    return synth::loudness(s.data(), s.size(), clip.sampleRate);
}

TEST(LoudnessMeter, ReadsTonesAsTheStandardMeterDoes) {
    // A full-scale 1 kHz sine on one channel reads -3.01 LUFS; the weighting lifts 10 kHz by
    // about 3.3 dB over 1 kHz and all but removes the lowest bass.
    EXPECT_NEAR(lufs(tone(1000, 1.0f, 2)), -3.01, 0.1);
    EXPECT_NEAR(lufs(tone(1000, 0.1f, 2)), -23.01, 0.1);
    EXPECT_NEAR(lufs(tone(10000, 0.1f, 2)) - lufs(tone(1000, 0.1f, 2)), 3.3, 0.3);
    EXPECT_LT(lufs(tone(20, 0.1f, 2)) - lufs(tone(1000, 0.1f, 2)), -10);
}

TEST(LoudnessMeter, LeavesSilenceOutOfTheMeasure) {
    std::vector<float> withPause = tone(1000, 0.1f, 2);
    withPause.resize(withPause.size() * 3, 0.0f);  // four seconds of silence after it
    // Only the blocks that straddle the tone's end count a little of the silence.
    EXPECT_NEAR(lufs(withPause), lufs(tone(1000, 0.1f, 2)), 0.5);
    EXPECT_LT(lufs(std::vector<float>(kRate, 0.0f)), -100);
}

enum class Role { OneShot, Alert, Bed, Music };

// Every clip's role, and what a player hears of it: one-shots about -16 LUFS, alerts no
// louder than a one-shot, the crowd's beds and the music beneath the one-shots.
const std::map<std::string, Role> kRoles = {
    {"whistle-start", Role::Alert},  {"whistle-final", Role::Alert}, {"kick", Role::OneShot},
    {"hit", Role::OneShot},          {"post", Role::OneShot},        {"cheer-1", Role::OneShot},
    {"cheer-2", Role::OneShot},      {"cheer-3", Role::OneShot},     {"goal-horn", Role::OneShot},
    {"goal-fanfare", Role::OneShot}, {"chant-1", Role::Bed},         {"chant-2", Role::Bed},
    {"chant-3", Role::Bed},          {"win", Role::OneShot},         {"fail", Role::OneShot},
    {"click", Role::OneShot},        {"unlock", Role::OneShot},      {"cash", Role::OneShot},
    {"error", Role::Alert},          {"shuffle", Role::Bed},         {"music-loading", Role::Music},
    {"music-menu", Role::Music},     {"music-setup", Role::Music},   {"music-match", Role::Music},
};

TEST(SoundLevels, EachClipIsAsLoudAsItsRole) {
    struct Range {
        double low, high;
    };
    const std::map<Role, Range> ranges = {{Role::OneShot, {-18, -14}},
                                          {Role::Alert, {-20, -16}},
                                          {Role::Bed, {-23, -17}},
                                          {Role::Music, {-20, -16}}};
    for (Sound sound : allSounds()) {
        std::string name = Sounds::name(sound);
        ASSERT_TRUE(kRoles.count(name)) << name << " has no role here";
        const Range& r = ranges.at(kRoles.at(name));
        double heard = lufs(*Sounds::get().clip(sound));
        EXPECT_GE(heard, r.low) << name;
        EXPECT_LE(heard, r.high) << name;
    }
}

TEST(SoundLevels, TheRewardIsNoQuieterThanTheFailureAndAlertsNoLouderThanAClick) {
    auto heard = [](Sound s) { return lufs(*Sounds::get().clip(s)); };
    EXPECT_GE(heard(Sound::Win), heard(Sound::Fail));
    for (Sound alert : {Sound::WhistleStart, Sound::WhistleFinal, Sound::Error})
        EXPECT_LE(heard(alert), heard(Sound::Click) + 0.5) << Sounds::name(alert);
}

TEST(SoundBands, TheMusicPlaysInTheBandOfAPhonesSpeaker) {
    for (Sound music :
         {Sound::MusicLoading, Sound::MusicMenu, Sound::MusicSetup, Sound::MusicMatch}) {
        const engine::AudioClip& clip = *Sounds::get().clip(music);
        testing_support::Spectrum spectrum(clip.samples, clip.sampleRate);
        EXPECT_GE(spectrum.share(300, 5000), 0.6) << Sounds::name(music);
    }
}

TEST(SoundBands, NoClipHisses) {
    for (Sound sound : allSounds()) {
        const engine::AudioClip& clip = *Sounds::get().clip(sound);
        testing_support::Spectrum spectrum(clip.samples, clip.sampleRate);
        EXPECT_LE(spectrum.share(8000, kRate), 0.15) << Sounds::name(sound);
    }
}

}  // namespace
