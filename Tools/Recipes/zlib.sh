# zlib. Debian packages it ready-built for every target; only the static library is taken, so no DLL is needed.
targets="win64 win32 native"

build() {
    if [[ $target == native ]]; then
        cp /usr/include/{zlib,zconf}.h "$prefix/include"
        cp "$("$cc" -print-file-name=libz.a)" "$prefix/lib"
    else
        cp "/usr/$triplet"/include/{zlib,zconf}.h "$prefix/include"
        cp "/usr/$triplet/lib/libz.a" "$prefix/lib"
    fi
    mkdir "$prefix/licences/zlib"
    sed '/\*\//q' "$prefix/include/zlib.h" >"$prefix/licences/zlib/LICENSE.txt"
}
