# Sourced by the build scripts: sets CACHE_LAUNCHER to the CMake option that compiles through
# ccache when it is installed (empty otherwise). Paths under the source tree are hashed
# relative to it, so clones in other folders share the cached objects.
CACHE_LAUNCHER=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
  CACHE_LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
