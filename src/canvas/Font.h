#pragma once

#include "canvas/FontRecord.h"

#include <QString>
#include <memory>

// An immutable font object. Reading its record back and making a new handle from a changed
// record is how turned text is made.
class FontHandle
{
public:
    static FontHandle create(const FontRecord &record);
    const FontRecord &record() const { return *m_record; }

private:
    explicit FontHandle(std::shared_ptr<const FontRecord> record) : m_record(std::move(record)) {}
    std::shared_ptr<const FontRecord> m_record;
};

// A canvas font: a face and a size in points at a given resolution. Copying a Font copies
// it whole, a turned handle included.
class Font
{
public:
    static constexpr int ScreenPixelsPerInch = 96;
    static inline const QString DefaultFace = QStringLiteral("MS Sans Serif");
    static constexpr int DefaultSize = 8;

    explicit Font(int pixelsPerInch = ScreenPixelsPerInch);

    QString name() const { return m_record.face; }
    // An empty name leaves the face as it is.
    void setName(const QString &face);

    // Size in points: the em height is size * ppi / 72 units, rounded to the nearest unit,
    // and reading it back rounds the other way.
    int size() const;
    void setSize(int points);
    int height() const { return m_record.height; }
    // The em height in units, for steps finer than a point.
    void setHeight(int units);

    // 400 regular, 700 bold.
    int weight() const { return m_record.weight; }
    void setWeight(int weight) { m_record.weight = weight; }

    int pixelsPerInch() const { return m_pixelsPerInch; }
    // Keeps the size in points; a font made for another resolution is re-based on this one.
    void setPixelsPerInch(int pixelsPerInch);

    // Without a handle set, a new upright one for the current attributes.
    FontHandle handle() const { return FontHandle::create(m_record); }
    // Takes every attribute from the handle, its turn included.
    void setHandle(const FontHandle &handle) { m_record = handle.record(); }

    const FontRecord &record() const { return m_record; }

private:
    void makeUpright();

    FontRecord m_record;
    int m_pixelsPerInch;
};

// Steps the font down by one point.
void stepDown(Font &font);

// One step of a fit: a point down while the font is above 1 point, then one unit of its em
// height at a time, where a point is many units (on paper at high resolutions). Returns false
// at the floor of 1 unit.
bool fitStep(Font &font);

// Turns the font by the given angle (tenths of a degree, counterclockwise) the way the
// system does it: read the record from the handle, change the angles, make a new handle.
void turnFont(Font &font, int tenthsOfDegree);
