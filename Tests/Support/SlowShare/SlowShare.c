// Makes folders of this machine answer as a network share that is spinning up or gone does: late. Loaded with
// LD_PRELOAD into the Unix side of a program run under Wine, it makes every look-up, opening and read of a path under
// a share wait while the share's hold file exists.
//
//   OVRA_SLOW_SHARES=/some/root   every folder /some/root/NAME is a share, held while /some/root/NAME.hold exists;
//                                 a hold file that says "contents" holds only the reads of its files' contents
//   OVRA_SLOW_SHARES_TRACE=FILE   optional: each call that reaches a share is noted there, one line each
//
// The root must exist when the program starts. Waiting calls look for the hold file every 25 ms with direct system
// calls, so lifting the hold lets them all go on, and making it again holds the calls after that. Only the calling
// thread waits; the Wine server and other programs go on.
//
// What Wine 8 calls here, as the trace shows: GetFileAttributesW a stat and an lstat of the path; CreateFileW a stat
// (the Wine server opens the file itself, and hands the descriptor over); ReadFile a read of that descriptor;
// FindFirstFileW a stat, lstat, opendir, fstat and readdir. Those are matched by the whole path without links, so a
// share reached through a drive letter or a UNC path of the prefix waits too.
#define _GNU_SOURCE
#include <dirent.h>
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <time.h>
#include <unistd.h>

#define EXPORT __attribute__((visibility("default")))

static char g_root[PATH_MAX];
static size_t g_rootLength;
static int g_trace = -1;

typedef long SyscallFunction(long, ...);
static SyscallFunction* g_syscall;

// The next definition of a function: the C library's.
static void* Next(const char* name)
{
    return dlsym(RTLD_NEXT, name);
}

