/*
 * Passes the arguments after the program's name, with content::boot, to app::run.
 */
#include "app/App.h"
#include "content/GameScenes.h"

int main(int argc, char** argv) {
    return app::run(std::vector<std::string>(argv + 1, argv + argc), content::boot);
}
