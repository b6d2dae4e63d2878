#pragma once

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/Texture.h"
#include "engine/UiElements.h"

namespace content::ui {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Anchors by name, for readable layouts: where on the parent an element is pinned.
inline constexpr Vec2 TopLeft{0, 1}, Top{0.5f, 1}, TopRight{1, 1}, Left{0, 0.5f},
    Centre{0.5f, 0.5f}, Right{1, 0.5f}, BottomLeft{0, 0}, Bottom{0.5f, 0}, BottomRight{1, 0};

GameObject& canvas(const std::string& name, int sortOrder = 0);
// An element pinned at `anchor` of its parent, offset by `position` reference pixels.
GameObject& element(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                    Vec2 size);
engine::Image& image(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                     Vec2 size, engine::TextureRef sprite, Color color = {1, 1, 1, 1});
engine::Text& text(GameObject& parent, const std::string& name, const std::string& value,
                   Vec2 anchor, Vec2 position, Vec2 size, float fontSize,
                   Color color = {1, 1, 1, 1}, bool bold = false);
// A skinned button with a caption; `tint` colours its face.
engine::Button& button(GameObject& parent, const std::string& name, const std::string& caption,
                       Vec2 anchor, Vec2 position, Vec2 size, Color tint,
                       std::function<void()> onClick = {});
// A skinned button with no caption, for cards that lay out their own children.
engine::Button& plainButton(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                            Vec2 size, Color tint, std::function<void()> onClick = {});
// A close button: a skinned button showing the drawn cross ("<name>-Icon").
engine::Button& closeButton(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                            Vec2 size, Color tint, std::function<void()> onClick);
// The caption label of a button made by button().
engine::Text& caption(engine::Button& button);
engine::InputField& inputField(GameObject& parent, const std::string& name, const std::string& hint,
                               Vec2 anchor, Vec2 position, Vec2 size, int characterLimit);
// The dark veil over the whole screen under a panel (`alpha` its darkness), taking the presses
// meant for what lies beneath.
engine::Image& veil(GameObject& canvas, const std::string& name, float alpha);
engine::Image& panel(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                     Vec2 size);

// A row of `count` equal cards centred across `width` reference pixels, `gap` apart: each as
// wide as `widest` at most, narrower when that many do not fit.
struct Row {
    float pitch;  // from one card's centre to the next
    float card;   // a card's width
    int count;
    float x(int i) const {
        return (static_cast<float>(i) - 0.5f * static_cast<float>(count - 1)) * pitch;
    }
};
Row row(int count, float width, float widest, float gap);

}  // namespace content::ui
