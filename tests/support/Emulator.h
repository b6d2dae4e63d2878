#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

// A program a test starts runs as the tests themselves do: under the cross build's emulator
// (qemu-user for arm64), or directly. The emulator's words, space separated, come before the
// program's path.
inline std::vector<std::string> emulatorWords() {
    std::vector<std::string> words;
#ifdef TF_EMULATOR
    std::istringstream list(TF_EMULATOR);
    for (std::string w; list >> w;) words.push_back(w);
#endif
    return words;
}

// The same, quoted for a shell command line, with a space after it when there is one.
inline std::string emulatorCommand() {
    std::string out;
    for (const std::string& w : emulatorWords()) out += "'" + w + "' ";
    return out;
}

}  // namespace testing_support
