# Sourced by scripts/test and scripts/test-sanitizers: the tests never see the user's
# desktop, settings or runtime folder. The scratch folder goes when the script exits.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/runtime"
export QT_QPA_PLATFORM=offscreen
export XDG_CONFIG_HOME="$scratch/config"
export XDG_DATA_HOME="$scratch/data"
export XDG_CACHE_HOME="$scratch/cache"
export XDG_RUNTIME_DIR="$scratch/runtime"
export HOME="$scratch/home"
mkdir -p "$HOME/Documents"
