#pragma once

#include <QTabWidget>
#include <memory>

// A tabbed notebook whose pages start at a fixed place, whatever the style, so the previews
// sit where the layout puts them.
class Notebook : public QTabWidget
{
    Q_OBJECT

public:
    // pageMargins: pixels from the notebook's left, top, right and bottom edges to a page.
    Notebook(const QMargins &pageMargins, QWidget *parent = nullptr);
    ~Notebook() override;

private:
    std::unique_ptr<QStyle> m_style;
};
