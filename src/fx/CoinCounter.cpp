#include "fx/CoinCounter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include "engine/GameObject.h"
#include "engine/PublishedState.h"
#include "engine/RectTransform.h"
#include "engine/Services.h"
#include "engine/Time.h"
#include "shell/Coins.h"
#include "shell/PlaySettings.h"

namespace game {

using namespace engine;

namespace {

// What each kind of chip showed last in this run; a new engine's run starts with none.
std::optional<int64_t>& remembered(const std::string& kind) {
    static uint64_t run = 0;
    static std::map<std::string, std::optional<int64_t>> shown;
    if (run != services().run) {
        run = services().run;
        shown.clear();
    }
    return shown[kind];
}

std::optional<int64_t> parsed(const std::string& text) {
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

double easeOut(double k) {
    return 1 - (1 - k) * (1 - k) * (1 - k);
}

void place(Image& image, Vec2 at) {
    if (auto* rect = image.gameObject().getComponent<RectTransform>()) rect->anchoredPosition = at;
}

}  // namespace

void CoinCounter::lateUpdate() {
    if (!number) return;
    if (showsSavedCoins) number->text = std::to_string(savedCoins());
    double now = Time::realtimeSinceStartup();
    std::optional<int64_t> value = parsed(number->text);
    if (value) {
        if (!begun_)
            begin(*value, now);
        else if (*value != target_)
            changed(*value, now);
        if (!memory.empty()) remembered(memory) = target_;
    }
    drawCount(now);
    drawChange(now);
    drawFlight(now);
}

void CoinCounter::begin(int64_t value, double now) {
    begun_ = true;
    // The player last saw the count elsewhere: it changed out of sight, so it counts here.
    std::optional<int64_t> last = memory.empty() ? std::nullopt : remembered(memory);
    from_ = shown_ = last.value_or(value);
    target_ = value;
    countStart_ = now;
    if (target_ != from_) announce(target_ - from_, now);
}

void CoinCounter::changed(int64_t value, double now) {
    // A screen whose number changes again within moments counts it itself: show each value.
    bool writerCounts = now - lastChange_ < writerSteps;
    lastChange_ = now;
    announce(value - target_, now);
    from_ = writerCounts ? value : shown_;
    target_ = value;
    countStart_ = now;
}

void CoinCounter::announce(int64_t delta, double now) {
    // Changes in quick succession, the same way, read as one.
    bool sameRun = now - changeStart_ < changeSeconds * 0.5 && (delta > 0) == (changeTotal_ > 0);
    changeTotal_ = sameRun ? changeTotal_ + delta : delta;
    changeStart_ = now;
    double flight = flightSeconds + flightStagger * static_cast<double>(flyers.size());
    if (delta > 0 && now - flightStart_ > flight) {
        flightStart_ = now;
        flownIn_ = 0;
    }
}

void CoinCounter::drawCount(double now) {
    // With motion reduced the number stands at its new value at once.
    double k = motionReduced() ? 1.0 : std::clamp((now - countStart_) / countSeconds, 0.0, 1.0);
    shown_ = from_ +
             static_cast<int64_t>(std::llround(static_cast<double>(target_ - from_) * easeOut(k)));
    bool counting = shown_ != target_;
    if (count) {
        count->gameObject().setActive(counting);
        if (counting) count->text = std::to_string(shown_);
    }
    if (counting) {
        number->color.a = 0;
    } else if (counting_) {
        number->color.a = count ? count->color.a : 1;  // as the copy was drawn: a panel may fade
    }
    counting_ = counting;
}

void CoinCounter::drawChange(double now) {
    if (!change) return;
    double age = now - changeStart_;
    bool showing = age >= 0 && age < changeSeconds && changeTotal_ != 0;
    change->gameObject().setActive(showing);
    if (!showing) return;
    // U+2212, the minus sign, as wide as the plus.
    change->text =
        (changeTotal_ > 0 ? "+" : "\xE2\x88\x92") + std::to_string(std::llabs(changeTotal_));
    double fadeIn = std::min(1.0, age / 0.12),
           fadeOut = std::clamp((changeSeconds - age) / 0.4, 0.0, 1.0);
    change->color = changeTotal_ > 0 ? gainColour : spendColour;
    change->color.a *= static_cast<float>(std::min(fadeIn, fadeOut));
    if (auto* rect = change->gameObject().getComponent<RectTransform>()) {
        Vec2 at = rect->anchoredPosition;
        double rise = motionReduced() ? 1.0 : easeOut(std::min(1.0, age / changeSeconds));
        at.y = static_cast<float>(-64 + 24 * rise);
        rect->anchoredPosition = at;
    }
}

Vec2 CoinCounter::canvasPoint(const GameObject& element) const {
    // Reference pixels from the middle of the flyers' canvas, y up, as they are placed.
    const Transform* parent = flyers.front()->transform().parent();
    auto* canvas = parent ? parent->gameObject().getComponent<RectTransform>() : nullptr;
    auto* rect = element.getComponent<RectTransform>();
    if (!canvas || !rect) return {};
    Rect area = canvas->screenRect();
    Vec2 at = rect->screenRect().centre(), middle = area.centre();
    float scale = RectTransform::canvasScale();
    return {(at.x - middle.x) / scale, (middle.y - at.y) / scale};
}

void CoinCounter::drawFlight(double now) {
    if (flyers.empty()) return;
    if (motionReduced()) {
        for (Image* coin : flyers) coin->gameObject().setActive(false);
        if (icon) icon->transform().setLocalScale({1, 1, 1});
        return;
    }
    Vec2 to = icon ? canvasPoint(icon->gameObject()) : Vec2{};
    Vec2 from = flyFrom ? canvasPoint(*flyFrom) : Vec2{};
    int landed = 0;
    for (size_t i = 0; i < flyers.size(); ++i) {
        Image& coin = *flyers[i];
        double t = (now - flightStart_ - flightStagger * static_cast<double>(i)) / flightSeconds;
        bool flying = t >= 0 && t < 1;
        if (t >= 1 && now - flightStart_ < 10) ++landed;
        coin.gameObject().setActive(flying);
        if (!flying) continue;
        // Each sets off from its own point round the start and bows to its own side.
        float angle = static_cast<float>(i) * 2.39996f;  // the golden angle spreads them
        Vec2 start{from.x + 70 * std::cos(angle), from.y + 70 * std::sin(angle)};
        float e = static_cast<float>(t * t * (3 - 2 * t));
        float bow = 90 * std::sin(3.14159265f * e) * ((i % 2) ? 1.0f : -1.0f);
        Vec2 line{to.x - start.x, to.y - start.y};
        float length = std::max(1.0f, std::sqrt(line.x * line.x + line.y * line.y));
        place(coin, {start.x + line.x * e - line.y / length * bow,
                     start.y + line.y * e + line.x / length * bow});
        coin.color.a = static_cast<float>(std::min(1.0, t / 0.15));
        float size = 1.0f - 0.3f * e;
        coin.transform().setLocalScale({size, size, 1});
    }
    if (landed > flownIn_) landed_ = now;  // the icon jumps as each one lands
    flownIn_ = landed;
    if (icon) {
        float jump =
            1 + 0.22f * static_cast<float>(std::clamp(1 - (now - landed_) / 0.16, 0.0, 1.0));
        icon->transform().setLocalScale({jump, jump, 1});
    }
}

void CoinCounter::publishState(PublishedState& state) const {
    if (memory.empty()) return;  // the state is one table: each kind of count keeps its own keys
    state.set(memory + "Shown", shown_);
    state.set(memory + "Counting", counting_);
    state.set(memory + "Change", changeTotal_);
}

}  // namespace game
