#pragma once

#include "app/PreferenceTestSupport.h"
#include "game/DravelLevel.h"
#include "setup/WindowWatcher.h"
#include "support/MessageRecorder.h"
#include "support/ScriptedFilePanel.h"
#include "support/TempDir.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

class QAction;
class QMessageBox;
class ToolButton;
class wndDetails;
class wndLevelEditor;

// While it lives, every question box that shows is read and then answered with the button of
// the caption, as the user would click it.
class AnsweredQuestions {
public:
    struct Question {
        QString Text;
        QString Explanation;
        QStringList Buttons;  // captions, in the box's order
        QString DefaultButton;
        QString EscapeButton;
    };

    explicit AnsweredQuestions(const QString& caption);
    const QList<Question>& Asked() const { return asked_; }

private:
    void Answer(QMessageBox& box);

    QString caption_;
    QList<Question> asked_;
    WindowWatcher<QMessageBox> watcher_;
};

// The level editor on the test display, opened as the program opens it (File > Level Editor),
// with a private preference store, the file panels answered by the test and every message to
// the user recorded. Every editor and sheet goes at the end.
class EditorFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Chooses File > Level Editor and answers the editor in front.
    wndLevelEditor* OpenEditor();
    // The menu bar's enabling pass, as it runs before a menu opens.
    static void RunEnablingPass();
    // The open editors and details sheets.
    static QList<wndLevelEditor*> OpenEditors();
    static QList<wndDetails*> OpenSheets();

    // The toolbar button of that name.
    ToolButton* Button(const QString& name) const;
    // Presses the toolbar button of that name with the mouse.
    void Press(const QString& name) const;
    // Clicks a grid cell (with the modifiers held).
    void ClickCell(int row, int column, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;
    // The grid's codes, one string per row, as the cell tags hold them.
    QStringList GridRows() const;
    // The grid as the screen shows it.
    QImage GridPicture() const;
    // Whether the grid shows the picture at a cell's place.
    bool CellShows(const QImage& grid, int row, int column, const QImage& picture) const;

    // Gives the editor a level set and shows its first level.
    void GiveLevels(const QList<DravelLevel>& levels, int show = 0, int select = -1);
    // A level of the name with the rows.
    static DravelLevel Level(const QString& note, const QStringList& rows, const QList<std::int32_t>& planes = {});
    // The headers of what the user was told.
    QStringList MessageHeaders() const;

    std::unique_ptr<PreferenceFolders> prefs;
    std::unique_ptr<MessageRecorder> messages;
    std::unique_ptr<ScriptedFilePanel> panels;
    TempDir files;
    wndLevelEditor* editor = nullptr;
};
