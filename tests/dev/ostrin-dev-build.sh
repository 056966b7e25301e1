#!/usr/bin/env bash
# The build step of tools/ostrin-dev, with cmake replaced by a stand-in that
# builds in a moment: a first build says which stage it is in and passes on
# ninja's progress on standard error, keeps standard output for the harness
# and the compiler's chatter out of sight; an up-to-date harness starts
# without a word; a failed build shows everything it printed and exits 1.
set -uo pipefail
source_root="$1"
failures=0
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() { echo "$1"; failures=$((failures + 1)); }

# A copy of the script and what it sources, in a tree of its own, with a
# setup that installs nothing.
tree() {
  mkdir -p "$1/tools" "$1/scripts"
  cp "$source_root/tools/ostrin-dev" "$1/tools/"
  cp "$source_root/scripts/env.sh" "$1/scripts/"
  printf '#!/usr/bin/env bash\necho "setup: all there"\n' > "$1/scripts/setup"
}

# Configures by writing build.ninja; builds the harness in two steps (or
# fails in the first when FAIL_BUILD is set), and does nothing once built.
mkdir -p "$work/bin"
cat > "$work/bin/cmake" <<'EOF_CMAKE'
#!/usr/bin/env bash
if [[ "$1" == -S ]]; then mkdir -p "$4" && touch "$4/build.ninja" && echo "-- Configuring done"; exit 0; fi
dir="$2"
echo "[0/2] Re-checking globbed directories..."
if [[ -x "$dir/tools/dev/ostrin-dev" ]]; then echo "ninja: no work to do."; exit 0; fi
echo "${NINJA_STATUS}Building CXX object main.cpp.o" | sed 's/%f/1/; s/%t/2/'
if [[ -n "${FAIL_BUILD:-}" ]]; then echo "main.cpp:1:1: error: expected a declaration"; exit 1; fi
echo "main.cpp:2:1: warning: unused variable"
echo "${NINJA_STATUS}Linking CXX executable tools/dev/ostrin-dev" | sed 's/%f/2/; s/%t/2/'
mkdir -p "$dir/tools/dev"
printf '#!/usr/bin/env bash\necho "harness: $*"\n' > "$dir/tools/dev/ostrin-dev"
chmod +x "$dir/tools/dev/ostrin-dev"
EOF_CMAKE
chmod +x "$work/bin/cmake"
export PATH="$work/bin:$PATH" OSTRIN_JOBS=2

tree "$work/fresh"
out="$("$work/fresh/tools/ostrin-dev" json 2>"$work/err")"; status=$?
err="$(cat "$work/err")"
[[ $status -eq 0 && "$out" == "harness: json" ]] || fail "first build: exit $status, standard output [$out]"
want="ostrin-dev: first build: checking the packages it needs
ostrin-dev: configuring the Release build in build/release
ostrin-dev: building the harness in build/release with 2 parallel jobs (OSTRIN_JOBS sets how many)
[1/2] Building CXX object main.cpp.o
[2/2] Linking CXX executable tools/dev/ostrin-dev"
[[ "$err" == "$want" ]] || fail "first build: standard error [$err]"

out="$("$work/fresh/tools/ostrin-dev" json 2>"$work/err")"; status=$?
[[ $status -eq 0 && "$out" == "harness: json" && ! -s "$work/err" ]] \
  || fail "up to date: exit $status, standard output [$out], standard error [$(cat "$work/err")]"

tree "$work/broken"
out="$(FAIL_BUILD=1 "$work/broken/tools/ostrin-dev" json 2>"$work/err")"; status=$?
err="$(cat "$work/err")"
[[ $status -eq 1 && -z "$out" ]] || fail "failed build: exit $status, standard output [$out]"
[[ "$err" == *"error: expected a declaration"* && "$err" == *"-- Configuring done"* \
   && "$err" == *"ostrin-dev: the harness could not be built." ]] || fail "failed build: standard error [$err]"

exit $((failures > 0))
