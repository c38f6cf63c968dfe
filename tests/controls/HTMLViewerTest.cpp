/*
 * Tests the HTML viewer with real files in a temporary folder of the test's own. A page given as
 * text is first written to a private file there, then shown, and the file is deleted when the
 * viewer ends; pages on disk are loaded directly. Further tests make the disk full, the folder
 * missing or a file undeletable, and check the messages, the log and the page still shown. Others
 * check which links reach the browser and which pictures a page may load, using replaced services
 * and a local server that should see no connection.
 */
#include "controls/HTMLViewerZRQ.h"

#include "app/App.h"
#include "platform/MenuItem.h"
#include "platform/MenuItems.h"
#include "platform/PlatformServices.h"
#include "platform/UrlOpener.h"
#include "support/ChangeServices.h"
#include "support/FullDisk.h"
#include "support/LogCapture.h"
#include "support/MessageRecorder.h"
#include "support/NonRegularFiles.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QTcpServer>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// The temporary folder of the system, put somewhere of the test's own for one test.
class TemporaryFolder {
public:
    // qgetenv returns an empty value both for a variable that is unset and for one that is set but
    // empty, so was_ keeps the two apart. Both members read the old state before the body changes
    // it.
    explicit TemporaryFolder(const fs::path& path) : was_(qEnvironmentVariableIsSet("TMPDIR")), old_(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", path.c_str());
    }
    // Objects of this class may nest: the inner one ends first and puts back the folder of the
    // outer one.
    ~TemporaryFolder()
    {
        if (was_)
            qputenv("TMPDIR", old_);
        else
            qunsetenv("TMPDIR");
    }

private:
    bool was_;
    QByteArray old_;
};

// An entry named filler is left out, so it is not mistaken for a page file.
std::vector<fs::path> FilesIn(const fs::path& folder)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename() != "filler")
            files.push_back(entry.path());
    return files;
}

QByteArray Contents(const fs::path& file)
{
    QFile f(QString::fromStdString(file.string()));
    // The marker keeps a file that cannot be opened from passing as an empty page.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

class HTMLViewerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Held by pointer so that a test can end the viewer with reset() and look at what it
        // leaves behind.
        viewer = std::make_unique<HTMLViewerZRQ>();
        viewer->resize(300, 200);
        viewer->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer.get()));
    }

    QString Shown() const { return viewer->toPlainText(); }

    // The order of these members matters. The folder must exist before TMPDIR points to it, and
    // the viewer, declared last, goes first and deletes its files while the folder is still there.
    TempDir dir;
    TemporaryFolder temporary{dir.Path()};
    MessageRecorder messages;
    std::unique_ptr<HTMLViewerZRQ> viewer;
};

TEST_F(HTMLViewerTest, EachPageGetsAPrivateFileThatGoesWithTheViewer)
{
    viewer->LoadTemporaryPageZRQ(QStringLiteral("<html><body><p>First notice</p></body></html>"));
    EXPECT_EQ(Shown(), QStringLiteral("First notice"));
    viewer->LoadTemporaryPageZRQ(QStringLiteral("<p>Second notice \u2603</p>"));
    EXPECT_EQ(Shown(), QStringLiteral("Second notice \u2603"));

    // Showing the second page does not remove the file of the first; both stay until the viewer
    // ends.
    const std::vector<fs::path> files = FilesIn(dir.Path());
    ASSERT_EQ(files.size(), 2u);
    ASSERT_EQ(viewer->TemporaryPages().size(), 2u);
    EXPECT_EQ(Contents(viewer->TemporaryPages()[1].Path()), QStringLiteral("<p>Second notice \u2603</p>").toUtf8());
    for (const fs::path& file : files) {
        struct stat info {};
        ASSERT_EQ(::stat(file.c_str(), &info), 0);
        // The mask leaves the permission bits: 0600 lets the owner read and write, and nobody
        // else.
        EXPECT_EQ(info.st_mode & 0777, 0600u) << file;
    }
    EXPECT_TRUE(messages.Messages().isEmpty());

    viewer.reset();
    EXPECT_TRUE(FilesIn(dir.Path()).empty());
}

TEST_F(HTMLViewerTest, AnEmptyTextIsAnEmptyPage)
{
    viewer->LoadTemporaryPageZRQ(QString());
    // An empty text still gets its own file, and no error is shown for it.
    ASSERT_EQ(viewer->TemporaryPages().size(), 1u);
    EXPECT_EQ(Contents(viewer->TemporaryPages()[0].Path()), QByteArray());
    EXPECT_EQ(Shown(), QString());
    EXPECT_TRUE(messages.Messages().isEmpty());
}

