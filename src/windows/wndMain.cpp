#include "windows/wndMain.h"

#include "files/FileTypes.h"
#include "game/LocalSounds.h"
#include "platform/MenuItems.h"
#include "common/GlobalImages.h"
#include "common/PictureZRQ.h"
#include "common/ProjectPictures.h"
#include "common/TitleMusic.h"
#include "common/UniversalExtensionWidgets.h"
#include "controls/ButtonCanvasZRQ.h"
#include "files/OpenPanel.h"
#include "platform/MenuBar.h"
#include "platform/RunningApplication.h"
#include "platform/MenuItem.h"
#include "platform/MoviePlayer.h"
#include "platform/RuntimeException.h"
#include "windows/CoreEngine.h"
#include "windows/FullScreenWindow.h"
#include "windowing/CoveredWindowBuffer.h"
#include "windowing/WindowArrangement.h"
#include "windows/PressedIcon.h"
#include "windows/StageGeometry.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>

namespace {

using StageGeometry::TitleButton;

// Icon, a separate but equal disabled icon (an inactive button looks like an active one),
// and the tinted pressed icon, the normal picture's tint made first. The tints are made at the
// event loop's first turn, while the window system is still mapping the title window, so that
// building the window does not wait for pictures its first frame does not show; no press can
// come before them, as the window's input is read only after that turn's posted calls.
void FillIcons(ButtonCanvasZRQ* button, const PicturePtr& picture, const PicturePtr& picture2x)
{
    button->Icon = std::make_shared<PictureZRQ>(picture, picture2x);
    button->IconDisabled = std::make_shared<PictureZRQ>(picture, picture2x);
    QMetaObject::invokeMethod(
        button,
        [button, picture, picture2x] {
            PicturePtr pressed = PressedIcon::MakePressed(picture);
            PicturePtr pressed2x = PressedIcon::MakePressed(picture2x);
            button->IconPressed = std::make_shared<PictureZRQ>(std::move(pressed), std::move(pressed2x));
        },
        Qt::QueuedConnection);
}

void HoverSound()
{
    LocalSounds::PlayEffect(LocalSounds::sndHover());
}

}  // namespace

wndMain::wndMain()
{
    setObjectName(QStringLiteral("wndMain"));
    setAttribute(Qt::WA_DeleteOnClose);
}

wndMain::~wndMain() = default;

void wndMain::Layout()
{
    FullScreenWindow::Layout(*this, true);
    // Filling the screen, it would bury every other window of the program once clicked.
    WindowArrangement::SetKeepsBehind(this, true);
    // A game's window covers it whole for as long as the game runs: its screen-sized picture
    // is given back meanwhile.
    new CoveredWindowBuffer(this);
    if (RunningApplication* app = RunningApplication::Current(); app && app->CurrentMenuBar()) {
        menuBar_ = app->CurrentMenuBar()->CreateWidget(this);
        // The window's black is for its backdrop, not for the menus: they keep the
        // application's colours, set role by role so that the window's do not pass down.
        const QPalette standard = QApplication::palette();
        QPalette menus = menuBar_->palette();
        for (QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText, QPalette::Button,
                                         QPalette::ButtonText, QPalette::Base, QPalette::Text,
                                         QPalette::Highlight, QPalette::HighlightedText})
            menus.setColor(role, standard.color(role));
        menuBar_->setPalette(menus);
        menuBar_->setAutoFillBackground(true);
        menuBar_->hide();
    }
}

void wndMain::setVisible(bool visible)
{
    WindowZRQ::setVisible(visible);
    if (visible)
        RevealMenuBar();
}

void wndMain::RevealMenuBar()
{
    if (!menuBar_ || !menuBar_->isHidden())
        return;
    menuBar_->setGeometry(0, 0, width(), menuBar_->sizeHint().height());
    menuBar_->show();
}

void wndMain::CreateControls()
{
    _CreateControls0();
}

ButtonCanvasZRQ* wndMain::CreateButton(const char* name, int tabIndex)
{
    auto* button = new ButtonCanvasZRQ(cvsMain_);
    button->setObjectName(QString::fromLatin1(name));
    button->SetEraseBackground(false);
    button->setFocusPolicy(Qt::NoFocus);
    button->setProperty("TabIndex", tabIndex);
    return button;
}

