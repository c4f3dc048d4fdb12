# libopenmpt, with the Vorbis and MP3 decoders that the samples of MO3 modules need.
targets="win64 win32"

build() {
    unpack libogg COPYING
    configure_install libogg
    unpack libvorbis COPYING
    cmake_install libvorbis -DOGG_INCLUDE_DIR="$prefix/include" -DOGG_LIBRARY="$prefix/lib/libogg.a"
    unpack mpg123 COPYING
    configure_install mpg123 --disable-components --enable-libmpg123 --with-cpu=generic_fpu

    unpack libopenmpt LICENSE
    export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig
    configure_install libopenmpt --disable-openmpt123 --disable-examples --disable-tests --disable-doxygen-doc \
        --without-zlib --without-portaudio --without-portaudiocpp --without-sndfile --without-flac
}
