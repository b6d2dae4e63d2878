#pragma once

#include <coroutine>
#include <cstdint>
#include <utility>

namespace engine {

// What a suspended sequence is waiting for. One state is shared by a sequence and every
// sequence it awaits, so the scheduler always resumes the innermost one.
struct WaitState {
    enum class Kind { None, GameSeconds, RealSeconds, Frame };
    Kind kind = Kind::None;
    double until = 0;        // game or real time, by kind
    int64_t afterFrame = 0;  // for Frame: resume in a later frame than this
    std::coroutine_handle<> current;
    bool done = false;
};

// A timed sequence: a coroutine returning Sequence that co_awaits Wait::seconds(),
// Wait::realSeconds(), Wait::frame() or another Sequence.
class [[nodiscard]] Sequence {
  public:
    struct promise_type {
        WaitState* state = nullptr;
        std::coroutine_handle<> parent;

        Sequence get_return_object() {
            return Sequence{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto& p = h.promise();
                if (p.parent) {
                    p.state->current = p.parent;
                    return p.parent;
                }
                if (p.state) p.state->done = true;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a sequence runs it inside the awaiting one, which goes on when it ends.
    bool await_ready() const noexcept { return !handle_; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> awaiting) noexcept {
        auto& child = handle_.promise();
        child.state = awaiting.promise().state;
        child.parent = awaiting;
        child.state->current = handle_;
        return handle_;
    }
    void await_resume() const noexcept {}

  private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

class Wait {
  public:
    static Wait seconds(float s) { return Wait{WaitState::Kind::GameSeconds, s}; }
    static Wait realSeconds(float s) { return Wait{WaitState::Kind::RealSeconds, s}; }
    static Wait frame() { return Wait{WaitState::Kind::Frame, 0}; }

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h) const noexcept;
    void await_resume() const noexcept {}

  private:
    Wait(WaitState::Kind kind, float seconds) : kind_(kind), seconds_(seconds) {}
    WaitState::Kind kind_;
    float seconds_;
};

struct SequenceHandle {
    uint64_t id = 0;
    bool valid() const { return id != 0; }
};

}  // namespace engine
