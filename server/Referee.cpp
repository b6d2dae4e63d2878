/*
 * Runs game processes as children and feeds them match logs over pipes, one request line out and
 * one JSON line back for each job. A submitted job waits in the queue until next() hands it to an
 * idle worker; the finished write starts the read, and the answer ends the job and pulls the next
 * one. A broken process ends in fail(), which answers its job with an error and leaves the restart
 * to the next job. Pending handlers refer to the pool and its workers, so the pool must outlive
 * them.
 */
#include "Referee.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace server {

namespace asio = boost::asio;

struct RefereePool::Worker {
    explicit Worker(asio::io_context& io) : in(io), out(io) {}
    pid_t pid = -1;
    asio::posix::stream_descriptor in, out;  // its stdin, its stdout
    asio::streambuf answer;
    std::string request;
    bool busy = false;
    std::function<void(Verdict)> done;
};

Verdict readVerdict(const std::string& line) {
    Verdict v;
    nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_object()) {
        v.error = "the referee answered no verdict";
        return v;
    }
    if (j.contains("error") && j["error"].is_string()) {
        v.error = j["error"].get<std::string>().substr(0, 200);
        return v;
    }
    // A missing or non-integer field reads as -1, so absent goals fail the check below, and an
    // `ended` sent as JSON true counts as not ended.
    auto number = [&](const char* key) -> int64_t {
        return j.contains(key) && j[key].is_number_integer() ? j[key].get<int64_t>() : -1;
    };
    v.goals1 = static_cast<int>(number("goals1"));
    v.goals2 = static_cast<int>(number("goals2"));
    v.ended = number("ended") == 1;
    v.tick = static_cast<uint32_t>(number("tick"));
    std::string digest =
        j.contains("digest") && j["digest"].is_string() ? j["digest"].get<std::string>() : "";
    if (v.goals1 < 0 || v.goals2 < 0 || digest.size() != 8) {
        v.error = "the referee's verdict is incomplete";
        return v;
    }
    // Eight hex digits make the 32-bit value: "0000002a" gives 42.
    v.digest = static_cast<uint32_t>(std::stoul(digest, nullptr, 16));
    v.ok = true;
    return v;
}

RefereePool::RefereePool(asio::io_context& io, std::string gamePath, int processes,
                         std::function<void(const std::string&)> log)
    : io_(io), gamePath_(std::move(gamePath)), log_(std::move(log)) {
    for (int i = 0; i < processes; ++i) {
        workers_.push_back(std::make_unique<Worker>(io_));
        start(*workers_.back());
    }
}

RefereePool::~RefereePool() {
    for (auto& w : workers_) {
        boost::system::error_code ignored;
        w->in.close(ignored);
        w->out.close(ignored);
        if (w->pid > 0) {
            kill(w->pid, SIGTERM);
            waitpid(w->pid, nullptr, 0);
        }
    }
}

void RefereePool::start(Worker& w) {
    int toChild[2], fromChild[2];
    // O_CLOEXEC keeps these pipes out of the other workers' processes. In the child, dup2 makes
    // copies without that flag, so just 0 and 1 survive the exec.
    if (pipe2(toChild, O_CLOEXEC) != 0) return;
    if (pipe2(fromChild, O_CLOEXEC) != 0) {
        close(toChild[0]);
        close(toChild[1]);
        return;
    }
    pid_t pid = fork();
    if (pid == 0) {
        dup2(toChild[0], 0);
        dup2(fromChild[1], 1);
        execl(gamePath_.c_str(), gamePath_.c_str(), "--referee", static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent drops the child's ends; while it held a write end of the answer pipe itself, a
    // dead child would never show as end-of-file.
    close(toChild[0]);
    close(fromChild[1]);
    if (pid < 0) {
        close(toChild[1]);
        close(fromChild[0]);
        log_("referee: cannot start " + gamePath_);
        return;
    }
    w.pid = pid;
    w.in.assign(toChild[1]);
    w.out.assign(fromChild[0]);
}

void RefereePool::submit(RefereeJob job, std::function<void(Verdict)> done) {
    queue_.emplace_back(std::move(job), std::move(done));
    for (auto& w : workers_)
        if (!w->busy) next(*w);
}

void RefereePool::next(Worker& w) {
    if (w.busy || queue_.empty()) return;
    // A failed start leaves pid at -1, and the job taken below is then answered through fail().
    if (w.pid <= 0) start(w);
    auto [job, done] = std::move(queue_.front());
    queue_.pop_front();
    w.busy = true;
    w.done = std::move(done);
    if (w.pid <= 0) return fail(w, "no referee process runs");
    // Kept in the worker because asio::buffer only points at the bytes, which must live until the
    // write completes.
    w.request = game::toBase64(game::encode(job.log)) + " " + std::to_string(job.untilTick) + "\n";
    asio::async_write(w.in, asio::buffer(w.request),
                      [this, &w](boost::system::error_code ec, size_t) {
                          if (ec)
                              return fail(w, "the referee process took no job: " + ec.message());
                          readAnswer(w);
                      });
}

void RefereePool::readAnswer(Worker& w) {
    asio::async_read_until(
        w.out, w.answer, '\n', [this, &w](boost::system::error_code ec, size_t n) {
            if (ec) return fail(w, "the referee process stopped: " + ec.message());
            // The read may bring in bytes past the newline; n counts up to and including it, so
            // just that line is taken.
            std::string line(asio::buffers_begin(w.answer.data()),
                             asio::buffers_begin(w.answer.data()) + static_cast<std::ptrdiff_t>(n));
            w.answer.consume(n);
            Verdict v = readVerdict(line);
            ++played_;
            w.busy = false;
            // Moved out before the call: the callback may submit another job, and this worker, no
            // longer busy, would store that job's callback in w.done.
            auto done = std::move(w.done);
            done(v);
            next(w);
        });
}

void RefereePool::fail(Worker& w, const std::string& why) {
    log_("referee: " + why);
    boost::system::error_code ignored;
    w.in.close(ignored);
    w.out.close(ignored);
    // Bytes left from the dead process would otherwise be read as the start of its successor's
    // answer.
    w.answer.consume(w.answer.size());
    if (w.pid > 0) {
        kill(w.pid, SIGKILL);
        waitpid(w.pid, nullptr, 0);
    }
    w.pid = -1;
    w.busy = false;
    Verdict v;
    v.error = why;
    if (auto done = std::move(w.done)) done(v);
    next(w);
}

}  // namespace server
