# Shared by the scripts in this folder, which source it.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Whatever is slow to make and the same for every checkout lives here.
cache=${OVRA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/ovra}

# Wine is not to offer downloads of .NET and a browser engine, nor to add to the user's menus.
wine_overrides="mscoree,mshtml,winemenubuilder.exe="

say() {
    echo "==> $*" >&2
}

fail() {
    echo "$(basename "$0"): $*" >&2
    exit 1
}
