# Shared by the scripts: where builds go and how ccache is set up so that a
# fresh clone in another folder still hits the cache.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-12G}"
# OSTRIN_JOBS caps parallel compiles where several builds share one machine.
jobs="${OSTRIN_JOBS:-$(nproc 2>/dev/null || echo 2)}"
# ninja starts no new compile while the machine's load is above this, so builds
# that run side by side slow each other down instead of exhausting memory.
build_load="$(nproc 2>/dev/null || echo 2)"

# configure <build dir> <cmake args...>: configures once, then only builds.
configure() {
  local dir="$1"; shift
  if [[ ! -f "$dir/build.ninja" ]]; then
    cmake -S "$root" -B "$dir" -G Ninja "$@" >&2
  fi
}
