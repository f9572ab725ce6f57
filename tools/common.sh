# What ./play, ./check and the tools share: the Debian 12 packages, and the build. Sourced, not run.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

play_packages=(
    g++ cmake ninja-build ccache mold pkg-config
    libsdl2-dev libsdl2-image-dev libpng-dev libsdl2-ttf-dev libsdl2-mixer-dev libgl1 libegl1 libgl1-mesa-dri
    libjsoncpp-dev libcurl4-openssl-dev libpugixml-dev libcpp-httplib-dev libcli11-dev
    librsvg2-dev libcairo2-dev libsndfile1-dev libfluidsynth-dev timgm6mb-soundfont
    fontconfig fonts-wqy-microhei fonts-smiley-sans tzdata
)
check_packages=(
    "${play_packages[@]}"
    libgtest-dev libgmock-dev libbenchmark-dev default-jdk-headless xvfb xauth xdotool desktop-file-utils jq wrk python3 e2fsprogs
)

install_missing() {
    local installed missing=() package sudo=()
    if ! command -v dpkg-query >/dev/null; then
        echo "This is not Debian; make sure that the like of these is installed: $*" >&2
        return
    fi
    installed=$(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "$@" 2>/dev/null || true)
    for package in "$@"; do
        grep -qxF "$package installed" <<<"$installed" || missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    echo "Installing: ${missing[*]}"
    ((EUID == 0)) || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# configure PRESET: always; it also picks up packages that have been installed since the last time.
configure() {
    cmake -S "$root" --preset "$1" --log-level=WARNING >/dev/null
}
