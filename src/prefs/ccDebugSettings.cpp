/*
 * Builds the preferences pane of advanced settings and ties its controls to the stored
 * preferences. The check boxes and most explanations come from one table of rows, and maps filled
 * along the way lead from name to box, from box to setting and back. A change by the user runs the
 * control's handler, which writes the setting at once; there is no separate saving step.
 * LoadSettings goes the other way and fills the controls from the preferences. Both directions
 * share assigningValues: while it is true the handlers write nothing, so a value set from code is
 * not taken for the user's.
 */
#include "prefs/ccDebugSettings.h"

#include "common/CorePreferences.h"
#include "common/GlobalMethods.h"
#include "common/Prefs.h"
#include "controls/TextFieldUndo.h"
#include "prefs/PaneControls.h"
#include "prefs/PaneCoordinatesPage.h"

#include <QCheckBox>
#include <QLabel>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QTabWidget>

using PaneControls::Font;
using PaneControls::Lines;

namespace {

// The values are page indices in the tab widget, so their order must be that of the titles in
// _CreateControls0; a new tab goes at the same position in both.
enum Tabs { GeneralTab, AppStoreTab, ErrorsTab, DebuggingTab, WebTab };

// The Boolean settings in the order LoadSettings reads them.
const Preference<bool>* const kLoadOrder[] = {
    &Prefs::EnableLiveSearch,         &Prefs::ResolveFileLocationsExtensively, &Prefs::CompletedInitialSetup,
    &Prefs::WebNoticesCheckEnabled,   &Prefs::SavePreferencesForAllUsers,      &Prefs::AppStoreRateDontAskAgain,
    &Prefs::AppStoreRateHasRated,     &Prefs::WarnLargeXML,                    &Prefs::SkipLargeXML,
    &Prefs::ShowUnsupportedWarning,   &Prefs::ShowDebugMenu,                   &Prefs::UltraDebugMode,
    &Prefs::ProxyEnabled,
};

}  // namespace

ccDebugSettings::ccDebugSettings(QWidget* parent) : ContainerZRQ(parent)
{
    Layout();
    CreateControls();
}

void ccDebugSettings::Layout()
{
    setObjectName(QStringLiteral("ccDebugSettings"));
    resize(kWidth, kHeight);
    setFocusPolicy(Qt::NoFocus);
}

void ccDebugSettings::CreateControls()
{
    // Makes the tab widget and its pages, which _CreateControls1 places more controls on, so it
    // has to run first.
    _CreateControls0();
    _CreateControls1();
}

QWidget* ccDebugSettings::Tab(int index) const
{
    return tabAdvanced_->widget(index);
}

// The box is made without a parent, since Place gives it to the tab's page and works out its
// position there from the frame in pane coordinates. The cast relies on every page being made as a
// PaneCoordinatesPage. The maps keep the address of option, so the setting must outlive the pane.
void ccDebugSettings::AddCheckBox(int tab, const QString& name, const QRect& frame, const QString& caption,
                                  const Preference<bool>& option)
{
    QCheckBox* box = PaneControls::MakeCheckBox(nullptr, name, frame, caption);
    static_cast<PaneCoordinatesPage*>(Tab(tab))->Place(box, frame);
    checkBoxes_.insert(name, box);
    options_.insert(box, &option);
    boxByOption_.insert(&option, box);
    // toggled, unlike clicked, also fires when code changes the box, so the handlers need
    // assigningValues to tell the two apart.
    if (name == QLatin1String("chkEnableProxy"))
        connect(box, &QCheckBox::toggled, this, [this, box] { chkEnableProxy_Action(box); });
    else if (&option == &Prefs::SavePreferencesForAllUsers)
        connect(box, &QCheckBox::toggled, this, [this, box] { chkSavePreferencesForAllUsers_Action(box); });
    else
        connect(box, &QCheckBox::toggled, this, [this, box] { CheckBox_Action(box); });
}

