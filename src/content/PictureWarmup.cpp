/*
 * Waits until its 30th update, then asks Art for one text picture per update and switches itself
 * off after the last.
 */
#include "content/PictureWarmup.h"

#include "content/Art.h"

namespace content {

void PictureWarmup::update() {
    constexpr Sprite withText[] = {Sprite::GoalBanner,          Sprite::ResultYouWin,
                                   Sprite::ResultCpuWins,       Sprite::ResultPlayerOneWins,
                                   Sprite::ResultPlayerTwoWins, Sprite::ResultDraw};
    if (++frames_ < 30) return;
    if (next_ >= static_cast<int>(std::size(withText))) {
        setEnabled(false);
        return;
    }
    // The returned picture is dropped; Art keeps it.
    Art::get().sprite(withText[next_++]);
}

}  // namespace content