#define NEXT(function)                                                                                                 \
    static __typeof__(function)* next;                                                                                 \
    if (!next)                                                                                                         \
        next = (__typeof__(function)*)Next(#function);

// System calls made here must not come back into the functions that this library replaces.
static long Direct(long number, long a, long b, long c, long d)
{
    if (!g_syscall)
        g_syscall = (SyscallFunction*)Next("syscall");
    return g_syscall(number, a, b, c, d, 0L, 0L);
}

static void CloseDirect(int fd)
{
    Direct(SYS_close, fd, 0, 0, 0);
}

// The whole path that a descriptor stands for, without links; 0 if it is none.
static size_t PathOfDescriptor(int fd, char* path)
{
    char link[64];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const long length = Direct(SYS_readlinkat, AT_FDCWD, (long)link, (long)path, PATH_MAX - 1);
    if (length <= 0)
        return 0;
    path[length] = '\0';
    return (size_t)length;
}

// The whole path without links of a path as a call names it, which need not exist yet; 0 if its folder does not
// exist either.
static size_t Resolve(int folder, const char* name, char* path)
{
    int fd = (int)Direct(SYS_openat, folder, (long)name, O_PATH | O_CLOEXEC, 0);
    if (fd >= 0)
    {
        const size_t length = PathOfDescriptor(fd, path);
        CloseDirect(fd);
        return length;
    }

    const char* slash = strrchr(name, '/');
    char parent[PATH_MAX];
    if (!slash)
        strcpy(parent, ".");
    else if (slash == name)
        strcpy(parent, "/");
    else if ((size_t)(slash - name) < sizeof parent)
    {
        memcpy(parent, name, (size_t)(slash - name));
        parent[slash - name] = '\0';
    }
    else
        return 0;

    fd = (int)Direct(SYS_openat, folder, (long)parent, O_PATH | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0)
        return 0;
    size_t length = PathOfDescriptor(fd, path);
    CloseDirect(fd);
    const char* last = slash ? slash + 1 : name;
    if (length == 0 || length + 1 + strlen(last) >= PATH_MAX)
        return 0;
    if (path[length - 1] != '/')
        path[length++] = '/';
    strcpy(path + length, last);
    return length + strlen(last);
}

// Fills in the share's hold file if the whole path is in a share or is one.
static int HoldFileOf(const char* path, char* hold)
{
    if (g_rootLength == 0 || strncmp(path, g_root, g_rootLength) != 0 || path[g_rootLength] != '/')
        return 0;
    const char* name = path + g_rootLength + 1;
    const size_t nameLength = strcspn(name, "/");
    if (nameLength == 0 || g_rootLength + nameLength + 7 > PATH_MAX)
        return 0;
    memcpy(hold, path, g_rootLength + 1 + nameLength);
    strcpy(hold + g_rootLength + 1 + nameLength, ".hold");
    // The hold files themselves, and other files beside the shares, answer.
    return nameLength < 5 || strncmp(name + nameLength - 5, ".hold", 5) != 0;
}

// One line a call: the function, marked with a '*' when the call found its share held, and the path.
static void Trace(const char* function, const char* path, int held)
{
    if (g_trace < 0)
        return;
    char line[PATH_MAX + 64];
    const int length = snprintf(line, sizeof line, "%s%s %s\n", function, held ? "*" : "", path);
    if (length > 0)
        Direct(SYS_write, g_trace, (long)line, length < (int)sizeof line ? length : (int)sizeof line - 1, 0);
}

// A share whose folders list and whose files are named at once, but whose files' contents wait, as a disk that spins
// up with its folders at hand or a cloud folder whose files are not downloaded yet, has "contents" in its hold file.
static int IsHeld(const char* hold, int readsContents)
{
    const int fd = (int)Direct(SYS_openat, AT_FDCWD, (long)hold, O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0)
        return 0;
    static const char kContents[] = "contents";
    char word[sizeof kContents - 1];
    const long length = Direct(SYS_read, fd, (long)word, sizeof word, 0);
    CloseDirect(fd);
    return readsContents || length != (long)sizeof word || memcmp(word, kContents, sizeof word) != 0;
}

static void WaitWhileHeld(const char* function, const char* path, int readsContents)
{
    char hold[PATH_MAX];
    if (!HoldFileOf(path, hold))
        return;
    const int saved = errno;
    int held = IsHeld(hold, readsContents);
    Trace(function, path, held);
    const struct timespec pause = {0, 25 * 1000 * 1000};
    while (held)
    {
        Direct(SYS_nanosleep, (long)&pause, 0, 0, 0);
        held = IsHeld(hold, readsContents);
    }
    errno = saved;
}

// Wine looks at the link of each drive of its prefix, ".../dosdevices/m:", to find the drive of a Unix path, as it
// does for a program's own path at its start. A drive that is gone does not hold that up on Windows, so the link alone
// answers; what is under it waits.
static int IsDriveLink(const char* name)
{
    const size_t length = strlen(name);
    static const char kDevices[] = "/dosdevices/";
    const size_t devices = sizeof kDevices - 1;
    return length >= devices + 2 && name[length - 1] == ':' &&
           strncmp(name + length - 2 - devices, kDevices, devices) == 0;
}

// Before a call that names a path, relative to a folder's descriptor or to the current folder.
static void BeforePathAt(const char* function, int folder, const char* name)
{
    if (g_rootLength == 0 || !name || IsDriveLink(name))
        return;
    if (name[0] == '/' && strncmp(name, g_root, g_rootLength) == 0 && name[g_rootLength] == '/')
    {
        WaitWhileHeld(function, name, 0);
        return;
    }
    char path[PATH_MAX];
    const int saved = errno;
    const size_t length = Resolve(folder, name, path);
    errno = saved;
    if (length > 0)
        WaitWhileHeld(function, path, 0);
}

static void BeforeDescriptor(const char* function, int fd);

// Before a call that names a path, or with an empty one the folder's descriptor itself.
static void BeforeEither(const char* function, int folder, const char* name, int flags)
{
    if (name && name[0] == '\0' && (flags & AT_EMPTY_PATH))
        BeforeDescriptor(function, folder);
    else
        BeforePathAt(function, folder, name);
}

static void BeforePath(const char* function, const char* name)
{
    BeforePathAt(function, AT_FDCWD, name);
}

// Before a call on a descriptor: only files and folders can be on a share.
static void BeforeDescriptorFor(const char* function, int fd, int read)
{
    if (g_rootLength == 0 || fd < 0)
        return;
    const int saved = errno;
    struct stat status;
    char path[PATH_MAX];
    if (Direct(SYS_fstat, fd, (long)&status, 0, 0) == 0 && (S_ISREG(status.st_mode) || S_ISDIR(status.st_mode)) &&
        PathOfDescriptor(fd, path) > 0)
        WaitWhileHeld(function, path, read && S_ISREG(status.st_mode));
    errno = saved;
}

static void BeforeDescriptor(const char* function, int fd)
{
    BeforeDescriptorFor(function, fd, 0);
}

static void BeforeRead(const char* function, int fd)
{
    BeforeDescriptorFor(function, fd, 1);
}

__attribute__((constructor)) static void Start(void)
{
    const char* root = getenv("OVRA_SLOW_SHARES");
    if (root && root[0] == '/' && strlen(root) < PATH_MAX)
    {
        const int fd = (int)Direct(SYS_openat, AT_FDCWD, (long)root, O_PATH | O_DIRECTORY | O_CLOEXEC, 0);
        size_t length = fd >= 0 ? PathOfDescriptor(fd, g_root) : 0;
        if (fd >= 0)
            CloseDirect(fd);
        if (length == 0)
            length = strlen(strcpy(g_root, root));
        while (length > 1 && g_root[length - 1] == '/')
            g_root[--length] = '\0';
        g_rootLength = length;
    }
    const char* trace = getenv("OVRA_SLOW_SHARES_TRACE");
    if (trace)
        g_trace = (int)Direct(SYS_openat, AT_FDCWD, (long)trace, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
}

// Each replacement waits while the share is held, then calls the C library's own function. The path or descriptor
// that it asks about is named `path` or `fd` in its parameters.
#define WAITS_FOR_PATH(type, function, parameters, arguments)                                                          \
    EXPORT type function parameters                                                                                    \
    {                                                                                                                  \
        NEXT(function);                                                                                                \
        BeforePath(#function, path);                                                                                   \
        return next arguments;                                                                                         \
    }

#define WAITS_FOR_PATH_AT(type, function, parameters, arguments)                                                       \
    EXPORT type function parameters                                                                                    \
    {                                                                                                                  \
        NEXT(function);                                                                                                \
        BeforePathAt(#function, folder, path);                                                                         \
        return next arguments;                                                                                         \
    }

// With AT_EMPTY_PATH in its flags and an empty path, the call is about the folder descriptor itself.
#define WAITS_FOR_PATH_OR_DESCRIPTOR(type, function, parameters, arguments)                                            \
    EXPORT type function parameters                                                                                    \
    {                                                                                                                  \
        NEXT(function);                                                                                                \
        BeforeEither(#function, folder, path, flags);                                                                  \
        return next arguments;                                                                                         \
    }

#define WAITS_FOR_DESCRIPTOR(type, function, parameters, arguments)                                                    \
    EXPORT type function parameters                                                                                    \
    {                                                                                                                  \
        NEXT(function);                                                                                                \
        BeforeDescriptor(#function, fd);                                                                               \
        return next arguments;                                                                                         \
    }

#define WAITS_TO_READ(type, function, parameters, arguments)                                                           \
    EXPORT type function parameters                                                                                    \
    {                                                                                                                  \
        NEXT(function);                                                                                                \
        BeforeRead(#function, fd);                                                                                     \
        return next arguments;                                                                                         \
    }

// An opening takes a mode only when it may make a file.
#define WAITS_TO_OPEN(function, before, parameters, arguments)                                                         \
    EXPORT int function parameters                                                                                     \
    {                                                                                                                  \
        NEXT(function);                                                                                                \
        va_list rest;                                                                                                  \
        va_start(rest, flags);                                                                                         \
        const mode_t mode = (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? (mode_t)va_arg(rest, int) : 0;     \
        va_end(rest);                                                                                                  \
        before;                                                                                                        \
        return next arguments;                                                                                         \
    }

// Look-ups
WAITS_FOR_PATH(int, stat, (const char* path, struct stat* status), (path, status))
WAITS_FOR_PATH(int, lstat, (const char* path, struct stat* status), (path, status))
WAITS_FOR_PATH(int, stat64, (const char* path, struct stat64* status), (path, status))
WAITS_FOR_PATH(int, lstat64, (const char* path, struct stat64* status), (path, status))
WAITS_FOR_PATH_OR_DESCRIPTOR(int, fstatat, (int folder, const char* path, struct stat* status, int flags),
                             (folder, path, status, flags))
WAITS_FOR_PATH_OR_DESCRIPTOR(int, fstatat64, (int folder, const char* path, struct stat64* status, int flags),
                             (folder, path, status, flags))
WAITS_FOR_PATH_OR_DESCRIPTOR(int, statx, (int folder, const char* path, int flags, unsigned mask, struct statx* status),
                             (folder, path, flags, mask, status))
WAITS_FOR_DESCRIPTOR(int, fstat, (int fd, struct stat* status), (fd, status))
WAITS_FOR_DESCRIPTOR(int, fstat64, (int fd, struct stat64* status), (fd, status))
WAITS_FOR_PATH(int, access, (const char* path, int mode), (path, mode))
WAITS_FOR_PATH_AT(int, faccessat, (int folder, const char* path, int mode, int flags), (folder, path, mode, flags))
WAITS_FOR_PATH(char*, realpath, (const char* path, char* resolved), (path, resolved))
WAITS_FOR_PATH(int, chdir, (const char* path), (path))

// Openings, of files and of folders
WAITS_TO_OPEN(open, BeforePath("open", path), (const char* path, int flags, ...), (path, flags, mode))
WAITS_TO_OPEN(open64, BeforePath("open64", path), (const char* path, int flags, ...), (path, flags, mode))
WAITS_TO_OPEN(openat, BeforePathAt("openat", folder, path), (int folder, const char* path, int flags, ...),
              (folder, path, flags, mode))
WAITS_TO_OPEN(openat64, BeforePathAt("openat64", folder, path), (int folder, const char* path, int flags, ...),
              (folder, path, flags, mode))
WAITS_FOR_PATH(int, creat, (const char* path, mode_t mode), (path, mode))
WAITS_FOR_PATH(DIR*, opendir, (const char* path), (path))
WAITS_FOR_DESCRIPTOR(DIR*, fdopendir, (int fd), (fd))

// Reads, of files and of folders' listings
WAITS_TO_READ(ssize_t, read, (int fd, void* buffer, size_t size), (fd, buffer, size))
WAITS_TO_READ(ssize_t, pread, (int fd, void* buffer, size_t size, off_t offset), (fd, buffer, size, offset))
WAITS_TO_READ(ssize_t, pread64, (int fd, void* buffer, size_t size, off64_t offset), (fd, buffer, size, offset))
WAITS_TO_READ(ssize_t, readv, (int fd, const struct iovec* parts, int count), (fd, parts, count))
WAITS_TO_READ(ssize_t, preadv, (int fd, const struct iovec* parts, int count, off_t offset), (fd, parts, count, offset))
WAITS_FOR_DESCRIPTOR(ssize_t, getdents64, (int fd, void* buffer, size_t size), (fd, buffer, size))

// A listing read through the C library's own buffer: its folder's descriptor tells the share.
EXPORT struct dirent* readdir(DIR* folder)
{
    NEXT(readdir);
    BeforeDescriptor("readdir", dirfd(folder));
    return next(folder);
}

EXPORT struct dirent64* readdir64(DIR* folder)
{
    NEXT(readdir64);
    BeforeDescriptor("readdir64", dirfd(folder));
    return next(folder);
}
