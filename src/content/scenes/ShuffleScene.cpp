// The CPU name shuffle "PLayerShuffle": the player's face and name against the CPU's, which
// spin like a slot machine until they settle.
#include "content/art/Art.h"
#include "content/art/Palette.h"
#include "content/scenes/MenuScenes.h"
#include "content/sound/Sounds.h"
#include "content/ui/ScreenFrame.h"
#include "engine/Audio.h"
#include "fx/ScaleAnimator.h"
#include "fx/WheelRotator.h"
#include "menus/AIName.h"

namespace content {

using namespace engine;
using namespace game;
namespace pal = palette;

namespace {
// Frame and avatar share a centre, and 340 against 300 leaves a rim 20 wide all round. The avatar
// starts without a picture, and it, not the frame, is returned so that the caller can hand it to
// the shuffle.
Image& face(GameObject& root, const char* name, float x) {
    Image& frame = ui::image(root, std::string(name) + "Frame", ui::Centre, {x, 60}, {340, 340},
                             nullptr, pal::navyLight);
    frame.round = true;
    Image& avatar = ui::image(root, name, ui::Centre, {x, 60}, {300, 300}, nullptr);
    avatar.round = true;
    return avatar;
}
}  // namespace

void buildShuffleScene() {
    GameObject& root = screen::begin("Your opponent");
    GameObject& holder = GameObject::create("AIName");
    auto& shuffle = holder.addComponent<AIName>();
    shuffle.shuffleAudio = &holder.addComponent<AudioSource>();
    shuffle.shuffleClip = Sounds::get().clip(Sound::Shuffle);
    // Pushed in index order, so a position in aiAvatars is also the avatar's index in Art.
    for (int a = 0; a < Art::get().avatarCount(); ++a)
        shuffle.aiAvatars.push_back(Art::get().avatar(a));

    shuffle.playerAvatar = &face(root, "playerAvatar", -520);
    shuffle.playerName = &ui::text(root, "playerName", "Player", ui::Centre, {-520, -190},
                                   {640, 80}, 56, pal::cream, true);
    shuffle.playerName->ellipsis = true;
    Text& versus =
        ui::text(root, "Versus", "VS", ui::Centre, {0, 60}, {300, 170}, 140, pal::gold, true);
    versus.gameObject().addComponent<ScaleAnimator>().intensity = 1.12f;

    // A dial of ticks turns round the CPU's face while its name is drawn.
    Image& dial = ui::image(root, "ShuffleWheel", ui::Centre, {520, 60}, {420, 420},
                            Art::get().sprite(Sprite::PowerCircle));
    // The dial shares the CPU face's centre at (520, 60); its 420 against the frame's 340 leaves a
    // band 40 wide showing round the face.
    dial.round = true;
    auto& wheel = holder.addComponent<WheelRotator>();
    // The rotator sits on the holder and reaches the dial through this pointer, so the dial must
    // not be destroyed while the wheel turns.
    wheel.wheels = {&dial.transform()};
    wheel.speed = 1;
    wheel.direction = {0, 0, -3};
    // Made after the dial, as the face belongs on top of it. The x of 520 mirrors the player's
    // -520, and both names stand 250 below their faces.
    shuffle.aiAvatar = &face(root, "aiAvatar", 520);
    shuffle.aiName =
        &ui::text(root, "aiName", "? ? ?", ui::Centre, {520, -190}, {640, 80}, 56, pal::gold, true);
    shuffle.aiName->ellipsis = true;
    ui::text(root, "ShuffleHint", "A league match is about to begin", ui::Bottom, {0, 80},
             {1200, 60}, 40, pal::grey);
}

}  // namespace content
