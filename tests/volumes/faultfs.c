/* A disk that fails on demand, as a FUSE file system: a read-write
 * passthrough over a folder of a real test volume (a tmpfs), so its free
 * space and clusters are the volume's own, that can be told to fail the way
 * a worn or pulled stick fails. A native Linux program (libfuse3), started
 * by tests/volumes/volume.sh; it runs in the background until unmounted.
 *
 *   faultfs FOLDER MOUNTPOINT CONTROL
 *
 * CONTROL is a file outside the mount, looked at before every operation and
 * read again whenever it was replaced (volume.sh writes it whole and renames
 * it into place). It holds one fault, or none:
 *
 *   read FILE OFFSET    every read of FILE that would return byte OFFSET or
 *                       one after it fails with EIO, as at a bad sector
 *   write FILE BYTES    every write that would take what was written to
 *                       FILE (since the fault was set) past BYTES bytes
 *                       fails with EIO, whole
 *   full FILE BYTES     the same with ENOSPC, the write that crosses the
 *                       limit cut short there, while statfs still shows
 *                       the room
 *   flush FILE          flush and fsync of FILE fail with EIO
 *   rename FILE         a rename of FILE, or onto FILE, fails with EIO
 *   vanish              every operation fails with EIO: the stick was
 *                       pulled (ENODEV for the volume's own questions)
 *   vanish FILE BYTES   the same, once BYTES bytes of FILE were read or
 *                       written (since the fault was set): pulled mid-file
 *
 * FILE is a bare name (the last part of the path) or `*` for any file. An
 * empty or missing CONTROL file is no fault.
 */
#define FUSE_USE_VERSION 31
#define _GNU_SOURCE

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <fuse.h>
#include <limits.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>

enum fault_kind {
    FAULT_NONE,
    FAULT_READ,
    FAULT_WRITE,
    FAULT_FULL,
    FAULT_FLUSH,
    FAULT_RENAME,
    FAULT_VANISH,
    FAULT_VANISH_LATER, /* becomes FAULT_VANISH once its bytes were moved */
};

static char g_folder[PATH_MAX];
static char g_control[PATH_MAX];

static pthread_mutex_t g_lock = PTHREAD_MUTEX_INITIALIZER;
static struct {
    enum fault_kind kind;
    char file[NAME_MAX + 1];
    long long bytes;   /* the offset of a read fault, the limit of a write fault */
    long long moved;   /* bytes written (or, to vanish, read) of a matching file since the fault was set */
} g_fault;
static struct stat g_control_seen; /* the control file as it was last read */

/* Reads the control file again when it was replaced or changed. */
static void refresh_fault(void)
{
    struct stat st;
    if (stat(g_control, &st) != 0)
        memset(&st, 0, sizeof st);
    if (st.st_ino == g_control_seen.st_ino && st.st_size == g_control_seen.st_size &&
        st.st_mtim.tv_sec == g_control_seen.st_mtim.tv_sec && st.st_mtim.tv_nsec == g_control_seen.st_mtim.tv_nsec)
        return;
    g_control_seen = st;
    memset(&g_fault, 0, sizeof g_fault);
    FILE *control = fopen(g_control, "r");
    if (!control)
        return;
    char kind[16] = "", file[NAME_MAX + 1] = "";
    long long bytes = 0;
    const int fields = fscanf(control, "%15s %255s %lld", kind, file, &bytes);
    fclose(control);
    strcpy(g_fault.file, file);
    g_fault.bytes = bytes;
    if (strcmp(kind, "read") == 0 && fields == 3)
        g_fault.kind = FAULT_READ;
    else if (strcmp(kind, "write") == 0 && fields == 3)
        g_fault.kind = FAULT_WRITE;
    else if (strcmp(kind, "full") == 0 && fields == 3)
        g_fault.kind = FAULT_FULL;
    else if (strcmp(kind, "flush") == 0 && fields >= 2)
        g_fault.kind = FAULT_FLUSH;
    else if (strcmp(kind, "rename") == 0 && fields >= 2)
        g_fault.kind = FAULT_RENAME;
    else if (strcmp(kind, "vanish") == 0)
        g_fault.kind = fields == 3 ? FAULT_VANISH_LATER : FAULT_VANISH;
}

