/* A slow disk as a FUSE file system, where no cgroup controller can limit
 * the reads of a block device: it serves the files of a folder read-only
 * and hands out at most RATE bytes a second, summed over all reads, as a
 * slow stick or a floppy would. A native Linux program (libfuse3), started
 * by tests/volumes/volume.sh; it runs in the background until unmounted.
 *
 *   slowfs FOLDER MOUNTPOINT RATE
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
#include <time.h>
#include <unistd.h>

static char g_folder[PATH_MAX];
static double g_rate;
static pthread_mutex_t g_pace = PTHREAD_MUTEX_INITIALIZER;
static double g_free_at; /* when the disk can hand out its next byte */

static double now_seconds(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)now.tv_sec + (double)now.tv_nsec / 1e9;
}

/* Waits until `bytes` more bytes keep the reads at the rate: each read is
 * given its share of time after the reads before it. */
static void pace(size_t bytes)
{
    pthread_mutex_lock(&g_pace);
    const double now = now_seconds();
    if (g_free_at < now)
        g_free_at = now;
    g_free_at += (double)bytes / g_rate;
    const double done_at = g_free_at;
    pthread_mutex_unlock(&g_pace);
    const double wait = done_at - now_seconds();
    if (wait > 0) {
        struct timespec pause = { (time_t)wait, (long)((wait - (double)(time_t)wait) * 1e9) };
        while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
        }
    }
}

static int backing_path(char *out, const char *path)
{
    return snprintf(out, PATH_MAX, "%s%s", g_folder, path) < PATH_MAX ? 0 : -ENAMETOOLONG;
}

static int slow_getattr(const char *path, struct stat *st, struct fuse_file_info *fi)
{
    (void)fi;
    char real[PATH_MAX];
    int result = backing_path(real, path);
    if (result == 0 && lstat(real, st) != 0)
        result = -errno;
    return result;
}

static int slow_readdir(const char *path, void *buffer, fuse_fill_dir_t fill, off_t offset,
                        struct fuse_file_info *fi, enum fuse_readdir_flags flags)
{
    (void)offset;
    (void)fi;
    (void)flags;
    char real[PATH_MAX];
    int result = backing_path(real, path);
    if (result != 0)
        return result;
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

static int slow_open(const char *path, struct fuse_file_info *fi)
{
    if ((fi->flags & O_ACCMODE) != O_RDONLY)
        return -EROFS;
    char real[PATH_MAX];
    int result = backing_path(real, path);
    if (result != 0)
        return result;
    const int fd = open(real, O_RDONLY);
    if (fd < 0)
        return -errno;
    fi->fh = (uint64_t)fd;
    return 0;
}

static int slow_read(const char *path, char *buffer, size_t size, off_t offset, struct fuse_file_info *fi)
{
    (void)path;
    const ssize_t got = pread((int)fi->fh, buffer, size, offset);
    if (got < 0)
        return -errno;
    pace((size_t)got);
    return (int)got;
}

static int slow_release(const char *path, struct fuse_file_info *fi)
{
    (void)path;
    close((int)fi->fh);
    return 0;
}

static int slow_statfs(const char *path, struct statvfs *st)
{
    (void)path;
    return statvfs(g_folder, st) == 0 ? 0 : -errno;
}

static const struct fuse_operations g_operations = {
    .getattr = slow_getattr,
    .readdir = slow_readdir,
    .open = slow_open,
    .read = slow_read,
    .release = slow_release,
    .statfs = slow_statfs,
};

int main(int argc, char *argv[])
{
    if (argc != 4) {
        fprintf(stderr, "usage: slowfs FOLDER MOUNTPOINT RATE\n");
        return 2;
    }
    char *end = NULL;
    g_rate = strtod(argv[3], &end);
    if (!realpath(argv[1], g_folder) || *end != '\0' || !(g_rate > 0)) {
        fprintf(stderr, "slowfs: bad folder '%s' or rate '%s'\n", argv[1], argv[3]);
        return 2;
    }
    /* Read-only, for every user (the tests may run as another), named for
     * mount's list; in the background once mounted. */
    char *fuse_argv[] = { argv[0], argv[2], "-o", "ro,allow_other,fsname=zeltra-slowfs,subtype=slowfs", NULL };
    return fuse_main(4, fuse_argv, &g_operations, NULL);
}
