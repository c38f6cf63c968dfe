#pragma once

#include "platform/Picture.h"

#include <QString>
#include <vector>

// The pictures the program draws, one accessor per file in the bundle's Resources folder. An
// accessor loads its file on its first successful call and from then on hands out that same
// picture object, so callers may compare pictures by identity (the game tells a present's stage
// and a house's delivered look that way). While the file cannot be loaded it returns nullptr and
// tries again at the next call. Twins drawn on double-resolution screens have their own
// accessors ending in "2x"; callers join a picture and its twin in a picture pair.
//
// An accessor is named after its file: the name without the extension and without "@" and "-"
// ("picSantaRing-old.png" belongs to picSantaRingold, "picExit@2x.png" to picExit2x).
//
// Main thread only. An accessor raises NilObjectException when the program's own location is
// unknown (no application object and no bundle folder set).
namespace ProjectPictures {

using Accessor = PicturePtr (*)();

// One picture file and the accessor that keeps it.
struct PictureFile {
    const char* accessorName;
    const char* fileName;
    Accessor accessor;
};

// Every picture file of the Resources folder with its accessor, by family.
const std::vector<PictureFile>& AllPictureFiles();

// The accessor name that belongs to a file name.
QString AccessorNameFor(const QString& fileName);

// Starts reading the files (file names in the Resources folder) on threads of their own, so
// that the start-up's other work goes on meanwhile: the first call of a file's accessor takes
// its picture from there, waiting for the rest of the reading if need be. Nothing changes for
// a file that cannot be read: its accessor reads it again itself. Main thread only.
void ReadAhead(const std::vector<const char*>& fileNames);

// Forgets every kept picture, so that each accessor reads its file again at its next call
// (for a test that gives the program another bundle).
void ForgetKeptPictures();

// Title window and high-score window: backdrops and the title's three buttons.
PicturePtr picTitle();
PicturePtr picTitle2x();
PicturePtr picStart();
PicturePtr picStart2x();
PicturePtr picHighScores();
PicturePtr picHighScores2x();
PicturePtr picExit();
PicturePtr picExit2x();
PicturePtr picHighScoreBack();
PicturePtr picHighScoreBack2x();

// Houses 1 to 8 and their looks after a delivery (50 x 50 tiles).
PicturePtr picHouse1();
PicturePtr picHouse2();
PicturePtr picHouse3();
PicturePtr picHouse4();
PicturePtr picHouse5();
PicturePtr picHouse6();
PicturePtr picHouse7();
PicturePtr picHouse8();
PicturePtr picHouse1b();
PicturePtr picHouse2b();
PicturePtr picHouse3b();
PicturePtr picHouse4b();
PicturePtr picHouse5b();
PicturePtr picHouse6b();
PicturePtr picHouse7b();
PicturePtr picHouse8b();

// Road tiles; the capitals name the sides the road reaches: Up, Down, Left, Right.
PicturePtr picRoadVert();
PicturePtr picRoadHoriz();
PicturePtr picRoadDLR();
PicturePtr picRoadULR();
PicturePtr picRoadUDL();
PicturePtr picRoadUDR();
PicturePtr picRoadDL();
PicturePtr picRoadDR();
PicturePtr picRoadUL();
PicturePtr picRoadUR();
PicturePtr picRoadFourWay();

// Enemy planes.
PicturePtr picPlane1();
PicturePtr picPlane2();
PicturePtr picPlane3();
PicturePtr picPlane4();
PicturePtr picPlane5();

// A falling present, from just dropped (1) to landed (5).
PicturePtr picPresent1();
PicturePtr picPresent2();
PicturePtr picPresent3();
PicturePtr picPresent4();
PicturePtr picPresent5();

// The sleigh, its blink look and the two drop-zone rings.
PicturePtr picSanta();
PicturePtr picSanta2();
PicturePtr picSantaRing();
PicturePtr picSantaRingold();

// Snow tiles.
PicturePtr picSnowField();
PicturePtr picSnowAngel1();
PicturePtr picSnowAngel2();
PicturePtr picSnowAngel3();
PicturePtr picIgloo();

// Tree tiles.
PicturePtr picTree1();
PicturePtr picTree2();
PicturePtr picTree3();
PicturePtr picTree4();
PicturePtr picTree5();
PicturePtr picTree6();

// Toolbar icons of the level editor and the preferences window.
PicturePtr picToolbarSaveToDisk();
PicturePtr picToolbarSaveToDisk2x();
PicturePtr picToolbarOpen();
PicturePtr picToolbarOpen2x();
PicturePtr picToolbarRevert();
PicturePtr picToolbarRevert2x();
PicturePtr picToolbarDelete();
PicturePtr picToolbarDelete2x();
PicturePtr picToolbarAddButton();
PicturePtr picToolbarAddButton2x();
PicturePtr picToolbarEnemies();
PicturePtr picToolbarEnemies2x();
PicturePtr picToolbarPreviousLevel();
PicturePtr picToolbarPreviousLevel2x();
PicturePtr picToolbarNextLevel();
PicturePtr picToolbarNextLevel2x();
PicturePtr picToolbarGeneral();
PicturePtr picToolbarGeneral2x();
PicturePtr picToolbarSoftwareUpdate();
PicturePtr picToolbarSoftwareUpdate2x();
PicturePtr picToolbarDebug();
PicturePtr picToolbarDebug2x();

// Glyphs of the level details sheet.
PicturePtr picGlyphAdd();
PicturePtr picGlyphAdd2x();
PicturePtr picGlyphRemove();
PicturePtr picGlyphRemove2x();

// Setup assistant: the large icon and the step markers.
PicturePtr picAppIcon_384x384();
PicturePtr picAppIcon_384x3842x();
PicturePtr picSetupActive();
PicturePtr picSetupActive2x();
PicturePtr picSetupFinished();
PicturePtr picSetupFinished2x();
PicturePtr picSetupFinishedNot();
PicturePtr picSetupFinishedNot2x();

// Bug reporter.
PicturePtr picReportABug();
PicturePtr picReportABug2x();
PicturePtr picSmile128();
PicturePtr picSmile1282x();

// Control decorations.
PicturePtr picAppIcon();
PicturePtr picAppIcon2x();
PicturePtr picBorderlessResizer();
PicturePtr picBorderlessResizer2x();
PicturePtr picPopupArrows();
PicturePtr picPopupArrows2x();

}  // namespace ProjectPictures
