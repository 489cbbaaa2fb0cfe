/*
 * Passes the notices found for a cover or a printed page to the application, through one shared
 * set of texts already told.
 */
#include "gui/UndrawableNotice.h"

#include "gui/Application.h"
#include "layout/SmallTexts.h"
#include "layout/Undrawable.h"

#include <QSet>

namespace {

void tellOnce(const QStringList &notices)
{
    Application *application = Application::instance();
    if (!application)
        return;
    static QSet<QString> told;
    for (const QString &notice : notices) {
        if (told.contains(notice))
            continue;
        // Entered before telling, so a call made from within tellNotice finds it already told.
        told.insert(notice);
        application->tellNotice(notice);
    }
}

} // namespace

void tellUndrawable(const Cover &cover)
{
    tellOnce(undrawableNotices(cover));
}

void tellSmallTexts(const Canvas &page)
{
    tellOnce(smallTextNotices(page));
}
