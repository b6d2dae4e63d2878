#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Density.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"

namespace engine {

class GameObject;
class InputState;
class Button;
class Canvas;
class InputField;
struct DrawContext;

// Runs the user interface: finds what a press lands on, clicks buttons, focuses and feeds
// input fields, and draws every canvas over the world.
class UiSystem {
  public:
    // How far (reference pixels) a press may travel and still click its button.
    static constexpr float kClickSlop = 60;
    // How far a touch area may reach past what is drawn, each side, in reference pixels: half
    // the gap the screens leave between two controls.
    static constexpr float kTouchReach = 12;
    // Where a press lands on a button or a field drawn at `drawn`: the rectangle grown about
    // its centre toward kFingerDp (Density.h) each way where it is drawn smaller, by kTouchReach at
    // most. The grown part takes presses only where no other element that takes them is drawn.
    static Rect touchArea(const Rect& drawn);
    // Step 5 of the frame, before the world hears of the pointer. True when the press landed
    // on an interactable element (or a press-catching image) and so belongs to the interface.
    bool pointerStep(const InputState& input, double realTime);
    // The button pressed, if any, lets go without a click.
    void cancelPress();
    void draw(DrawContext& context) const;
    // A canvas just hidden: its picture fades out where it stood (Canvas::fadeOutSeconds).
    void fadeOut(const Canvas& canvas, double realTime);

    struct Element {
        GameObject* object;
        Rect rect;
        bool visible;  // active in the hierarchy
    };
    // Every element of every canvas in drawing order, hidden ones too when asked. The visible
    // ones are laid out again only after something that can move them (LayoutEdits).
    std::vector<Element> elements(bool includeHidden) const;
    std::optional<Vec2> centreOf(const std::string& name) const;
    // What a press at this screen point would land on, if anything.
    GameObject* takerAt(Vec2 at) const;

    // The field being edited and where it stands on the screen, for a platform whose text
    // comes from a keyboard of its own (a phone's browser shows its keyboard for a field of
    // the page, placed over the game's).
    struct Editing {
        uint64_t field;
        Rect rect;
        std::string text;
        int characterLimit;
    };
    std::optional<Editing> editing() const;
    // The whole text of the field being edited, as such a keyboard gives it: the field's
    // limit and its own rules (onValueChanged) hold, as for typed text.
    void replaceEditedText(const std::string& text);
    // The keyboard's Done, as Return: the editing ends.
    void endEditing();

  private:
    // The picture of a canvas that was just hidden, fading out where it stood.
    struct Fading {
        uint64_t canvas;
        double since;  // the real time it was hidden
        float seconds;
        std::vector<std::pair<uint64_t, Rect>> items;  // its elements by id, where they stood
    };
    void drawFading(DrawContext& ctx) const;
    mutable std::vector<Fading> fading_;

    const std::vector<Element>& visibleElements() const;
    mutable std::vector<Element> visible_;
    mutable uint64_t visibleLaidOutAt_ = ~0ull;
    void feedFocusedField(const InputState& input);
    InputField* editedField() const;
    void drawCaret(DrawContext& ctx, const InputField& field) const;

    uint64_t pressedButton_ = 0;
    Vec2 pressedAt_{};
    bool pressTravelled_ = false;
    uint64_t focusedField_ = 0;
    double focusTime_ = 0;
};

}  // namespace engine
