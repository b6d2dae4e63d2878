#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <boost/asio.hpp>

#include "Lobby.h"

namespace server {

// A few game processes started once (`tablefootball --referee`), each playing one log at a
// time headless with the game's own code; jobs wait their turn in a queue. A process that
// dies is started again and its job is answered with the error.
class RefereePool {
  public:
    RefereePool(boost::asio::io_context& io, std::string gamePath, int processes,
                std::function<void(const std::string&)> log);
    ~RefereePool();

    void submit(RefereeJob job, std::function<void(Verdict)> done);
    // Matches played to their verdict since the start.
    uint64_t played() const { return played_; }
    size_t waiting() const { return queue_.size(); }

  private:
    struct Worker;
    void start(Worker& w);
    void next(Worker& w);
    void readAnswer(Worker& w);
    void fail(Worker& w, const std::string& why);

    boost::asio::io_context& io_;
    std::string gamePath_;
    std::function<void(const std::string&)> log_;
    std::vector<std::unique_ptr<Worker>> workers_;
    std::deque<std::pair<RefereeJob, std::function<void(Verdict)>>> queue_;
    uint64_t played_ = 0;
};

// A verdict from the referee's answer line.
Verdict readVerdict(const std::string& line);

}  // namespace server
