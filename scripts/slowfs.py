#!/usr/bin/python3
# slowfs.py FOLDER MOUNTPOINT DELAY: shows FOLDER at MOUNTPOINT (FUSE, read only), where
# every look-up of a path under "slow/" waits DELAY seconds before it answers, as one on a
# file server that answers slowly does, and one of a path inside "stalled/" waits
# STALLED_SECONDS, as one on a server that has stopped answering does until the network
# gives up; the rest answers at once. The tests
# mount it as a drive of their Wine prefix (scripts/wine-env.sh). Runs in the foreground
# until unmounted; the kernel caches nothing, so every look-up reaches it.
import errno
import os
import sys
import time

from fusepy import FUSE, FuseOSError, Operations


STALLED_SECONDS = 20


class SlowFolder(Operations):
    def __init__(self, root, delay):
        self.root = root
        self.delay = delay

    def _real(self, path):
        if path == '/slow' or path.startswith('/slow/'):
            time.sleep(self.delay)
        elif path.startswith('/stalled/'):
            # Not the folder itself: the kernel takes one look-up at a time in a folder,
            # and the top folder's must not wait for this one's.
            time.sleep(STALLED_SECONDS)
        return os.path.join(self.root, path.lstrip('/'))

    def getattr(self, path, fh=None):
        try:
            st = os.lstat(self._real(path))
        except OSError as e:
            raise FuseOSError(e.errno)
        return {key: getattr(st, key) for key in ('st_atime', 'st_ctime', 'st_gid', 'st_mode',
                                                  'st_mtime', 'st_nlink', 'st_size', 'st_uid')}

    def readdir(self, path, fh):
        try:
            return ['.', '..'] + os.listdir(self._real(path))
        except OSError as e:
            raise FuseOSError(e.errno)

    def access(self, path, mode):
        if mode & os.W_OK or not os.access(self._real(path), mode):
            raise FuseOSError(errno.EACCES)

    def open(self, path, flags):
        if flags & (os.O_WRONLY | os.O_RDWR):
            raise FuseOSError(errno.EROFS)
        try:
            return os.open(self._real(path), flags)
        except OSError as e:
            raise FuseOSError(e.errno)

    def read(self, path, size, offset, fh):
        os.lseek(fh, offset, os.SEEK_SET)
        return os.read(fh, size)

    def release(self, path, fh):
        os.close(fh)

    def statfs(self, path):
        st = os.statvfs(self.root)
        return {key: getattr(st, key) for key in ('f_bavail', 'f_bfree', 'f_blocks', 'f_bsize',
                                                  'f_favail', 'f_ffree', 'f_files', 'f_flag',
                                                  'f_frsize', 'f_namemax')}


if __name__ == '__main__':
    folder, mountpoint, delay = sys.argv[1], sys.argv[2], float(sys.argv[3])
    FUSE(SlowFolder(folder, delay), mountpoint, foreground=True, nothreads=False, ro=True,
         attr_timeout=0, entry_timeout=0, negative_timeout=0)
