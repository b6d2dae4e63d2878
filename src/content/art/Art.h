#pragma once

#include <array>
#include <functional>
#include <mutex>
#include <vector>

#include "content/art/Flags.h"
#include "content/art/Icons.h"
#include "content/art/Pitches.h"
#include "content/art/Sprites.h"
#include "engine/BackgroundMaker.h"
#include "engine/Texture.h"

namespace content {

enum class Sprite {
    Ball,
    DiscRim,
    DiscShadow,
    SelectionRing,
    DragArrow,
    AimArrow,
    PowerCircle,
    Panel,
    Button,
    MenuBackdrop,
    GoalBanner,
    Net,
    ResultYouWin,
    ResultCpuWins,
    ResultPlayerOneWins,
    ResultPlayerTwoWins,
    ResultDraw,
    DiscRimNotched,  // side 2's rim: the solid rim cut by dark notches, told apart without colour
    Count
};

// Every picture of the game, each painted the first time it is asked for and then kept for
// the whole run, so a scene pays only for what it shows.
class Art {
  public:
    static Art& get();

    // Paints every picture on a worker thread, so that scenes find them ready. A picture
    // asked for before the worker has painted it is handed out at once, to be painted next
    // (engine::Texture::toBePainted): a scene's build holds its pictures without painting
    // them, and drawing waits for one only if it comes first. A pitch style comes with its
    // name and colour at once. Without the worker, the asker paints.
    void prepareInBackground();

    // A team's flag; an id outside 0..46 gets flag 0 and an error line.
    engine::TextureRef flag(int team);
    const PitchStyle& pitch(int style);
    engine::TextureRef icon(Icon icon);
    engine::TextureRef avatar(int index);
    engine::TextureRef sprite(Sprite sprite);

    // True once the worker has painted everything and nothing waits to be painted.
    bool allPainted();

    // Low memory: lets go of every picture no scene holds; each is painted again when asked
    // for. Returns how many went.
    int dropUnused();
    // Called once a picture just painted has been stored and its copy taken for the asker,
    // on the painting thread: tests let memory run low at that very moment.
    std::function<void()> whenStored;

    int flagCount() const { return kTeamCount; }
    int pitchCount() const { return kPitchStyleCount; }
    int avatarCount() const { return kAvatarCount; }

  private:
    enum class Kind { Flag, Sprite, Pitch, Icon, Avatar };
    Art() = default;
    static size_t item(Kind kind, int i);
    template <class Slot, class Make>
    const Slot& cached(Slot& slot, Make make);
    template <class Make>
    engine::TextureRef handedOut(size_t item, engine::TextureRef& slot, Make make);
    void paintOnWorker(size_t item);
    template <class Make>
    void paintSlot(engine::TextureRef& slot, Make make);
    void paintPitchStyle(int style);
    static bool ready(const engine::TextureRef& t) { return t != nullptr; }
    static bool ready(const PitchStyle& p) { return p.pitch != nullptr; }
    static engine::TextureRef makeSprite(Sprite which);
    static engine::TextureRef paint(Kind kind, int i);
    static PitchStyle paintPitchStyleOnce(int i);
    static bool hasText(Sprite which);

    std::mutex mutex_;  // guards the slots
    std::array<engine::TextureRef, kTeamCount> flags_;
    std::array<PitchStyle, kPitchStyleCount> pitches_;
    std::array<engine::TextureRef, static_cast<size_t>(Icon::Count)> icons_;
    std::array<engine::TextureRef, kAvatarCount> avatars_;
    std::array<engine::TextureRef, static_cast<size_t>(Sprite::Count)> sprites_;
    // Last, so that it stops before the slots go.
    engine::BackgroundMaker maker_;
};

}  // namespace content
