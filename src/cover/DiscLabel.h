#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The label on the disc itself: a ring between two circles, its centre placed on the paper.
// Measures are whole tenths of a millimetre, so that the half-millimetre steps the user picks
// from compare exactly.
struct DiscLabel
{
    int outer = 1170; // the ring's outer diameter
    int inner = 410;  // the hole's diameter
    // The centre from the paper's top-left corner. A4 sheets of two 117 mm labels leave the
    // same margin above the top label and below the bottom one and about 20 mm between them,
    // which puts the top label's centre 80 mm down, in the middle across.
    int centreX = 1050;
    int centreY = 800;
    bool tracks = false; // the track list below the hole, where there is no picture

    bool operator==(const DiscLabel &) const = default;

    static constexpr int Step = 5;
    static constexpr int MinOuter = 1000;
    static constexpr int MaxOuter = 1200;
    static constexpr int MinInner = 150;
    static constexpr int MaxInner = 460;
};

// The sizes people buy, by name: sticker sheets, then discs printed in a printer's tray.
struct DiscPreset
{
    QString name;
    int outer;
    int inner;
};
const QList<DiscPreset> &discPresets();
// The preset of these diameters, if there is one.
std::optional<DiscPreset> discPresetOf(const DiscLabel &label);

// What is wrong with the diameters, in one sentence; nothing when they can be printed.
std::optional<QString> discSizeFault(int outer, int inner);

// Millimetres to tenths on the half-millimetre step, nearest first; and back as text.
int discTenths(double mm);
QString discMm(int tenths);
// "118,22": two numbers in millimetres split by a comma, each in tenths; nothing otherwise.
std::optional<std::pair<int, int>> parseDiscPair(const QString &text);
