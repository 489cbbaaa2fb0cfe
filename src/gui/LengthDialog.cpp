/*
 * Builds a small form around one line edit and rechecks its text on every change, so that OK can
 * be pressed only for an empty field or a time that TrackTime can parse.
 */
#include "gui/LengthDialog.h"

#include "base/TrackTime.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

LengthDialog::LengthDialog(const std::optional<int> &lengthMs, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LengthDialog"));
    setWindowTitle(QStringLiteral("Set Length"));
    auto *label = new QLabel(QStringLiteral("&Length (m:ss or h:mm:ss; empty for none):"), this);
    Edit = new QLineEdit(lengthMs ? TrackTime::text(*lengthMs) : QString(), this);
    Edit->setObjectName(QStringLiteral("LengthEdit"));
    Edit->selectAll();
    label->setBuddy(Edit);
    // What is typed may be on its way to a time; OK waits until it is one.
    Edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral(R"(\d{0,3}(:\d{0,2}){0,2})")), Edit));
    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The validator's pattern also matches text such as ":" that is only on its way to a time, so
    // parse() has the last word here.
    const auto check = [this] {
        Buttons->button(QDialogButtonBox::Ok)
            ->setEnabled(Edit->text().isEmpty() || TrackTime::parse(Edit->text()));
    };
    connect(Edit, &QLineEdit::textChanged, this, check);
    // The text given in the constructor was set before the connection, so the first state of OK
    // has to be worked out by hand.
    check();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(Edit);
    layout->addWidget(Buttons);
}

std::optional<int> LengthDialog::length() const
{
    return TrackTime::parse(Edit->text());
}
