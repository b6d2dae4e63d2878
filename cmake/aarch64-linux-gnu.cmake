# Cross-building for the phone's CPU (arm64) on a Debian desktop with its aarch64 toolchain,
# whose C library lives in /usr/aarch64-linux-gnu, and the third-party libraries scripts/deps
# builds into the prefix path. The programs built run under qemu-user, which CTest and the
# tests' child processes go through.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu ${CMAKE_PREFIX_PATH})
# Libraries from the target only; headers and header-only packages may be the host's shared
# ones (nlohmann's JSON, GoogleTest's sources).
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu)