void ccDebugSettings::AddSmallInfo(int tab, int index, const QRect& frame, const QString& text)
{
    QLabel* label = PaneControls::MakeLabel(nullptr, QStringLiteral("lblSmallInfo"), frame, text, Font::SmallSystem,
                                            Qt::AlignLeft, Lines::Wrapped);
    static_cast<PaneCoordinatesPage*>(Tab(tab))->Place(label, frame);
    // The index is a key, not a position: the numbers in use have gaps, for example from 6 to 10.
    lblSmallInfo_.insert(index, label);
}

// The text is right-aligned so that it ends at a fixed distance from its field: the address
// caption ends at 53 + 60 = 113 and its field starts at 121, the port caption ends at 350 + 33 =
// 383 and its field starts at 391, 8 pixels each time.
QLabel* ccDebugSettings::AddCaption(const QRect& frame, const QString& text)
{
    QLabel* label =
        PaneControls::MakeLabel(nullptr, QStringLiteral("lblBigInfo"), frame, text, Font::System, Qt::AlignRight);
    static_cast<PaneCoordinatesPage*>(Tab(WebTab))->Place(label, frame);
    return label;
}

TextFieldUndo* ccDebugSettings::AddProxyField(const QString& name, const QRect& frame)
{
    auto* field = new TextFieldUndo;
    field->setObjectName(name);
    field->setFont(GlobalMethods::SystemFont());
    // Matches a box that starts unticked: loading a proxy setting of False does not change the
    // box, so no toggled signal would come to disable the field.
    field->setEnabled(false);
    static_cast<PaneCoordinatesPage*>(Tab(WebTab))->Place(field, frame);
    return field;
}

namespace {

// The tabs' check boxes and explanations, row by row (the keyboard's order): a row with a
// box name is a check box writing its key, one without is the explanation of that index.
struct PaneRow {
    int tab;
    // Object name of the check box, nullptr in an explanation's row; this alone decides which of
    // the two is made.
    const char* box;
    // Key of the explanation in lblSmallInfo_, -1 for a check box.
    int info;
    // In the pane's coordinates, not the page's.
    QRect frame;
    const char* text;
    // Required wherever box is set, since it is dereferenced there; nullptr for explanations.
    const Preference<bool>* option;
};
// The usual step from one check box to the next is 56 pixels: a box at 47 is 20 high and ends at
// 67, its explanation runs from 71 to 99, and the next box starts at 103. A taller explanation
// moves what follows: the one for the debugging mode is 42 high, ends at 113, and the next box
// starts at 117.
const PaneRow kRows[] = {
    {GeneralTab, "chkEnableLiveSearch", -1, {32, 47, 417, 20}, "Live search", &Prefs::EnableLiveSearch},
    {GeneralTab, nullptr, 0, {52, 71, 397, 28},
     "When searching a list will search live instead of waiting for the enter key to be pressed.", nullptr},
    {GeneralTab, "chkResolveFileLocationsExtensively", -1, {32, 103, 417, 20}, "Resolve file locations extensively",
     &Prefs::ResolveFileLocationsExtensively},
    {GeneralTab, nullptr, 1, {52, 127, 397, 28},
     "Will go above and beyond the call of duty when trying to locate files. Will mount disks, connect to servers, "
     "etc. to try and find them.",
     nullptr},
    {GeneralTab, "chkCompletedInitialSetup", -1, {32, 159, 417, 20}, "Initial setup complete",
     &Prefs::CompletedInitialSetup},
    {GeneralTab, nullptr, 2, {52, 183, 397, 28},
     "Unchecking this box will prompt the user with the initial setup dialog on the next restart (non-App Store "
     "copies only).",
     nullptr},
    {GeneralTab, "chkSavePreferencesForAllUsers", -1, {32, 215, 417, 20}, "Save preferences for all users",
     &Prefs::SavePreferencesForAllUsers},
    {GeneralTab, nullptr, 4, {52, 239, 397, 28},
     "If possible, will attempt to read and write preferences in a global location usable to all users (Mac Only).",
     nullptr},
    {AppStoreTab, "chkAppStoreRateDontAskAgain", -1, {32, 47, 417, 20}, "Do not ask to rate product again",
     &Prefs::AppStoreRateDontAskAgain},
    {AppStoreTab, nullptr, 5, {52, 71, 397, 28},
     "Will no longer ask the user to rate the product on the App Store after a period of time passes.", nullptr},
    {AppStoreTab, "chkAppStoreRateHasRated", -1, {32, 103, 417, 20}, "User has rated this product on App Store",
     &Prefs::AppStoreRateHasRated},
    {AppStoreTab, nullptr, 6, {52, 127, 397, 28},
     "If the user has clicked the button to rate this app on the App Store. Enabling this feature will prevent the "
     "prompt from being shown again.",
     nullptr},
    {ErrorsTab, "chkWarnLargeXML", -1, {32, 47, 416, 20}, "Prompt for large XML Files", &Prefs::WarnLargeXML},
    {ErrorsTab, nullptr, 10, {52, 71, 396, 28},
     "If the program tries to load a very large XML file (which could make the program appear as it has stalled), "
     "prompt the user for a decision.",
     nullptr},
    {ErrorsTab, "chkSkipLargeXML", -1, {32, 103, 416, 20}, "Skip large XML files", &Prefs::SkipLargeXML},
    {ErrorsTab, nullptr, 11, {52, 127, 396, 28},
     "If the prompt has been disabled, this feature determines if the file should be automatically read or ignored.",
     nullptr},
    {ErrorsTab, "chkShowUnsupportedWarning", -1, {32, 159, 416, 20}, "Alert if being run on an unsupported system",
     &Prefs::ShowUnsupportedWarning},
    {ErrorsTab, nullptr, 12, {52, 183, 396, 28},
     "Will display a warning if the application is being run on an operating system which is not offically "
     "supported.",
     nullptr},
    {DebuggingTab, "chkShowDebugMenu", -1, {32, 47, 417, 20}, "Debugging mode", &Prefs::ShowDebugMenu},
    {DebuggingTab, nullptr, 13, {52, 71, 397, 42},
     "May require a restart. Will show more errors and log more detail to the system console and show this panel in "
     "Preferences. Additionally, a Debug menu might be shown.",
     nullptr},
    {DebuggingTab, "chkUltraDebugMode", -1, {32, 117, 417, 20}, "Ultra debugging mode", &Prefs::UltraDebugMode},
    {WebTab, "chkWebNoticesCheckEnabled", -1, {32, 47, 417, 20}, "Allow checking for web notices",
     &Prefs::WebNoticesCheckEnabled},
    {WebTab, nullptr, 3, {53, 71, 396, 28},
     "Web notices are news items from Pelmar Software's web server that are displayed in-program as they become "
     "available.",
     nullptr},
    {WebTab, "chkEnableProxy", -1, {32, 103, 417, 20}, "Enable proxy support for HTTP Sockets", &Prefs::ProxyEnabled},
};

}  // namespace

