#pragma once

#include "cover/Cover.h"
#include "cover/CoverModel.h"

#include <QList>
#include <QObject>

class PreviewImage;
class QAction;
class QMenu;
class QTabWidget;
class QWidget;

// View → Case and View → Crop Marks over the cover's owner, each choice one step of undo, and
// the preview page of a case other than the jewel case: a tab of its own after the jewel case's
// pages, there only while such a case is chosen.
class CaseChoice : public QObject
{
    Q_OBJECT

public:
    CaseChoice(CoverModel &model, QWidget *window);

    QMenu *menu() const { return m_menu; }
    QAction *cropMarksAction() const { return m_cropMarks; }
    QAction *caseAction(CaseKind kind) const;
    // The notebook the case's page goes into, with the preview's context menu; the page follows
    // the cover from now on.
    void attachPreview(QTabWidget *notebook, const QList<QAction *> &previewMenu);
    // The case's preview, none for the jewel case.
    PreviewImage *preview() const;

private:
    void show(CoverModel::Parts parts);
    void showPage();

    CoverModel &m_model;
    QMenu *m_menu;
    QAction *m_cropMarks;
    QAction *m_jewel;
    QAction *m_slim;
    QAction *m_dvd;
    QAction *m_booklet;
    QTabWidget *m_notebook = nullptr;
    QWidget *m_slimPage = nullptr;
    QWidget *m_dvdPage = nullptr;
    QWidget *m_bookletPage = nullptr;
    PreviewImage *m_slimPreview = nullptr;
    PreviewImage *m_dvdPreview = nullptr;
    PreviewImage *m_bookletPreview = nullptr;
};
