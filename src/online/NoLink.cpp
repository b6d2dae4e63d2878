// A build with no WebSocket: online play says it is not in this build.
#if !TF_ONLINE_BEAST && !defined(__EMSCRIPTEN__)
#include <deque>

#include "online/Link.h"

namespace online {

namespace {
class NoLink : public Link {
  public:
    void open(const std::string&) override {
        events_.push_back({Event::Kind::Closed, "online play is not in this build"});
    }
    void send(const std::string&) override {}
    void close() override {}
    std::vector<Event> poll() override {
        std::vector<Event> out(events_.begin(), events_.end());
        events_.clear();
        return out;
    }

  private:
    std::deque<Event> events_;
};
}  // namespace

std::unique_ptr<Link> makeLink() {
    return std::make_unique<NoLink>();
}

}  // namespace online
#endif
