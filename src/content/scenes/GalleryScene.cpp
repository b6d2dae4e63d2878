// A development aid outside the game's flow: every generated picture and sound on one
// screen, with the interface's states. Reached with --scene Gallery.
#include "content/scenes/GalleryScene.h"

#include <cmath>

#include "content/art/Art.h"
#include "content/art/Palette.h"
#include "content/sound/Sounds.h"
#include "content/ui/UiBuild.h"
#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Time.h"

namespace content {

using namespace engine;
namespace pal = palette;

namespace {

// Swings the gauges so their fills can be seen working.
class GaugeSweep : public Component {
  public:
    // Both pointers stay null until controls() sets them, and update() skips whichever one is
    // missing.
    Image* bar = nullptr;
    Image* dial = nullptr;
    void update() override {
        // The sine is squeezed from -1..1 into 0..1, the whole range of a fill. One full swing
        // takes 2π / 1.3, about 4.8 seconds.
        float t = 0.5f + 0.5f * std::sin(Time::time() * 1.3f);
        if (bar) bar->fillAmount = t;
        // The dial runs against the bar: with the bar at 0.25 the dial stands at 0.75.
        if (dial) dial->fillAmount = 1 - t;
    }
};

// Plays the gallery's sounds: one-shots over each other, loops on and off.
class SoundBoard : public Component {
  public:
    // All sounds go through the single AudioSource on this component's own object, so at most one
    // loop plays at a time, and choosing another loop replaces it. soundButtons() has to put that
    // source on the same object, as it is used here without a null check.
    void play(Sound sound) {
        auto* source = gameObject().getComponent<AudioSource>();
        // A one-shot returns here, before the stop below, so pressing one doesn't end a loop that
        // is running.
        if (!Sounds::isLoop(sound)) return source->playOneShot(Sounds::get().clip(sound));
        // This has to be read before stop(), which ends the playing state it tests. The match is
        // by name, so it relies on a loop's clip carrying the name that Sounds::name gives.
        bool same =
            source->clip && source->clip->name == Sounds::name(sound) && source->isPlaying();
        source->stop();
        // A second press on the running loop's button ends here and leaves silence, which makes
        // the button a toggle.
        if (same) return;
        source->clip = Sounds::get().clip(sound);
        source->loop = true;
        source->play();
    }
};

// Each flag is a child of its rim, centred on it, so moving a rim takes its flag along.
void flags(GameObject& root) {
    ui::text(root, "FlagsTitle", "Teams", ui::TopLeft, {40, -96}, {400, 40}, 30, pal::gold, true)
        .alignment = Text::Align::Left;
    for (int t = 0; t < kTeamCount; ++t) {
        // Twelve flags to a row, 82 apart, so 72-wide rims keep 10 between them. Flag 13 falls in
        // column 1 of row 1, at (122, -222). A full row ends at 1014, short of the right half of
        // the screen, which starts at 1060.
        Vec2 at{40.0f + (t % 12) * 82.0f, -140.0f - (t / 12) * 82.0f};
        Image& rim = ui::image(root, "FlagRim-" + std::to_string(t), ui::TopLeft, at, {72, 72},
                               Art::get().sprite(Sprite::DiscRim));
        rim.round = true;
        // 58 inside 72 leaves a ring of 7 of the rim showing all round.
        Image& flag = ui::image(rim.gameObject(), "Flag-" + std::to_string(t), ui::Centre, {0, 0},
                                {58, 58}, Art::get().flag(t));
        flag.round = true;
    }
}

void avatarsAndIcons(GameObject& root) {
    ui::text(root, "AvatarsTitle", "Avatars", ui::TopLeft, {40, -480}, {400, 40}, 30, pal::gold,
             true)
        .alignment = Text::Align::Left;
    // A step of 112 leaves 16 between the 96-wide avatars, which run in one row without wrapping.
    for (int a = 0; a < kAvatarCount; ++a)
        ui::image(root, "Avatar-" + std::to_string(a), ui::TopLeft, {40.0f + a * 112.0f, -524},
                  {96, 96}, Art::get().avatar(a))
            .round = true;
    ui::text(root, "IconsTitle", "Icons", ui::TopLeft, {40, -640}, {400, 40}, 30, pal::gold, true)
        .alignment = Text::Align::Left;
    // Icon::Count is the end mark, so an icon added before it shows up here by itself, labelled
    // through iconName. The row doesn't wrap: the tenth icon ends at 1056, just before the right
    // half.
    for (int i = 0; i < static_cast<int>(Icon::Count); ++i)
        ui::image(root, "Icon-" + std::string(iconName(static_cast<Icon>(i))), ui::TopLeft,
                  {40.0f + i * 104.0f, -684}, {80, 80}, Art::get().icon(static_cast<Icon>(i)));
}

void fields(GameObject& root) {
    ui::text(root, "FieldsTitle", "Fields", ui::TopLeft, {40, -782}, {400, 40}, 30, pal::gold, true)
        .alignment = Text::Align::Left;
    for (int f = 0; f < kPitchStyleCount; ++f) {
        const PitchStyle& style = Art::get().pitch(f);
        // This is the top left corner of one style's sample; the parts below are placed from it,
        // so a sample moves as a whole.
        Vec2 at{40.0f + f * 250.0f, -826};
        ui::image(root, "FieldBack-" + std::to_string(f), ui::TopLeft, at, {232, 160}, nullptr,
                  style.background);
        ui::image(root, "Field-" + std::to_string(f), ui::TopLeft, at + Vec2{20, -14}, {192, 108},
                  style.pitch);
        // The post ends at 16 and the pitch starts at 20, leaving a gap of 4. Both are centred 68
        // below the sample's top: 30 + 76 / 2 and 14 + 108 / 2.
        ui::image(root, "FieldPost-" + std::to_string(f), ui::TopLeft, at + Vec2{6, -30}, {10, 76},
                  style.goalPost);
        ui::text(root, "FieldName-" + std::to_string(f), style.name, ui::TopLeft,
                 at + Vec2{0, -124}, {232, 32}, 24, pal::cream);
    }
}

void sprites(GameObject& root) {
    Art& art = Art::get();
    ui::text(root, "SpritesTitle", "Pitch pieces", ui::TopLeft, {1060, -96}, {400, 40}, 30,
             pal::gold, true)
        .alignment = Text::Align::Left;
    // The shadow is made before the disc so that it lies beneath, shifted 6 right and 6 down to
    // show past the edge.
    ui::image(root, "Shadow", ui::TopLeft, {1066, -146}, {96, 96}, art.sprite(Sprite::DiscShadow));
    Image& disc = ui::image(root, "DiscRim", ui::TopLeft, {1060, -140}, {92, 92},
                            art.sprite(Sprite::DiscRim));
    disc.round = true;
    // Team 5's flag stands in for all of them here, so the team table needs at least six entries.
    ui::image(disc.gameObject(), "DiscFlag", ui::Centre, {0, 0}, {74, 74}, art.flag(5)).round =
        true;
    ui::image(root, "Ring", ui::TopLeft, {1170, -136}, {100, 100},
              art.sprite(Sprite::SelectionRing));
    ui::image(root, "Ball", ui::TopLeft, {1290, -150}, {72, 72}, art.sprite(Sprite::Ball));
    ui::image(root, "Power", ui::TopLeft, {1380, -136}, {100, 100},
              art.sprite(Sprite::PowerCircle));
    ui::image(root, "AimArrow", ui::TopLeft, {1500, -150}, {200, 40}, art.sprite(Sprite::AimArrow));
    ui::image(root, "DragArrow", ui::TopLeft, {1500, -200}, {200, 40},
              art.sprite(Sprite::DragArrow));
}

void controls(GameObject& root) {
    ui::text(root, "ControlsTitle", "Buttons and text", ui::TopLeft, {1060, -260}, {400, 40}, 30,
             pal::gold, true)
        .alignment = Text::Align::Left;
    ui::button(root, "ButtonNormal", "Play", ui::TopLeft, {1060, -304}, {240, 84}, pal::gold);
    Button& pressed = ui::button(root, "ButtonPressed", "Pressed", ui::TopLeft, {1320, -304},
                                 {240, 84}, pal::gold);
    pressed.normalColor = pressed.pressedColor;  // shows the pressed look at rest
    ui::button(root, "ButtonDisabled", "Locked", ui::TopLeft, {1580, -304}, {240, 84}, pal::gold)
        .interactable = false;
    ui::inputField(root, "NameField", "Type a name", ui::TopLeft, {1060, -404}, {500, 76}, 12);
    float x = 1580;
    // Each box is three times its text size wide, with 8 between boxes, so the samples start at
    // 1580, 1660 and 1764.
    for (float size : {24.0f, 32.0f, 48.0f}) {
        ui::text(root, "TextSize-" + std::to_string(static_cast<int>(size)),
                 "Aa " + std::to_string(static_cast<int>(size)), ui::TopLeft, {x, -404},
                 {size * 3, 76}, size, pal::cream);
        x += size * 3 + 8;
    }

    ui::text(root, "GaugesTitle", "Gauges", ui::TopLeft, {1060, -500}, {400, 40}, 30, pal::gold,
             true)
        .alignment = Text::Align::Left;
    // The back has the same place and size as the fill made after it, so the part not filled shows
    // as the darker track.
    ui::image(root, "BarBack", ui::TopLeft, {1060, -548}, {500, 36}, nullptr, pal::navyLight);
    Image& bar =
        ui::image(root, "BarFill", ui::TopLeft, {1060, -548}, {500, 36}, nullptr, pal::green);
    bar.fillMethod = Image::Fill::Horizontal;
    ui::image(root, "DialBack", ui::TopLeft, {1600, -520}, {100, 100}, nullptr, pal::navyLight)
        .round = true;
    Image& dial =
        ui::image(root, "DialFill", ui::TopLeft, {1600, -520}, {100, 100}, nullptr, pal::gold);
    dial.fillMethod = Image::Fill::Radial;
    dial.round = true;
    // The cap is inset by 20 on each side, which turns the filled disc into a ring 20 thick.
    ui::image(root, "DialCap", ui::TopLeft, {1620, -540}, {60, 60}, nullptr, pal::navy).round =
        true;
    // The sweep sits on the canvas that also holds both gauges, and keeps plain pointers to them.
    auto& sweep = root.addComponent<GaugeSweep>();
    sweep.bar = &bar;
    sweep.dial = &dial;
}

void soundButtons(GameObject& root) {
    ui::text(root, "SoundsTitle", "Sounds (loops start and stop)", ui::TopLeft, {1060, -640},
             {800, 40}, 30, pal::gold, true)
        .alignment = Text::Align::Left;
    root.addComponent<AudioSource>();
    // The board goes on the object that has just been given the AudioSource, because play() looks
    // for the source there.
    auto& board = root.addComponent<SoundBoard>();
    size_t i = 0;
    for (Sound sound : allSounds()) {
        // Four buttons to a row, 10 apart: the sixth (i = 5) is column 1 of row 1, at (1265,
        // -744).
        Vec2 at{1060.0f + (i % 4) * 205.0f, -684.0f - (i / 4) * 60.0f};
        std::string name = Sounds::name(sound);
        Color tint = Sounds::isLoop(sound) ? pal::sky : pal::cream;
        // The sound is captured by value because the loop variable is gone by the time the button
        // is pressed; the board is a component that outlives this call, so a reference does.
        ui::button(root, "Sound-" + name, name, ui::TopLeft, at, {195, 52}, tint,
                   [&board, sound] { board.play(sound); });
        ++i;
    }
}

}  // namespace

// The sections share one canvas and use fixed places: flags, avatars, icons and fields from x =
// 40, the rest from x = 1060. A section that grows must be checked against its neighbours, since
// nothing here moves them apart.
void buildGallery() {
    GameObject& cam = GameObject::create("Main Camera", "MainCamera");
    cam.transform().setPosition({0, 0, -30});
    cam.addComponent<Camera>().backgroundColor = pal::navy;

    GameObject& root = ui::canvas("GalleryCanvas");
    ui::text(root, "Title", "Gallery", ui::TopLeft, {40, -24}, {600, 64}, 52, pal::cream, true)
        .alignment = Text::Align::Left;
    flags(root);
    avatarsAndIcons(root);
    fields(root);
    sprites(root);
    controls(root);
    soundButtons(root);
}

}  // namespace content
