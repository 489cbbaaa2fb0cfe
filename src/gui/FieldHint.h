#pragma once

#include <QString>

class QLineEdit;

// While the field still holds `first`, a click into it selects that text whole, so that
// typing replaces it, as Tab into it does already.
void selectFirstTextOnClick(QLineEdit *field, const QString &first);
