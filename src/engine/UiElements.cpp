/*
 * Draws images and text into the rectangles they are given, and holds the state behind buttons and
 * input fields. Drawing is const and repeated, so Text keeps its last texture and asks SharedText
 * for another only when something it compares has changed. A button's state reaches the screen
 * through tintNow, which Image reads as it draws. An input field edits its own string, and
 * lateUpdate copies that to the Text that shows it.
 */
#include "engine/UiElements.h"

#include <algorithm>
#include <cmath>

#include "engine/DrawContext.h"
#include "engine/Fonts.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Services.h"
#include "engine/TextTexture.h"
#include "engine/Time.h"
#include "engine/UiSystem.h"

namespace engine {

void Canvas::onDisable() {
    // Hidden, not destroyed: its picture goes slowly.
    if (fadeOutSeconds <= 0 || gameObject().isDestroyed() || !hasServices()) return;
    const Services& engine = services();
    engine.ui.fadeOut(*this, engine.clock.realtimeSinceStartup);
}

namespace {
Color times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The colour an image is drawn in: its own, tinted by a button on the same object.
Color imageColor(const Image& image) {
    // A button aimed at another image leaves this one in its own colour.
    if (auto* button = image.gameObject().getComponent<Button>())
        if (!button->targetGraphic || button->targetGraphic == &image)
            return times(image.color, button->tintNow());
    return image.color;
}

// Draws nine pieces: corners keep their proportions unless the box is too small, while edges and
// middle stretch. With border 20, canvas scale 2 and a 300 by 60 box, b is min(40, 150, 30) = 30,
// so opposite corners meet and never overlap.
void drawSliced(DrawContext& ctx, const Rect& r, Color c, SDL_Texture* tex, const Texture& t,
                int border) {
    float scale = RectTransform::canvasScale();
    float b = std::min({border * scale, r.w * 0.5f, r.h * 0.5f});
    float u = static_cast<float>(border) / t.width(), v = static_cast<float>(border) / t.height();
    // Whole pixels, so neighbouring pieces meet without a seam.
    auto px = [](float v) { return std::round(v); };
    const float xs[4] = {px(r.x), px(r.x + b), px(r.x + r.w - b), px(r.x + r.w)};
    const float ys[4] = {px(r.y), px(r.y + b), px(r.y + r.h - b), px(r.y + r.h)};
    const float us[4] = {0, u, 1 - u, 1};
    const float vs[4] = {0, v, 1 - v, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            ctx.rect(xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j], c, tex, {us[i], vs[j]},
                     {us[i + 1], vs[j + 1]});
}
}  // namespace

void Image::drawUi(DrawContext& ctx, const Rect& r) const {
    Color c = imageColor(*this);
    if (c.a <= 0) return;
    // Sliced skins keep their border pixels whole, so they are never drawn reduced.
    SDL_Texture* tex = ctx.textures.get(sprite, sliceBorder > 0 ? 0 : std::max(r.w, r.h));
    float amount = Mathf::clamp01(fillAmount);
    // Round is settled before the fill method and the slices: of those, only a radial fill changes
    // how a disc is drawn.
    if (round) {
        float radius = std::min(r.w, r.h) * 0.5f;
        if (fillMethod == Fill::Radial) return ctx.discWedge(r.centre(), radius, amount, c, tex);
        // A round picture turns with its object, as a spinning ball or wheel does.
        Vec3 right = transform().right();
        return ctx.disc(r.centre(), radius, c, tex, std::atan2(right.y, right.x));
    }
    switch (fillMethod) {
        case Fill::Horizontal:
            // Width and texture range shrink together, so the picture is uncovered, not squeezed:
            // at 0.25, its left quarter fills a quarter of the box.
            if (amount > 0) ctx.rect(r.x, r.y, r.w * amount, r.h, c, tex, {0, 0}, {amount, 1});
            return;
        case Fill::Radial:
            ctx.radialRect(r.x, r.y, r.w, r.h, amount, c, tex);
            return;
        case Fill::None:
            break;
    }
    if (sliceBorder > 0 && sprite)
        drawSliced(ctx, r, c, tex, *sprite, sliceBorder);
    else
        ctx.rect(r.x, r.y, r.w, r.h, c, tex);
}

void Text::drawUi(DrawContext& ctx, const Rect& r) const {
    // With nothing to draw, a caret still gets a place: zero width, in the middle of the box.
    drawn_ = {r.x + r.w * 0.5f, r.y, 0, r.h};
    if (text.empty() || color.a <= 0) return;
    auto* rt = gameObject().getComponent<RectTransform>();
    float unit = rt ? rt->pixelsPerUnit() : RectTransform::canvasScale();
    int least = static_cast<int>(std::lround(kLeastSp * Screen::density()));
    // With kLeastSp 12 and density 3 the floor is 36 pixels, so a font size of 40 at 0.5 pixels
    // per unit gives 36, not 20.
    int px = std::max(least, static_cast<int>(std::lround(fontSize * unit)));
    int wrapWidth = wrap ? std::max(1, static_cast<int>(r.w)) : 0;
    bool fits = (ellipsis || smallestFontSize > 0) && !wrap;
    // At least 1, because a width of 0 means no fitting at all.
    int fitWidth = fits ? std::max(1, static_cast<int>(r.w)) : 0;
    int smallest = smallestFontSize > 0
                       ? std::max(least, static_cast<int>(std::lround(smallestFontSize * unit)))
                       : 0;
    if (!cache_.texture || cache_.text != text || cache_.pixelSize != px || cache_.bold != bold ||
        cache_.wrapWidth != wrapWidth || cache_.fitWidth != fitWidth ||
        cache_.smallest != smallest || cache_.cut != ellipsis) {
        int align = alignment == Align::Left ? 0 : alignment == Align::Right ? 2 : 1;
        TextureRef tex =
            SharedText::get(text, px, bold, wrapWidth, align, {fitWidth, smallest, ellipsis});
        // The cache stays as it was, so the next draw asks again.
        if (!tex) return;
        cache_ = {text, px, bold, wrapWidth, fitWidth, smallest, ellipsis, tex};
        ++renders_;
    }
    const Texture& t = *cache_.texture;
    // A line wider than its box spills over: centred, 140 pixels in a box of 100 start 20 to the
    // left of it.
    float x = alignment == Align::Left    ? r.x
              : alignment == Align::Right ? r.x + r.w - t.width()
                                          : r.x + (r.w - t.width()) * 0.5f;
    float y = r.y + (r.h - t.height()) * 0.5f;
    drawn_ = {x, y, static_cast<float>(t.width()), static_cast<float>(t.height())};
    // Drawn at the texture's own size and on whole pixels, so the glyphs are not resampled into a
    // blur.
    ctx.rect(std::round(x), std::round(y), static_cast<float>(t.width()),
             static_cast<float>(t.height()), color, ctx.textures.get(cache_.texture));
}

// Disabled wins over pressed, and pressed over the afterglow. A button never clicked has
// clickedAt_ below 0 and counts as long past it. Halfway, 0.09 s after a click, the default red is
// 0.89, between 0.78 and 1.
Color Button::tintNow() const {
    if (!interactable) return disabledColor;
    if (pressed_) return pressedColor;
    double since = clickedAt_ < 0 ? afterglow : Time::realtimeSinceStartup() - clickedAt_;
    if (since >= afterglow) return normalColor;
    float k = static_cast<float>(since / afterglow);  // 0 just clicked, 1 back to normal
    return {pressedColor.r + (normalColor.r - pressedColor.r) * k,
            pressedColor.g + (normalColor.g - pressedColor.g) * k,
            pressedColor.b + (normalColor.b - pressedColor.b) * k,
            pressedColor.a + (normalColor.a - pressedColor.a) * k};
}

void Button::click() {
    // Stored before the handlers run, as one of them may destroy this button.
    clickedAt_ = Time::realtimeSinceStartup();
    // A handler may change the list (or destroy this button): call a copy.
    auto handlers = onClick;
    for (auto& h : handlers)
        if (h) h();
}

int characterCount(const std::string& utf8) {
    int n = 0;
    // Bytes of the form 10xxxxxx continue a character and are not counted, so a two-byte "é" adds
    // 1.
    for (char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

void InputField::setText(const std::string& value) {
    selected_ = false;
    assign(value);
}

void InputField::focus(bool on) {
    focused_ = on;
    // An empty field has nothing to select.
    selected_ = on && !text.empty();
}

void InputField::assign(const std::string& value) {
    text = value;
    if (characterLimit > 0) {
        // Cut at a character boundary, never inside a multi-byte UTF-8 sequence.
        int chars = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            // The cut falls on the first byte of the character over the limit: with limit 2, "aéb"
            // is cut at byte 3 and leaves "aé".
            if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && ++chars > characterLimit) {
                text.resize(i);
                break;
            }
        }
    }
    if (onValueChanged) onValueChanged(text);
}

void InputField::type(const std::string& typed) {
    if (typed.empty()) return;
    // Typing goes at the end or replaces the whole text, as the only selection is all of it.
    assign(selected_ ? typed : text + typed);
    selected_ = false;
}

void InputField::backspace() {
    if (selected_) {
        selected_ = false;
        assign("");
        return;
    }
    if (text.empty()) return;
    size_t i = text.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
    text.resize(i);
    if (onValueChanged) onValueChanged(text);
}

void InputField::lateUpdate() {
    // Copied on every update, so text assigned directly to the field is shown too.
    if (textComponent) textComponent->text = text;
    if (placeholder) placeholder->setEnabled(text.empty() && !focused_);
}

}  // namespace engine
