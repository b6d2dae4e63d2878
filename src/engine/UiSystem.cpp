/*
 * Turns pointer and key input into clicks and text edits, and draws the canvases back to front.
 * Both sides read one flat list of visible elements: drawing walks it forwards and hit testing
 * backwards, so what is drawn last is offered a press first. pointerStep arms a button or field
 * when the pointer goes down, follows the button over later frames, and ends by feeding keys to
 * the focused field. The pressed button and the focused field are held as ids and looked up again
 * when needed, so an object destroyed in between comes back as null.
 */
#include "engine/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/DrawContext.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Services.h"
#include "engine/Tracked.h"
#include "engine/UiElements.h"

namespace engine {

namespace {

// The tint over selected text, as system text fields show it.
constexpr Color kSelection{0.22f, 0.52f, 1.0f, 0.38f};

std::vector<Canvas*> canvasesInOrder(bool includeHidden) {
    std::vector<Canvas*> canvases;
    for (Canvas* c : GameObject::findObjectsOfType<Canvas>(includeHidden))
        if (includeHidden || c->isActiveAndEnabled()) canvases.push_back(c);
    // Canvases with an equal sortOrder keep the order they were found in; an unstable sort could
    // swap them from one layout to the next.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return canvases;
}

// Goes depth first with the parent ahead of its children, so children draw over their parent and
// later siblings over earlier ones. An object without a RectTransform adds nothing itself, but its
// children are still visited.
void collect(GameObject& o, bool includeHidden, std::vector<UiSystem::Element>& out) {
    if (o.isDestroyed()) return;  // going at the end of the frame: neither drawn nor pressed
    bool visible = o.activeInHierarchy();
    if (!visible && !includeHidden) return;
    if (auto* rt = o.getComponent<RectTransform>()) out.push_back({&o, rt->screenRect(), visible});
    for (int i = 0; i < o.transform().childCount(); ++i)
        collect(o.transform().child(i)->gameObject(), includeHidden, out);
}

// What showed of a canvas just hidden: it and every element below it shown in itself.
void collectShown(GameObject& o, std::vector<std::pair<uint64_t, Rect>>& out) {
    if (o.isDestroyed()) return;
    if (auto* rt = o.getComponent<RectTransform>()) out.push_back({o.id(), rt->screenRect()});
    for (int i = 0; i < o.transform().childCount(); ++i) {
        GameObject& child = o.transform().child(i)->gameObject();
        // Asks activeSelf because, with the canvas already hidden, nothing below it is active in
        // the hierarchy. A child switched off on its own was not showing and is left out.
        if (child.activeSelf()) collectShown(child, out);
    }
}

// A button or field that answers presses, rather than a picture that only catches them.
bool isControl(GameObject& o) {
    auto* b = o.getComponent<Button>();
    auto* f = o.getComponent<InputField>();
    return (b && b->isActiveAndEnabled() && b->interactable) ||
           (f && f->isActiveAndEnabled() && f->interactable);
}

// A button that is not interactable can still stop a press through an Image with raycastTarget:
// pointerStep then reports the press as taken but arms nothing.
bool takesPresses(GameObject& o) {
    if (isControl(o)) return true;
    auto* img = o.getComponent<Image>();
    return img && img->isActiveAndEnabled() && img->raycastTarget;
}

}  // namespace

std::vector<UiSystem::Element> UiSystem::elements(bool includeHidden) const {
    if (!includeHidden) return visibleElements();
    std::vector<Element> out;
    for (Canvas* c : canvasesInOrder(true)) collect(c->gameObject(), true, out);
    return out;
}

// Refills the list only when the edit count has moved since the last fill. The reference is to the
// cache itself, so a call after a layout edit changes the list under anyone still holding it.
const std::vector<UiSystem::Element>& UiSystem::visibleElements() const {
    if (visibleLaidOutAt_ != LayoutEdits::count) {
        visible_.clear();
        for (Canvas* c : canvasesInOrder(false)) collect(c->gameObject(), false, visible_);
        visibleLaidOutAt_ = LayoutEdits::count;
    }
    return visible_;
}

std::optional<Vec2> UiSystem::centreOf(const std::string& name) const {
    for (const Element& e : visibleElements())
        if (e.object->name == name) return e.rect.centre();
    return std::nullopt;
}

Rect UiSystem::touchArea(const Rect& drawn) {
    float least = kFingerDp * Screen::density();
    float reach = 2 * kTouchReach * RectTransform::canvasScale();
    // The drawn size is the lower bound, so nothing shrinks. With least at 48 and reach at 24, a
    // width of 40 grows to 48 and x moves left by 4, a width of 10 stops at 34, and 200 stays 200.
    float w = std::clamp(least, drawn.w, drawn.w + reach);
    float h = std::clamp(least, drawn.h, drawn.h + reach);
    return {drawn.x - (w - drawn.w) * 0.5f, drawn.y - (h - drawn.h) * 0.5f, w, h};
}

GameObject* UiSystem::takerAt(Vec2 at) const {
    const auto& all = visibleElements();
    // What is drawn under the finger first; then, above any backdrop it landed on, a control
    // whose touch area reaches there.
    auto drawn = all.rend();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->rect.contains(at) && takesPresses(*it->object)) {
            drawn = it;
            break;
        }
    if (drawn != all.rend() && isControl(*drawn->object)) return drawn->object;
    // Only elements drawn after the one under the finger are tried, so a control beneath a panel
    // is not reached through it. When nothing was hit, drawn is rend() and the whole list is
    // searched.
    for (auto it = all.rbegin(); it != drawn; ++it)
        if (isControl(*it->object) && touchArea(it->rect).contains(at)) return it->object;
    return drawn != all.rend() ? drawn->object : nullptr;
}

