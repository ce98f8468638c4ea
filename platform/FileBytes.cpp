/*
 * Reads the start of a file through POSIX calls: it opens the file, asks for its status, then
 * reads into a growing buffer until the limit or the end. A failure returns no bytes, even when
 * earlier reads succeeded.
 */
#include "platform/FileBytes.h"

#include <QFile>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velumo {

namespace {

// The descriptor, closed on every way out.
class Descriptor
{
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // A copy would close the same descriptor twice.
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int get() const { return m_fd; }

private:
    int m_fd;
};

FileBytes failure(FileBytes::Failed failed, int error)
{
    FileBytes result;
    result.failed = failed;
    result.error = error;
    return result;
}

} // namespace

FileBytes readFileBytes(const QString &path, qint64 limit)
{
    const Descriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0)
        return failure(FileBytes::Failed::Opening, errno);
    struct stat status
    {
    };
    if (::fstat(file.get(), &status) != 0)
        return failure(FileBytes::Failed::Opening, errno);
    if (S_ISDIR(status.st_mode))
        return failure(FileBytes::Failed::Opening, EISDIR);
    const bool sized = S_ISREG(status.st_mode);
    FileBytes result;
    QByteArray &bytes = result.bytes;
    // The first step is the file's size, at least 256 and at most the limit: with a limit of 4096,
    // size 100 gives 256 and size 10000 gives 4096.
    qint64 step
            = std::min<qint64>(std::max<qint64>(sized ? qint64(status.st_size) : 0, 256), limit);
    while (bytes.size() < limit) {
        const qsizetype at = bytes.size();
        step = std::min(step, limit - at);
        bytes.resize(at + step);
        ssize_t got = 0;
        // A signal can interrupt the read before any data arrives; that is no failure, so the call
        // is repeated.
        do {
            got = ::read(file.get(), bytes.data() + at, size_t(step));
        } while (got < 0 && errno == EINTR);
        if (got < 0) {
            // Saved first, because later calls may change errno.
            const int error = errno;
            bytes.resize(at);
            return failure(FileBytes::Failed::Reading, error);
        }
        bytes.resize(at + got);
        // A short read of a file that has reached the size it had when opened is its end.
        if (got == 0 || (got < step && sized && bytes.size() >= status.st_size))
            break;
        if (got == step)
            step *= 2;
    }
    return result;
}

} // namespace velumo
