/*
 * Starts a program with its standard input and output joined to two pipes, then trades
 * newline-ended lines with it. The constructor keeps one end of each pipe, `send` and `readLine`
 * use them, and `finish` closes them and collects the child. A descriptor of -1 or a pid of 0
 * marks a part that is not there and is passed over, so `finish` can be called by hand and again
 * by the destructor.
 */
#include "support/ChildDriver.h"

#include "support/Emulator.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testing_support {

ChildDriver::ChildDriver(const std::string& exe, const std::vector<std::string>& args) {
    int in[2], out[2];
    if (::pipe(in) != 0) return;
    if (::pipe(out) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> words = emulatorWords();
    words.push_back(exe);
    words.insert(words.end(), args.begin(), args.end());
    // These pointers lead into the strings of `words`, so that list must be complete before the
    // first is taken.
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = 0;
    // The child's ends are dropped here too: while this process held `out[1]`, `readLine` would
    // never see the end of the output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    toChild_ = in[1];
    fromChild_ = out[0];
}

ChildDriver::~ChildDriver() {
    finish();
}

bool ChildDriver::send(const std::string& line) {
    std::string text = line + "\n";
    return toChild_ >= 0 &&
           ::write(toChild_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

bool ChildDriver::readLine(std::string& line) {
    line.clear();
    char c = 0;
    while (fromChild_ >= 0 && ::read(fromChild_, &c, 1) == 1) {
        if (c == '\n') return true;
        line += c;
    }
    return false;
}

void ChildDriver::finish() {
    if (toChild_ >= 0) {
        send("{\"cmd\":\"quit\"}");
        ::close(toChild_);
        toChild_ = -1;
    }
    if (fromChild_ >= 0) {
        ::close(fromChild_);
        fromChild_ = -1;
    }
    if (pid_ > 0) {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = 0;
    }
}

}  // namespace testing_support
