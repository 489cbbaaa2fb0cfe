#pragma once

#include <QString>
#include <stdexcept>

// Every error the program can report to the user; the message is shown as it stands.
class Error : public std::runtime_error
{
public:
    explicit Error(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

class ListIndexError : public Error
{
public:
    explicit ListIndexError(int index)
        : Error(QStringLiteral("List index out of bounds (%1)").arg(index))
    {
    }
};

class PrinterError : public Error
{
public:
    using Error::Error;
};
