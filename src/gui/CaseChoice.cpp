/*
 * Keeps the case menu, the crop marks action and the case pages of the notebook in step with the
 * cover in the model. A user's choice is written to the model as an edit; the model's changed
 * signal then comes back to show(), which sets the check marks, swaps the page and redraws the
 * preview. The constructor makes the actions, and attachPreview() must follow before a page can
 * appear. The plain jewel case has no page here, so for it the preview is null and nothing is
 * drawn.
 */
#include "gui/CaseChoice.h"

#include "gui/PreviewImage.h"
#include "layout/CasePreview.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>

namespace {

// Where the case's card sits on its page, in pixels, as the jewel case's cards sit on theirs.
constexpr QPoint PreviewPlace(24, 18);

QString caseTitle(CaseKind kind)
{
    // Jewel leaves the switch for the return below it. Without a default label, compilers can warn
    // when a new kind is not handled here.
    switch (kind) {
    case CaseKind::Slim:
        return QStringLiteral("Slim Case");
    case CaseKind::Dvd:
        return QStringLiteral("DVD Case");
    case CaseKind::Booklet:
        return QStringLiteral("Jewel Case with Booklet");
    case CaseKind::Jewel:
        break;
    }
    return QStringLiteral("Jewel Case");
}

// The tab of the case's own page.
QString pageTitle(CaseKind kind)
{
    return kind == CaseKind::Booklet ? QStringLiteral("Booklet") : caseTitle(kind);
}

// Beside the booklet's sheets: which is which, and how the inside gets on the outside's back.
const QString BookletNote = QStringLiteral(
    "<p><b>Outside</b> (top): page 4 | page 1, the front.</p>"
    "<p><b>Inside</b> (below): pages 2 | 3, the tracks.</p>"
    "<p>Print gives three pages: the outside, the inside, then the tray card. Print the inside "
    "on the back of the outside:</p>"
    "<p>With a duplex printer, print on both sides, flipping on the short edge.</p>"
    "<p>Without one, print page 1 alone (Print To…, Pages: 1), put the sheet back in the "
    "tray turned over, the edge that went in first going in last, and print page 2 alone on "
    "its back; then page 3.</p>");
// Where the note starts right of the sheets, in pixels.
constexpr int NoteGap = 16;

} // namespace

CaseChoice::CaseChoice(CoverModel &model, QWidget *window) : QObject(window), m_model(model)
{
    m_menu = new QMenu(QStringLiteral("C&ase"), window);
    m_menu->setObjectName(QStringLiteral("CaseMenu"));
    // The group is exclusive, as QActionGroup is by default: checking one case unchecks the one
    // before.
    auto *cases = new QActionGroup(this);
    const auto add = [&](CaseKind kind, const char *name, const QString &text) {
        auto *action = new QAction(text, window);
        action->setObjectName(QLatin1String(name));
        action->setCheckable(true);
        cases->addAction(action);
        m_menu->addAction(action);
        // Connected to triggered, which setChecked() does not emit, so the check marks show() sets
        // do not start another edit. The kind is captured by value because the handler outlives
        // this call.
        connect(action, &QAction::triggered, this, [this, kind] {
            m_model.edit(QStringLiteral("Choose ") + caseTitle(kind),
                         [kind](Cover &cover) { cover.caseKind = kind; });
        });
        return action;
    };
    m_jewel = add(CaseKind::Jewel, "JewelCaseAction", QStringLiteral("&Jewel Case"));
    m_booklet =
        add(CaseKind::Booklet, "BookletCaseAction", QStringLiteral("Jewel Case with &Booklet"));
    m_slim = add(CaseKind::Slim, "SlimCaseAction", QStringLiteral("&Slim Case"));
    m_dvd = add(CaseKind::Dvd, "DvdCaseAction", QStringLiteral("&DVD Case"));

    m_cropMarks = new QAction(QStringLiteral("C&rop Marks"), window);
    m_cropMarks->setObjectName(QStringLiteral("CropMarksAction"));
    m_cropMarks->setCheckable(true);
    connect(m_cropMarks, &QAction::triggered, this, [this](bool checked) {
        m_model.edit(QStringLiteral("Crop Marks"),
                     [checked](Cover &cover) { cover.cropMarks = checked; });
    });
    connect(&m_model, &CoverModel::changed, this, &CaseChoice::show);
    // Sets the first check marks, as no change has been signalled yet. It needs all the actions
    // above in place; with no notebook attached, showPage() returns at once.
    show(CoverModel::Case);
}

QAction *CaseChoice::caseAction(CaseKind kind) const
{
    switch (kind) {
    case CaseKind::Slim:
        return m_slim;
    case CaseKind::Dvd:
        return m_dvd;
    case CaseKind::Booklet:
        return m_booklet;
    case CaseKind::Jewel:
        break;
    }
    return m_jewel;
}