bool UiSystem::pointerStep(const InputState& input, double realTime) {
    const Services& engine = services();
    bool taken = false;
    Vec2 at = input.pointerPosition();
    if (input.pointerDown()) {
        GameObject* hit = takerAt(at);
        taken = hit != nullptr;
        pressedButton_ = 0;
        // Stays 0 unless an interactable field was hit, so a press anywhere else ends the current
        // editing. World gives out ids from 1, so looking up 0 finds nothing.
        uint64_t newFocus = 0;
        if (hit) {
            if (auto* b = hit->getComponent<Button>(); b && b->interactable) {
                pressedButton_ = hit->id();
                pressedAt_ = at;
                pressTravelled_ = false;
            }
            if (auto* f = hit->getComponent<InputField>(); f && f->interactable)
                newFocus = hit->id();
        }
        if (newFocus != focusedField_) {
            if (GameObject* old = engine.world.objectById(focusedField_))
                if (auto* f = old->getComponent<InputField>()) {
                    f->focus(false);
                    if (f->onEndEdit) f->onEndEdit(f->text);
                }
            focusedField_ = newFocus;
            focusTime_ = realTime;
            if (GameObject* now = engine.world.objectById(focusedField_))
                now->getComponent<InputField>()->focus(true);
        } else if (GameObject* same = newFocus ? engine.world.objectById(newFocus) : nullptr) {
            // A second tap on the field keeps its text and puts the caret at its end.
            same->getComponent<InputField>()->selected_ = false;
            // Restarts the blink, so the caret is in its shown half second right after the tap.
            focusTime_ = realTime;
        }
    }
    // Runs in the frame of the press too, so a press and release that arrive in one frame still
    // click.
    if (pressedButton_) {
        GameObject* o = engine.world.objectById(pressedButton_);
        // A button hidden or destroyed during the press gives null here: it cannot click, but the
        // release below still clears the id.
        Button* b = o && o->activeInHierarchy() ? o->getComponent<Button>() : nullptr;
        RectTransform* rt = o ? o->getComponent<RectTransform>() : nullptr;
        // A press that travels is a swipe, not a click: the button lets it go for good.
        if (Vec2::distance(at, pressedAt_) > kClickSlop * RectTransform::canvasScale())
            pressTravelled_ = true;
        bool inside = b && rt && touchArea(rt->screenRect()).contains(at) && !pressTravelled_;
        if (b) b->pressed_ = inside && (input.pointerHeld() || input.pointerDown());
        if (input.pointerUp()) {
            // Cleared before click(), so a handler that calls cancelPress finds no press left.
            // Nothing touches the button after click(), which may have led to its removal.
            pressedButton_ = 0;
            if (b) b->pressed_ = false;
            if (b && inside && b->interactable && b->isActiveAndEnabled()) b->click();
        }
    }
    // Comes after the focus change, so text typed in the same frame as the tap goes to the newly
    // focused field.
    feedFocusedField(input);
    return taken;
}

void UiSystem::cancelPress() {
    if (GameObject* o = pressedButton_ ? services().world.objectById(pressedButton_) : nullptr)
        if (auto* b = o->getComponent<Button>()) b->pressed_ = false;
    pressedButton_ = 0;
}

InputField* UiSystem::editedField() const {
    GameObject* o = focusedField_ ? services().world.objectById(focusedField_) : nullptr;
    return o && o->activeInHierarchy() ? o->getComponent<InputField>() : nullptr;
}

void UiSystem::feedFocusedField(const InputState& input) {
    if (!focusedField_) return;
    InputField* f = editedField();
    // A field that was hidden, destroyed or made non-interactable loses the focus without
    // onEndEdit being called.
    if (!f || !f->interactable) {
        if (f) f->focus(false);
        focusedField_ = 0;
        return;
    }
    // These keys only drop the selection. There is no caret position to move: drawCaret puts the
    // caret after the text.
    for (Key caret : {Key::Left, Key::Right, Key::Home, Key::End})
        if (input.keyDown(caret)) f->selected_ = false;
    // The order matters when several arrive in one frame: letters are typed before Return ends the
    // editing.
    if (!input.textTyped().empty()) f->type(input.textTyped());
    if (input.keyDown(Key::Backspace)) f->backspace();
    if (input.keyDown(Key::Return)) endEditing();
}