TEST_F(HTMLViewerTest, ATextInUtf16KeepsItsByteOrderMark)
{
    const QString html = QStringLiteral("<p>Fr\u00f6hliche Weihnachten</p>");
    // FF FE is the byte order mark of little-endian UTF-16. utf16() gives the units in the
    // machine's own order, so mark and text agree on a little-endian machine.
    QByteArray bytes("\xFF\xFE", 2);
    bytes += QByteArray(reinterpret_cast<const char*>(html.utf16()), html.size() * 2);
    // Bytes are written to the file as they are, unlike a QString, which is stored as UTF-8.
    viewer->LoadTemporaryPageZRQ(bytes);
    ASSERT_EQ(viewer->TemporaryPages().size(), 1u);
    EXPECT_EQ(Contents(viewer->TemporaryPages()[0].Path()), bytes);
    EXPECT_EQ(Shown(), QStringLiteral("Fr\u00f6hliche Weihnachten"));
}

TEST_F(HTMLViewerTest, FilesGoneOrUndeletableAtTheEndAreSkippedOrLoggedOnce)
{
    for (const char* text : {"<p>a</p>", "<p>b</p>", "<p>c</p>"})
        viewer->LoadTemporaryPageZRQ(QString::fromLatin1(text));
    // A copy, because the viewer's own list is gone after reset().
    const std::vector<FolderItem> pages = viewer->TemporaryPages();
    ASSERT_EQ(pages.size(), 3u);
    fs::remove(pages[0].Path());  // someone else removed it
    // The second cannot be deleted: a folder with something inside stands in its place.
    fs::remove(pages[1].Path());
    // Makes a folder with the page file's name and another one inside it. Deleting a single file
    // or an empty folder fails on it.
    fs::create_directories(pages[1].Path() / "inside");

    LogCapture log;
    viewer.reset();
    // The missing first file is no failure and is not logged, and the failure of the second does
    // not keep the third from being deleted.
    ASSERT_EQ(log.Lines().size(), 1);
    EXPECT_EQ(log.Lines()[0], QStringLiteral("Failed to delete temporary HTML file at: ") + pages[1].NativePath());
    EXPECT_FALSE(fs::exists(pages[2].Path()));
}

TEST_F(HTMLViewerTest, WithoutATemporaryFolderTheUserIsToldAndThePageStays)
{
    viewer->LoadTemporaryPageZRQ(QStringLiteral("<p>kept</p>"));
    {
        // The block limits the missing folder to this one load; after it TMPDIR points to the
        // test's folder again.
        TemporaryFolder missing(dir.Path() / "no such folder");
        viewer->LoadTemporaryPageZRQ(QStringLiteral("<p>lost</p>"));
    }
    EXPECT_EQ(Shown(), QStringLiteral("kept"));
    ASSERT_EQ(messages.Messages().size(), 1);
    EXPECT_EQ(messages.Messages()[0].Header,
              QStringLiteral("Could not load temporary HTML page because a temporary item could not be allocated on "
                             "the startup disk."));
    EXPECT_EQ(messages.Messages()[0].Description, QStringLiteral("Please ensure you have permission to write to this disk."));
    EXPECT_TRUE(messages.Messages()[0].Modal);
    // The failed load adds no entry, so the list still holds the first page alone.
    EXPECT_EQ(viewer->TemporaryPages().size(), 1u);
}

TEST_F(HTMLViewerTest, OnAFullDiskThePageIsNotShownAndNoFileStays)
{
    viewer->LoadTemporaryPageZRQ(QStringLiteral("<p>kept</p>"));
    FullDisk disk;
    // Declared after the disk, so TMPDIR is put back before the disk goes away.
    TemporaryFolder full(disk.Path());
    disk.Fill();
    // A hundred thousand letters need far more room than a few spare bytes on the disk could give.
    viewer->LoadTemporaryPageZRQ(QStringLiteral("<p>") + QString(100000, QLatin1Char('x')) + QStringLiteral("</p>"));
    disk.MakeRoom();
    EXPECT_EQ(Shown(), QStringLiteral("kept"));
    ASSERT_EQ(messages.Messages().size(), 1);
    EXPECT_EQ(messages.Messages()[0].Header, QStringLiteral("There was en error writing to the destination file."));
    EXPECT_TRUE(messages.Messages()[0].Description.startsWith(QStringLiteral("Error Number: ")));
    // The file begun for the failed page has been removed again, so no half-written page is left.
    EXPECT_TRUE(FilesIn(disk.Path()).empty());
    EXPECT_EQ(viewer->TemporaryPages().size(), 1u);
}

