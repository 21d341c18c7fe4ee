// A fault for the script tests, preloaded into the program (LD_PRELOAD):
// the process is killed (SIGKILL) the moment it renames a file onto a path
// ending in KEYLOFT_KILL_AT_RENAME_TO, as a program killed while writing a
// file is, the new file written whole and not yet in its place. Without the
// variable, rename() is the system's.

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <unistd.h>

extern "C" int rename(const char *from, const char *to) {
    using Rename = int (*)(const char *, const char *);
    static const Rename system = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    const char *suffix = std::getenv("KEYLOFT_KILL_AT_RENAME_TO");
    if (suffix && *suffix && to) {
        const std::size_t length = std::strlen(to);
        const std::size_t tail = std::strlen(suffix);
        if (length >= tail && std::strcmp(to + length - tail, suffix) == 0)
            kill(getpid(), SIGKILL);
    }
    return system(from, to);
}
