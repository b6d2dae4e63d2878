/*
 * Checks the game's pictures and sound clips by measuring their pixels and samples. Flags are
 * reduced to coarse colour grids and compared in pairs, headline pictures are scanned for stray
 * white, and sprites handed out by the shared Art are matched pixel for pixel with ones painted on
 * the test's own thread. The sound tests walk the clip list, measuring peaks and loop seams and
 * matching names. Tests that expect an error line build an Engine before the bad request, then
 * look in its log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/art/Art.h"
#include "content/art/MatchArt.h"
#include "content/sound/Sounds.h"
#include "engine/Engine.h"
#include "engine/Log.h"

using namespace content;
using engine::Color;
using engine::Texture;

namespace {

// A flag as a player sees it on a small disc: average colours of a 4x4 grid, counting only
// the pixels inside the disc.
std::vector<Color> signature(const Texture& t) {
    std::vector<Color> cells(16);
    std::vector<float> counts(16, 0);
    // Half the width serves as the radius and as the centre on both axes, so the picture has to be
    // square.
    float r = t.width() / 2.0f;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            if (std::hypot(x + 0.5f - r, y + 0.5f - r) > r) continue;
            // Integer division picks one of four rows and four columns: in a 64x64 picture, x = 40
            // and y = 10 give row 0, column 2, so cell 2.
            int cell = (y * 4 / t.height()) * 4 + x * 4 / t.width();
            Color c = Texture::unpack(t.at(x, y));
            cells[cell].r += c.r;
            cells[cell].g += c.g;
            cells[cell].b += c.b;
            counts[cell] += 1;
        }
    // The division needs a pixel in each cell. The disc does reach into the corner cells, but in a
    // 4x4 picture their pixel centres lie 2.12 from the middle against a radius of 2, leaving
    // counts of zero.
    for (int i = 0; i < 16; ++i)
        cells[i] = {cells[i].r / counts[i], cells[i].g / counts[i], cells[i].b / counts[i]};
    return cells;
}

// Mean straight-line RGB distance per cell: one cell off by 0.8 in a single channel, the rest
// equal, gives 0.8 / 16 = 0.05. The list b must be at least as long as a, whose size drives the
// loop.
float difference(const std::vector<Color>& a, const std::vector<Color>& b) {
    float sum = 0;
    for (size_t i = 0; i < a.size(); ++i)
        sum += std::sqrt((a[i].r - b[i].r) * (a[i].r - b[i].r) +
                         (a[i].g - b[i].g) * (a[i].g - b[i].g) +
                         (a[i].b - b[i].b) * (a[i].b - b[i].b));
    return sum / a.size();
}

TEST(Art, EveryTeamHasAFlagUnlikeAnyOther) {
    ASSERT_EQ(Art::get().flagCount(), 47);
    std::vector<std::vector<Color>> sigs;
    for (int t = 0; t < 47; ++t) sigs.push_back(signature(*Art::get().flag(t)));
    float closest = 1e9f;
    // Starting j after i measures each pair once and no flag against itself: 47 * 46 / 2 = 1081
    // pairs.
    for (size_t i = 0; i < sigs.size(); ++i)
        for (size_t j = i + 1; j < sigs.size(); ++j) {
            float d = difference(sigs[i], sigs[j]);
            closest = std::min(closest, d);
            EXPECT_GT(d, 0.15f) << "flags " << i << " and " << j << " look alike";
        }
    // Goes into the test report, so the margin over the 0.15 limit can be read even when the test
    // passes.
    RecordProperty("closest", std::to_string(closest));
}

TEST(Art, EveryResultHeadlineKeepsClearOfItsRibbonsEnds) {
    // The headline is the only white inside the ribbon's border; none of it may reach the
    // rounded ends.
    engine::Engine engine;
    for (Result r : {Result::YouWin, Result::CpuWins, Result::PlayerOneWins, Result::PlayerTwoWins,
                     Result::Draw}) {
        engine::TextureRef picture = makeResultPicture(r);
        // For a height of 100 the scan covers rows 33 to 65 and columns 8 to 29, plus the same
        // columns mirrored from the right edge.
        const int end = static_cast<int>(picture->height() * 0.3f);
        int whites = 0;
        for (int y = picture->height() / 3; y < picture->height() * 2 / 3; ++y)
            for (int x = 8; x < end; ++x)
                for (int px : {x, picture->width() - 1 - x}) {
                    Color c = Texture::unpack(picture->at(px, y));
                    whites += c.r > 0.97f && c.g > 0.97f && c.b > 0.97f;
                }
        EXPECT_EQ(whites, 0) << "result " << static_cast<int>(r);
    }
}

TEST(Art, AskingForAPictureOutsideItsListGivesTheFirstAndAnErrorLine) {
    engine::Engine engine;
    Art& art = Art::get();
    EXPECT_EQ(art.flag(60), art.flag(0));
    EXPECT_EQ(art.flag(-3), art.flag(0));
    EXPECT_EQ(art.avatar(99), art.avatar(0));
    EXPECT_EQ(art.pitch(9).pitch, art.pitch(0).pitch);
    EXPECT_TRUE(engine.log().contains("no flag for team 60"));
    EXPECT_TRUE(engine.log().contains("no avatar 99"));
    EXPECT_GE(art.pitchCount(), 4);
    EXPECT_GE(art.avatarCount(), 8);
}

TEST(Art, PicturesWithTextAreHandedOutAtOnceAndPaintedByTheWorkerAsByTheAsker) {
    engine::Engine engine;
    Art& art = Art::get();
    art.prepareInBackground();
    struct Case {
        Sprite sprite;
        engine::TextureRef (*paint)();
    };
    const Case cases[] = {
        {Sprite::GoalBanner, [] { return makeGoalBanner(); }},
        {Sprite::ResultYouWin, [] { return makeResultPicture(Result::YouWin); }},
        {Sprite::ResultDraw, [] { return makeResultPicture(Result::Draw); }},
    };
    for (const Case& c : cases) {
        engine::TextureRef handed = art.sprite(c.sprite);
        engine::TextureRef painted = c.paint();  // on this thread, with this thread's font
        ASSERT_TRUE(handed);
        EXPECT_EQ(handed->name(), painted->name());
        // Sizes must match before the pixels are compared, since std::equal reads as many pixels
        // from the second picture as the first one has.
        ASSERT_EQ(handed->width(), painted->width());
        ASSERT_EQ(handed->height(), painted->height());
        // The name and size can be read earlier, but the pixels are compared only after the worker
        // has finished them.
        handed->waitUntilPainted();
        EXPECT_TRUE(std::equal(handed->pixels(),
                               handed->pixels() + handed->width() * handed->height(),
                               painted->pixels()))
            << handed->name();
        EXPECT_EQ(art.sprite(c.sprite), handed);  // one picture for the run
    }
}

TEST(Sounds, NothingReachesFullScale) {
    for (Sound sound : content::allSounds()) {
        const char* name = Sounds::name(sound);
        engine::ClipRef clip = Sounds::get().clip(sound);
        ASSERT_TRUE(clip) << name;
        ASSERT_FALSE(clip->samples.empty()) << name;
        int peak = 0;
        for (int16_t s : clip->samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        // With the check below, this accepts peaks from 1639 to 31128.
        EXPECT_LT(peak, 32767 * 0.95) << name;
        EXPECT_GT(peak, 32767 * 0.05) << name << " is all but silent";
    }
}

TEST(Sounds, LoopsJoinTheirEndToTheirStartWithoutAJump) {
    for (Sound sound : content::allSounds()) {
        if (!Sounds::isLoop(sound)) continue;
        const char* name = Sounds::name(sound);
        const auto& s = Sounds::get().clip(sound)->samples;
        std::vector<int> steps;
        for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
        // Finds the step that about 99.9% of the others do not exceed, without a full sort: of
        // 44100 steps, the one at index 44055. A few sharp attacks therefore don't loosen the
        // limit for the seam.
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
        int usual = steps[steps.size() * 999 / 1000];
        // When the loop wraps, the last sample is followed by the first, a step the list above
        // doesn't hold.
        int seam = std::abs(s.front() - s.back());
        EXPECT_LE(seam, usual) << name << ": seam " << seam << " against " << usual;
    }
}

TEST(Sounds, EachClipIsNamedByItsTableEntry) {
    for (Sound sound : content::allSounds())
        EXPECT_EQ(Sounds::get().clip(sound)->name, Sounds::name(sound));
    EXPECT_STREQ(Sounds::name(Sound::WhistleStart), "whistle-start");
    EXPECT_TRUE(Sounds::isLoop(Sound::MusicMatch));
    EXPECT_FALSE(Sounds::isLoop(Sound::Click));
}

TEST(Sounds, AValueOutsideTheListGetsTheClickAndAnErrorLine) {
    engine::Engine engine;
    EXPECT_EQ(Sounds::get().clip(static_cast<Sound>(99))->name, "click");
    EXPECT_TRUE(engine.log().contains("no sound 99"));
}

}  // namespace