void ccDebugSettings::_CreateControls0()
{
    tabAdvanced_ = new QTabWidget(this);
    tabAdvanced_->setObjectName(QStringLiteral("tabAdvanced"));
    tabAdvanced_->setGeometry(20, 6, 441, 415);
    tabAdvanced_->setFont(GlobalMethods::SystemFont());
    // Each page gets this pane as the reference for its frames; the tab widget becomes its owner.
    for (const char* title : {"General", "App Store", "Errors", "Debugging", "Web"})
        tabAdvanced_->addTab(new PaneCoordinatesPage(this), QString::fromLatin1(title));
    tabAdvanced_->setCurrentIndex(GeneralTab);

    for (const PaneRow& row : kRows) {
        if (row.box)
            AddCheckBox(row.tab, QString::fromLatin1(row.box), row.frame, QString::fromLatin1(row.text), *row.option);
        else
            AddSmallInfo(row.tab, row.info, row.frame, QString::fromLatin1(row.text));
    }
    lblBigInfo_.insert(2, AddCaption(QRect(53, 170, 60, 17), QStringLiteral("Address:")));
    txtProxyAddress_ = AddProxyField(QStringLiteral("txtProxyAddress"), QRect(121, 167, 217, 22));
    connect(txtProxyAddress_, &TextFieldUndo::TextChange, this, [this] { txtProxyAddress_TextChange(txtProxyAddress_); });
}

