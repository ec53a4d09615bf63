#!/usr/bin/env bash
# Set-up, build and run in one place.
#   ./go run    build the assistant and start it with its shipped content on this display
#               (without a display: a screenshot tour on a private X server)
#   ./go test   build everything and run every test
#   ./go package [LANGUAGE]
#               build the Debian package and the Windows installer of the assistant into
#               dist/packages/<language>/; both carry every language, and LANGUAGE (en by
#               default; ja, zh_CN, zh_TW, ko, ru, pl, el, tr, de, fr) is the one a locale that
#               asks for none of them gets
#   ./go bench  build in Release and print the bench table
set -euo pipefail
cd "$(dirname "$0")"
ROOT=$PWD
BUILD=${ASSISTANT_BUILD_DIR:-$ROOT/build}

PACKAGES=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev libicu-dev icu-devtools
          qt6-base-dev libchm-dev fp-utils xvfb xauth xdotool imagemagick x11-utils fonts-dejavu-core
          fonts-liberation2 fonts-noto-cjk fonts-ipafont-gothic fonts-arphic-uming fonts-baekmuk locales dpkg-dev lintian nsis
          clang libclang-rt-14-dev lld libxcb1-dev libxcb-damage0-dev libglib2.0-dev qt6-svg-dev openbox
          libcups2-dev cups-daemon cups-client cups-ipp-utils dbus-daemon at-spi2-core python3-pyatspi
          qt6-gtk-platformtheme qt6ct appstream man-db weston qt6-wayland
          g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64 wine wine64 googletest)

