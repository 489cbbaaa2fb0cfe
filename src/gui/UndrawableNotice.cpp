/*
 * Passes each notice about a cover's undrawable characters to the application once per run,
 * remembering those told in a static set.
 */
#include "gui/UndrawableNotice.h"

#include "gui/Application.h"
#include "layout/Undrawable.h"

#include <QSet>

void tellUndrawable(const Cover &cover)
{
    Application *application = Application::instance();
    if (!application)
        return;
    static QSet<QString> told;
    for (const QString &notice : undrawableNotices(cover)) {
        if (told.contains(notice))
            continue;
        told.insert(notice);
        application->tellNotice(notice);
    }
}
