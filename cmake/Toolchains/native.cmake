# The build machine itself. Clang has libFuzzer, and 16 is the first that compiles the standard library's range views.
set(CMAKE_C_COMPILER clang-16)
set(CMAKE_CXX_COMPILER clang++-16)
