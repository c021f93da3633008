#include "cli/outputfile.h"

#include "special/fd.h"
#include "special/replacefile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantrel::cli {
namespace {

QString SystemError(const QString& path, int error)
{
    return QStringLiteral("%1: cannot write: %2")
        .arg(path, QString::fromLocal8Bit(std::strerror(error)));
}

// A device or a pipe (/dev/stdout, a FIFO) is written as it is: there is no
// folder to put a temporary file in beside it.
bool WriteDirectly(const std::string& path, const QByteArray& bytes, int& error)
{
    special::Fd file{::open(path.c_str(), O_WRONLY | O_CLOEXEC)};
    if (file.fd < 0) {
        error = errno;
        return false;
    }
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(file.fd, data, std::size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = n < 0 ? errno : ENOSPC;
            return false;
        }
        data += n;
        left -= n;
    }
    if (::close(std::exchange(file.fd, -1)) != 0) {
        error = errno;
        return false;
    }
    return true;
}

} // namespace

QByteArray OutputFormat(const QString& path, const WriteSettings& settings)
{
    QByteArray format = settings.format.isEmpty() ? QFileInfo(path).suffix().toLower().toLatin1()
                                                  : settings.format.toLower();
    if (format == "jpeg")
        format = "jpg";
    if (format.isEmpty() || !QImageWriter::supportedImageFormats().contains(format))
        return {};
    return format;
}

QString FormatProblem(const QString& path, const WriteSettings& settings)
{
    if (!OutputFormat(path, settings).isEmpty())
        return {};
    const QString named =
        settings.format.isEmpty() ? QFileInfo(path).suffix() : QString::fromLatin1(settings.format);
    return QStringLiteral("%1: unknown output format \"%2\" (try .png, .bmp or .ppm)")
        .arg(path, named.toLower());
}

QString WriteImage(const QImage& image, const QString& path, const WriteSettings& settings)
{
    const QByteArray format = OutputFormat(path, settings);
    if (format.isEmpty())
        return FormatProblem(path, settings);

    // Encoded in memory first, so that a failure to write names the system's
    // reason (a full disk, no permission) rather than the encoder's guess.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (format == "png") {
        if (const QString failure = WritePng(image, buffer, settings.png); !failure.isEmpty())
            return QStringLiteral("%1: cannot encode: %2").arg(path, failure);
    } else {
        QImageWriter writer(&buffer, format);
        if (!writer.write(image))
            return QStringLiteral("%1: cannot encode: %2").arg(path, writer.errorString());
    }
    buffer.close();

    const std::string name = QFile::encodeName(path).toStdString();
    int error = 0;
    struct stat st {};
    if (::stat(name.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
        if (!WriteDirectly(name, bytes, error))
            return SystemError(path, error);
        return {};
    }
    const std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
    if (!special::WriteFileAtomically(name, data, &error))
        return SystemError(path, error);
    return {};
}

} // namespace vantrel::cli
