#include "controls/HTMLViewerZRQ.h"

#include "common/GlobalMethods.h"
#include "platform/AtomicFile.h"
#include "platform/KnownFolder.h"
#include "platform/MenuItem.h"
#include "platform/MenuItems.h"
#include "platform/RegularFile.h"
#include "platform/SystemLog.h"
#include "platform/UrlOpener.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QTextDocument>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>

namespace {

const QString kNoTemporaryItem =
    QStringLiteral("Could not load temporary HTML page because a temporary item could not be allocated on the "
                   "startup disk.\n\nPlease ensure you have permission to write to this disk.");
const QString kTemporaryPageMissing =
    QStringLiteral("Failed to find temporary HTML page after it was written to the disk.\n\nThe temporary file may "
                   "have been deleted before it could be read, or you may have not had permission to create this "
                   "file in the computer's temporary folder.");

QString WriteFailedText(const AtomicFile::Failure& failure)
{
    return QStringLiteral("There was en error writing to the destination file.\n\nError Number: %1\nError Message: %2")
        .arg(FolderItem::ErrorCodeFromErrno(failure.error))
        .arg(QString::fromLocal8Bit(::strerror(failure.error)));
}

// A new, empty file in the system's temporary folder that nobody else can have opened:
// created exclusively, readable and writable by the user alone. nullopt when none can be made.
FolderItemRef NewTemporaryItem()
{
    const FolderItem folder = KnownFolder::Temporary();
    // A missing temporary folder must not send the file to the working folder instead.
    if (folder.NativePath().isEmpty() || !folder.IsFolder())
        return std::nullopt;
    QTemporaryFile file(QDir(folder.NativePath()).filePath(QStringLiteral("tolvane-page-XXXXXX.html")));
    file.setAutoRemove(false);
    if (!file.open())
        return std::nullopt;
    const QString path = file.fileName();
    file.close();
    return FolderItem::FromQString(path);
}

// The bytes of a regular file of at most the viewer's largest size; nullopt for anything else.
std::optional<QByteArray> ReadableFile(const std::filesystem::path& path)
{
    RegularFile file(path);
    if (file.State() != RegularFile::Status::Open || file.Size() > HTMLViewerZRQ::kLargestFile)
        return std::nullopt;
    return file.ReadAll();
}

// The bytes of a data: address ("data:image/png;base64,..."); empty when it is not one.
QByteArray DataUrlBytes(const QUrl& url)
{
    const QByteArray whole = url.toEncoded(QUrl::None);
    const qsizetype comma = whole.indexOf(',');
    if (comma < 0)
        return {};
    const QByteArray header = whole.left(comma);
    const QByteArray payload = QByteArray::fromPercentEncoding(whole.mid(comma + 1));
    return header.endsWith(";base64") ? QByteArray::fromBase64(payload) : payload;
}

// The viewer's document: it asks the viewer for every picture or style sheet a page names,
// where a plain document would read any local file by itself.
class PageDocument : public QTextDocument {
public:
    using Loader = std::function<QVariant(int type, const QUrl& name)>;
    PageDocument(QObject* parent, Loader loader) : QTextDocument(parent), loader_(std::move(loader)) {}

protected:
    QVariant loadResource(int type, const QUrl& name) override { return loader_(type, name); }

private:
    Loader loader_;
};

}  // namespace

HTMLViewerZRQ::HTMLViewerZRQ(QWidget* parent) : QTextBrowser(parent)
{
    setDocument(new PageDocument(this, [this](int type, const QUrl& name) { return PageResource(type, name); }));
    // Links never load into the viewer: they go to the browser (FollowLink).
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QTextBrowser::anchorClicked, this, &HTMLViewerZRQ::FollowLink);
}

HTMLViewerZRQ::~HTMLViewerZRQ()
{
    // The later pages first; a file someone else already removed is passed over in silence.
    for (auto it = xLoadTempPages.rbegin(); it != xLoadTempPages.rend(); ++it) {
        FolderItem& page = *it;
        if (!page.Exists())
            continue;
        if (!page.Delete() || page.LastErrorCode() != 0)
            SystemLog::Write(QStringLiteral("Failed to delete temporary HTML file at: ") + page.NativePath());
    }
    xLoadTempPages.clear();
}

