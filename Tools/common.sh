# Shared by the scripts in this folder, which source it.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Whatever is slow to make and the same for every checkout lives here.
cache=${OVRA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/ovra}

say() {
    echo "==> $*" >&2
}

fail() {
    echo "$(basename "$0"): $*" >&2
    exit 1
}
