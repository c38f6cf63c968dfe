/*
 * Writes a file's location as a path, URL or shell text and reads each form back. The writers all
 * start from AbsolutePath; the readers undo their own encoding and end in FromPath, which accepts
 * only rooted text without NUL. None of them checks that the file exists.
 */
#include "files/FilePaths.h"

#include <QUrl>

namespace FilePaths {
namespace {

bool IsPlainShellCharacter(QChar c)
{
    return c.isLetterOrNumber() || QStringLiteral("/._-+,:@%^=").contains(c);
}

FolderItemRef FromPath(const QString& path)
{
    if (!path.startsWith(QLatin1Char('/')) || path.contains(QChar(0)))
        return std::nullopt;
    return FolderItem::FromQString(path);
}

}  // namespace

QString AbsolutePath(const FolderItem& file)
{
    // The error code keeps a failure from throwing; the path is then used as it was given.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(file.Path(), error);
    return QString::fromStdString((error ? file.Path() : absolute).string());
}

QString URLPath(const FolderItem& file)
{
    return QString::fromLatin1(QUrl::fromLocalFile(AbsolutePath(file)).toEncoded());
}

QString ShellPath(const FolderItem& file)
{
    QString escaped;
    for (const QChar c : AbsolutePath(file)) {
        if (!IsPlainShellCharacter(c))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped;
}

FolderItemRef FromAbsolutePath(const QString& text)
{
    return FromPath(text);
}

FolderItemRef FromURLPath(const QString& text)
{
    if (text.contains(QChar(0)))
        return std::nullopt;
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || !url.isLocalFile())
        return std::nullopt;
    return FromPath(url.toLocalFile());
}

FolderItemRef FromShellPath(const QString& text)
{
    QString path;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The character after a backslash is taken literally, so "\\" gives one backslash. A lone
        // backslash at the end is kept.
        if (text.at(i) == QLatin1Char('\\') && i + 1 < text.size())
            ++i;
        path += text.at(i);
    }
    return FromPath(path);
}

}  // namespace FilePaths
