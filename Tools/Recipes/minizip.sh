# minizip, with its wide-path file functions on Windows.
targets="win64 win32 native"

build() {
    unpack minizip debian/copyright
    cd minizip
    local unit units=(ioapi unzip zip)
    [[ $target == native ]] || units+=(iowin32)
    mkdir "$prefix/include/minizip"
    for unit in "${units[@]}"; do
        $cc $flags -DNOCRYPT -DNOUNCRYPT -c "$unit.c"
        cp "$unit.h" "$prefix/include/minizip"
    done
    "$($cc -print-prog-name=ar)" rcs "$prefix/lib/libminizip.a" ./*.o
}
