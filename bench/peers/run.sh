#!/usr/bin/env bash
# Runs the peer comparison: each scene on our engine (bench_peers) and in Godot 3 (godot/, GDScript), and prints
# both frame costs, their ratio and the trigger counts of both sides. See bench/README.md.
#
#   bench/peers/run.sh [build dir]      (default: build; bench_peers is built with the rest)
#
# Environment: GODOT (default godot3-server), PEERS_REPEAT (runs of each measurement, median taken; default 3).
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${1:-$root/build}"
ours="$build/bin/bench_peers"
godot="${GODOT:-godot3-server}"
repeat="${PEERS_REPEAT:-3}"
export LANG=C.UTF-8 LC_ALL=C.UTF-8

if [[ ! -x "$ours" ]]; then
    echo "no $ours: build it first (cmake --build $build --target bench_peers)" >&2
    exit 1
fi
have_godot=1
if ! command -v "$godot" >/dev/null 2>&1; then
    have_godot=0
    echo "note: $godot is not installed, so only our side is measured. On Debian: sudo apt-get install godot3-server"
    echo
fi

# The Godot project in a scratch copy per set-up: the cheapest one switches the physics engine by override.cfg.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cp -r "$here/godot" "$scratch/default"
cp -r "$here/godot" "$scratch/cheapest"
printf '[physics]\n\n3d/physics_engine="GodotPhysics"\n' >"$scratch/cheapest/override.cfg"

field() { sed -n "s/.*[[:space:]]$1=\([^[:space:]]*\).*/\1/p" <<<"$2"; }

# Runs a command PEERS_REPEAT times and prints the run whose frame_us is the median.
median_run() {
    local lines=()
    for ((k = 0; k < repeat; ++k)); do lines+=("$("$@" 2>/dev/null | grep 'frame_us=' | tail -1)"); done
    printf '%s\n' "${lines[@]}" | awk '{ for (i = 1; i <= NF; ++i) if ($i ~ /^frame_us=/) { split($i, f, "="); print f[2] "\t" $0 } }' |
        sort -n | awk -v m=$(((repeat + 1) / 2)) 'NR == m { sub(/^[^\t]*\t/, ""); print }'
}

run_godot() {  # set-up, scenario, n
    env PEERS_SCENARIO="$2" PEERS_N="$3" PEERS_CHEAP=$([[ $1 == cheapest ]] && echo 1 || echo 0) \
        "$godot" --path "$scratch/$1" --fixed-fps 30
}

printf '%-26s %12s %14s %14s %8s %10s\n' scene "ours µs" "godot µs" set-up ratio "enter/exit"
compare() {  # scenario, n, label
    local mine theirs setup
    mine="$(median_run "$ours" "$1" "$2")"
    local m_us m_en m_ex
    m_us="$(field frame_us "$mine")"
    m_en="$(field enters "$mine")"
    m_ex="$(field exits "$mine")"
    if ((have_godot == 0)); then
        printf '%-26s %12s %14s %14s %8s %10s\n' "$3" "$m_us" - - - "$m_en/$m_ex"
        return
    fi
    local best=""
    for setup in default cheapest; do
        theirs="$(median_run run_godot "$setup" "$1" "$2")"
        local g_us g_en g_ex
        g_us="$(field frame_us "$theirs")"
        if [[ -z $best ]] || awk -v a="$g_us" -v b="$best" 'BEGIN { exit !(a < b) }'; then best="$g_us"; fi
        g_en="$(field enters "$theirs")"
        g_ex="$(field exits "$theirs")"
        printf '%-26s %12s %14s %14s %8s %10s\n' "$3" "$m_us" "$g_us" "$setup ($(field physics "$theirs"))" \
            "$(awk -v a="$m_us" -v b="$g_us" 'BEGIN { printf "%.3f", a / b }')" "$m_en/$m_ex vs $g_en/$g_ex"
        if [[ $1 == restaurant ]]; then
            awk -v a="$m_en" -v b="$g_en" -v c="$m_ex" -v d="$g_ex" 'BEGIN {
                de = (a > b ? a - b : b - a) / (b > 0 ? b : 1); dx = (c > d ? c - d : d - c) / (d > 0 ? d : 1);
                if (de > 0.01 || dx > 0.01) printf "  warning: the trigger counts differ by more than 1%% (%.1f%%, %.1f%%)\n", de * 100, dx * 100 }'
        fi
    done
    # The set-up meant to be cheapest is not always the faster one (one Tween node for 20,000 tweens is slow).
    printf '%-26s %12s %14s %14s %8s\n' "" "" "$best" "faster one" \
        "$(awk -v a="$m_us" -v b="$best" 'BEGIN { printf "%.3f", a / b }')"
}
compare restaurant 1 "restaurant 1x"
compare restaurant 10 "restaurant 10x"
compare updaters 10000 "10,000 updating objects"
