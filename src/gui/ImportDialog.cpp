#include "gui/ImportDialog.h"

#include "gui/UserSettings.h"
#include "import/AudioFiles.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {

// A file dialog that also takes a folder: Open on a selected folder returns it instead of
// going into it. Qt's own dialog, since a native one cannot be asked for both.
class SourceDialog : public QFileDialog
{
public:
    explicit SourceDialog(QWidget *parent)
        : QFileDialog(parent, QStringLiteral("Add Tracks from File"))
    {
        setOption(QFileDialog::DontUseNativeDialog);
        setFileMode(QFileDialog::ExistingFiles);
        setDirectory(RememberedFolders::folder(RememberedFolders::Kind::Import));
        setNameFilters({QStringLiteral("Track lists (*.cue *.txt %1)").arg(audioFilePatterns()),
                        QStringLiteral("All files (*)")});
    }

    void accept() override
    {
        const QStringList chosen = selectedFiles();
        if (chosen.size() == 1 && QFileInfo(chosen.front()).isDir() &&
            QFileInfo(chosen.front()) != QFileInfo(directory().absolutePath())) {
            m_folder = chosen.front();
            QDialog::accept();
            return;
        }
        QFileDialog::accept();
    }

    QStringList sources() const
    {
        return m_folder.isEmpty() ? selectedFiles() : QStringList{m_folder};
    }

private:
    QString m_folder;
};

} // namespace

QStringList chooseImportSources(QWidget *parent)
{
    SourceDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList sources = dialog.sources();
    if (!sources.isEmpty())
        RememberedFolders::remember(RememberedFolders::Kind::Import, sources.front());
    return sources;
}
