#pragma once

#include "cover/DiscLabel.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QDoubleSpinBox;

// The disc label's settings: a preset or any pair of diameters on their half-millimetre
// steps, where its centre lies on the paper, and whether the tracks go on it.
class DiscLabelDialog : public QDialog
{
    Q_OBJECT

public:
    DiscLabelDialog(const DiscLabel &label, QWidget *parent = nullptr);

    DiscLabel label() const;

    QComboBox *Preset;
    QDoubleSpinBox *Outer;
    QDoubleSpinBox *Inner;
    QDoubleSpinBox *CentreX;
    QDoubleSpinBox *CentreY;
    QCheckBox *Tracks;
    QDialogButtonBox *Buttons;

private:
    // The preset the diameters make, or "Custom".
    void showPreset();
};
