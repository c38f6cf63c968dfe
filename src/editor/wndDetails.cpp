/*
 * Builds the details sheet and moves a level's name and plane speeds between the editor and its
 * controls. The opener sets wParent, then LoadDetails copies the level in; the list holds the
 * working copy until btnDone_Action writes it back. Each plane is one row: column 0 shows its
 * label, and the cell tag of column 1 holds its speed as a number. Painting, the speed menu and
 * saving all read that tag, so it is the only place a speed is kept while the sheet is open.
 */
#include "editor/wndDetails.h"

#include "common/GlobalImages.h"
#include "common/GlobalMethods.h"
#include "common/PictureZRQ.h"
#include "common/ProjectPictures.h"
#include "common/UniversalExtensionWidgets.h"
#include "controls/CellGraphics.h"
#include "controls/SidebarListbox.h"
#include "controls/TextFieldUndo.h"
#include "controls/UtilityButtonBar.h"
#include "editor/EditorTexts.h"
#include "editor/EnemySpeeds.h"
#include "editor/wndLevelEditor.h"
#include "game/LevelSetFile.h"

#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>

namespace {

// The speed a new plane gets: "Normal".
constexpr int kNewPlaneSpeed = 3;
// The drawn speed popup's height.
constexpr int kPopupHeight = 18;

// Labels count from 1 while rows count from 0: row 0 is "Enemy 1".
QString EnemyLabel(int index)
{
    return QStringLiteral("Enemy ") + QString::number(index + 1);
}

}  // namespace

wndDetails::wndDetails()
{
    setObjectName(QStringLiteral("wndDetails"));
    // close() also destroys the sheet, so it must be created with new and not be used after it has
    // closed.
    setAttribute(Qt::WA_DeleteOnClose);
}

wndDetails::~wndDetails() = default;

void wndDetails::Layout()
{
    setWindowTitle(QStringLiteral("Level Details"));
    Frame = SheetFrame;
    CloseBox = false;
    MinimizeButton = false;
    MaximizeButton = false;
    Resizeable = false;
    // The fixed size lets the controls below use absolute coordinates; changing it means moving
    // them too.
    setFixedSize(278, 300);
}

void wndDetails::CreateControls()
{
    _CreateControls0();
}

QLabel* wndDetails::MakeCaption(const QString& text, int top)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("lblSmallInfo"));
    // The size is read before the label is appended, so it equals the label's own place in the
    // list: 0 for the first caption, 1 for the second. That is the index lblSmallInfo takes.
    label->setProperty("Index", lblSmallInfo_.size());
    label->setGeometry(20, top, 238, 14);
    label->setFont(CellGraphics::FontFor(QStringLiteral("SmallSystem"), 0, true));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    lblSmallInfo_.append(label);
    return label;
}

// One segment of the strip under the plane list.
UtilityButtonBar* wndDetails::MakeBar(const char* name, int left, int width, bool isButton)
{
    auto* bar = new UtilityButtonBar(this);
    bar->setObjectName(QString::fromLatin1(name));
    // The top edge, 223, is where the plane list ends (78 + 145), so the strip joins it without a
    // gap.
    bar->setGeometry(left, 223, width, 23);
    bar->TextFont = QStringLiteral("SmallSystem");
    bar->TextSize = 0;
    bar->SetCaption(QString());
    bar->IsButton = isButton;
    bar->HasLeftBorder = true;
    bar->HasBottomBorder = true;
    // A button leaves its right edge to the left border of the segment beside it, which avoids a
    // double line. The plain last segment has no neighbour and draws its own.
    bar->HasRightBorder = !isButton;
    bar->SetBorderColor(QColor(0xB8, 0xB8, 0xB8));
    bar->SetEraseBackground(false);
    return bar;
}

