#include "gui/FontDialog.h"

#include "canvas/Faces.h"

#include <QFontDialog>

namespace {

std::optional<QFont> askForFont(const QFont &current, QWidget *parent)
{
    // The dialog lists the faces the system has; show the one that stands in for a missing
    // face rather than none at all.
    QFont shown = current;
    shown.setFamily(installedFace(current.family()));
    bool confirmed = false;
    const QFont chosen = QFontDialog::getFont(&confirmed, shown, parent);
    if (!confirmed)
        return std::nullopt;
    return chosen;
}

} // namespace

FontDialog::FontDialog() : m_font(QStringLiteral("Arial"), 8), m_choose(askForFont) {}

bool FontDialog::execute(QWidget *parent)
{
    const std::optional<QFont> chosen = m_choose(m_font, parent);
    if (chosen)
        m_font = *chosen;
    return chosen.has_value();
}
