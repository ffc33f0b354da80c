// Reading a whole file that must be an ordinary file: "config.ini" and the translation workbook.
// A pipe, a device or a folder under such a name is refused before it can block the start-up or
// feed it without end.
#pragma once

#include <QByteArray>
#include <QString>
#include <limits>
#include <stdexcept>

namespace os {

// Why a file could not be read; each caller words the message its own way.
class ReadFileError : public std::runtime_error {
public:
    enum class Kind {
        System, // the system refused: systemError() holds errno
        NotRegular, // a pipe, device, socket or folder, links followed
        TooLarge, // larger than the caller's limit
    };
    ReadFileError(Kind kind, int systemError);
    Kind kind() const { return m_kind; }
    int systemError() const { return m_systemError; }

private:
    Kind m_kind;
    int m_systemError;
};

// The file's bytes, links followed. A name that is not a regular file is refused without being
// opened; the open does not block, and what was opened is checked again. The file is read by
// the size the open file reports, never up to an end that may not come. Throws ReadFileError.
QByteArray readRegularFile(const QString &path, qint64 maxSize = std::numeric_limits<qint64>::max());

} // namespace os