std::optional<UiSystem::Editing> UiSystem::editing() const {
    InputField* f = editedField();
    if (!f || !f->interactable) return std::nullopt;
    for (const Element& e : visibleElements())
        if (e.object == &f->gameObject())
            return Editing{focusedField_, e.rect, f->text, f->characterLimit};
    return std::nullopt;
}

void UiSystem::replaceEditedText(const std::string& text) {
    if (InputField* f = editedField()) {
        f->selected_ = false;
        f->assign(text);
    }
}

void UiSystem::endEditing() {
    InputField* f = editedField();
    // Cleared before onEndEdit runs, so a callback that ends the editing again finds no field and
    // does not call itself.
    focusedField_ = 0;
    if (!f) return;
    f->focus(false);
    if (f->onEndEdit) f->onEndEdit(f->text);
}

void UiSystem::fadeOut(const Canvas& canvas, double realTime) {
    Fading f{canvas.gameObject().id(), realTime, canvas.fadeOutSeconds, {}};
    collectShown(canvas.gameObject(), f.items);
    // A canvas hidden again during its fade starts over with the new picture, rather than being
    // drawn twice.
    std::erase_if(fading_, [&](const Fading& x) { return x.canvas == f.canvas; });
    fading_.push_back(std::move(f));
}

void UiSystem::drawFading(DrawContext& ctx) const {
    const Services& engine = services();
    std::erase_if(fading_, [&](const Fading& f) {
        GameObject* canvas = engine.world.objectById(f.canvas);
        // Done, gone with its scene, or shown again.
        return ctx.realTime - f.since >= f.seconds || !canvas || canvas->isDestroyed() ||
               canvas->activeInHierarchy();
    });
    for (const Fading& f : fading_) {
        // Entries whose time is up were erased above, which also keeps a fade of 0 seconds from
        // reaching this division. Halfway through, t is 0.5 and keep 0.75; at t = 0.9 keep is down
        // to 0.19.
        double t = std::clamp((ctx.realTime - f.since) / f.seconds, 0.0, 1.0);
        auto keep = static_cast<float>(1 - t * t);  // slow to start, then quickly gone
        for (const auto& [id, rect] : f.items) {
            GameObject* o = engine.world.objectById(id);
            if (!o || o->isDestroyed()) continue;
            for (const auto& c : o->components()) {
                auto* g = dynamic_cast<Graphic*>(c.get());
                // Asks enabled() alone, since the object is inactive by now and
                // isActiveAndEnabled() would rule out everything.
                if (!g || !g->enabled()) continue;
                // The graphic's own alpha is changed only for this one draw and put back, so the
                // canvas has its full colour when shown again.
                float alpha = g->color.a;
                g->color.a = alpha * keep;
                g->drawUi(ctx, rect);
                g->color.a = alpha;
            }
        }
    }
}

void UiSystem::draw(DrawContext& ctx) const {
    // The focused field's caret or selection is drawn right after the field's text, so it
    // stands where this frame drew the text and under anything covering the field.
    const InputField* focused = nullptr;
    if (GameObject* o = focusedField_ ? services().world.objectById(focusedField_) : nullptr)
        focused = o->getComponent<InputField>();
    for (const Element& e : visibleElements()) {
        for (const auto& c : e.object->components())
            if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->isActiveAndEnabled())
                g->drawUi(ctx, e.rect);
        if (focused && focused->isFocused() && focused->textComponent &&
            e.object == &focused->textComponent->gameObject())
            drawCaret(ctx, *focused);
    }
    drawFading(ctx);  // what was just on top, going
}

void UiSystem::drawCaret(DrawContext& ctx, const InputField& field) const {
    auto* box = field.gameObject().getComponent<RectTransform>();
    if (!box) return;
    Rect r = box->screenRect();
    const Text& label = *field.textComponent;
    // Sideways the caret follows the drawn text, but its height is centred in the field's box: a
    // box 60 high with text 30 high puts the top 15 below the box's.
    const Rect& t = label.drawnRect();
    float h = label.fontSize * RectTransform::canvasScale();
    float top = r.y + (r.h - h) * 0.5f;
    if (field.isSelected()) {
        ctx.rect(t.x - 4, top - 4, t.w + 8, h + 8, kSelection);
        return;
    }
    // A caret that blinks twice a second after the text.
    if (std::fmod(ctx.realTime - focusTime_, 1.0) > 0.5) return;
    // Empty text has no end to stand after, so the caret starts 12 pixels inside the box.
    float x = field.text.empty() ? r.x + 12 : t.x + t.w + 2;
    ctx.rect(x, top, std::max(2.0f, h * 0.08f), h, label.color);
}

}  // namespace engine