void wndMain::_CreateControls0()
{
    movMusic_ = new MoviePlayer(this);
    movMusic_->setObjectName(QStringLiteral("movMusic"));
    movMusic_->setGeometry(-44, -52, 32, 32);
    movMusic_->SetLooping(true);
    // The title music follows its switch and the game's requests from the moment the window
    // exists; of several title windows only the first visible one plays.
    connect(&TitleMusic::Shared(), &TitleMusic::Switched, this, [this](bool on) { FollowTitleMusic(!on); });
    connect(&TitleMusic::Shared(), &TitleMusic::RestartAsked, this, [this] { FollowTitleMusic(false); });

    // The stage draws nothing of its own: the window's backdrop shows through it.
    cvsMain_ = new QWidget(this);
    cvsMain_->setObjectName(QStringLiteral("cvsMain"));
    cvsMain_->setGeometry(QRect(QPoint(0, 0), StageGeometry::kStageSize));
    cvsMain_->setFocusPolicy(Qt::NoFocus);

    cvsExit_ = CreateButton("cvsExit", 0);
    cvsExit_->setGeometry(StageGeometry::TitleButtonRect(TitleButton::Exit));
    connect(cvsExit_, &ButtonCanvasZRQ::MouseEnter, this, [this] { cvsExit_MouseEnter(cvsExit_); });
    connect(cvsExit_, &ButtonCanvasZRQ::AskForIcons, this, [this] { cvsExit_AskForIcons(cvsExit_); });
    connect(cvsExit_, &ButtonCanvasZRQ::Action, this, [this](int x, int y) { cvsExit_Action(cvsExit_, x, y); });

    cvsStartGame_ = CreateButton("cvsStartGame", 1);
    cvsStartGame_->setGeometry(StageGeometry::TitleButtonRect(TitleButton::StartGame));
    connect(cvsStartGame_, &ButtonCanvasZRQ::AskForIcons, this, [this] { cvsStartGame_AskForIcons(cvsStartGame_); });
    connect(cvsStartGame_, &ButtonCanvasZRQ::MouseEnter, this, [this] { cvsStartGame_MouseEnter(cvsStartGame_); });
    connect(cvsStartGame_, &ButtonCanvasZRQ::Action, this,
            [this](int x, int y) { cvsStartGame_Action(cvsStartGame_, x, y); });

    cvsHighScores_ = CreateButton("cvsHighScores", 2);
    cvsHighScores_->setGeometry(StageGeometry::TitleButtonRect(TitleButton::HighScores));
    connect(cvsHighScores_, &ButtonCanvasZRQ::AskForIcons, this, [this] { cvsHighScores_AskForIcons(cvsHighScores_); });
    connect(cvsHighScores_, &ButtonCanvasZRQ::Action, this,
            [this](int x, int y) { cvsHighScores_Action(cvsHighScores_, x, y); });
    connect(cvsHighScores_, &ButtonCanvasZRQ::MouseEnter, this, [this] { cvsHighScores_MouseEnter(cvsHighScores_); });
}

void wndMain::FollowTitleMusic(bool stopOnly)
{
    if (CoreEngine::VisibleMainWindow() == this)
        CoreEngine::LoadMusic(stopOnly);
}

void wndMain::AddMenuHandlers()
{
    AddMenuHandler(QStringLiteral("FileNewGame"), [this] { return _FileNewGame_Action(); });
    AddMenuHandler(QStringLiteral("FileLoadAlternativeLevels"), [this] { return _FileLoadAlternativeLevels_Action(); });
    AddStandardMenuHandlers();
}

void wndMain::Event_Open()
{
    FullScreenWindow::Apply(*this);
}

// --- buttons -----------------------------------------------------------------------------

void wndMain::cvsExit_MouseEnter(ButtonCanvasZRQ*)
{
    HoverSound();
}

void wndMain::cvsExit_AskForIcons(ButtonCanvasZRQ* button)
{
    FillIcons(button, ProjectPictures::picExit(), ProjectPictures::picExit2x());
}

void wndMain::cvsExit_Action(ButtonCanvasZRQ*, int, int)
{
    if (RunningApplication* app = RunningApplication::Current())
        app->QuitProgram();
}

void wndMain::cvsStartGame_AskForIcons(ButtonCanvasZRQ* button)
{
    FillIcons(button, ProjectPictures::picStart(), ProjectPictures::picStart2x());
}

