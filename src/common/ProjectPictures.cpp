/*
 * Hands out the program's bundled pictures, each loaded at its first use and then kept, so that
 * later calls give the same picture. An accessor passes its own static pointer and its file name
 * to Keep, which tries the kept picture, then the files read ahead, then the disk. ReadAhead,
 * called before the accessors of its files, moves their decoding to a worker thread.
 * ForgetKeptPictures empties both lists and the kept pointers, so that loading starts afresh. None
 * of this state has a lock, so accessors, ReadAhead and ForgetKeptPictures must not run at the
 * same time.
 */
#include "common/ProjectPictures.h"

#include "platform/FolderItemExtension.h"
#include "platform/RuntimeException.h"

#include <filesystem>
#include <future>
#include <string>

namespace ProjectPictures {
namespace {

// Every accessor's kept picture, so that they can all be forgotten at once.
std::vector<PicturePtr*>& KeptPictures()
{
    // Holds the addresses of the accessors' static pointers, not pictures. Those statics do not
    // move, so an address stays usable during the run, and a reset through it empties the
    // accessor's own pointer.
    static std::vector<PicturePtr*> kept;
    return kept;
}

// Files being read ahead, each list by a thread of its own, one file after the other.
struct ReadAheadBatch {
    // The name at index i belongs to the picture at index i of the result. A taken name is emptied
    // rather than erased, since erasing it would shift the later names away from their pictures.
    std::vector<std::string> fileNames;
    // A shared_future can be asked for its result again and again, where a plain future gives it
    // once. That matters because the files of one batch are taken one by one, by different
    // accessors.
    std::shared_future<std::vector<PicturePtr>> pictures;
};

// A batch stays in this list after its files are taken, and with it the batch's own references to
// its pictures, until ForgetKeptPictures clears the list.
std::vector<ReadAheadBatch>& ReadsAhead()
{
    // Each batch holds the only future of its std::async task, and destroying that future waits
    // for the task. So removing a batch, or destroying this list at program exit, blocks until its
    // thread has ended.
    static std::vector<ReadAheadBatch> reads;
    return reads;
}

// The picture of a file read ahead, once its thread is done with it; nullptr when the file
// was not read ahead or could not be read then. A file is taken once.
PicturePtr TakeReadAhead(const char* fileName)
{
    // Only names are compared here, so a file that is in no batch is answered without waiting for
    // a thread. With a batch of "picTitle.jpg" and "picStart.png", a search for "picStart.png"
    // matches at i = 1 and gives the second picture of the result. If two batches name the same
    // file, the earlier batch is used first.
    for (ReadAheadBatch& batch : ReadsAhead())
        for (std::size_t i = 0; i < batch.fileNames.size(); ++i)
            if (batch.fileNames[i] == fileName) {
                // Emptied before the wait below, so the entry counts as taken even if get throws.
                // The accessor's next call then does not match this entry again.
                batch.fileNames[i].clear();
                // Waits for the whole batch, not just for this file: with ten files in a list,
                // asking for the first one waits until all ten are decoded. An exception that
                // ended the worker comes out here, in the accessor's caller.
                return batch.pictures.get()[i];
            }
    return nullptr;
}

// The one accessor procedure. The kept picture belongs to the calling accessor alone; it is
// written once, at the first call that reads the file, and not released during the run.
PicturePtr Keep(PicturePtr& kept, const char* fileName)
{
    // The usual path after the first load: neither the bundle folder nor the lists are looked at,
    // and each caller gets the same picture, which code comparing pictures by identity relies on.
    if (kept)
        return kept;
    // A missing bundle folder is an error of the whole installation and throws, while a single
    // missing file only gives nullptr. The test stands before both ways of loading, so the two
    // behave alike.
    if (!FolderItemExtension::BundleFolder())
        throw NilObjectException(QStringLiteral("The program's own folder could not be found."));
    // nullptr here can mean that the file was not read ahead, that it was already taken or that
    // its reading failed. All three continue with a direct read below, so a failed read-ahead
    // costs one more attempt and is not final.
    kept = TakeReadAhead(fileName);
    if (kept) {
        // Registered only when a picture was stored. The early return at the top keeps a filled
        // pointer from coming here again, so an address is entered once between two calls of
        // ForgetKeptPictures.
        KeptPictures().push_back(&kept);
        return kept;
    }
    const FolderItemRef file = FolderItemExtension::GetLocalSupportFile(false, {QString::fromLatin1(fileName)});
    // No file reference means there is no path to open; kept stays empty and unregistered.
    if (!file)
        return nullptr;
    // Open gives nullptr for a missing, unreadable or undecodable file; the next call retries.
    kept = Picture::Open(file->Path());
    // An empty pointer is left out of the list, as there is nothing to forget; it is entered by
    // the later call that succeeds.
    if (kept)
        KeptPictures().push_back(&kept);
    return kept;
}

}  // namespace

// Starts one worker for the whole list and returns without waiting for it. The names must be
// spelled exactly as the accessors spell them, "@2x" and extension included, because TakeReadAhead
// finds a picture by comparing these strings. The kept pictures are not consulted, so a file whose
// picture is already kept is decoded again without being used.
void ReadAhead(const std::vector<const char*>& fileNames)
{
    // Reading ahead is only a head start, so a missing bundle folder is passed over quietly here;
    // the first accessor that has to load a picture reports it by throwing.
    if (!FolderItemExtension::BundleFolder())
        return;
    ReadAheadBatch batch;
    // The paths are worked out on the calling thread, and the worker gets its own copy of the list
    // through the lambda's capture. It can therefore go on reading after this function has
    // returned and its local list is gone.
    std::vector<std::filesystem::path> paths;
    for (const char* fileName : fileNames) {
        const FolderItemRef file = FolderItemExtension::GetLocalSupportFile(false, {QString::fromLatin1(fileName)});
        // Both lists grow by one entry on each pass, whether or not the file was found. Skipping a
        // missing file in only one of them would pair every later name with the wrong picture.
        batch.fileNames.emplace_back(fileName);
        // An empty path marks a file that could not be located; the worker turns it into a
        // nullptr.
        paths.push_back(file ? file->Path() : std::filesystem::path());
    }
    // Decoding touches nothing but the files and new pictures; each is made ready to draw
    // too, so that the first frame converts none of them.
    batch.pictures = std::async(std::launch::async, [paths] {
        std::vector<PicturePtr> pictures;
        for (const std::filesystem::path& path : paths) {
            // One entry is added for each path, nullptr included, which keeps the result in step
            // with the names. If the second of three files is missing, the result is picture,
            // nullptr, picture, and the third name still finds its own.
            pictures.push_back(path.empty() ? nullptr : Picture::Open(path));
            // The entry just added may be nullptr, for an empty path or a file that Open could not
            // read, and must not be called through.
            if (pictures.back())
                pictures.back()->DrawingImage();
        }
        return pictures;
    });
    // The future has to outlive this function: were it destroyed here, its destructor would wait
    // for the worker and the call would block for the whole reading. Moving the batch into the
    // list keeps the future alive and lets the accessors find the names.
    ReadsAhead().push_back(std::move(batch));
}

// Afterwards an accessor loads its picture from the file again, at its next call. Copies of a
// picture pointer that callers hold are not touched, but a picture loaded later is a different
// object from theirs, so comparisons by identity between old and new fail.
void ForgetKeptPictures()
{
    // Waits for workers that are still reading, then drops their pictures, including those that no
    // accessor has taken. Left in place, such a picture would be handed out by the next accessor
    // call instead of a fresh read.
    ReadsAhead().clear();
    // Each entry points to the static inside an accessor, so the reset makes that accessor's next
    // call find it empty and load again.
    for (PicturePtr* kept : KeptPictures())
        kept->reset();
    // The accessors enter their addresses again when they next load; keeping the old entries would
    // add a second one for each.
    KeptPictures().clear();
}

QString AccessorNameFor(const QString& fileName)
{
    // The last dot is the one that counts: "a.b.png" is cut to "a.b".
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // Without a dot the index is -1, and for a name that starts with its only dot it is 0. Both
    // keep the whole name, so ".png" does not become empty.
    QString name = dot > 0 ? fileName.left(dot) : fileName;
    name.remove(QLatin1Char('@'));
    name.remove(QLatin1Char('-'));
    return name;
}

// The pointer is a static inside each accessor, so every picture has its own slot, empty until the
// first successful load. A new accessor needs this same form, a file name that is exact in case
// and extension, and a row in AllPictureFiles.
PicturePtr picTitle() { static PicturePtr kept; return Keep(kept, "picTitle.jpg"); }
PicturePtr picTitle2x() { static PicturePtr kept; return Keep(kept, "picTitle@2x.jpg"); }
PicturePtr picStart() { static PicturePtr kept; return Keep(kept, "picStart.png"); }
PicturePtr picStart2x() { static PicturePtr kept; return Keep(kept, "picStart@2x.png"); }
PicturePtr picHighScores() { static PicturePtr kept; return Keep(kept, "picHighScores.png"); }
PicturePtr picHighScores2x() { static PicturePtr kept; return Keep(kept, "picHighScores@2x.png"); }
PicturePtr picExit() { static PicturePtr kept; return Keep(kept, "picExit.png"); }
PicturePtr picExit2x() { static PicturePtr kept; return Keep(kept, "picExit@2x.png"); }
PicturePtr picHighScoreBack() { static PicturePtr kept; return Keep(kept, "picHighScoreBack.png"); }
PicturePtr picHighScoreBack2x() { static PicturePtr kept; return Keep(kept, "picHighScoreBack@2x.png"); }
// From here to picTree6 the pictures have no "@2x" accessor. A PictureZRQ made from one of them
// with nullptr as its second picture scales up the twin itself.
PicturePtr picHouse1() { static PicturePtr kept; return Keep(kept, "picHouse1.png"); }
PicturePtr picHouse2() { static PicturePtr kept; return Keep(kept, "picHouse2.png"); }
PicturePtr picHouse3() { static PicturePtr kept; return Keep(kept, "picHouse3.png"); }
PicturePtr picHouse4() { static PicturePtr kept; return Keep(kept, "picHouse4.png"); }
PicturePtr picHouse5() { static PicturePtr kept; return Keep(kept, "picHouse5.png"); }
PicturePtr picHouse6() { static PicturePtr kept; return Keep(kept, "picHouse6.png"); }
PicturePtr picHouse7() { static PicturePtr kept; return Keep(kept, "picHouse7.png"); }
PicturePtr picHouse8() { static PicturePtr kept; return Keep(kept, "picHouse8.png"); }
PicturePtr picHouse1b() { static PicturePtr kept; return Keep(kept, "picHouse1b.png"); }
PicturePtr picHouse2b() { static PicturePtr kept; return Keep(kept, "picHouse2b.png"); }
PicturePtr picHouse3b() { static PicturePtr kept; return Keep(kept, "picHouse3b.png"); }
PicturePtr picHouse4b() { static PicturePtr kept; return Keep(kept, "picHouse4b.png"); }
PicturePtr picHouse5b() { static PicturePtr kept; return Keep(kept, "picHouse5b.png"); }
PicturePtr picHouse6b() { static PicturePtr kept; return Keep(kept, "picHouse6b.png"); }
PicturePtr picHouse7b() { static PicturePtr kept; return Keep(kept, "picHouse7b.png"); }
PicturePtr picHouse8b() { static PicturePtr kept; return Keep(kept, "picHouse8b.png"); }
PicturePtr picRoadVert() { static PicturePtr kept; return Keep(kept, "picRoadVert.png"); }
PicturePtr picRoadHoriz() { static PicturePtr kept; return Keep(kept, "picRoadHoriz.png"); }
PicturePtr picRoadDLR() { static PicturePtr kept; return Keep(kept, "picRoadDLR.png"); }
PicturePtr picRoadULR() { static PicturePtr kept; return Keep(kept, "picRoadULR.png"); }
PicturePtr picRoadUDL() { static PicturePtr kept; return Keep(kept, "picRoadUDL.png"); }
PicturePtr picRoadUDR() { static PicturePtr kept; return Keep(kept, "picRoadUDR.png"); }
PicturePtr picRoadDL() { static PicturePtr kept; return Keep(kept, "picRoadDL.png"); }
PicturePtr picRoadDR() { static PicturePtr kept; return Keep(kept, "picRoadDR.png"); }
PicturePtr picRoadUL() { static PicturePtr kept; return Keep(kept, "picRoadUL.png"); }
PicturePtr picRoadUR() { static PicturePtr kept; return Keep(kept, "picRoadUR.png"); }
PicturePtr picRoadFourWay() { static PicturePtr kept; return Keep(kept, "picRoadFourWay.png"); }
PicturePtr picPlane1() { static PicturePtr kept; return Keep(kept, "picPlane1.png"); }
PicturePtr picPlane2() { static PicturePtr kept; return Keep(kept, "picPlane2.png"); }
PicturePtr picPlane3() { static PicturePtr kept; return Keep(kept, "picPlane3.png"); }
PicturePtr picPlane4() { static PicturePtr kept; return Keep(kept, "picPlane4.png"); }
PicturePtr picPlane5() { static PicturePtr kept; return Keep(kept, "picPlane5.png"); }
PicturePtr picPresent1() { static PicturePtr kept; return Keep(kept, "picPresent1.png"); }
PicturePtr picPresent2() { static PicturePtr kept; return Keep(kept, "picPresent2.png"); }
PicturePtr picPresent3() { static PicturePtr kept; return Keep(kept, "picPresent3.png"); }
PicturePtr picPresent4() { static PicturePtr kept; return Keep(kept, "picPresent4.png"); }
PicturePtr picPresent5() { static PicturePtr kept; return Keep(kept, "picPresent5.png"); }
PicturePtr picSanta() { static PicturePtr kept; return Keep(kept, "picSanta.png"); }
PicturePtr picSanta2() { static PicturePtr kept; return Keep(kept, "picSanta2.png"); }
PicturePtr picSantaRing() { static PicturePtr kept; return Keep(kept, "picSantaRing.png"); }
// The hyphen of the file name cannot stand in an identifier, so it is missing from the accessor's
// name.
PicturePtr picSantaRingold() { static PicturePtr kept; return Keep(kept, "picSantaRing-old.png"); }
PicturePtr picSnowField() { static PicturePtr kept; return Keep(kept, "picSnowField.png"); }
PicturePtr picSnowAngel1() { static PicturePtr kept; return Keep(kept, "picSnowAngel1.png"); }
PicturePtr picSnowAngel2() { static PicturePtr kept; return Keep(kept, "picSnowAngel2.png"); }
PicturePtr picSnowAngel3() { static PicturePtr kept; return Keep(kept, "picSnowAngel3.png"); }
PicturePtr picIgloo() { static PicturePtr kept; return Keep(kept, "picIgloo.png"); }
PicturePtr picTree1() { static PicturePtr kept; return Keep(kept, "picTree1.png"); }
PicturePtr picTree2() { static PicturePtr kept; return Keep(kept, "picTree2.png"); }
PicturePtr picTree3() { static PicturePtr kept; return Keep(kept, "picTree3.png"); }
PicturePtr picTree4() { static PicturePtr kept; return Keep(kept, "picTree4.png"); }
PicturePtr picTree5() { static PicturePtr kept; return Keep(kept, "picTree5.png"); }
PicturePtr picTree6() { static PicturePtr kept; return Keep(kept, "picTree6.png"); }
// From here on each picture comes as a pair, the normal one followed by its "@2x" twin.
PicturePtr picToolbarSaveToDisk() { static PicturePtr kept; return Keep(kept, "picToolbarSaveToDisk.png"); }
PicturePtr picToolbarSaveToDisk2x() { static PicturePtr kept; return Keep(kept, "picToolbarSaveToDisk@2x.png"); }
PicturePtr picToolbarOpen() { static PicturePtr kept; return Keep(kept, "picToolbarOpen.png"); }
PicturePtr picToolbarOpen2x() { static PicturePtr kept; return Keep(kept, "picToolbarOpen@2x.png"); }
PicturePtr picToolbarRevert() { static PicturePtr kept; return Keep(kept, "picToolbarRevert.png"); }
PicturePtr picToolbarRevert2x() { static PicturePtr kept; return Keep(kept, "picToolbarRevert@2x.png"); }
PicturePtr picToolbarDelete() { static PicturePtr kept; return Keep(kept, "picToolbarDelete.png"); }
PicturePtr picToolbarDelete2x() { static PicturePtr kept; return Keep(kept, "picToolbarDelete@2x.png"); }
PicturePtr picToolbarAddButton() { static PicturePtr kept; return Keep(kept, "picToolbarAddButton.png"); }
PicturePtr picToolbarAddButton2x() { static PicturePtr kept; return Keep(kept, "picToolbarAddButton@2x.png"); }
PicturePtr picToolbarEnemies() { static PicturePtr kept; return Keep(kept, "picToolbarEnemies.png"); }
PicturePtr picToolbarEnemies2x() { static PicturePtr kept; return Keep(kept, "picToolbarEnemies@2x.png"); }
PicturePtr picToolbarPreviousLevel() { static PicturePtr kept; return Keep(kept, "picToolbarPreviousLevel.png"); }
PicturePtr picToolbarPreviousLevel2x() { static PicturePtr kept; return Keep(kept, "picToolbarPreviousLevel@2x.png"); }
PicturePtr picToolbarNextLevel() { static PicturePtr kept; return Keep(kept, "picToolbarNextLevel.png"); }
PicturePtr picToolbarNextLevel2x() { static PicturePtr kept; return Keep(kept, "picToolbarNextLevel@2x.png"); }
PicturePtr picToolbarGeneral() { static PicturePtr kept; return Keep(kept, "picToolbarGeneral.png"); }
PicturePtr picToolbarGeneral2x() { static PicturePtr kept; return Keep(kept, "picToolbarGeneral@2x.png"); }
PicturePtr picToolbarSoftwareUpdate() { static PicturePtr kept; return Keep(kept, "picToolbarSoftwareUpdate.png"); }
PicturePtr picToolbarSoftwareUpdate2x() { static PicturePtr kept; return Keep(kept, "picToolbarSoftwareUpdate@2x.png"); }
PicturePtr picToolbarDebug() { static PicturePtr kept; return Keep(kept, "picToolbarDebug.png"); }
PicturePtr picToolbarDebug2x() { static PicturePtr kept; return Keep(kept, "picToolbarDebug@2x.png"); }
PicturePtr picGlyphAdd() { static PicturePtr kept; return Keep(kept, "picGlyphAdd.png"); }
PicturePtr picGlyphAdd2x() { static PicturePtr kept; return Keep(kept, "picGlyphAdd@2x.png"); }
PicturePtr picGlyphRemove() { static PicturePtr kept; return Keep(kept, "picGlyphRemove.png"); }
PicturePtr picGlyphRemove2x() { static PicturePtr kept; return Keep(kept, "picGlyphRemove@2x.png"); }
PicturePtr picAppIcon_384x384() { static PicturePtr kept; return Keep(kept, "picAppIcon_384x384.png"); }
// The name is "picAppIcon_384x384" followed by "2x"; the digits run together once the "@" is
// dropped.
PicturePtr picAppIcon_384x3842x() { static PicturePtr kept; return Keep(kept, "picAppIcon_384x384@2x.png"); }
PicturePtr picSetupActive() { static PicturePtr kept; return Keep(kept, "picSetupActive.png"); }
// The twin is a .tiff although the normal picture is a .png, so the extension of one cannot be
// derived from the other.
PicturePtr picSetupActive2x() { static PicturePtr kept; return Keep(kept, "picSetupActive@2x.tiff"); }
PicturePtr picSetupFinished() { static PicturePtr kept; return Keep(kept, "picSetupFinished.png"); }
PicturePtr picSetupFinished2x() { static PicturePtr kept; return Keep(kept, "picSetupFinished@2x.tiff"); }
// Here both files of the pair are .tiff.
PicturePtr picSetupFinishedNot() { static PicturePtr kept; return Keep(kept, "picSetupFinishedNot.tiff"); }
PicturePtr picSetupFinishedNot2x() { static PicturePtr kept; return Keep(kept, "picSetupFinishedNot@2x.tiff"); }
PicturePtr picReportABug() { static PicturePtr kept; return Keep(kept, "picReportABug.png"); }
PicturePtr picReportABug2x() { static PicturePtr kept; return Keep(kept, "picReportABug@2x.png"); }
PicturePtr picSmile128() { static PicturePtr kept; return Keep(kept, "picSmile128.png"); }
PicturePtr picSmile1282x() { static PicturePtr kept; return Keep(kept, "picSmile128@2x.png"); }
// This file, its twin and the two popup arrow files are also read by PendingProjectPictures, which
// loads them on each call instead of keeping them.
PicturePtr picAppIcon() { static PicturePtr kept; return Keep(kept, "picAppIcon.png"); }
PicturePtr picAppIcon2x() { static PicturePtr kept; return Keep(kept, "picAppIcon@2x.png"); }
PicturePtr picBorderlessResizer() { static PicturePtr kept; return Keep(kept, "picBorderlessResizer.png"); }
PicturePtr picBorderlessResizer2x() { static PicturePtr kept; return Keep(kept, "picBorderlessResizer@2x.png"); }
PicturePtr picPopupArrows() { static PicturePtr kept; return Keep(kept, "picPopupArrows.png"); }
PicturePtr picPopupArrows2x() { static PicturePtr kept; return Keep(kept, "picPopupArrows@2x.png"); }

const std::vector<PictureFile>& AllPictureFiles()
{
    // Built at the first call and shared by later ones. The rows hold the addresses of the
    // accessors, not their results, so building the table loads no picture; a file is read only
    // when a row's function is called.
    static const std::vector<PictureFile> files{
        {"picTitle", "picTitle.jpg", &picTitle},
        {"picTitle2x", "picTitle@2x.jpg", &picTitle2x},
        {"picStart", "picStart.png", &picStart},
        {"picStart2x", "picStart@2x.png", &picStart2x},
        {"picHighScores", "picHighScores.png", &picHighScores},
        {"picHighScores2x", "picHighScores@2x.png", &picHighScores2x},
        {"picExit", "picExit.png", &picExit},
        {"picExit2x", "picExit@2x.png", &picExit2x},
        {"picHighScoreBack", "picHighScoreBack.png", &picHighScoreBack},
        {"picHighScoreBack2x", "picHighScoreBack@2x.png", &picHighScoreBack2x},
        {"picHouse1", "picHouse1.png", &picHouse1},
        {"picHouse2", "picHouse2.png", &picHouse2},
        {"picHouse3", "picHouse3.png", &picHouse3},
        {"picHouse4", "picHouse4.png", &picHouse4},
        {"picHouse5", "picHouse5.png", &picHouse5},
        {"picHouse6", "picHouse6.png", &picHouse6},
        {"picHouse7", "picHouse7.png", &picHouse7},
        {"picHouse8", "picHouse8.png", &picHouse8},
        {"picHouse1b", "picHouse1b.png", &picHouse1b},
        {"picHouse2b", "picHouse2b.png", &picHouse2b},
        {"picHouse3b", "picHouse3b.png", &picHouse3b},
        {"picHouse4b", "picHouse4b.png", &picHouse4b},
        {"picHouse5b", "picHouse5b.png", &picHouse5b},
        {"picHouse6b", "picHouse6b.png", &picHouse6b},
        {"picHouse7b", "picHouse7b.png", &picHouse7b},
        {"picHouse8b", "picHouse8b.png", &picHouse8b},
        {"picRoadVert", "picRoadVert.png", &picRoadVert},
        {"picRoadHoriz", "picRoadHoriz.png", &picRoadHoriz},
        {"picRoadDLR", "picRoadDLR.png", &picRoadDLR},
        {"picRoadULR", "picRoadULR.png", &picRoadULR},
        {"picRoadUDL", "picRoadUDL.png", &picRoadUDL},
        {"picRoadUDR", "picRoadUDR.png", &picRoadUDR},
        {"picRoadDL", "picRoadDL.png", &picRoadDL},
        {"picRoadDR", "picRoadDR.png", &picRoadDR},
        {"picRoadUL", "picRoadUL.png", &picRoadUL},
        {"picRoadUR", "picRoadUR.png", &picRoadUR},
        {"picRoadFourWay", "picRoadFourWay.png", &picRoadFourWay},
        {"picPlane1", "picPlane1.png", &picPlane1},
        {"picPlane2", "picPlane2.png", &picPlane2},
        {"picPlane3", "picPlane3.png", &picPlane3},
        {"picPlane4", "picPlane4.png", &picPlane4},
        {"picPlane5", "picPlane5.png", &picPlane5},
        {"picPresent1", "picPresent1.png", &picPresent1},
        {"picPresent2", "picPresent2.png", &picPresent2},
        {"picPresent3", "picPresent3.png", &picPresent3},
        {"picPresent4", "picPresent4.png", &picPresent4},
        {"picPresent5", "picPresent5.png", &picPresent5},
        {"picSanta", "picSanta.png", &picSanta},
        {"picSanta2", "picSanta2.png", &picSanta2},
        {"picSantaRing", "picSantaRing.png", &picSantaRing},
        {"picSantaRingold", "picSantaRing-old.png", &picSantaRingold},
        {"picSnowField", "picSnowField.png", &picSnowField},
        {"picSnowAngel1", "picSnowAngel1.png", &picSnowAngel1},
        {"picSnowAngel2", "picSnowAngel2.png", &picSnowAngel2},
        {"picSnowAngel3", "picSnowAngel3.png", &picSnowAngel3},
        {"picIgloo", "picIgloo.png", &picIgloo},
        {"picTree1", "picTree1.png", &picTree1},
        {"picTree2", "picTree2.png", &picTree2},
        {"picTree3", "picTree3.png", &picTree3},
        {"picTree4", "picTree4.png", &picTree4},
        {"picTree5", "picTree5.png", &picTree5},
        {"picTree6", "picTree6.png", &picTree6},
        {"picToolbarSaveToDisk", "picToolbarSaveToDisk.png", &picToolbarSaveToDisk},
        {"picToolbarSaveToDisk2x", "picToolbarSaveToDisk@2x.png", &picToolbarSaveToDisk2x},
        {"picToolbarOpen", "picToolbarOpen.png", &picToolbarOpen},
        {"picToolbarOpen2x", "picToolbarOpen@2x.png", &picToolbarOpen2x},
        {"picToolbarRevert", "picToolbarRevert.png", &picToolbarRevert},
        {"picToolbarRevert2x", "picToolbarRevert@2x.png", &picToolbarRevert2x},
        {"picToolbarDelete", "picToolbarDelete.png", &picToolbarDelete},
        {"picToolbarDelete2x", "picToolbarDelete@2x.png", &picToolbarDelete2x},
        {"picToolbarAddButton", "picToolbarAddButton.png", &picToolbarAddButton},
        {"picToolbarAddButton2x", "picToolbarAddButton@2x.png", &picToolbarAddButton2x},
        {"picToolbarEnemies", "picToolbarEnemies.png", &picToolbarEnemies},
        {"picToolbarEnemies2x", "picToolbarEnemies@2x.png", &picToolbarEnemies2x},
        {"picToolbarPreviousLevel", "picToolbarPreviousLevel.png", &picToolbarPreviousLevel},
        {"picToolbarPreviousLevel2x", "picToolbarPreviousLevel@2x.png", &picToolbarPreviousLevel2x},
        {"picToolbarNextLevel", "picToolbarNextLevel.png", &picToolbarNextLevel},
        {"picToolbarNextLevel2x", "picToolbarNextLevel@2x.png", &picToolbarNextLevel2x},
        {"picToolbarGeneral", "picToolbarGeneral.png", &picToolbarGeneral},
        {"picToolbarGeneral2x", "picToolbarGeneral@2x.png", &picToolbarGeneral2x},
        {"picToolbarSoftwareUpdate", "picToolbarSoftwareUpdate.png", &picToolbarSoftwareUpdate},
        {"picToolbarSoftwareUpdate2x", "picToolbarSoftwareUpdate@2x.png", &picToolbarSoftwareUpdate2x},
        {"picToolbarDebug", "picToolbarDebug.png", &picToolbarDebug},
        {"picToolbarDebug2x", "picToolbarDebug@2x.png", &picToolbarDebug2x},
        {"picGlyphAdd", "picGlyphAdd.png", &picGlyphAdd},
        {"picGlyphAdd2x", "picGlyphAdd@2x.png", &picGlyphAdd2x},
        {"picGlyphRemove", "picGlyphRemove.png", &picGlyphRemove},
        {"picGlyphRemove2x", "picGlyphRemove@2x.png", &picGlyphRemove2x},
        {"picAppIcon_384x384", "picAppIcon_384x384.png", &picAppIcon_384x384},
        {"picAppIcon_384x3842x", "picAppIcon_384x384@2x.png", &picAppIcon_384x3842x},
        {"picSetupActive", "picSetupActive.png", &picSetupActive},
        {"picSetupActive2x", "picSetupActive@2x.tiff", &picSetupActive2x},
        {"picSetupFinished", "picSetupFinished.png", &picSetupFinished},
        {"picSetupFinished2x", "picSetupFinished@2x.tiff", &picSetupFinished2x},
        {"picSetupFinishedNot", "picSetupFinishedNot.tiff", &picSetupFinishedNot},
        {"picSetupFinishedNot2x", "picSetupFinishedNot@2x.tiff", &picSetupFinishedNot2x},
        {"picReportABug", "picReportABug.png", &picReportABug},
        {"picReportABug2x", "picReportABug@2x.png", &picReportABug2x},
        {"picSmile128", "picSmile128.png", &picSmile128},
        {"picSmile1282x", "picSmile128@2x.png", &picSmile1282x},
        {"picAppIcon", "picAppIcon.png", &picAppIcon},
        {"picAppIcon2x", "picAppIcon@2x.png", &picAppIcon2x},
        {"picBorderlessResizer", "picBorderlessResizer.png", &picBorderlessResizer},
        {"picBorderlessResizer2x", "picBorderlessResizer@2x.png", &picBorderlessResizer2x},
        {"picPopupArrows", "picPopupArrows.png", &picPopupArrows},
        {"picPopupArrows2x", "picPopupArrows@2x.png", &picPopupArrows2x},
    };
    // The reference stays valid during the run because the table is static and is not changed
    // after it is built.
    return files;
}

}  // namespace ProjectPictures
