# Cross-building for the phone's CPU (arm64) on a Debian desktop: its aarch64 toolchain and
# the arm64 libraries installed beside the desktop's (multiarch). The programs built run under
# qemu-user, which CTest and the tests' child processes go through.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
# Libraries and packages from the target only; headers may be the shared ones in /usr/include.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
# The arm64 C library the programs run with is the multiarch one beside the other arm64
# libraries, with its own loader (/lib/ld-linux-aarch64.so.1): the cross toolchain's loader
# with that library hangs in the first pthread_create.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /)