void CaseChoice::attachPreview(QTabWidget *notebook, const QList<QAction *> &previewMenu)
{
    m_notebook = notebook;
    // Builds one page with its preview inside. The preview pointer is taken by reference, so the
    // call fills the member passed in. The preview has the page as its parent, which is how
    // showPage() later finds the page belonging to a preview.
    const auto page = [&](CaseKind kind, const char *name, PreviewImage *&preview) {
        auto *widget = new QWidget;
        widget->setObjectName(QLatin1String(name));
        const QSize size = casePreviewSize(kind);
        preview = new PreviewImage(size.width(), size.height(), widget);
        usePreviewUnits(preview->canvas(), kind);
        preview->setObjectName(QLatin1String(name) + QStringLiteral("Preview"));
        preview->setAccessibleName(pageTitle(kind));
        preview->move(PreviewPlace);
        // With this policy Qt makes the page's context menu from the actions added to it, so the
        // pages share the same action objects.
        widget->setContextMenuPolicy(Qt::ActionsContextMenu);
        widget->addActions(previewMenu);
        return widget;
    };
    m_slimPage = page(CaseKind::Slim, "SlimCasePage", m_slimPreview);
    m_dvdPage = page(CaseKind::Dvd, "DvdCasePage", m_dvdPreview);
    m_bookletPage = page(CaseKind::Booklet, "BookletCasePage", m_bookletPreview);
    auto *note = new QLabel(BookletNote, m_bookletPage);
    note->setObjectName(QStringLiteral("BookletNote"));
    note->setWordWrap(true);
    // Read after the preview was moved to its place, since the note is laid out from this
    // rectangle.
    const QRect sheets = m_bookletPreview->geometry();
    // right() is the last pixel inside the rectangle. In a notebook 900 wide, with sheets from 24
    // and 500 wide, right() is 523: the note starts at 539 and is 345 wide, which leaves 16 pixels
    // free at the right. The width is worked out once and does not follow a later resize.
    note->setGeometry(sheets.right() + NoteGap, sheets.top(),
                      notebook->width() - sheets.right() - 2 * NoteGap, sheets.height());
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Not shown, the pages are the choice's to delete.
    for (QWidget *page : {m_slimPage, m_dvdPage, m_bookletPage}) {
        // As a child of the notebook, a page without a tab is still destroyed along with it. It is
        // hidden because a child widget would otherwise appear with its parent, on top of the
        // tabs.
        page->setParent(notebook);
        page->hide();
    }
    showPage();
}

// Null for the plain jewel case, so callers must test the result before drawing.
PreviewImage *CaseChoice::preview() const
{
    const CaseKind kind = m_model.cover().caseKind;
    switch (kind) {
    case CaseKind::Slim:
        return m_slimPreview;
    case CaseKind::Dvd:
        return m_dvdPreview;
    case CaseKind::Booklet:
        return m_bookletPreview;
    case CaseKind::Jewel:
        break;
    }
    return nullptr;
}

void CaseChoice::show(CoverModel::Parts parts)
{
    // A change of the case part redraws through showPage(), so the other branch serves changes
    // that leave the case alone, such as new texts, and draws without touching the tabs.
    if (parts & CoverModel::Case) {
        caseAction(m_model.cover().caseKind)->setChecked(true);
        m_cropMarks->setChecked(m_model.cover().cropMarks);
        showPage();
    } else if (PreviewImage *card = preview()) {
        drawCasePreview(card->canvas(), m_model.cover());
    }
}

void CaseChoice::showPage()
{
    if (!m_notebook)
        return;
    PreviewImage *card = preview();
    for (QWidget *page : {m_slimPage, m_dvdPage, m_bookletPage}) {
        // With no preview this is false for each page, so choosing the plain jewel case takes away
        // whichever tab is there.
        const bool shown = card && page == card->parentWidget();
        const int at = m_notebook->indexOf(page);
        // indexOf() is -1 for a page without a tab. Testing it both here and below makes a
        // repeated call harmless: switching crop marks keeps the tab and does not pull the user
        // away from another one.
        if (!shown && at >= 0)
            m_notebook->removeTab(at);
        if (shown && at < 0)
            m_notebook->setCurrentIndex(
                m_notebook->addTab(page, pageTitle(m_model.cover().caseKind)));
    }
    // Drawn even when the tab was already there. Changes redraw the chosen case's preview alone,
    // so a page that comes back would otherwise show the cover as it was when last drawn.
    if (card)
        drawCasePreview(card->canvas(), m_model.cover());
}