install_missing() {
    local missing=()
    for package in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

configure() {
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DASSISTANT_WARNINGS_AS_ERRORS=ON \
          -DASSISTANT_LANGUAGE=en "$@" >/dev/null
}

build() {
    configure "$@"
    cmake --build "$BUILD"
}

# The packages are built from build folders of their own, without tests, in the language asked
# for: the Debian package, and the Windows installer from a cross build.
package() {
    local language=$1
    local folder=$BUILD-package-$language
    cmake -S "$ROOT" -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DASSISTANT_TESTS=OFF \
          -DASSISTANT_LANGUAGE="$language" -DASSISTANT_DIST_DIR="$folder/dist" >/dev/null
    cmake --build "$folder"
    (cd "$folder" && cpack >/dev/null)
    mkdir -p "$ROOT/dist/packages/$language"
    local deb
    deb=$(ls "$folder"/packages/*.deb)
    lintian --fail-on error "$deb"
    cp "$deb" "$ROOT/dist/packages/$language/"
    echo "Built dist/packages/$language/$(basename "$deb")"

    local windows=$BUILD-package-windows-$language
    cmake -S "$ROOT" -B "$windows" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" \
          -DCMAKE_BUILD_TYPE=RelWithDebInfo -DASSISTANT_TESTS=OFF -DASSISTANT_LANGUAGE="$language" \
          -DASSISTANT_DIST_DIR="$windows/dist" >/dev/null
    cmake --build "$windows" --target windows_installer
    local setup
    setup=$(ls "$windows"/dist/windows/*-setup.exe)
    cp "$setup" "$ROOT/dist/packages/$language/"
    echo "Built dist/packages/$language/$(basename "$setup")"
}

# The Windows program, cross-built with mingw-w64 into dist/windows/; its tests
# run under Wine in a session (prefix and Xvfb) kept in its build folder.
WINDOWS_BUILD=$BUILD-windows
build_windows() {
    cmake -S "$ROOT" -B "$WINDOWS_BUILD" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" \
          -DCMAKE_BUILD_TYPE=RelWithDebInfo -DASSISTANT_WARNINGS_AS_ERRORS=ON >/dev/null
    cmake --build "$WINDOWS_BUILD"
}

# Only what running needs: the program, its window module and its help file
# (when the help compiler is there), quietly unless it fails.
build_program() {
    configure
    local targets=(assistant_linux_app assistant_qt assistant_launch) log="$BUILD/run-build.log"
    cmake --build "$BUILD" --target help | grep -q '^help_file:' && targets+=(help_file)
    if ! cmake --build "$BUILD" --target "${targets[@]}" >"$log" 2>&1; then
        tail -n 40 "$log" >&2
        echo "The build failed; its whole output is in $log" >&2
        exit 1
    fi
}

# Locales that the tests of regional formats and text need, made in the build folder.
make_test_locales() {
    export LOCPATH="$BUILD/locales"
    mkdir -p "$LOCPATH"
    for locale in en_US.UTF-8 en_US.ISO-8859-1 ja_JP.EUC-JP ja_JP.UTF-8 zh_CN.UTF-8 zh_TW.UTF-8 ko_KR.UTF-8 \
                  ru_RU.UTF-8 pl_PL.UTF-8 el_GR.UTF-8 tr_TR.UTF-8 de_DE.UTF-8 fr_FR.UTF-8; do
        [ -d "$LOCPATH/$locale" ] || localedef -i "${locale%.*}" -f "${locale#*.}" "$LOCPATH/$locale" 2>/dev/null || true
    done
}

# Each step of ./go test runs whatever an earlier one gave; the failed ones are
# listed at the end, with the tests that failed in them, and make the exit code.
FAILED=()
step() {
    local name=$1 before=${#FAILED[@]}
    shift
    echo "== $name"
    "$@" && return 0
    FAILED=("${FAILED[@]:0:before}" "$name" "${FAILED[@]:before}")
}

# ctest in a build folder, its failed tests added to the list.
ctest_step() {
    local folder=$1
    shift
    ctest --test-dir "$folder" --output-on-failure "$@" && return 0
    local failed="$folder/Testing/Temporary/LastTestsFailed.log" line
    [ -f "$failed" ] && while IFS= read -r line; do FAILED+=("  ${line#*:}"); done <"$failed"
    return 1
}

# The core, the Linux services (and their contract) and the bridge again under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitized_tests() {
    local sanitized=$BUILD-sanitize
    cmake -S "$ROOT" -B "$sanitized" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DASSISTANT_SANITIZE=ON -DASSISTANT_WARNINGS_AS_ERRORS=ON \
          -DASSISTANT_DIST_DIR="$sanitized/dist" >/dev/null &&
        cmake --build "$sanitized" --target unit_tests posix_tests contract_tests bridge_tests bridge_cups_tests &&
        LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp" \
            ctest_step "$sanitized" -L 'unit_tests|posix_tests|contract_tests|bridge_tests|bridge_cups_tests' -j"$(nproc)"
}

run_tests() {
    make_test_locales
    trap 'ASSISTANT_WINE_SESSION="$WINDOWS_BUILD" "$ROOT/tools/wine-run" --stop' EXIT
    step "Windows build" build_windows
    step "Linux build" build -DASSISTANT_WINDOWS_BUILD_DIR="$WINDOWS_BUILD"
    step "Linux suites (with the programs and the Windows program under Wine)" \
        ctest_step "$BUILD" -j"$(nproc)" --timeout 300
    step "Windows suites under Wine" ctest_step "$WINDOWS_BUILD" -j"$(nproc)" --timeout 300
    step "sanitized suites" sanitized_tests
    step "fuzzers" run_fuzzers
    if [ ${#FAILED[@]} -gt 0 ]; then
        echo "./go test: these failed:" >&2
        printf '  %s\n' "${FAILED[@]}" >&2
        return 1
    fi
    echo "./go test: everything passed"
}

# The fuzz targets, built with clang under ASan and UBSan, each for a bounded time
# from its seeds in fuzz/corpus (what they find stays in the build folder).
FUZZ_SECONDS=${ASSISTANT_FUZZ_SECONDS:-20}
run_fuzzers() {
    local fuzz=$BUILD-fuzz
    CC=clang CXX=clang++ cmake -S "$ROOT" -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DASSISTANT_SANITIZE=ON \
        -DASSISTANT_FUZZ=ON -DASSISTANT_TESTS=OFF -DASSISTANT_BENCH=OFF -DASSISTANT_LINUX_DESKTOP=OFF \
        -DASSISTANT_DIST_DIR="$fuzz/dist" >/dev/null
    local targets=(content_file registry_text mailbox_batch)
    cmake --build "$fuzz" --target "${targets[@]/%/_fuzz}"
    local pids=() target
    for target in "${targets[@]}"; do
        mkdir -p "$fuzz/corpus/$target"
        "$fuzz/fuzz/${target}_fuzz" -max_total_time="$FUZZ_SECONDS" -artifact_prefix="$fuzz/${target}-" \
            "$fuzz/corpus/$target" "$ROOT/fuzz/corpus/$target" >"$fuzz/$target.log" 2>&1 &
        pids+=($!)
    done
    local failed=0 i
    for i in "${!targets[@]}"; do
        if wait "${pids[$i]}"; then
            echo "fuzz ${targets[$i]}: $(grep -o 'Done [0-9]* runs' "$fuzz/${targets[$i]}.log" || echo done)"
        else
            echo "fuzz ${targets[$i]} found a fault:" >&2
            tail -40 "$fuzz/${targets[$i]}.log" >&2
            failed=1
        fi
    done
    return $failed
}

# The full bench table in a Release build of its own (all of it, since the size
# row installs it); the figures are read by hand. The hand-over rows run in the
# test locales too, the Wine row in the Windows build's session.
run_bench() {
    local release=$BUILD-release
    build_windows
    cmake -S "$ROOT" -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DASSISTANT_TESTS=OFF \
        -DASSISTANT_DIST_DIR="$release/dist" -DASSISTANT_WINDOWS_BUILD_DIR="$WINDOWS_BUILD" >/dev/null
    cmake --build "$release"
    make_test_locales
    trap 'ASSISTANT_WINE_SESSION="$WINDOWS_BUILD" "$ROOT/tools/wine-run" --stop' EXIT
    "$release/bench/bench_table"
}

case "${1:-}" in
run)
    echo "Checking the Debian packages that building and running need..."
    install_missing
    echo "Building the desktop program, its window module and its help file in $BUILD..."
    build_program
    # The build folder may lay its programs out elsewhere than dist/.
    dist=$(sed -n 's/^ASSISTANT_DIST_DIR:PATH=//p' "$BUILD/CMakeCache.txt")
    program=${dist:-$ROOT/dist}/linux/Assistant
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
        echo "No display (DISPLAY and WAYLAND_DISPLAY are unset): a screenshot tour on a private X server instead."
        exec "$ROOT/tools/tour.sh" "$program" "$BUILD/tour"
    fi
    # Through the launcher, as the menu entry does: in the per-user folder whose mailbox
    # the printer bridge and later starts by hand reach too.
    echo "Starting $program/tarvikmon on ${DISPLAY:-$WAYLAND_DISPLAY}; it ends by itself once its windows are closed."
    exec "$program/tarvikmon-launch"
    ;;
test)
    install_missing
    run_tests
    ;;
package)
    language=${2:-en}
    case "$language" in
    en | ja | zh_CN | zh_TW | ko | ru | pl | el | tr | de | fr) ;;
    *) echo "./go package: no language '$language' (en, ja, zh_CN, zh_TW, ko, ru, pl, el, tr, de or fr)" >&2; exit 2 ;;
    esac
    install_missing
    package "$language"
    ;;
bench)
    install_missing
    run_bench
    ;;
*)
    echo "usage: ./go run | ./go test | ./go bench | ./go package [LANGUAGE]" >&2
    exit 2
    ;;
esac
