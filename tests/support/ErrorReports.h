#pragma once

// What the program's error report would show, caught in a list instead of a message box.

#include "gui/Application.h"

#include <QStringList>

// From now on every report is added to the list, which starts empty.
inline void catchErrorReports(QStringList &reports)
{
    reports.clear();
    Application::instance()->setReporter([&reports](const QString &text) { reports << text; });
}

// Reports go to the message box again.
inline void releaseErrorReports()
{
    Application::instance()->setReporter({});
}
