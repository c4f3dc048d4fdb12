# UTF8-CPP, which is headers only.
targets="win64 win32 native"

build() {
    cp -rL /usr/include/utf8cpp/. "$prefix/include"
    mkdir "$prefix/licences/utfcpp"
    sed '/\*\//q' "$prefix/include/utf8.h" >"$prefix/licences/utfcpp/LICENSE.txt"
}
