/*
 * Builds interface elements in layers: element() makes an object with a placed RectTransform,
 * image() and text() add one component to it, and buttons, fields, veils and panels are put
 * together from those. Each builder returns a reference to what it made, so the caller can go on
 * setting its fields. The order of children matters for buttons, because caption() takes the first
 * child as the label.
 */
#include "content/ui/UiBuild.h"

#include <algorithm>

#include "content/art/Art.h"
#include "content/art/Icons.h"
#include "content/art/Palette.h"

namespace content::ui {

using namespace engine;

GameObject& canvas(const std::string& name, int sortOrder) {
    GameObject& c = GameObject::create(name);
    c.addComponent<RectTransform>();
    c.addComponent<Canvas>().sortOrder = sortOrder;
    return c;
}

GameObject& element(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                    Vec2 size) {
    GameObject& e = GameObject::create(name, "", &parent);
    e.addComponent<RectTransform>().place(anchor, position, size);
    return e;
}

Image& image(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
             TextureRef sprite, Color color) {
    Image& img = element(parent, name, anchor, position, size).addComponent<Image>();
    img.sprite = std::move(sprite);
    img.color = color;
    return img;
}

Text& text(GameObject& parent, const std::string& name, const std::string& value, Vec2 anchor,
           Vec2 position, Vec2 size, float fontSize, Color color, bool bold) {
    Text& t = element(parent, name, anchor, position, size).addComponent<Text>();
    t.text = value;
    t.fontSize = fontSize;
    t.color = color;
    t.bold = bold;
    return t;
}

Button& plainButton(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                    Vec2 size, Color tint, std::function<void()> onClick) {
    // Image and Button share one object, so `name` finds both and children added to the button lie
    // on its face.
    Image& face =
        image(parent, name, anchor, position, size, Art::get().sprite(Sprite::Button), tint);
    face.sliceBorder = kSkinBorder;
    Button& b = face.gameObject().addComponent<Button>();
    // An empty function is not registered, because calling an empty std::function throws.
    if (onClick) b.addListener(std::move(onClick));
    return b;
}

Button& button(GameObject& parent, const std::string& name, const std::string& caption, Vec2 anchor,
               Vec2 position, Vec2 size, Color tint, std::function<void()> onClick) {
    Button& b = plainButton(parent, name, anchor, position, size, tint, std::move(onClick));
    GameObject& face = b.gameObject();
    // Must be the first child added to the face, since caption() looks there. The text scales with
    // the button: a height of 110 gives a font size of 46.2.
    Text& label = text(face, name + "-label", caption, Centre, {0, 3}, size, size.y * 0.42f,
                       palette::ink, true);
    label.gameObject().getComponent<RectTransform>()->fill();
    return b;
}

Button& closeButton(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                    Vec2 size, Color tint, std::function<void()> onClick) {
    // The empty caption still creates a label as the first child, so caption() works on a close
    // button too and the icon comes second.
    Button& b = button(parent, name, "", anchor, position, size, tint, std::move(onClick));
    // Half the shorter side keeps the cross square and inside the face: a 110 by 80 button gets a
    // 40 by 40 icon.
    float side = std::min(size.x, size.y) * 0.5f;
    image(b.gameObject(), name + "-Icon", Centre, {0, 2}, {side, side},
          Art::get().icon(Icon::Close));
    return b;
}

Text& caption(Button& button) {
    // Holds only for buttons from button() or closeButton(); one from plainButton() has no label,
    // and its first child is whatever the caller added, if anything.
    return *button.gameObject().transform().child(0)->gameObject().getComponent<Text>();
}

InputField& inputField(GameObject& parent, const std::string& name, const std::string& hint,
                       Vec2 anchor, Vec2 position, Vec2 size, int characterLimit) {
    Image& box = image(parent, name, anchor, position, size, Art::get().sprite(Sprite::Button),
                       palette::cream);
    box.sliceBorder = kSkinBorder;
    InputField& field = box.gameObject().addComponent<InputField>();
    field.characterLimit = characterLimit;
    // The text is 48 narrower than the box and starts 24 in, leaving 24 free on both sides: in a
    // box 600 wide it runs from 24 to 576. The left pivot set below makes the offset count from
    // the text's left edge.
    Text& shown = text(box.gameObject(), name + "-text", "", Left, {24, 2}, {size.x - 48, size.y},
                       size.y * 0.45f, palette::ink);
    shown.alignment = Text::Align::Left;
    shown.gameObject().getComponent<RectTransform>()->pivot = {0, 0.5f};
    // Same place, size and font size as the typed text, so the hint stands exactly where typing
    // will appear.
    Text& placeholder = text(box.gameObject(), name + "-hint", hint, Left, {24, 2},
                             {size.x - 48, size.y}, size.y * 0.45f, palette::grey);
    placeholder.alignment = Text::Align::Left;
    placeholder.gameObject().getComponent<RectTransform>()->pivot = {0, 0.5f};
    field.textComponent = &shown;
    field.placeholder = &placeholder;
    return field;
}

Image& veil(GameObject& canvas, const std::string& name, float alpha) {
    Image& v = image(canvas, name, Centre, {0, 0}, {1920, 1080}, nullptr, Color(0, 0, 0, alpha));
    v.gameObject().getComponent<RectTransform>()->coversScreen = true;
    v.raycastTarget = true;
    return v;
}

Image& panel(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
    Image& p = image(parent, name, anchor, position, size, Art::get().sprite(Sprite::Panel));
    p.sliceBorder = kSkinBorder;
    // A caller that wants presses to pass through must turn this off afterwards.
    p.raycastTarget = true;
    return p;
}

Row row(int count, float width, float widest, float gap) {
    // A count of zero or less is treated as one, which avoids dividing by zero below.
    int n = count > 0 ? count : 1;
    // Four cards in 1200, widest 320, gap 24: the pitch is min(344, 300) = 300 and a card 276,
    // with centres at -450, -150, 150 and 450. Two cards keep the full 320 at pitch 344.
    float pitch = std::min(widest + gap, width / static_cast<float>(n));
    return {pitch, pitch - gap, n};
}

}  // namespace content::ui
