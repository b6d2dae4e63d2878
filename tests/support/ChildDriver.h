#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace testing_support {

// The program started as a child process in drive mode, spoken to line by line through
// pipes: for benchmarks that time a whole start-up.
class ChildDriver {
  public:
    ChildDriver(const std::string& exe, const std::vector<std::string>& args);
    ~ChildDriver();  // asks it to quit and waits for it
    ChildDriver(const ChildDriver&) = delete;
    ChildDriver& operator=(const ChildDriver&) = delete;

    bool send(const std::string& line);  // a newline is added
    // The next answer; false when the program gave none (it could not start, or ended).
    bool readLine(std::string& line);
    // Asks it to quit and waits for it to end.
    void finish();

  private:
    pid_t pid_ = 0;
    int toChild_ = -1, fromChild_ = -1;
};

}  // namespace testing_support
