#include "gui/ImportDialog.h"

#include "gui/UserSettings.h"
#include "import/AudioFiles.h"
#include "import/ImportLimits.h"
#include "import/TextDecoding.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Lines of the selected file read back in the encoding chosen.
constexpr int PreviewLines = 8;

// The bytes an import would decode, for a file whose text an import reads; else nothing.
QByteArray textBytes(const QString &path)
{
    const QFileInfo info(path);
    // A folder, a missing path and an audio file all give no bytes, which readBack() shows as its
    // placeholder text.
    if (!info.isFile() || isAudioFileName(path))
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The limit keeps a very large file from being read whole at each change of selection.
    return file.read(ImportLimits::MaxTextBytes);
}

QString encodingLabel(const QByteArray &name)
{
    // A guessed encoding need not be among the common ones; its bare name is shown then.
    for (const TextEncoding &encoding : commonEncodings())
        if (encoding.name == name)
            return encoding.label;
    return QString::fromLatin1(name);
}

// A file dialog that also takes a folder: Open on a selected folder returns it instead of
// going into it. Qt's own dialog, since a native one cannot be asked for both.
class SourceDialog : public QFileDialog
{
public:
    explicit SourceDialog(QWidget *parent)
        : QFileDialog(parent, QStringLiteral("Add Tracks from File"))
    {
        // Comes before addEncodingChoice(), which needs the layout and the name field that only
        // Qt's own dialog has.
        setOption(QFileDialog::DontUseNativeDialog);
        setFileMode(QFileDialog::ExistingFiles);
        setDirectory(RememberedFolders::folder(RememberedFolders::Kind::Import));
        setNameFilters({QStringLiteral("Track lists (*.cue *.txt %1)").arg(audioFilePatterns()),
                        QStringLiteral("All files (*)")});
        addEncodingChoice();
    }

    QByteArray encoding() const { return m_encoding->currentData().toByteArray(); }

    void accept() override
    {
        const QStringList chosen = selectedFiles();
        if (chosen.size() == 1 && QFileInfo(chosen.front()).isDir() &&
            QFileInfo(chosen.front()) != QFileInfo(directory().absolutePath())) {
            m_folder = chosen.front();
            // Not QFileDialog::accept(), which would open the folder instead of taking it.
            QDialog::accept(); // NOLINT(bugprone-parent-virtual-call)
            return;
        }
        QFileDialog::accept();
    }

    QStringList sources() const
    {
        return m_folder.isEmpty() ? selectedFiles() : QStringList{m_folder};
    }

private:
    // Below the file list: the encoding, and the selected file's first lines read in it.
    void addEncodingChoice()
    {
        auto *grid = qobject_cast<QGridLayout *>(layout());
        m_encoding = new QComboBox(this);
        m_encoding->setObjectName(QStringLiteral("encodingBox"));
        // Entry 0 carries an empty encoding name, meaning none was chosen; readBack() fills in its
        // text.
        m_encoding->addItem(QString(), QByteArray());
        for (const TextEncoding &encoding : commonEncodings())
            m_encoding->addItem(encoding.label, encoding.name);
        m_preview = new QPlainTextEdit(this);
        m_preview->setObjectName(QStringLiteral("encodingPreview"));
        m_preview->setReadOnly(true);
        m_preview->setLineWrapMode(QPlainTextEdit::NoWrap);
        // Nine line heights for eight lines, which leaves room for the frame and margins.
        m_preview->setMaximumHeight(m_preview->fontMetrics().lineSpacing() * (PreviewLines + 1));
        m_preview->setAccessibleName(QStringLiteral("First lines in this encoding"));
        auto *label = new QLabel(QStringLiteral("&Encoding:"), this);
        label->setBuddy(m_encoding);
        if (grid) {
            // Read once, because adding widgets raises the count. In a grid of 4 rows and 3
            // columns, the label and box go into row 4, the box across 2 columns, and the preview
            // into row 5 across all 3.
            const int row = grid->rowCount();
            grid->addWidget(label, row, 0);
            grid->addWidget(m_encoding, row, 1, 1, grid->columnCount() - 1);
            grid->addWidget(m_preview, row + 1, 0, 1, grid->columnCount());
        }
        connect(this, &QFileDialog::currentChanged, this, [this] { readBack(); });
        connect(m_encoding, &QComboBox::currentIndexChanged, this, [this] { readBack(); });
        // A name typed by hand is followed through the field Qt names "fileNameEdit"; if it is not
        // found, only selections update the preview.
        if (auto *name = findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            connect(name, &QLineEdit::textChanged, this, [this] { readBack(); });
        // Gives entry 0 its text and the preview its placeholder before anything is selected.
        readBack();
    }

    // The selected file: what it shows, and its first lines in the encoding chosen.
    void readBack()
    {
        const QStringList chosen = selectedFiles();
        const QByteArray bytes = chosen.isEmpty() ? QByteArray() : textBytes(chosen.front());
        // Changing an item's text does not change the current index, so this does not call
        // readBack() again.
        m_encoding->setItemText(0, bytes.isEmpty()
                                       ? QStringLiteral("As the file shows")
                                       : QStringLiteral("As the file shows: %1")
                                             .arg(encodingLabel(guessedEncoding(bytes))));
        if (bytes.isEmpty()) {
            m_preview->setPlainText(QString());
            m_preview->setPlaceholderText(
                QStringLiteral("Select a cue sheet or text list to read its first lines here."));
            return;
        }
        // Splitting at the line feed and then dropping carriage returns handles both line endings:
        // "a\\r\\nb" gives "a" and "b".
        QStringList lines = decodeText(bytes, encoding()).split(u'\n');
        lines = lines.mid(0, PreviewLines);
        for (QString &line : lines)
            line.remove(u'\r');
        m_preview->setPlainText(lines.join(u'\n'));
    }

    QString m_folder;
    QComboBox *m_encoding = nullptr;
    QPlainTextEdit *m_preview = nullptr;
};

} // namespace

ImportSources chooseImportSources(QWidget *parent)
{
    SourceDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // After a choice of several files, the first one stands for them all in the remembered folder.
    const QStringList sources = dialog.sources();
    if (!sources.isEmpty())
        RememberedFolders::remember(RememberedFolders::Kind::Import, sources.front());
    return {sources, dialog.encoding()};
}