/* The fault in force now, its file matched against `path` (NULL: any). */
static enum fault_kind fault_for(const char *path)
{
    pthread_mutex_lock(&g_lock);
    refresh_fault();
    enum fault_kind kind = g_fault.kind;
    if (kind != FAULT_VANISH && kind != FAULT_NONE) {
        if (!path)
            kind = FAULT_NONE;
        else {
            const char *slash = strrchr(path, '/');
            const char *name = slash ? slash + 1 : path;
            if (strcmp(g_fault.file, "*") != 0 && strcmp(g_fault.file, name) != 0)
                kind = FAULT_NONE;
        }
    }
    pthread_mutex_unlock(&g_lock);
    return kind;
}

static int vanished(void) { return fault_for(NULL) == FAULT_VANISH; }

/* Counts `bytes` read or written of `path` towards a later vanishing; true
 * when the disk is gone with them. */
static int vanishes_after(const char *path, size_t bytes)
{
    if (fault_for(path) != FAULT_VANISH_LATER)
        return 0;
    pthread_mutex_lock(&g_lock);
    g_fault.moved += (long long)bytes;
    if (g_fault.moved >= g_fault.bytes)
        g_fault.kind = FAULT_VANISH;
    const int gone = g_fault.kind == FAULT_VANISH;
    pthread_mutex_unlock(&g_lock);
    return gone;
}

static int backing_path(char *out, const char *path)
{
    return snprintf(out, PATH_MAX, "%s%s", g_folder, path) < PATH_MAX ? 0 : -ENAMETOOLONG;
}

/* The backing path of `path` into `real`, or the error that ends the call. */
#define BACKING(real, path)                          \
    char real[PATH_MAX];                             \
    do {                                             \
        if (vanished())                              \
            return -EIO;                             \
        const int bad = backing_path(real, path);    \
        if (bad != 0)                                \
            return bad;                              \
    } while (0)

static int result_of(int status) { return status == 0 ? 0 : -errno; }

static int fault_getattr(const char *path, struct stat *st, struct fuse_file_info *fi)
{
    if (fi) {
        if (vanished())
            return -EIO;
        return result_of(fstat((int)fi->fh, st));
    }
    BACKING(real, path);
    return result_of(lstat(real, st));
}

static int fault_access(const char *path, int mask)
{
    BACKING(real, path);
    return result_of(access(real, mask));
}

static int fault_readdir(const char *path, void *buffer, fuse_fill_dir_t fill, off_t offset,
                         struct fuse_file_info *fi, enum fuse_readdir_flags flags)
{
    (void)offset;
    (void)fi;
    (void)flags;
    BACKING(real, path);
    DIR *dir = opendir(real);
    if (!dir)
        return -errno;
    for (struct dirent *entry; (entry = readdir(dir)) != NULL;) {
        struct stat st;
        memset(&st, 0, sizeof st);
        st.st_ino = entry->d_ino;
        st.st_mode = (mode_t)entry->d_type << 12;
        if (fill(buffer, entry->d_name, &st, 0, 0))
            break;
    }
    closedir(dir);
    return 0;
}

static int fault_mkdir(const char *path, mode_t mode)
{
    BACKING(real, path);
    return result_of(mkdir(real, mode));
}

static int fault_rmdir(const char *path)
{
    BACKING(real, path);
    return result_of(rmdir(real));
}

static int fault_unlink(const char *path)
{
    BACKING(real, path);
    return result_of(unlink(real));
}

static int fault_rename(const char *from, const char *to, unsigned int flags)
{
    BACKING(real_from, from);
    BACKING(real_to, to);
    if (fault_for(from) == FAULT_RENAME || fault_for(to) == FAULT_RENAME)
        return -EIO;
    return result_of((int)syscall(SYS_renameat2, AT_FDCWD, real_from, AT_FDCWD, real_to, flags));
}

