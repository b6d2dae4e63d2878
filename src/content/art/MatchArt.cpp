/*
 * Paints the goal banner, the result ribbons and the goal net, each call into a new texture.
 * Banner and results share one routine that layers a dark drop edge, a shaded face, a rim and then
 * the headline, so they differ only in name, words, colours and size.
 */
#include "content/art/MatchArt.h"

#include "content/art/Painter.h"
#include "content/art/Palette.h"
#include "engine/TextTexture.h"

namespace content {

namespace pal = palette;
using engine::Texture;
using engine::TextureRef;

namespace {
TextureRef ribbon(const std::string& name, const std::string& headline, Color face, Color edge,
                  int w, int h, int textPx) {
    auto t = std::make_shared<Texture>(name, w, h);
    Painter p(*t);
    float W = w, H = h;
    p.roundedRect(0, 6, W, H, H * 0.3f, withAlpha(pal::ink, 0.45f));
    p.shape(Painter::boxDistance(0, 0, W, H - 6, H * 0.3f),
            [&](Vec2 q) { return mix(shade(face, 1.2f), face, q.y / H); }, {0, 0, W, H});
    // The max keeps a band just inside the outline, 5 pixels deep: d = -2 gives max(-2, -3) = -2
    // and is painted, d = -8 gives 3 and stays clear.
    p.shape(
        [&](Vec2 q) {
            float d = Painter::boxDistance(0, 0, W, H - 6, H * 0.3f)(q);
            return std::max(d, -d - 5);
        },
        edge, {0, 0, W, H});
    // The headline keeps clear of the rounded ends: a long one is set smaller.
    const int room = w - 2 * static_cast<int>(H * 0.3f + 12);
    TextureRef text = engine::renderTextTexture(headline, textPx, true);
    // A headline 700 wide at 80 px with room for 588 is tried next at 80 * 588 / 700 = 67. Taking
    // off at least one each time makes the loop end even if the width hardly changes.
    for (int px = textPx; text && text->width() > room && px > 24;) {
        px = std::min(px - 1, px * room / text->width());
        text = engine::renderTextTexture(headline, px, true);
    }
    if (text) {
        // The dark copy goes down first, so the white one covers all but its offset edge.
        p.stamp(*text, (w - text->width()) / 2 + 3, (h - 6 - text->height()) / 2 + 4,
                withAlpha(pal::ink, 0.5f));
        p.stamp(*text, (w - text->width()) / 2, (h - 6 - text->height()) / 2, pal::white);
    }
    return t;
}
}  // namespace

TextureRef makeGoalBanner() {
    return ribbon("goal-banner", "GOAL!", pal::gold, pal::white, 640, 200, 120);
}

TextureRef makeResultPicture(Result result) {
    switch (result) {
        case Result::YouWin:
            return ribbon("result-win", "YOU WIN!", pal::green, pal::gold, 720, 180, 96);
        case Result::CpuWins:
            return ribbon("result-cpu", "CPU WINS", pal::red, pal::white, 720, 180, 96);
        case Result::PlayerOneWins:
            return ribbon("result-p1", "PLAYER 1 WINS", pal::sky, pal::gold, 720, 180, 80);
        case Result::PlayerTwoWins:
            return ribbon("result-p2", "PLAYER 2 WINS", pal::red, pal::gold, 720, 180, 80);
        case Result::Draw:
            break;
    }
    return ribbon("result-draw", "DRAW", pal::grey, pal::white, 720, 180, 96);
}

TextureRef makeNet() {
    auto t = std::make_shared<Texture>("net", 64, 64);
    Painter p(*t);
    // The lines at 0 and 64 lie half off the texture, so copies laid side by side join into lines
    // of full width.
    for (int i = 0; i <= 64; i += 8) {
        p.line({static_cast<float>(i), 0}, {static_cast<float>(i), 64}, 1.6f,
               Color(1, 1, 1, 0.55f));
        p.line({0, static_cast<float>(i)}, {64, static_cast<float>(i)}, 1.6f,
               Color(1, 1, 1, 0.55f));
    }
    return t;
}

}  // namespace content
