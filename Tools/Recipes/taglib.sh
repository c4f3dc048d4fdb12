# TagLib, with zlib for compressed ID3v2 frames.
targets="win64 win32"

build() {
    unpack taglib COPYING.LGPL COPYING.MPL
    flags+=" -isystem /usr/include/utf8cpp"
    cmake_install taglib -DBUILD_BINDINGS=OFF -DBUILD_TESTING=OFF -DBUILD_EXAMPLES=OFF
}