QPushButton* wndDetails::MakeButton(const QString& caption, int left)
{
    auto* button = new QPushButton(caption, this);
    button->setGeometry(left, 261, 80, 20);
    // Keeps Qt from treating either button as a default that Return would press.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

void wndDetails::_CreateControls0()
{
    MakeCaption(QStringLiteral("Level Name"), 14);
    txtLevelName_ = new TextFieldUndo(this);
    txtLevelName_->setObjectName(QStringLiteral("txtLevelName"));
    txtLevelName_->setGeometry(20, 32, 238, 22);
    txtLevelName_->setFont(CellGraphics::FontFor(QStringLiteral("System"), 0));

    MakeCaption(QStringLiteral("Enemies"), 60);
    lstEnemies_ = new SidebarListbox(this);
    lstEnemies_->setObjectName(QStringLiteral("lstEnemies"));
    lstEnemies_->setGeometry(20, 78, 238, 145);
    // Column 0 takes the label, 100 pixels wide; column 1 gets the remaining width for the speed
    // popup.
    lstEnemies_->SetColumnCount(2);
    lstEnemies_->SetColumnWidths(QStringLiteral("100,*"));
    lstEnemies_->SetDefaultRowHeight(20);
    lstEnemies_->SetHasHeading(false);
    lstEnemies_->SetAutoHideScrollbars(true);
    lstEnemies_->SetScrollBarVertical(true);
    lstEnemies_->SetScrollBarHorizontal(false);
    lstEnemies_->SetTextFont(QStringLiteral("SmallSystem"));
    lstEnemies_->SetSelectionType(0);
    // With no row selected ListIndex is -1, a state lstEnemies_Change relies on to disable the
    // remove button.
    lstEnemies_->SetRequiresSelection(false);
    lstEnemies_->EnableDrag = false;
    // Row order is the order in which the planes are written back, and the labels number the rows.
    // Dragging would leave those numbers out of sequence.
    lstEnemies_->EnableDragReorder = false;
    lstEnemies_->SetHierarchical(false);
    lstEnemies_->SetBackgroundStyle(1);
    lstEnemies_->SetSelectionStyle(0);
    lstEnemies_->SearchOnKeydown = true;
    lstEnemies_->DefaultSearchColumn = 0;
    lstEnemies_->HandleUpDownArrows = false;
    lstEnemies_->HandleMouseDown = false;
    lstEnemies_->CustomRowPictureColumn = -1;
    lstEnemies_->SetHasRightBorder(false);
    lstEnemies_->CompareRowsCellTag = false;
    connect(lstEnemies_, &SidebarListbox::Change, this, [this] { lstEnemies_Change(); });
    connect(lstEnemies_, &SidebarListbox::CellBackgroundPaint, this,
            [this](CellGraphics& g, int row, int column, bool& handled) {
                // Passes the method's answer back to the list through the signal's reference
                // parameter.
                handled = lstEnemies_CellBackgroundPaint(g, row, column);
            });
    connect(lstEnemies_, &SidebarListbox::CellClick, this,
            [this](int row, int column, int x, int y, bool& handled) {
                handled = lstEnemies_CellClick(row, column, x, y);
            });

    // The three segments meet edge to edge and together span the list's width: 20 + 33 = 53, 53 +
    // 32 = 85, and 85 + 173 = 258, which is 20 + 238.
    btnAdd_ = MakeBar("btnAdd", 20, 33, true);
    btnAdd_->setAccessibleName(QStringLiteral("Add Enemy"));
    connect(btnAdd_, &UtilityButtonBar::Action, this, [this](int, int) { btnAdd_Action(); });
    connect(btnAdd_, &UtilityButtonBar::ProvideIcons, this, [](std::shared_ptr<PictureZRQ>& icon) {
        icon = std::make_shared<PictureZRQ>(ProjectPictures::picGlyphAdd(), ProjectPictures::picGlyphAdd2x());
    });
    btnRemove_ = MakeBar("btnRemove", 53, 32, true);
    btnRemove_->setAccessibleName(QStringLiteral("Remove Enemy"));
    // Nothing is selected at first. From then on lstEnemies_Change keeps this state in step with
    // the selection.
    btnRemove_->setEnabled(false);
    connect(btnRemove_, &UtilityButtonBar::Action, this, [this](int, int) { btnRemove_Action(); });
    connect(btnRemove_, &UtilityButtonBar::ProvideIcons, this, [](std::shared_ptr<PictureZRQ>& icon) {
        icon = std::make_shared<PictureZRQ>(ProjectPictures::picGlyphRemove(), ProjectPictures::picGlyphRemove2x());
    });
    // The rest of the strip: a plain segment with no icon and no handlers.
    btnBar_ = MakeBar("btnBar", 85, 173, false);
    btnBar_->setEnabled(false);

    btnClose_ = MakeButton(QStringLiteral("Cancel"), 20);
    btnClose_->setObjectName(QStringLiteral("btnClose"));
    connect(btnClose_, &QPushButton::clicked, this, [this] { btnClose_Action(); });
    // The cancel button answers Escape.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, btnClose_, &QPushButton::click);
    btnDone_ = MakeButton(QStringLiteral("Done"), 178);
    btnDone_->setObjectName(QStringLiteral("btnDone"));
    connect(btnDone_, &QPushButton::clicked, this, [this] { btnDone_Action(); });
}

void wndDetails::AddMenuHandlers()
{
    AddStandardMenuHandlers();
}

// --- filling and writing back ---------------------------------------------------------------

void wndDetails::AddEnemyRow(int speed)
{
    // The count is taken before the row is added, so the first plane, with a count of 0, becomes
    // "Enemy 1".
    lstEnemies_->AddRow({EnemyLabel(lstEnemies_->ListCount())});
    // The speed goes into the tag, not the cell text; the popup painted over the cell shows its
    // name.
    lstEnemies_->SetCellTag(lstEnemies_->LastIndex(), 1, speed);
}

// Needs wParent set and its iCurrentLevel valid. Rows are appended to whatever the list already
// holds, so call it once for each sheet.
void wndDetails::LoadDetails()
{
    const DravelLevel& level = wParent->xLevels.at(wParent->iCurrentLevel);
    txtLevelName_->setText(level.Note);
    for (const std::int32_t speed : level.Enemies)
        AddEnemyRow(speed);
    // Puts the caret after the last character with nothing selected, so typing adds to the name
    // and does not replace it.
    txtLevelName_->setCursorPosition(static_cast<int>(level.Note.size()));
    txtLevelName_->deselect();
}

void wndDetails::btnDone_Action()
{
    // The grid's edited cells live in its tags until this call stores them as the level's rows.
    // Doing it first leaves the stored level with its rows, name and planes all up to date.
    wParent->ApplyCurrentLevel();
    DravelLevel& level = wParent->xLevels[wParent->iCurrentLevel];
    level.Note = txtLevelName_->text();
    // The plane list is rebuilt from the rows, which covers additions, removals and changed speeds
    // alike. A speed outside 0 to 9 that the user left alone is written back unchanged.
    level.Enemies.clear();
    for (int row = 0; row < lstEnemies_->ListCount(); ++row)
        level.Enemies.append(lstEnemies_->CellTag(row, 1).toInt());
    // The editor's title contains the level's name, which may just have changed.
    wParent->UpdateLineCount();
    // Compares the name and planes with the saved levels, so it has to follow the assignments
    // above.
    wParent->UpdateUnsavedMark();
    close();
}

void wndDetails::btnClose_Action()
{
    // Nothing has been written to the level before this point, so closing is enough to drop the
    // edits.
    close();
}

// --- the plane list -------------------------------------------------------------------------

void wndDetails::lstEnemies_Change()
{
    // This is what keeps btnRemove_Action from being reached by a click without a selected row.
    btnRemove_->setEnabled(lstEnemies_->ListIndex() != -1);
}

bool wndDetails::lstEnemies_CellBackgroundPaint(CellGraphics& g, int row, int column)
{
    // Only the speed column of an existing row gets a popup; a position below the last plane has
    // no tag to read.
    if (column != 1 || row < 0 || row > lstEnemies_->ListCount() - 1)
        return false;
    // A speed without a name gives an empty caption, so the popup is drawn blank.
    const QString caption = EnemySpeeds::SpeedName(lstEnemies_->CellTag(row, 1).toInt());
    // The cast drops fractions: a factor of 1.5 is drawn at scale 1.
    const int scale = static_cast<int>(UniversalExtension::BackingScaleFactorZRQ(this));
    // Centres the popup in the row: with a height of 20 it starts at (20 - 18) / 2 = 1. Starting
    // at 4 and being 8 narrower than the cell leaves 4 pixels on both sides.
    GlobalImages::DrawFlatPopupZRQ(&g.Painter(), 4, (lstEnemies_->RowHeight() - kPopupHeight) / 2, scale, caption,
                                   nullptr, -1, g.Width() - 8, 0, false, true, true);
    return false;
}

QMenu* wndDetails::SpeedMenu(int current)
{
    // Created without a parent, so no widget deletes it.
    auto* menu = new QMenu;
    for (int speed = 0; speed < EnemySpeeds::kCount; ++speed) {
        QAction* entry = menu->addAction(EnemySpeeds::SpeedName(speed));
        // The choice is read back from this number and not from the name, so the names can change
        // freely.
        entry->setData(speed);
        entry->setCheckable(true);
        // A current speed outside 0 to 9 matches no entry, and the menu opens with none checked.
        entry->setChecked(speed == current);
    }
    return menu;
}

bool wndDetails::lstEnemies_CellClick(int row, int column, int x, int y)
{
    if (column != 1 || row < 0 || row > lstEnemies_->ListCount() - 1)
        return false;
    // Owns the menu for the length of this call, so it is freed whether or not an entry is picked.
    std::unique_ptr<QMenu> menu(SpeedMenu(lstEnemies_->CellTag(row, 1).toInt()));
    // The menu's corner is the cell's top left corner moved to where the drawn popup begins.
    const QPoint corner = QCursor::pos() - QPoint(x, y) + QPoint(4, 0);
    // Blocks until the menu closes. Dismissing it returns null, and the plane keeps its speed.
    if (QAction* picked = menu->exec(corner))
        lstEnemies_->SetCellTag(row, 1, picked->data().toInt());
    return false;
}

void wndDetails::btnAdd_Action()
{
    // No more planes than the game plays: it refuses a level with more.
    if (lstEnemies_->ListCount() >= LevelSetFile::kMaxPlanes) {
        GlobalMethods::MsgBoxZRQ(EditorTexts::PlaneLimitMessage(), false, true);
        return;
    }
    // The plane joins the end of the list only; the level itself gains it when Done is pressed.
    AddEnemyRow(kNewPlaneSpeed);
}

void wndDetails::btnRemove_Action()
{
    // Expects a selected row, which the button's enabled state provides.
    lstEnemies_->RemoveRow(lstEnemies_->ListIndex());
    // Labels follow position, so they are all written again. Removing the second of three planes
    // leaves "Enemy 1" and "Enemy 3", and the loop turns the latter into "Enemy 2". Speeds stay
    // with their rows, because only column 0 is touched.
    for (int row = 0; row < lstEnemies_->ListCount(); ++row)
        lstEnemies_->SetCell(row, 0, EnemyLabel(row));
}
