/*
 * Filters a line edit's events so that the click which brings the focus selects the whole text
 * while it is still `first`. FocusIn decides this once in m_clicked, and the press, moves and
 * release that follow obey it.
 */
#include "gui/FieldHint.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>

namespace {

class FirstTextSelector : public QObject
{
public:
    FirstTextSelector(QLineEdit *field, const QString &first)
        : QObject(field), m_field(field), m_first(first)
    {
        field->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_field)
            return false;
        switch (event->type()) {
        case QEvent::FocusIn:
            // The focus comes before the press that gave it.
            m_clicked = static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason &&
                        m_field->text() == m_first;
            return false;
        case QEvent::FocusOut:
            m_clicked = false;
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
            // The press would put the cursor where it landed, a drag select from there.
            if (!m_clicked)
                return false;
            m_field->selectAll();
            // Returning true keeps the event from the field, which would otherwise undo the
            // selection.
            return true;
        case QEvent::MouseButtonRelease:
            if (!m_clicked)
                return false;
            // The click is over: the next one, with the focus already here, places the cursor as
            // usual.
            m_clicked = false;
            m_field->selectAll();
            return true;
        default:
            return false;
        }
    }

private:
    QLineEdit *m_field;
    QString m_first;
    bool m_clicked = false;
};

} // namespace

void selectFirstTextOnClick(QLineEdit *field, const QString &first)
{
    // The field is the filter's parent and deletes it.
    new FirstTextSelector(field, first);
}
