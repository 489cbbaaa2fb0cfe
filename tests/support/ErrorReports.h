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

// The same for notices, the warnings that say what went only in part.
inline void catchNotices(QStringList &notices)
{
    notices.clear();
    Application::instance()->setNoticeReporter(
        [&notices](const QString &text) { notices << text; });
}

// Reports and notices go to their message boxes again.
inline void releaseErrorReports()
{
    Application::instance()->setReporter({});
    Application::instance()->setNoticeReporter({});
}
