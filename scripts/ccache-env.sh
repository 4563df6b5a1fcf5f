# Sourced by the build scripts: every build goes through ccache, with its
# cache in a folder that outlives the checkout (~/.cache/ccache unless
# CCACHE_DIR says otherwise), so a fresh clone or a tree built from nothing
# compiles only what changed since the last build anywhere on the machine.
# Paths under the checkout are hashed relative to it, so two clones share.
: "${CCACHE_DIR:=${XDG_CACHE_HOME:-$HOME/.cache}/ccache}"
: "${CCACHE_BASEDIR:=$(pwd -P)}"
: "${CCACHE_NOHASHDIR:=1}"
: "${CCACHE_MAXSIZE:=10G}"
# A file not in the cache is compiled once, not first run through the
# preprocessor as well: its dependencies come from the compiler's own -MD list.
: "${CCACHE_DEPEND:=1}"
export CCACHE_DIR CCACHE_BASEDIR CCACHE_NOHASHDIR CCACHE_MAXSIZE CCACHE_DEPEND
ccache_flags=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
