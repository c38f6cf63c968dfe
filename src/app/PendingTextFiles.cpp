/*
 * Turns a file's bytes into text with uniform line ends, and leaves the caller's string untouched
 * on failure.
 */
#include "app/PendingTextFiles.h"

#include "common/UniversalExtension.h"
#include "platform/SystemLog.h"

#include <QFile>

namespace PendingTextFiles {

bool ReadContentsSmart(const FolderItemRef& file, QString& text)
{
    if (!file) {
        SystemLog::Write(QStringLiteral("Failed to read a file that could not be found."));
        return false;
    }
    QFile in(file->NativePath());
    if (!in.open(QIODevice::ReadOnly)) {
        SystemLog::Write(QStringLiteral("Failed to read file: ") + file->NativePath());
        return false;
    }
    QByteArray bytes = in.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    text = UniversalExtension::EnsureUTF8EncodingZRQ(bytes);
    // A mark that was decoded along with the text is now the single character U+FEFF.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // The pairs go first; otherwise "\r\n" would end up as two line ends.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return true;
}

}  // namespace PendingTextFiles
