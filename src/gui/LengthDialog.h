#pragma once

#include <QDialog>
#include <optional>

class QDialogButtonBox;
class QLineEdit;

// Asks for a track's length as it is written ("3:45", "1:02:03"); OK takes only such a time,
// or nothing, which takes the length off.
class LengthDialog : public QDialog
{
    Q_OBJECT

public:
    LengthDialog(const std::optional<int> &lengthMs, QWidget *parent = nullptr);

    // The length typed; none where the field was left empty.
    std::optional<int> length() const;

    QLineEdit *Edit;
    QDialogButtonBox *Buttons;
};
