#pragma once

#include "base/Errors.h"
#include "base/FileNames.h"

#include <QDir>

// A source that cannot be imported: one message naming the file and the reason.
class ImportError : public Error
{
public:
    ImportError(const QString &path, const QString &reason)
        : Error(QStringLiteral("Cannot import \"%1\": %2")
                    .arg(QDir::toNativeSeparators(shownFileName(path)), reason))
    {
    }
};
