// The balance lab on a build without child processes (the wasm builds): it plays its runs in
// processes of their own, so here it only says where it can be run.
#include <cstdio>

#include "app/lab_command.hpp"

namespace app {

int RunLab(const LabOptions&) {
    std::fprintf(stderr,
                 "coin-carnival: the balance lab plays its runs in child processes, which this build "
                 "cannot start; run it from the desktop build\n");
    return 2;
}

}  // namespace app
