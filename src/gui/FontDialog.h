#pragma once

#include <QFont>
#include <functional>
#include <optional>

class QWidget;

// The main window's font dialog: opens with the font last confirmed in it.
class FontDialog
{
public:
    // Asks the user for a font, starting from the given one; nothing when cancelled.
    using Chooser = std::function<std::optional<QFont>(const QFont &current, QWidget *parent)>;

    FontDialog();

    const QFont &font() const { return m_font; }
    // True when the user confirmed a font, which font() then gives.
    bool execute(QWidget *parent);

    void setChooser(Chooser chooser) { m_choose = std::move(chooser); }

private:
    QFont m_font;
    Chooser m_choose;
};