static int fault_chmod(const char *path, mode_t mode, struct fuse_file_info *fi)
{
    if (fi) {
        if (vanished())
            return -EIO;
        return result_of(fchmod((int)fi->fh, mode));
    }
    BACKING(real, path);
    return result_of(chmod(real, mode));
}

static int fault_chown(const char *path, uid_t uid, gid_t gid, struct fuse_file_info *fi)
{
    (void)fi;
    BACKING(real, path);
    return result_of(lchown(real, uid, gid));
}

static int fault_truncate(const char *path, off_t size, struct fuse_file_info *fi)
{
    if (fi) {
        if (vanished())
            return -EIO;
        return result_of(ftruncate((int)fi->fh, size));
    }
    BACKING(real, path);
    return result_of(truncate(real, size));
}

static int fault_utimens(const char *path, const struct timespec times[2], struct fuse_file_info *fi)
{
    if (fi) {
        if (vanished())
            return -EIO;
        return result_of(futimens((int)fi->fh, times));
    }
    BACKING(real, path);
    return result_of(utimensat(AT_FDCWD, real, times, AT_SYMLINK_NOFOLLOW));
}

/* Every read and write reaches this program with the caller's own offsets
 * and sizes (direct I/O): none is answered from the kernel's cache past a
 * fault. */
static int fault_create(const char *path, mode_t mode, struct fuse_file_info *fi)
{
    BACKING(real, path);
    const int fd = open(real, fi->flags, mode);
    if (fd < 0)
        return -errno;
    fi->fh = (uint64_t)fd;
    fi->direct_io = 1;
    return 0;
}

static int fault_open(const char *path, struct fuse_file_info *fi)
{
    BACKING(real, path);
    const int fd = open(real, fi->flags);
    if (fd < 0)
        return -errno;
    fi->fh = (uint64_t)fd;
    fi->direct_io = 1;
    return 0;
}

static int fault_read(const char *path, char *buffer, size_t size, off_t offset, struct fuse_file_info *fi)
{
    if (vanished() || vanishes_after(path, size))
        return -EIO;
    if (fault_for(path) == FAULT_READ) {
        pthread_mutex_lock(&g_lock);
        const long long bad = g_fault.bytes;
        pthread_mutex_unlock(&g_lock);
        /* Only a read that would return a byte at or past the bad offset
         * fails, and then whole: a short one would make the kernel take the
         * file for shorter than it is, and the caller see its end. */
        struct stat st;
        if (fstat((int)fi->fh, &st) != 0)
            return -errno;
        const long long end = offset + (off_t)size < st.st_size ? offset + (off_t)size : st.st_size;
        if (end > bad)
            return -EIO;
    }
    const ssize_t got = pread((int)fi->fh, buffer, size, offset);
    return got < 0 ? -errno : (int)got;
}

static int fault_write(const char *path, const char *buffer, size_t size, off_t offset, struct fuse_file_info *fi)
{
    if (vanished() || vanishes_after(path, size))
        return -EIO;
    const enum fault_kind kind = fault_for(path);
    if (kind == FAULT_WRITE || kind == FAULT_FULL) {
        pthread_mutex_lock(&g_lock);
        const long long left = g_fault.bytes - g_fault.moved;
        long long allowed = (long long)size;
        if (left < allowed)
            allowed = kind == FAULT_FULL && left > 0 ? left : 0;
        g_fault.moved += allowed;
        pthread_mutex_unlock(&g_lock);
        if (allowed == 0 && size > 0)
            return kind == FAULT_FULL ? -ENOSPC : -EIO;
        size = (size_t)allowed;
    }
    const ssize_t put = pwrite((int)fi->fh, buffer, size, offset);
    return put < 0 ? -errno : (int)put;
}

static int fault_flush(const char *path, struct fuse_file_info *fi)
{
    (void)fi;
    if (vanished() || fault_for(path) == FAULT_FLUSH)
        return -EIO;
    return 0;
}

