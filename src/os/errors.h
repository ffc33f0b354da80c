// The error types the window's handlers raise and the error box shows.
#pragma once

#include <QString>
#include <stdexcept>

// Any error a handler lets through. Message() is the text shown in the error box, whole: a
// value quoted in it may hold a NUL, which would cut what() short.
class Exception : public std::runtime_error {
public:
    explicit Exception(const QString &message) : std::runtime_error(message.toStdString()), m_message(message)
    {}
    QString Message() const { return m_message; }

private:
    QString m_message;
};

// A text that is not an integer (StrToInt).
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A file that cannot be opened (the loading of "config.ini").
class EFOpenError : public Exception {
public:
    using Exception::Exception;
};