TEST_F(HTMLViewerTest, LinksOpenInTheBrowserAndAPlaceInThePageScrolls)
{
    QStringList opened;
    // The function refers to the local list, so it is cleared as soon as the links have been
    // tried.
    ChangeServices<PlatformServices>([&](auto& services) {
        services.OpenUrl = [&](const QString& url) {
            opened << url;
            return true;
        };
    });
    viewer->LoadTemporaryPageZRQ(QStringLiteral("<p><a href=\"https://example.invalid/notes?v=2\">notes</a></p>"
                                                "<p><a href=\"#end\">end</a></p><p><a href=\"file:///etc/passwd\">f</a></p>"
                                                "<p><a name=\"end\">the end</a></p>"));
    const QString before = viewer->source().toString();
    // Emitting the signal runs the viewer's handling without needing a place to click. The web
    // address goes to the browser, "#end" stays within the page, and the file address goes
    // nowhere.
    for (const char* link : {"https://example.invalid/notes?v=2", "#end", "file:///etc/passwd"})
        Q_EMIT viewer->anchorClicked(QUrl(QString::fromLatin1(link)));
    ChangeServices<PlatformServices>([&](auto& services) { services.OpenUrl = {}; });
    EXPECT_EQ(opened, QStringList{"https://example.invalid/notes?v=2"});
    EXPECT_EQ(viewer->source().toString(), before);  // nothing loaded into the viewer

    // A real click on the first link.
    opened.clear();
    // Installed again, because the function was cleared after the first part.
    ChangeServices<PlatformServices>([&](auto& services) {
        services.OpenUrl = [&](const QString& url) {
            opened << url;
            return true;
        };
    });
    QTextCursor at(viewer->document());
    // Position 2 is inside the word "notes", the first link. cursorRect() answers in the
    // viewport's coordinates, so the click is sent to the viewport rather than the viewer.
    at.setPosition(2);
    const QPoint point = viewer->cursorRect(at).center();
    QTest::mouseClick(viewer->viewport(), Qt::LeftButton, {}, point);
    ChangeServices<PlatformServices>([&](auto& services) { services.OpenUrl = {}; });
    EXPECT_EQ(opened, QStringList{"https://example.invalid/notes?v=2"});
}

TEST_F(HTMLViewerTest, APageShowsWhatItHoldsAndFetchesNothing)
{
    QTcpServer server;
    // No port is given, so the system picks a free one, and the address below is built from it.
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const QString remote = QStringLiteral("http://127.0.0.1:%1/picture.png").arg(server.serverPort());
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        red.save(&buffer, "PNG");
    }
    const QString embedded = QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
    const fs::path local = dir.WriteFile("secret.png", png);
    // The same picture is offered three ways: from the server, inside the page as data, and as a
    // local file. Just the embedded one may load.
    viewer->LoadTemporaryPageZRQ(QStringLiteral("<img src=\"%1\"><img src=\"%2\"><img src=\"%3\">")
                                     .arg(remote, embedded, QUrl::fromLocalFile(QString::fromStdString(local.string())).toString()));
    // No request comes while the page loads and lays out.
    EXPECT_FALSE(QTest::qWaitFor([&] { return server.hasPendingConnections(); }, 300));
    EXPECT_FALSE(server.waitForNewConnection(100));

    QTextDocument* document = viewer->document();
    // An invalid variant means that the viewer gave the document no data for the address.
    EXPECT_FALSE(document->resource(QTextDocument::ImageResource, QUrl(remote)).isValid());
    EXPECT_TRUE(document->resource(QTextDocument::ImageResource, QUrl(embedded)).isValid());
    EXPECT_FALSE(document->resource(QTextDocument::ImageResource, QUrl::fromLocalFile(QString::fromStdString(local.string())))
                     .isValid());
}

