#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/Texture.h"
#include "engine/Tracked.h"

namespace engine {

struct DrawContext;

// The root of a user-interface layer drawn over the world; higher sort orders on top.
class Canvas : public Component {
  public:
    LayoutSetting<int> sortOrder{0};
    // Where it lays out. Game: inside the safe insets, less the banners' strips (every screen
    // of the game). Safe: inside the safe insets, over the strips (the banners, adverts and
    // the consent form). Whole: the whole screen (the fade between scenes).
    enum class Area { Game, Safe, Whole };
    LayoutSetting<Area> area{Area::Game};
    // Seconds it fades out for, drawn where it last stood, when it is hidden: only a picture,
    // it takes no press and the driver sees it hidden at once. 0: it goes at once.
    float fadeOutSeconds = 0;

    void onDisable() override;
};

// Things drawn inside a canvas, in hierarchy order (children over parents).
class Graphic : public Component {
  public:
    Color color{1, 1, 1, 1};
    virtual void drawUi(DrawContext& context, const Rect& rect) const = 0;
};

class Image : public Graphic {
  public:
    enum class Fill { None, Horizontal, Radial };

    TextureRef sprite;  // none: a plain rectangle of the colour
    Fill fillMethod = Fill::None;
    float fillAmount = 1;
    // Texture pixels at each edge kept unstretched, for panels and buttons of any size.
    int sliceBorder = 0;
    // Takes presses even when nothing interactive is here, so they do not reach the pitch.
    bool raycastTarget = false;
    // Drawn as the disc inside its rectangle (flags, avatars, balls), turning with the object.
    bool round = false;

    void drawUi(DrawContext& context, const Rect& rect) const override;
};

class Text : public Graphic {
  public:
    enum class Align { Left, Center, Right };

    std::string text;
    float fontSize = 40;  // reference pixels
    // However small the scale, no text is drawn under this size in sp (dp for text).
    static constexpr float kLeastSp = 12;
    bool bold = false;
    Align alignment = Align::Center;
    bool wrap = false;
    // A line too long for its box is cut with an ellipsis (names and other outside text).
    bool ellipsis = false;
    // A line too long for its box is drawn smaller first, down to this size in reference
    // pixels (numbers that must stay whole, such as a balance); 0: never.
    float smallestFontSize = 0;

    void drawUi(DrawContext& context, const Rect& rect) const override;
    int renders() const { return renders_; }
    // Where the text itself was drawn last, for a caret after it, and at what size in pixels.
    const Rect& drawnRect() const { return drawn_; }
    int drawnPixelSize() const { return cache_.pixelSize; }

  private:
    struct Cache {
        std::string text;
        int pixelSize = 0;
        bool bold = false;
        int wrapWidth = 0;
        int fitWidth = 0;
        int smallest = 0;
        bool cut = false;
        TextureRef texture;
    };
    mutable Cache cache_;
    mutable int renders_ = 0;
    mutable Rect drawn_;
};

// Clicks when pressed and released inside; tints its target image by state.
class Button : public Component {
  public:
    bool interactable = true;
    Image* targetGraphic = nullptr;  // default: the image on the same object
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.55f, 0.55f, 0.55f, 0.6f};
    std::vector<std::function<void()>> onClick;

    // After a click the button stays pressed-looking this long, easing back: an answer the
    // player sees even for the quickest tap (real seconds).
    static constexpr double afterglow = 0.18;

    void addListener(std::function<void()> handler) { onClick.push_back(std::move(handler)); }
    bool isPressed() const { return pressed_; }
    Color tintNow() const;
    void click();  // what a completed press does

  private:
    friend class UiSystem;
    bool pressed_ = false;
    double clickedAt_ = -1;
};

// Characters (code points) in UTF-8 text: what a player counts, not bytes.
int characterCount(const std::string& utf8);

// Takes typed text while focused (a tap focuses it), up to a length in characters.
class InputField : public Component {
  public:
    std::string text;
    int characterLimit = 0;  // 0: no limit
    bool interactable = true;
    Text* textComponent = nullptr;
    Text* placeholder = nullptr;
    std::function<void(const std::string&)> onValueChanged;
    std::function<void(const std::string&)> onEndEdit;

    bool isFocused() const { return focused_; }
    // Focusing a field selects its text, as phone and desktop fields do: the first character
    // typed replaces it, backspace clears it, and a caret key or a second tap keeps it and
    // puts the caret at its end.
    bool isSelected() const { return selected_; }
    // Sets the text from code; any selection is dropped.
    void setText(const std::string& value);
    void lateUpdate() override;

  private:
    friend class UiSystem;
    void assign(const std::string& value);
    void focus(bool on);
    void type(const std::string& typed);
    void backspace();
    bool focused_ = false;
    bool selected_ = false;
};

}  // namespace engine
