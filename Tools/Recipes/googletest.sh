# GoogleTest and GoogleMock. The native build is instrumented like the tests, since they share containers.
targets="win64 win32 native"

build() {
    unpack googletest
    cmake_install googletest -DCMAKE_CXX_STANDARD=20
}
