// A fault for the script tests, preloaded into the program (LD_PRELOAD):
// the process is killed (SIGKILL) the moment it gives a file a name whose
// last part matches KEYLOFT_KILL_AT_RENAME_TO, an fnmatch(3) pattern (a
// plain name matches only itself), as a program killed while writing a
// file is: the new file written whole and not yet in its place. Names are
// given by rename(), by renameat2() (a rename that must not replace what
// stands there) and by link() (the fallback of such a rename). Without the
// variable, these are the system's.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fnmatch.h>
#include <unistd.h>

namespace {

void killIfNamed(const char *to) {
    const char *pattern = std::getenv("KEYLOFT_KILL_AT_RENAME_TO");
    if (!pattern || !*pattern || !to)
        return;
    const char *slash = std::strrchr(to, '/');
    if (fnmatch(pattern, slash ? slash + 1 : to, 0) == 0)
        kill(getpid(), SIGKILL);
}

template <typename Function> Function next(const char *name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int rename(const char *from, const char *to) {
    using Rename = int (*)(const char *, const char *);
    static const Rename system = next<Rename>("rename");
    killIfNamed(to);
    return system(from, to);
}

extern "C" int renameat2(int fromDir, const char *from, int toDir, const char *to,
                         unsigned int flags) {
    using Renameat2 = int (*)(int, const char *, int, const char *, unsigned int);
    static const Renameat2 system = next<Renameat2>("renameat2");
    killIfNamed(to);
    if (!system) {
        errno = ENOSYS;
        return -1;
    }
    return system(fromDir, from, toDir, to, flags);
}

extern "C" int link(const char *from, const char *to) {
    using Link = int (*)(const char *, const char *);
    static const Link system = next<Link>("link");
    killIfNamed(to);
    return system(from, to);
}
