/*
 * Edits a disc label in spin boxes that show millimetres, while the label itself counts tenths.
 * Choosing a preset writes both diameters, and a change to either diameter runs showPreset(),
 * which reads the fields back through label() and selects the matching entry. Both directions rely
 * on the list standing in the order of discPresets(), with "Custom" after the last preset.
 */
#include "gui/DiscLabelDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// A stored 1165 shows as 116.5 mm.
constexpr double UnitsPerMm = 10.0;
// The centre may lie anywhere on the largest paper a printer takes; the paper itself decides
// when printing.
constexpr double LargestCentre = 500.0;

QDoubleSpinBox *millimetres(const char *name, double min, double max, int value, QWidget *parent)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(min, max);
    box->setDecimals(1);
    box->setSingleStep(DiscLabel::Step / UnitsPerMm);
    box->setSuffix(QStringLiteral(" mm"));
    // Set last, since setValue() clamps to the range and rounds to the decimals in force; under a
    // new box's default range, a value above 99.99 would be cut.
    box->setValue(value / UnitsPerMm);
    return box;
}

int tenths(const QDoubleSpinBox *box)
{
    return discTenths(box->value());
}

} // namespace

DiscLabelDialog::DiscLabelDialog(const DiscLabel &label, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DiscLabelDialog"));
    setWindowTitle(QStringLiteral("Disc Label Settings"));

    Preset = new QComboBox(this);
    Preset->setObjectName(QStringLiteral("Preset"));
    for (const DiscPreset &preset : discPresets())
        Preset->addItem(preset.name);
    Preset->addItem(QStringLiteral("Custom"));
    Outer = millimetres("Outer", DiscLabel::MinOuter / UnitsPerMm, DiscLabel::MaxOuter / UnitsPerMm,
                        label.outer, this);
    Inner = millimetres("Inner", DiscLabel::MinInner / UnitsPerMm, DiscLabel::MaxInner / UnitsPerMm,
                        label.inner, this);
    CentreX = millimetres("CentreX", 0, LargestCentre, label.centreX, this);
    CentreY = millimetres("CentreY", 0, LargestCentre, label.centreY, this);
    Tracks = new QCheckBox(QStringLiteral("&Tracks on the Disc"), this);
    Tracks->setObjectName(QStringLiteral("Tracks"));
    Tracks->setChecked(label.tracks);
    // Runs only now because label() reads all five fields, and they must exist by then.
    showPreset();

    // activated comes only from the user's choice, not from setCurrentIndex(), so showPreset()
    // never writes diameters back.
    connect(Preset, &QComboBox::activated, this, [this](int index) {
        // "Custom" has the index discPresets().size(), so choosing it returns here and leaves the
        // diameters as they are.
        if (index < 0 || index >= discPresets().size())
            return;
        const DiscPreset &preset = discPresets()[index];
        // This already runs showPreset() with the old hole diameter, so the list may pass through
        // "Custom"; setting the hole next brings it to the chosen preset.
        Outer->setValue(preset.outer / UnitsPerMm);
        Inner->setValue(preset.inner / UnitsPerMm);
    });
    for (QDoubleSpinBox *box : {Outer, Inner})
        connect(box, &QDoubleSpinBox::valueChanged, this, &DiscLabelDialog::showPreset);

    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Size:"), Preset);
    form->addRow(QStringLiteral("&Outer diameter:"), Outer);
    form->addRow(QStringLiteral("&Hole diameter:"), Inner);
    form->addRow(QStringLiteral("Centre from the paper's &left edge:"), CentreX);
    form->addRow(QStringLiteral("Centre from the paper's to&p edge:"), CentreY);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Tracks);
    layout->addWidget(Buttons);
}

DiscLabel DiscLabelDialog::label() const
{
    return {tenths(Outer), tenths(Inner), tenths(CentreX), tenths(CentreY), Tracks->isChecked()};
}

void DiscLabelDialog::showPreset()
{
    const QSignalBlocker quiet(Preset);
    const std::optional<DiscPreset> preset = discPresetOf(label());
    // Starts at "Custom" and moves only if a preset fits. Presets are matched by name, so two of
    // the same name would both select the later one.
    int index = int(discPresets().size());
    for (int i = 0; preset && i < discPresets().size(); ++i)
        if (discPresets()[i].name == preset->name)
            index = i;
    Preset->setCurrentIndex(index);
}
