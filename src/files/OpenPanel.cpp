#include "files/OpenPanel.h"

#include <QFileDialog>
#include <QFileInfo>

namespace FolderItemExtension {
namespace {

// The name filter of the panel: "*.dvx"-style patterns for the allowed extensions; an empty
// piece stands for files without an extension.
QString NameFilter(const QStringList& allowed)
{
    QStringList patterns;
    for (const QString& extension : allowed)
        patterns.append(extension.isEmpty() ? QStringLiteral("*") : QStringLiteral("*.") + extension);
    return patterns.join(QLatin1Char(' '));
}

}  // namespace

QStringList AllowedFileTypes(const QList<FileTypes::FileType>& types)
{
    QStringList allowed;
    for (const FileTypes::FileType& type : types)
        for (QString piece : type.Extensions.split(QLatin1Char(';'))) {
            piece = piece.trimmed();
            if (piece.startsWith(QLatin1Char('.')))
                piece.remove(0, 1);
            allowed.append(piece);
        }
    return allowed;
}

std::vector<FolderItem> GetOpenMasterDialogZRQ(const QString& title, const QString& message,
                                               const FolderItemRef& initialFolder, bool showHiddenFiles,
                                               bool treatPackagesAsFolders, bool canChooseFiles,
                                               bool canChooseFolders, bool allowMultiple,
                                               const QList<FileTypes::FileType>& types)
{
    // Linux has no packages (folders are always entered), and the panel has no place for a
    // message line; every caller passes the empty message.
    (void)treatPackagesAsFolders;
    (void)message;
    const QStringList allowed = AllowedFileTypes(types);
    QFileDialog panel(nullptr, title);
    // The program's own panel behaves the same on every desktop (and under test).
    panel.setOption(QFileDialog::DontUseNativeDialog, true);
    panel.setObjectName(QStringLiteral("OpenPanel"));
    panel.setAcceptMode(QFileDialog::AcceptOpen);
    panel.setLabelText(QFileDialog::Accept, QStringLiteral("Choose"));
    if (canChooseFolders && !canChooseFiles)
        panel.setFileMode(QFileDialog::Directory);
    else
        panel.setFileMode(allowMultiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    QDir::Filters filters = QDir::AllEntries | QDir::NoDotAndDotDot;
    if (showHiddenFiles)
        filters |= QDir::Hidden;
    panel.setFilter(filters);
    if (!allowed.isEmpty())
        panel.setNameFilter(NameFilter(allowed));
    if (initialFolder && initialFolder->Exists())
        panel.setDirectory(initialFolder->NativePath());
    std::vector<FolderItem> chosen;
    if (panel.exec() != QDialog::Accepted)
        return chosen;
    for (const QString& path : panel.selectedFiles())
        // Links are resolved, as the panel's aliases are.
        chosen.push_back(FolderItem::FromQString(QFileInfo(path).canonicalFilePath().isEmpty()
                                                     ? path
                                                     : QFileInfo(path).canonicalFilePath()));
    return chosen;
}

FolderItemRef GetOpenFileRQ(const QString& title, const QString& message, const FolderItemRef& initialFolder,
                            const QList<FileTypes::FileType>& types)
{
    const std::vector<FolderItem> chosen =
        GetOpenMasterDialogZRQ(title, message, initialFolder, false, false, true, false, false, types);
    if (chosen.empty())
        return std::nullopt;
    return chosen.front();
}

}  // namespace FolderItemExtension