void wndMain::cvsStartGame_MouseEnter(ButtonCanvasZRQ*)
{
    HoverSound();
}

void wndMain::cvsStartGame_Action(ButtonCanvasZRQ*, int, int)
{
    CoreEngine::StartNewGame(std::nullopt, false);
}

void wndMain::cvsHighScores_AskForIcons(ButtonCanvasZRQ* button)
{
    FillIcons(button, ProjectPictures::picHighScores(), ProjectPictures::picHighScores2x());
}

void wndMain::cvsHighScores_Action(ButtonCanvasZRQ*, int, int)
{
    CoreEngine::ShowHighScores();
}

void wndMain::cvsHighScores_MouseEnter(ButtonCanvasZRQ*)
{
    HoverSound();
}

// --- menus ---------------------------------------------------------------------------------

void wndMain::Event_EnableMenuItems()
{
    if (MenuItem* item = FileNewGame())
        item->SetEnabled(true);
    if (MenuItem* item = FileLoadAlternativeLevels())
        item->SetEnabled(true);
}

bool wndMain::_FileNewGame_Action()
{
    CoreEngine::StartNewGame(std::nullopt, false);
    return true;
}

bool wndMain::_FileLoadAlternativeLevels_Action()
{
    const QList<FileTypes::FileType> types{FileTypes::XMLLevelFile()};
    const FolderItemRef file = FolderItemExtension::GetOpenFileRQ(QStringLiteral("Load Levels"), QString(),
                                                                  std::nullopt, types);
    if (file)
        CoreEngine::StartNewGame(file, true);
    return true;
}

// --- window events -------------------------------------------------------------------------

bool wndMain::Event_CancelClose(bool appQuitting)
{
    // Closing this window quits the program: the other windows are asked first, so that one
    // that keeps unsaved work keeps this one open too.
    if (appQuitting)
        return false;
    RunningApplication* app = RunningApplication::Current();
    return app && app->QuitRefused();
}

void wndMain::Event_Close()
{
    // The quit runs once this close has finished: quitting closes every window, this one too.
    QMetaObject::invokeMethod(qApp, [] {
        if (RunningApplication* app = RunningApplication::Current())
            app->QuitProgram();
    }, Qt::QueuedConnection);
}

void wndMain::Event_Resized()
{
    RepositionGameContent();
}

void wndMain::Event_Resizing()
{
    RepositionGameContent();
}

void wndMain::Event_Moved()
{
    RepositionGameContent();
}

void wndMain::RepositionGameContent()
{
    cvsMain_->move(StageGeometry::CentredOrigin(size(), cvsMain_->size()));
    if (menuBar_ && !menuBar_->isHidden())
        menuBar_->setGeometry(0, 0, width(), menuBar_->sizeHint().height());
}

void wndMain::Event_Paint(QPainter& g)
{
    const PicturePtr title = ProjectPictures::picTitle();
    if (!title)
        throw NilObjectException(QStringLiteral("The title picture is missing."));
    const int scale = static_cast<int>(UniversalExtension::BackingScaleFactorZRQ(this));
    // The double-size twin is read only for a screen that draws it: at normal resolution the
    // pair's twin slot holds the picture itself, never drawn.
    const PictureZRQ backdrop(title, scale == 2 ? ProjectPictures::picTitle2x() : title);
    const QPoint at = StageGeometry::CentredOrigin(size(), title->Image().size());
    GlobalImages::DrawPictureZRQ(g, &backdrop, at.x(), at.y(), scale);
    if (afterFirstFrame_)
        QMetaObject::invokeMethod(this, [this] { RunAfterFirstFrame(); }, Qt::QueuedConnection);
}

void wndMain::AfterFirstFrame(std::function<void()> step)
{
    afterFirstFrame_ = std::move(step);
    QTimer::singleShot(kFirstFrameLatestMs, this, [this] { RunAfterFirstFrame(); });
}

void wndMain::RunAfterFirstFrame()
{
    if (!afterFirstFrame_)
        return;
    const std::function<void()> step = std::move(afterFirstFrame_);
    afterFirstFrame_ = nullptr;
    step();
}

void wndMain::keyPressEvent(QKeyEvent* event)
{
    event->accept();
}
