// Speed of what the player sees and hears: drawing a match-like frame, and generating all
// the art and sound.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "app/Screenshot.h"
#include "content/art/Art.h"
#include "content/art/Palette.h"
#include "content/sound/Sounds.h"
#include "content/ui/UiBuild.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Renderers.h"
#include "engine/SceneRenderer.h"
#include "engine/Scenes.h"
#include "engine/Time.h"

using namespace engine;
using content::Art;

namespace {

// The pitch, eleven flag discs with rims, a ball with its trail and twenty interface elements.
void buildMatchLikeScene() {
    Art& art = Art::get();
    GameObject& cam = GameObject::create("Main Camera", "MainCamera");
    cam.transform().setPosition({0, -1, -30});
    cam.addComponent<Camera>().orthographicSize = 10.5f;
    GameObject& pitch = GameObject::create("Pitch");
    pitch.transform().setPosition({0, -1, 0});
    auto& quad = pitch.addComponent<QuadRenderer>();
    quad.size = {33, 18.6f};
    quad.material->mainTexture = art.pitch(0).pitch;
    for (int i = 0; i < 10; ++i) {
        GameObject& unit = GameObject::create("Unit" + std::to_string(i));
        // Spreads the discs over the pitch: x runs from -12 to 11.4 in steps of 2.6 and y cycles
        // through -5, -1 and 3, so unit 4 stands at (-1.6, -1). All fall inside the 33 by 18.6
        // quad centred on (0, -1). Their z of -0.5 puts them nearer the camera at -30 than the
        // pitch at 0.
        unit.transform().setPosition({-12.0f + 2.6f * i, (i % 3) * 4.0f - 5, -0.5f});
        auto& flag = unit.addComponent<DiscRenderer>();
        flag.radius = 0.75f;
        flag.castShadow = true;
        flag.material->mainTexture = art.flag(i);
        auto& rim = GameObject::create("Rim", "", &unit).addComponent<RingRenderer>();
        // The ring starts at 0.72, inside the flag's radius of 0.75, so the two overlap by 0.03
        // and no gap shows between them.
        rim.innerRadius = 0.72f;
        rim.outerRadius = 0.9f;
        rim.material->mainTexture = art.sprite(content::Sprite::DiscRim);
    }
    GameObject& ball = GameObject::create("Ball", "ball");
    ball.transform().setPosition({0, -1, -0.5f});
    auto& ballDisc = ball.addComponent<DiscRenderer>();
    ballDisc.radius = 0.45f;
    ballDisc.material->mainTexture = art.sprite(content::Sprite::Ball);
    ball.addComponent<TrailRenderer>();

    GameObject& hud = content::ui::canvas("Hud");
    for (int i = 0; i < 8; ++i)
        content::ui::image(hud, "Img" + std::to_string(i), content::ui::TopLeft,
                           {20.0f + i * 90, -20}, {80, 80}, art.icon(content::Icon::Star));
    // Six boxes 180 wide at a step of 200 leave gaps of 20; their offsets run from -500 to 500,
    // symmetric about the anchor.
    for (int i = 0; i < 6; ++i)
        content::ui::text(hud, "Txt" + std::to_string(i), "Score " + std::to_string(i),
                          content::ui::Bottom, {-500.0f + i * 200, 40}, {180, 60}, 36);
    // Each button is placed 220 further left than the one before, at -20, -240 and -460; with a
    // width of 200 that leaves 20 between neighbours.
    for (int i = 0; i < 3; ++i)
        content::ui::button(hud, "Btn" + std::to_string(i), "Pause", content::ui::TopRight,
                            {-20.0f - i * 220, -20}, {200, 70}, content::palette::gold);
}

// Moves the ball in a circle so that its trail keeps changing.
class Orbit : public Component {
  public:
    // The position is worked out afresh from the time, not added up step by step, so no error
    // builds up. The path reaches 6 to each side and 4 up and down about (0, -1), the pitch's
    // centre. The angle grows by 2 radians per unit of time, so a lap takes pi units, about 3.14.
    void update() override {
        float t = Time::time();
        transform().setPosition({6 * std::cos(t * 2), -1 + 4 * std::sin(t * 2), -0.5f});
    }
};

// Both frame benchmarks build their engine with this size and repeat 1280 and 720 as literals when
// they draw, so a change of size has to be made in all those places.
Engine::Options screen1280x720() {
    Engine::Options options;
    options.screenWidth = 1280;
    options.screenHeight = 720;
    return options;
}

// Registers the scene's builder under index 0 and loads that same index; the two numbers must
// agree.
void loadMatchLikeScene(Engine& engine) {
    engine.scenes().add(0, "Match", [] {
        buildMatchLikeScene();
        // Finds the ball by the name buildMatchLikeScene gives it and uses the result unchecked,
        // so renaming it there means renaming it here.
        GameObject::find("Ball")->addComponent<Orbit>();
    });
    engine.scenes().load(0);
}

void BM_SoftwareFrame1280x720(benchmark::State& state) {
    Engine engine(screen1280x720());
    loadMatchLikeScene(engine);
    app::HeadlessScreen screen;
    std::string error;
    // Ten untimed frames first, so that work done only on the first drawings stays out of the
    // figures and the trail has begun to form.
    for (int i = 0; i < 10; ++i) {
        engine.frame(1.0 / 60);
        screen.draw(1280, 720, error);
    }
    for (auto _ : state) {
        // An iteration covers both the engine's step and the drawing of its result, with a fixed
        // step of 1/60 s however long the frame really takes.
        engine.frame(1.0 / 60);
        screen.draw(1280, 720, error);
    }
}
BENCHMARK(BM_SoftwareFrame1280x720)->Unit(benchmark::kMillisecond);

// A hidden window with the platform's renderer; skipped where no display is reachable.
void BM_WindowFrame1280x720(benchmark::State& state) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no display");
        return;
    }
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 1280, 720, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    // Covers both failures, since a window that could not be made also leaves the renderer null.
    // The window is destroyed only if it exists, and the video subsystem is shut down as on the
    // normal way out.
    if (!renderer) {
        state.SkipWithError("no accelerated renderer");
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    // Puts the renderer's name beside the result, as timings from different graphics back ends are
    // not comparable.
    state.SetLabel(info.name);
    {
        // The inner block makes the scene renderer and the engine end before SDL_DestroyRenderer
        // below, because the scene renderer was given that SDL renderer to draw with.
        Engine engine(screen1280x720());
        loadMatchLikeScene(engine);
        SceneRenderer scene(renderer);
        for (auto _ : state) {
            engine.frame(1.0 / 60);
            scene.draw(1280, 720);
            // SDL batches drawing commands; the flush hands them over within the timed frame.
            // Nothing is presented, so no wait for the display's refresh enters the time.
            SDL_RenderFlush(renderer);
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
// Counts the CPU time of the whole process, so work on other threads, such as a graphics driver's,
// is included.
BENCHMARK(BM_WindowFrame1280x720)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_GenerateAllArt(benchmark::State& state) {
    for (auto _ : state) {
        for (int t = 0; t < content::kTeamCount; ++t)
            benchmark::DoNotOptimize(content::makeFlag(t));
        for (int s = 0; s < content::kPitchStyleCount; ++s)
            benchmark::DoNotOptimize(content::makePitchStyle(s));
        // Casting each number below Count to an Icon relies on the icons being numbered from 0
        // without gaps, with Count after the last.
        for (int i = 0; i < static_cast<int>(content::Icon::Count); ++i)
            benchmark::DoNotOptimize(content::makeIcon(static_cast<content::Icon>(i)));
        for (int a = 0; a < content::kAvatarCount; ++a)
            benchmark::DoNotOptimize(content::makeAvatar(a));
        benchmark::DoNotOptimize(content::makeBall());
        benchmark::DoNotOptimize(content::makeDiscRim());
        benchmark::DoNotOptimize(content::makeDiscShadow());
        benchmark::DoNotOptimize(content::makeSelectionRing());
        benchmark::DoNotOptimize(content::makeDragArrow());
        benchmark::DoNotOptimize(content::makeAimArrow());
        benchmark::DoNotOptimize(content::makePowerCircle());
        benchmark::DoNotOptimize(content::makePanel());
        benchmark::DoNotOptimize(content::makeButton());
    }
}
BENCHMARK(BM_GenerateAllArt)->Unit(benchmark::kMillisecond);

// The flags alone, the same loop as in BM_GenerateAllArt, so that their share of its total can be
// read off; BM_GeneratePitches does likewise for the pitches.
void BM_GenerateFlags(benchmark::State& state) {
    for (auto _ : state)
        for (int t = 0; t < content::kTeamCount; ++t)
            benchmark::DoNotOptimize(content::makeFlag(t));
}
BENCHMARK(BM_GenerateFlags)->Unit(benchmark::kMillisecond);

void BM_GeneratePitches(benchmark::State& state) {
    for (auto _ : state)
        for (int s = 0; s < content::kPitchStyleCount; ++s)
            benchmark::DoNotOptimize(content::makePitchStyle(s));
}
BENCHMARK(BM_GeneratePitches)->Unit(benchmark::kMillisecond);

void BM_GenerateAllSounds(benchmark::State& state) {
    for (auto _ : state)
        for (content::Sound sound : content::allSounds())
            benchmark::DoNotOptimize(content::Sounds::generate(sound));
}
BENCHMARK(BM_GenerateAllSounds)->Unit(benchmark::kMillisecond);

void BM_GenerateMusicLoop(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(content::Sounds::generate(content::Sound::MusicMatch));
}
BENCHMARK(BM_GenerateMusicLoop)->Unit(benchmark::kMillisecond);

}  // namespace

// Written out in place of BENCHMARK_MAIN because the benchmarks for single sounds are registered
// at run time, which has to happen before RunSpecifiedBenchmarks looks for what to run.
int main(int argc, char** argv) {
    // One more benchmark a sound, to see where synthesis time goes.
    for (content::Sound sound : content::allSounds())
        benchmark::RegisterBenchmark(
            (std::string("BM_Sound/") + content::Sounds::name(sound)).c_str(),
            [sound](benchmark::State& state) {
                // This body runs after the registering loop has ended, so the sound is captured by
                // value.
                for (auto _ : state) benchmark::DoNotOptimize(content::Sounds::generate(sound));
            })
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
