#include "files/SystemFilePanel.h"

#include "files/PanelFolders.h"
#include "windowing/CoveredWindows.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>

namespace {

// The name filter of a panel: "*.dvx"-style patterns for the allowed extensions; an empty
// piece stands for files without an extension.
QString NameFilter(const QStringList& allowed)
{
    QStringList patterns;
    for (const QString& extension : allowed)
        patterns.append(extension.isEmpty() ? QStringLiteral("*") : QStringLiteral("*.") + extension);
    return patterns.join(QLatin1Char(' '));
}

// Settings both panels share.
void Prepare(QFileDialog& panel, const char* name, const QString& prompt, bool showHidden,
             const QStringList& allowed, const FolderItemRef& directory)
{
    // The program's own panel behaves the same on every desktop (and under test).
    panel.setOption(QFileDialog::DontUseNativeDialog, true);
    panel.setObjectName(QString::fromLatin1(name));
    panel.setLabelText(QFileDialog::Accept, prompt);
    QDir::Filters filters = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::AllDirs;
    if (showHidden)
        filters |= QDir::Hidden;
    panel.setFilter(filters);
    if (!allowed.isEmpty())
        panel.setNameFilter(NameFilter(allowed));
    // Without a folder of the caller's, where the user last went for this kind of file.
    panel.setDirectory(directory ? directory->NativePath() : PanelFolders::StartFolder(allowed));
}

void ShowMessage(QFileDialog& panel, const QString& message)
{
    auto* grid = qobject_cast<QGridLayout*>(panel.layout());
    if (message.isEmpty() || !grid)
        return;
    auto* label = new QLabel(message, &panel);
    label->setObjectName(QString::fromLatin1(SystemFilePanel::kMessageName));
    label->setWordWrap(true);
    grid->addWidget(label, grid->rowCount(), 0, 1, grid->columnCount());
}

// Links are resolved, as the Mac panel resolves aliases.
FolderItem Resolved(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return FolderItem::FromQString(canonical.isEmpty() ? path : canonical);
}

}  // namespace

std::vector<FolderItem> SystemFilePanel::RunOpen(const OpenPanelSettings& settings)
{
    QFileDialog panel(nullptr, settings.Title);
    panel.setAcceptMode(QFileDialog::AcceptOpen);
    if (settings.CanChooseDirectories && !settings.CanChooseFiles)
        panel.setFileMode(QFileDialog::Directory);
    else
        panel.setFileMode(settings.AllowsMultipleSelection ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    Prepare(panel, kOpenPanelName, settings.Prompt, settings.ShowsHiddenFiles, settings.AllowedFileTypes,
            settings.DirectoryURL);
    ShowMessage(panel, settings.Message);
    std::vector<FolderItem> chosen;
    const int answer = panel.exec();
    CoveredWindows::CloseAndRedrawBeneath(&panel);
    if (answer != QDialog::Accepted)
        return chosen;
    PanelFolders::Remember(settings.AllowedFileTypes, panel.selectedFiles().value(0));
    for (const QString& path : panel.selectedFiles())
        chosen.push_back(settings.ResolvesAliases ? Resolved(path) : FolderItem::FromQString(path));
    return chosen;
}

FolderItemRef SystemFilePanel::RunSave(const SavePanelSettings& settings)
{
    QFileDialog panel;
    panel.setAcceptMode(QFileDialog::AcceptSave);
    panel.setFileMode(QFileDialog::AnyFile);
    if (settings.Title)
        panel.setWindowTitle(*settings.Title);
    // The dialog asks before it names an existing file (its default), and offers a new-folder
    // button unless read-only.
    panel.setOption(QFileDialog::ReadOnly, !settings.CanCreateDirectories);
    Prepare(panel, kSavePanelName, settings.Prompt, settings.ShowsHiddenFiles, settings.AllowedFileTypes,
            settings.DirectoryURL);
    // A name typed without an extension gets the first allowed one, as the Mac panel adds it;
    // any other extension is kept.
    for (const QString& extension : settings.AllowedFileTypes)
        if (!extension.isEmpty()) {
            panel.setDefaultSuffix(extension);
            break;
        }
    if (settings.NameFieldStringValue)
        panel.selectFile(*settings.NameFieldStringValue);
    if (settings.Message)
        ShowMessage(panel, *settings.Message);
    const int answer = panel.exec();
    CoveredWindows::CloseAndRedrawBeneath(&panel);
    if (answer != QDialog::Accepted || panel.selectedFiles().isEmpty())
        return std::nullopt;
    PanelFolders::Remember(settings.AllowedFileTypes, panel.selectedFiles().first());
    return FolderItem::FromQString(panel.selectedFiles().first());
}