TEST_F(HTMLViewerTest, AFileOfTheProgramMayShowThePicturesBesideIt)
{
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    const fs::path folder = dir.MakeFolder("HTML");
    ASSERT_TRUE(red.save(QString::fromStdString((folder / "logo.png").string())));
    const fs::path page = dir.WriteFile("HTML/releasenotes.html", "<h1>Release notes</h1><img src=\"logo.png\">");
    // Unlike a temporary page, a page loaded from disk may use pictures in its own folder, so the
    // relative logo.png is found.
    viewer->LoadPage(FolderItem(page));
    EXPECT_TRUE(Shown().startsWith(QStringLiteral("Release notes")));
    EXPECT_TRUE(viewer->document()
                    ->resource(QTextDocument::ImageResource, QUrl::fromLocalFile(QString::fromStdString((folder / "logo.png").string())))
                    .isValid());
    // This address lies outside the page's folder and is refused.
    EXPECT_FALSE(viewer->document()->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("file:///etc/hostname"))).isValid());
    EXPECT_TRUE(viewer->TemporaryPages().empty());
}

TEST_F(HTMLViewerTest, APageOrPictureThatIsNoRegularFileOrHugeIsNotRead)
{
    const fs::path folder = dir.MakeFolder("HTML");
    // Opening a pipe for reading normally blocks until a writer comes, so a viewer that simply
    // opened it would hang. ReaderWaited tells whether that was tried.
    const PipeWithoutWriter picture(folder / "logo.png");
    // Sparse: no room on the disk, but read whole it would fill the memory.
    const fs::path huge = dir.WriteFile("HTML/huge.png", "\x89PNG");
    // The cast comes before the multiplication so that it is done in the wide type and cannot
    // overflow a narrower one.
    fs::resize_file(huge, std::uintmax_t(HTMLViewerZRQ::kLargestFile) * 4);
    const fs::path page =
        dir.WriteFile("HTML/releasenotes.html", "<h1>Release notes</h1><img src=\"logo.png\"><img src=\"huge.png\">");
    // The two refused pictures do not keep the page itself from loading.
    ASSERT_TRUE(viewer->LoadPage(FolderItem(page)));
    EXPECT_TRUE(Shown().startsWith(QStringLiteral("Release notes")));
    for (const char* name : {"logo.png", "huge.png"}) {
        const QUrl address = QUrl::fromLocalFile(QString::fromStdString((folder / name).string()));
        EXPECT_FALSE(viewer->document()->resource(QTextDocument::ImageResource, address).isValid()) << name;
    }
    EXPECT_FALSE(picture.ReaderWaited());

    // A page that cannot be read is not shown: the viewer keeps the page it showed.
    const PipeWithoutWriter pipePage(folder / "pipe.html");
    EXPECT_FALSE(viewer->LoadPage(FolderItem(folder / "pipe.html")));
    EXPECT_FALSE(pipePage.ReaderWaited());
    const fs::path hugePage = dir.WriteFile("HTML/huge.html", "<h1>Huge</h1>");
    // One byte past the limit is enough for the page to be refused.
    fs::resize_file(hugePage, std::uintmax_t(HTMLViewerZRQ::kLargestFile) + 1);
    EXPECT_FALSE(viewer->LoadPage(FolderItem(hugePage)));
    EXPECT_TRUE(Shown().startsWith(QStringLiteral("Release notes")));
}

TEST_F(HTMLViewerTest, TheEditMenuCopiesAndSelectsButEditsNothing)
{
    viewer->LoadTemporaryPageZRQ(QStringLiteral("<p>Merry Christmas</p>"));
    MenuItem* copy = EditCopy();
    MenuItem* selectAll = EditSelectAll();
    ASSERT_TRUE(copy && selectAll);
    viewer->EnableMenuItems();
    // Nothing is selected yet, so Copy is off. The states change when EnableMenuItems runs, which
    // is why it is called again after Select All.
    EXPECT_FALSE(copy->Enabled());
    EXPECT_TRUE(selectAll->Enabled());
    EXPECT_TRUE(viewer->MenuCommand(*selectAll));
    viewer->EnableMenuItems();
    EXPECT_TRUE(copy->Enabled());
    // Emptied first, so the text found afterwards must come from Copy.
    QApplication::clipboard()->clear();
    EXPECT_TRUE(viewer->MenuCommand(*copy));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Merry Christmas"));
    // The viewer takes these commands and returns true, but the page stays as it was, even for
    // Paste with text on the clipboard. Undo returns false: it is not handled here.
    for (MenuItem* item : {EditCut(), EditPaste(), EditClear()}) {
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(viewer->MenuCommand(*item));
    }
    EXPECT_EQ(Shown(), QStringLiteral("Merry Christmas"));
    EXPECT_FALSE(viewer->MenuCommand(*EditUndo()));
}

}  // namespace