void ccDebugSettings::_CreateControls1()
{
    lblBigInfo_.insert(3, AddCaption(QRect(350, 170, 33, 17), QStringLiteral("Port:")));

    txtProxyPort_ = AddProxyField(QStringLiteral("txtProxyPort"), QRect(391, 167, 58, 22));
    // Digits only: Qt's "#" mask would also take a plus or minus sign.
    txtProxyPort_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(kPortDigits)), txtProxyPort_));
    txtProxyPort_->setMaxLength(kPortDigits);
    connect(txtProxyPort_, &TextFieldUndo::TextChange, this, [this] { txtProxyPort_TextChange(txtProxyPort_); });

    // Explains the proxy box: it starts at 127, just under the box, which ends at 123, and stays
    // above the fields at 167.
    AddSmallInfo(WebTab, 14, QRect(53, 127, 396, 28),
                 QStringLiteral("Used when checking for web notices, software updates, reporting bugs, and virtually any "
                                "other time this product needs to connect to the web."));
}

QCheckBox* ccDebugSettings::CheckBox(const QString& name) const
{
    // nullptr for a name that no box was made with.
    return checkBoxes_.value(name);
}

QString ccDebugSettings::KeyOf(const QCheckBox* box) const
{
    // A box this pane did not make has no setting and gives the empty text.
    const Preference<bool>* option = options_.value(box);
    return option ? option->Key() : QString();
}

void ccDebugSettings::CheckBox_Action(QCheckBox* box)
{
    if (assigningValues)
        return;
    if (const Preference<bool>* option = options_.value(box))
        option->Write(box->isChecked());
}

void ccDebugSettings::chkEnableProxy_Action(QCheckBox* box)
{
    // The fields follow the box also while the pane is being filled.
    txtProxyAddress_->setEnabled(box->isChecked());
    txtProxyPort_->setEnabled(box->isChecked());
    CheckBox_Action(box);
}

// The store reads this setting where all users share it, once at start-up: it is written there
// (stored in the user's own preferences it would never be read). When that place cannot be
// written, the store has told the user, and the box goes back.
void ccDebugSettings::chkSavePreferencesForAllUsers_Action(QCheckBox* box)
{
    if (assigningValues)
        return;
    if (CorePreferences::SetSavePreferencesForAllUsers(box->isChecked()))
        return;
    // Turning the box back fires toggled again; with the flag set, that nested call returns at
    // once instead of trying to store the opposite value. Plain assignments are enough, as the
    // flag is known to be false here.
    assigningValues = true;
    box->setChecked(!box->isChecked());
    assigningValues = false;
}

void ccDebugSettings::txtProxyAddress_TextChange(TextFieldUndo* sender)
{
    if (assigningValues)
        return;
    Prefs::ProxyAddress.Write(sender->text());
}

void ccDebugSettings::txtProxyPort_TextChange(TextFieldUndo* sender)
{
    if (assigningValues)
        return;
    // Stored as typed; a port no connection can use is kept but makes no proxy.
    Prefs::ProxyPort.Write(sender->text());
}

void ccDebugSettings::LoadSettings()
{
    // Filling the controls writes nothing back.
    const QScopedValueRollback<bool> filling(assigningValues, true);
    // Each setting listed must also have a check box row in kRows: for an unknown one the lookup
    // gives nullptr, and setChecked would be called on that. The all-users setting is read through
    // CorePreferences, the same way it is written.
    for (const Preference<bool>* option : kLoadOrder)
        boxByOption_.value(option)->setChecked(option == &Prefs::SavePreferencesForAllUsers
                                                   ? CorePreferences::GetSavePreferencesForAllUsers()
                                                   : option->Read());
    txtProxyAddress_->setText(Prefs::ProxyAddress.Read());
    // The stored text is turned into a number and back, so a port kept as 0080 cannot show its
    // leading zeros. The stored text itself stays as it was, since loading does not write.
    txtProxyPort_->setText(QString::number(GlobalMethods::ToInt32(Prefs::ProxyPort.Read())));
}

void ccDebugSettings::Event_Open()
{
    // Opening restores the pane's own height and leaves the width it has been given.
    resize(width(), kHeight);
}
