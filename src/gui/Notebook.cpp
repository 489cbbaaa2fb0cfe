/*
 * Fixes where a tab widget's pages lie by answering one question of the style itself and passing
 * the others on.
 */
#include "gui/Notebook.h"

#include <QProxyStyle>
#include <QStyleOption>

namespace {

class PageStyle : public QProxyStyle
{
public:
    explicit PageStyle(const QMargins &margins) : m_margins(margins) {}

    QRect subElementRect(SubElement element, const QStyleOption *option,
                         const QWidget *widget) const override
    {
        // Measured from the edges of the whole widget, so the top margin has to leave room for the
        // tab bar.
        if (element == SE_TabWidgetTabContents)
            return option->rect.marginsRemoved(m_margins);
        return QProxyStyle::subElementRect(element, option, widget);
    }

private:
    QMargins m_margins;
};

} // namespace

Notebook::Notebook(const QMargins &pageMargins, QWidget *parent)
    : QTabWidget(parent), m_style(std::make_unique<PageStyle>(pageMargins))
{
    // setStyle() takes no ownership; m_style keeps the object alive.
    setStyle(m_style.get());
}

Notebook::~Notebook()
{
    // Back to the application's style before ours goes, so nothing holds on to it.
    setStyle(nullptr);
}
