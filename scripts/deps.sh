# Sourced by the other scripts: installs the Debian packages the project needs,
# only those that are missing, quietly.
COOK_PACKAGES=(
  build-essential cmake g++ pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libsqlite3-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-noto-color-emoji ccache
)

cook_install_deps() {
  local missing=()
  for p in "${COOK_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq >/dev/null
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# COOK_JOBS sets the build and test parallelism; the default is the number of cores.
cook_jobs() { echo "${COOK_JOBS:-$(nproc 2>/dev/null || echo 2)}"; }
