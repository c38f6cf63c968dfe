#pragma once

#include "windowing/WindowZRQ.h"

#include <QDate>
#include <QString>

class ApplicationIconCanvas;
class QKeyEvent;
class QLabel;

// The about box: the program's icon, name, version, what the game is about and the rights
// notice. Not modal; it closes with its close box, Escape or File > Close, and is destroyed
// when it closes. It never appears in the Window menu.
class wndAbout : public WindowZRQ {
    Q_OBJECT
public:
    wndAbout();

    ApplicationIconCanvas* cvsAppIcon() const { return cvsAppIcon_; }
    QLabel* lblAppName() const { return lblAppName_; }
    QLabel* lblAppVersion() const { return lblAppVersion_; }
    QLabel* lblAppInfo() const { return lblAppInfo_; }
    QLabel* lblCopyright() const { return lblCopyright_; }

    // The two lines of the rights notice for a day: the span of years ends with that day's
    // year, written with four digits.
    static QString RightsNotice(const QDate& today);
    // The maker's name as the notice shows it: one unbreakable run.
    static QString MakerName();
    // "Version " and the short version string.
    static QString VersionText(const QString& shortVersion);

    // The typed key: Escape closes the window and counts as handled; other keys do not.
    bool Event_KeyDown(const QString& key);

protected:
    void Layout() override;
    void CreateControls() override;
    void AddMenuHandlers() override;
    void Event_Open() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateControls0();

    ApplicationIconCanvas* cvsAppIcon_ = nullptr;
    QLabel* lblAppName_ = nullptr;
    QLabel* lblAppVersion_ = nullptr;
    QLabel* lblAppInfo_ = nullptr;
    QLabel* lblCopyright_ = nullptr;
};
