#!/usr/bin/env bash
# CI's exit status with its two sides stubbed: a failing fuzz target, first,
# middle or last, or a failing suite must fail the run; all passing passes.
#   stato_ci.sh SOURCE_DIR
set -uo pipefail
src="$1"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/.ci" "$root/scripts" "$root/tests/fuzz"
cp "$src/.ci/run" "$root/.ci/run"
targets=(dati lingua testo)
for t in "${targets[@]}"; do : >"$root/tests/fuzz/fuzz_$t.cpp"; done
cat >"$root/scripts/packages.sh" <<'STUB'
velarix_install_packages() { :; }
velarix_install_clang() { :; }
velarix_install_locales() { :; }
STUB
cat >"$root/scripts/fuzz" <<'STUB'
#!/usr/bin/env bash
echo "ran $1" >>"$STUB_RAN"
[ "$1" != "${STUB_FAIL_TARGET:-}" ]
STUB
cat >"$root/scripts/test" <<'STUB'
#!/usr/bin/env bash
[ "${STUB_FAIL_SUITE:-0}" = 0 ]
STUB
chmod +x "$root/.ci/run" "$root/scripts/fuzz" "$root/scripts/test"

fallito=0
# target that fails | suite fails | expected status of the run (0 or not 0)
casi=("dati|0|1" "lingua|0|1" "testo|0|1" "|1|1" "dati|1|1" "|0|0")
for caso in "${casi[@]}"; do
  IFS='|' read -r target suite atteso <<<"$caso"
  : >"$root/ran"
  STUB_RAN="$root/ran" STUB_FAIL_TARGET="$target" STUB_FAIL_SUITE="$suite" "$root/.ci/run" >"$root/out" 2>&1
  stato=$?
  if { [ "$atteso" = 0 ] && [ "$stato" -ne 0 ]; } || { [ "$atteso" != 0 ] && [ "$stato" -eq 0 ]; }; then
    echo "FAIL: fuzz target '$target' failing, suite failing=$suite: CI exit $stato"
    cat "$root/out"
    fallito=1
  fi
  # A failure stops no other target.
  if [ "$(wc -l <"$root/ran")" -ne "${#targets[@]}" ]; then
    echo "FAIL: fuzz target '$target' failing: not every target ran"
    cat "$root/ran"
    fallito=1
  fi
done
exit "$fallito"
