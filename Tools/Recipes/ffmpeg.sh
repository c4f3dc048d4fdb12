# FFmpeg as DLLs, in its LGPL configuration. It has no protocols at all: the audio library does its own input, so the
# content of a file can never make a demuxer open another file or address.
targets="win64 win32"

demuxers=aac,aiff,ape,asf,flac,loas,mov,mp3,mpc,mpc8,ogg,tta,w64,wav,wv
parsers=aac,aac_latm,flac,gsm,mpegaudio,opus,vorbis
decoders='pcm_*,adpcm_*,gsm,gsm_ms,mace3,mace6,mp1float,mp2float,mp3float,vorbis'
decoders+=,aac,aac_latm,alac,ape,flac,mpc7,mpc8,opus,speex,tta,wavpack,wmalossless,wmapro,wmav1,wmav2,wmavoice

build() {
    unpack ffmpeg LICENSE.md COPYING.LGPLv2.1
    cd ffmpeg
    ./configure --prefix="$prefix" --target-os=mingw32 --arch="${triplet%%-*}" --cross-prefix="$triplet-" --cc="$cc" \
        --extra-ldflags="-static-libgcc -Wl,--file-alignment=4096" \
        --extra-libs="-Wl,-Bstatic -lwinpthread -Wl,-Bdynamic" \
        --enable-shared --disable-static --disable-debug --disable-doc \
        --disable-programs --disable-avdevice --disable-avfilter --disable-swscale --disable-postproc \
        --disable-everything --disable-autodetect --disable-network --enable-w32threads \
        --enable-demuxer="$demuxers" --enable-parser="$parsers" --enable-decoder="$decoders" --enable-rdft --enable-fft
    make -j"$jobs" install-libs install-headers
}
