#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/Audio.h"
#include "engine/MixerAudio.h"
#include "engine/Time.h"
#include "support/EngineTest.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

ClipRef tone(const std::string& name, float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->samples.assign(static_cast<size_t>(seconds * clip->sampleRate), 1000);
    return clip;
}

class AudioTest : public EngineTest {
  protected:
    AudioSource* source = nullptr;
    void SetUp() override {
        loadScene("A",
                  [this] { source = &GameObject::create("Speaker").addComponent<AudioSource>(); });
    }
};

TEST_F(AudioTest, IsPlayingFollowsTheClipsLengthInRealTime) {
    source->clip = tone("beep", 1.0f);
    source->play();
    EXPECT_TRUE(source->isPlaying());
    Time::setTimeScale(0);  // a paused game still hears its sounds out
    frames(59);
    EXPECT_TRUE(source->isPlaying());
    frames(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, AClipStillBeingMadePlaysAsIfItHadBeenReadyWhenPlayed) {
    // Made on another thread while the game plays it: the first question about its length
    // waits, after asking the maker to hurry.
    std::atomic<bool> hurried{false};
    auto clip = AudioClip::toBeMade("late", [&] { hurried = true; });
    source->clip = clip;
    source->play();
    frames(30);
    // The maker finishes only once asked to hurry, so the question below surely waits.
    std::thread maker([&] {
        while (!hurried) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        clip->finishMaking(*tone("late", 1.0f));
    });
    EXPECT_TRUE(source->isPlaying());  // waits for the maker
    EXPECT_TRUE(hurried);
    frames(29);
    EXPECT_TRUE(source->isPlaying());
    frames(1);
    EXPECT_FALSE(source->isPlaying());  // one second after the play, as a ready clip
    maker.join();
    EXPECT_EQ(engine.soundPlays().back().clip, "late");
}

TEST_F(AudioTest, ALoopPlaysOnUntilStopped) {
    source->clip = tone("music", 0.5f);
    source->loop = true;
    source->play();
    frames(120);
    EXPECT_TRUE(source->isPlaying());
    source->stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, OneShotsOverlapEachOtherAndTheSourcesOwnClip) {
    source->clip = tone("music", 5);
    source->play();
    source->playOneShot(tone("kick", 1), 0.5f);
    source->playOneShot(tone("kick", 1), 0.5f);
    EXPECT_TRUE(source->isPlaying());
    const auto& plays = engine.soundPlays();
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(plays.numbered(1).clip, "kick");
    EXPECT_EQ(plays.numbered(1).source, "Speaker");
    EXPECT_TRUE(plays.numbered(1).oneShot);
    EXPECT_FLOAT_EQ(plays.numbered(2).volume, 0.5f);
    int active = 0;
    for (int voice = 0; voice < 3; ++voice) active += engine.audio().active(voice);
    EXPECT_EQ(active, 3);
}

TEST_F(AudioTest, MasterVolumeZeroSilencesEverything) {
    source->clip = tone("music", 5);
    source->play();
    source->playOneShot(tone("kick", 1));
    AudioListener::setVolume(0);
    for (int voice = 0; voice < 2; ++voice) EXPECT_EQ(engine.audio().outputVolume(voice), 0.0f);
    AudioListener::setVolume(0.5f);
    EXPECT_FLOAT_EQ(engine.audio().outputVolume(0), 0.5f);
    AudioListener::setVolume(7);  // out of range reads as the nearest end
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
}

TEST_F(AudioTest, GivingAnotherClipWhilePlayingStopsTheOldOne) {
    source->clip = tone("cheer", 5);
    source->play();
    source->clip = tone("hit", 0.2f);
    EXPECT_FALSE(source->isPlaying());  // what sounds now is not its clip
    frames(1);
    EXPECT_FALSE(engine.audio().active(0));
    source->play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(engine.soundPlays().back().clip, "hit");
}

TEST_F(AudioTest, AFadingSourceLetsItsOldClipDieAwayWhileTheNewOnePlays) {
    source->fadeOut = 0.15f;
    source->clip = tone("menu", 5);
    source->loop = true;
    source->play();
    source->clip = tone("setup", 5);
    source->play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(engine.audio().outputVolume(0), 1);  // the old one, as the fade begins
    frames(5);                                           // 1/12 s of 0.15
    EXPECT_NEAR(engine.audio().outputVolume(0), 1 - (5 / 60.0f) / 0.15f, 0.02f);
    EXPECT_FLOAT_EQ(engine.audio().outputVolume(1), 1);
    frames(5);
    EXPECT_FALSE(engine.audio().active(0));
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioTest, AHiddenFadingSourceFallsSilentAtOnce) {
    source->fadeOut = 0.15f;
    source->clip = tone("music", 5);
    source->play();
    source->gameObject().setActive(false);
    EXPECT_FALSE(engine.audio().active(0));
}

TEST_F(AudioTest, AHiddenSourceIsSilent) {
    source->clip = tone("music", 5);
    source->play();
    source->gameObject().setActive(false);
    EXPECT_FALSE(engine.audio().active(0));
    source->play();
    EXPECT_EQ(engine.soundPlays().size(), 1u);
}

// A run of hours plays sounds without end: the record keeps the newest, numbered from the
// run's first, so that what a reader asks for since a number stays what it was.
TEST(SoundRecord, KeepsTheNewestPlaysNumberedFromTheRunsFirst) {
    Engine engine;
    const size_t plays = SoundPlays::capacity + 10;
    for (size_t n = 0; n < plays; ++n)
        engine.recordSound({"clip-" + std::to_string(n), "Speaker", true, 1});
    const SoundPlays& record = engine.soundPlays();
    EXPECT_EQ(record.size(), SoundPlays::capacity);
    EXPECT_EQ(record.total(), plays);
    EXPECT_EQ(record.dropped(), 10u);
    EXPECT_EQ(record.numbered(10).clip, "clip-10");
    EXPECT_EQ(record.back().clip, "clip-" + std::to_string(plays - 1));
}

// The window opens the sound's device after its first frame: what plays before waits for it,
// counting as playing, and plays once it is open (SDL's dummy device stands in for one).
TEST(MixerAudioTest, VoicesAskedForBeforeTheDeviceWaitForItAndThenPlay) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto mixer = MixerAudio::beforeDevice();
    int music = mixer->start(tone("music", 0.5f), 0.8f, true);
    int kick = mixer->start(tone("kick", 0.5f), 1.0f, false);
    EXPECT_TRUE(mixer->active(music));
    EXPECT_TRUE(mixer->active(kick));
    mixer->stop(kick);
    EXPECT_FALSE(mixer->active(kick));
    std::string error;
    ASSERT_TRUE(mixer->openDevice(error)) << error;
    EXPECT_TRUE(mixer->active(music));  // on a channel of the device now
    EXPECT_FLOAT_EQ(mixer->outputVolume(music), 0.8f);
    mixer->stop(music);
    EXPECT_FALSE(mixer->active(music));
}

}  // namespace
