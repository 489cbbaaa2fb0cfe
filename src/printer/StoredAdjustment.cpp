/*
 * Keeps one settings group per print queue, with a text value for each figure of the adjustment.
 * The Keys table drives both directions, so a figure is saved and read back under the same name
 * and written with its own number of decimals. Reading starts from the defaults, lays the kept
 * values over them, checks the result and puts it on its steps; a failed check or write ends in an
 * Error.
 */
#include "printer/StoredAdjustment.h"

#include "base/Errors.h"

#include <QSettings>

namespace {

const QString Group = QStringLiteral("PrinterAdjustment");

struct Key
{
    const char *name;
    double PrinterAdjustment::*value;
    QString (*format)(double);
};
const Key Keys[] = {
    {"offsetX", &PrinterAdjustment::offsetX, formatMm},
    {"offsetY", &PrinterAdjustment::offsetY, formatMm},
    {"scaleX", &PrinterAdjustment::scaleX, formatScale},
    {"scaleY", &PrinterAdjustment::scaleY, formatScale},
    {"discCentreX", &PrinterAdjustment::discCentreX, formatMm},
    {"discCentreY", &PrinterAdjustment::discCentreY, formatMm},
};

// Named here rather than by the application object, which a batch run makes differently.
QSettings settings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("quirewell"),
                     QStringLiteral("quirewell"));
}

QString groupOf(const QString &queue)
{
    return Group + u'/' + queue;
}

} // namespace

PrinterAdjustment storedAdjustment(const QString &queue)
{
    QSettings store = settings();
    return adjustmentIn(store, queue);
}

PrinterAdjustment adjustmentIn(QSettings &store, const QString &queue)
{
    store.beginGroup(groupOf(queue));
    PrinterAdjustment adjustment;
    bool valid = true;
    for (const Key &key : Keys) {
        const QVariant kept = store.value(QLatin1String(key.name));
        if (!kept.isValid())
            continue;
        // A value with a bare comma, such as 1, 2, is read by QSettings as a list, whose text is
        // empty and so no number.
        const std::optional<double> value = parseNumber(kept.toString());
        valid = valid && value;
        if (value)
            adjustment.*key.value = *value;
    }
    // Closed before the check can throw, so the caller's store is left at the group it came with.
    store.endGroup();
    // On its steps too: a centre of 0.04 mm is none, which may leave half a centre.
    if (!valid || !adjustmentFault(adjustment).isEmpty() ||
        !adjustmentFault(onSteps(adjustment)).isEmpty())
        throw Error(QStringLiteral("The adjustment kept for printer \"%1\" in %2 is damaged; "
                                   "set it again under Printer Adjustment")
                        .arg(queue, store.fileName()));
    return onSteps(adjustment);
}

void storeAdjustment(const QString &queue, const PrinterAdjustment &adjustment)
{
    QSettings store = settings();
    // Removing first means that an adjustment of none leaves no group behind.
    store.remove(groupOf(queue));
    if (!adjustment.isNone()) {
        store.beginGroup(groupOf(queue));
        for (const Key &key : Keys)
            store.setValue(QLatin1String(key.name), key.format(adjustment.*key.value));
        store.endGroup();
    }
    // Writes now, so that status() can tell of a failed write before this returns.
    store.sync();
    if (store.status() != QSettings::NoError)
        throw Error(
            QStringLiteral("Cannot keep the printer adjustment in %1").arg(store.fileName()));
}
