# Sourced by scripts/format and scripts/check-format: picks clang-format 14, the version CI
# uses; another version lays some code out differently, so it is only used with a warning.
CLANG_FORMAT=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$CLANG_FORMAT" ]; then
  echo "clang-format is missing: run scripts/install-deps.sh" >&2
  exit 1
fi
if ! "$CLANG_FORMAT" --version | grep -q 'version 14\.'; then
  echo "warning: $("$CLANG_FORMAT" --version) is not clang-format 14; CI may disagree" >&2
fi