static int fault_fsync(const char *path, int datasync, struct fuse_file_info *fi)
{
    if (vanished() || fault_for(path) == FAULT_FLUSH)
        return -EIO;
    return result_of(datasync ? fdatasync((int)fi->fh) : fsync((int)fi->fh));
}

static int fault_release(const char *path, struct fuse_file_info *fi)
{
    (void)path;
    close((int)fi->fh);
    return 0;
}

static int fault_fallocate(const char *path, int mode, off_t offset, off_t length, struct fuse_file_info *fi)
{
    (void)path;
    if (vanished())
        return -EIO;
    return result_of(fallocate((int)fi->fh, mode, offset, length));
}

static int fault_statfs(const char *path, struct statvfs *st)
{
    (void)path;
    if (vanished())
        return -ENODEV;
    return result_of(statvfs(g_folder, st));
}

static int fault_setxattr(const char *path, const char *name, const char *value, size_t size, int flags)
{
    BACKING(real, path);
    return result_of(lsetxattr(real, name, value, size, flags));
}

static int fault_getxattr(const char *path, const char *name, char *value, size_t size)
{
    BACKING(real, path);
    const ssize_t got = lgetxattr(real, name, value, size);
    return got < 0 ? -errno : (int)got;
}

static int fault_listxattr(const char *path, char *list, size_t size)
{
    BACKING(real, path);
    const ssize_t got = llistxattr(real, list, size);
    return got < 0 ? -errno : (int)got;
}

static int fault_removexattr(const char *path, const char *name)
{
    BACKING(real, path);
    return result_of(lremovexattr(real, name));
}

static void *fault_init(struct fuse_conn_info *conn, struct fuse_config *config)
{
    (void)conn;
    /* Nothing cached: a fault set between two calls meets the second. */
    config->entry_timeout = 0;
    config->attr_timeout = 0;
    config->negative_timeout = 0;
    config->use_ino = 1;
    return NULL;
}

static const struct fuse_operations g_operations = {
    .init = fault_init,
    .getattr = fault_getattr,
    .access = fault_access,
    .readdir = fault_readdir,
    .mkdir = fault_mkdir,
    .rmdir = fault_rmdir,
    .unlink = fault_unlink,
    .rename = fault_rename,
    .chmod = fault_chmod,
    .chown = fault_chown,
    .truncate = fault_truncate,
    .utimens = fault_utimens,
    .create = fault_create,
    .open = fault_open,
    .read = fault_read,
    .write = fault_write,
    .flush = fault_flush,
    .fsync = fault_fsync,
    .release = fault_release,
    .fallocate = fault_fallocate,
    .statfs = fault_statfs,
    .setxattr = fault_setxattr,
    .getxattr = fault_getxattr,
    .listxattr = fault_listxattr,
    .removexattr = fault_removexattr,
};

int main(int argc, char *argv[])
{
    if (argc != 4) {
        fprintf(stderr, "usage: faultfs FOLDER MOUNTPOINT CONTROL\n");
        return 2;
    }
    /* Both made absolute: the program leaves its folder once mounted. */
    char here[PATH_MAX];
    const int control_length = argv[3][0] == '/' ? snprintf(g_control, sizeof g_control, "%s", argv[3])
                               : getcwd(here, sizeof here) ? snprintf(g_control, sizeof g_control, "%s/%s", here, argv[3])
                                                           : PATH_MAX;
    if (!realpath(argv[1], g_folder) || control_length >= PATH_MAX) {
        fprintf(stderr, "faultfs: bad folder '%s' or control file '%s'\n", argv[1], argv[3]);
        return 2;
    }
    /* Files are created with the modes asked for, for every user (the tests
     * may run as another), named for mount's list; in the background once
     * mounted. */
    umask(0);
    char *fuse_argv[] = { argv[0], argv[2], "-o", "allow_other,fsname=zeltra-faultfs,subtype=faultfs", NULL };
    return fuse_main(4, fuse_argv, &g_operations, NULL);
}