bool HTMLViewerZRQ::IsAvailable()
{
    return true;
}

bool HTMLViewerZRQ::LoadPage(const FolderItem& file)
{
    const RegularFile page(file.Path());
    if (page.State() != RegularFile::Status::Open || page.Size() > kLargestFile)
        return false;
    ShowFile(file, true);
    return true;
}

void HTMLViewerZRQ::LoadTemporaryPageZRQ(const QString& html)
{
    LoadTemporaryPageZRQ(html.toUtf8());
}

void HTMLViewerZRQ::LoadTemporaryPageZRQ(const QByteArray& bytesWithMark)
{
    FolderItemRef item = NewTemporaryItem();
    if (!item) {
        GlobalMethods::MsgBoxZRQ(kNoTemporaryItem, false, true);
        return;
    }
    // The file is whole or not there at all; one that could not be written is removed.
    if (const auto failure = AtomicFile::WriteWhole(item->Path(), bytesWithMark)) {
        item->Delete();
        GlobalMethods::MsgBoxZRQ(WriteFailedText(*failure), false, true);
        return;
    }
    if (!item->Exists()) {
        GlobalMethods::MsgBoxZRQ(kTemporaryPageMissing, false, true);
        return;
    }
    try {
        // A temporary page may show only what it holds itself: its folder is everyone's.
        ShowFile(*item, false);
    } catch (...) {
        item->Delete();
        throw;
    }
    xLoadTempPages.push_back(*item);
}

void HTMLViewerZRQ::ShowFile(const FolderItem& file, bool neighboursAllowed)
{
    const QFileInfo info(file.NativePath());
    pageFolder_ = neighboursAllowed ? info.absolutePath() : QString();
    page_ = QUrl::fromLocalFile(info.absoluteFilePath());
    setSource(page_, QTextDocument::HtmlResource);
}

bool HTMLViewerZRQ::IsAllowedResource(const QUrl& url) const
{
    if (pageFolder_.isEmpty() || !url.isLocalFile())
        return false;
    // Only files inside the page's own folder, however the address is spelt.
    const QString path = QFileInfo(url.toLocalFile()).canonicalFilePath();
    const QString folder = QFileInfo(pageFolder_).canonicalFilePath();
    return !path.isEmpty() && !folder.isEmpty() && path.startsWith(folder + QLatin1Char('/'));
}

QVariant HTMLViewerZRQ::loadResource(int type, const QUrl& name)
{
    return PageResource(type, name);
}

QVariant HTMLViewerZRQ::PageResource(int type, const QUrl& name) const
{
    // The page itself, what it holds, and for a file of the program the files beside it;
    // nothing from the network.
    const bool allowed = (type == QTextDocument::HtmlResource && name == page_) || IsAllowedResource(name);
    if (name.scheme() == QLatin1String("data"))
        return DataUrlBytes(name);
    if (!allowed)
        return {};
    const std::optional<QByteArray> bytes = ReadableFile(name.toLocalFile().toStdString());
    if (!bytes)
        return {};
    return *bytes;
}

void HTMLViewerZRQ::FollowLink(const QUrl& url)
{
    if (url.isRelative() && url.path().isEmpty() && url.hasFragment()) {
        scrollToAnchor(url.fragment());
        return;
    }
    const QUrl target = page_.resolved(url);
    if (target.scheme() == QLatin1String("http") || target.scheme() == QLatin1String("https") ||
        target.scheme() == QLatin1String("mailto")) {
        UrlOpener::ShowURL(target.toString());
        Q_EMIT LinkOpened(target);
    }
}

// --- menus ---------------------------------------------------------------------------------

void HTMLViewerZRQ::EnableMenuItems()
{
    if (MenuItem* item = EditCopy())
        item->SetEnabled(textCursor().hasSelection());
    if (MenuItem* item = EditSelectAll())
        item->SetEnabled(!document()->isEmpty());
}

bool HTMLViewerZRQ::MenuCommand(const MenuItem& item)
{
    if (item.Name == QLatin1String("EditCopy")) {
        copy();
        return true;
    }
    if (item.Name == QLatin1String("EditSelectAll")) {
        selectAll();
        return true;
    }
    return item.Name == QLatin1String("EditCut") || item.Name == QLatin1String("EditPaste") ||
           item.Name == QLatin1String("EditClear");
}
