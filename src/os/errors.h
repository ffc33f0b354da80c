// The error types the window's handlers raise and the error box shows.
#pragma once

#include <QString>
#include <stdexcept>

// Any error a handler lets through; what() is the UTF-8 message shown in the error box.
class Exception : public std::runtime_error {
public:
    explicit Exception(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromUtf8(what()); }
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
