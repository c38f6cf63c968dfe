#include "dialogs/wndAbout.h"

#include "controls/DialogControls.h"
#include "common/GlobalMethods.h"
#include "controls/ApplicationIconCanvas.h"
#include "platform/BuildSettings.h"
#include "platform/RunningApplication.h"
#include "windowing/TextFit.h"

#include <QKeyEvent>
#include <QLabel>

namespace {

constexpr int kLabelLeft = 24;
constexpr int kLabelWidth = 236;
constexpr QChar kEscape = QChar(27);
// The year the game first came out; the notice runs from it to the current year.
constexpr int kFirstYear = 2008;

QFont SizedFont(QFont font, int pointSize)
{
    font.setPointSize(pointSize);
    return font;
}

// Centred, selectable black text that paints its own background.
QLabel* MakeAboutLabel(QWidget* parent, const QString& name, int top, int height, const QFont& font, bool lines)
{
    QLabel* label = DialogControls::MakeLabel(parent, name, QRect(kLabelLeft, top, kLabelWidth, height), QString(), font);
    label->setWordWrap(lines);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setAutoFillBackground(true);
    return label;
}

}  // namespace

wndAbout::wndAbout()
{
    setAttribute(Qt::WA_DeleteOnClose);
}

QString wndAbout::RightsNotice(const QDate& today)
{
    // The first line fits the label's width in the system's fonts; where a font is wider still,
    // it wraps before the maker's name, never inside it.
    return QStringLiteral("\u00A9 %1-%2 %3.\nAll rights reserved.")
        .arg(kFirstYear)
        .arg(today.year(), 4, 10, QLatin1Char('0'))
        .arg(MakerName());
}

QString wndAbout::MakerName()
{
    return QString::fromLatin1(BuildSettings::kMakerName).replace(QLatin1Char(' '), QChar(0x00A0));
}

QString wndAbout::VersionText(const QString& shortVersion)
{
    return QStringLiteral("Version ") + shortVersion;
}

void wndAbout::Layout()
{
    Frame = DocumentFrame;
    Placement = PlacementFrontWindowScreen;
    CloseBox = true;
    MinimizeButton = false;
    MaximizeButton = false;
    Resizeable = false;
    MinWidth = 64;
    MinHeight = 64;
    MaxWidth = 32000;
    MaxHeight = 32000;
    setWindowTitle(QString());
    SetSize(284, 226);
}

void wndAbout::CreateControls()
{
    CreateControls0();
}

void wndAbout::CreateControls0()
{
    cvsAppIcon_ = DialogControls::PlaceAppIcon(this, 110, 8);
    QFont bold = SizedFont(GlobalMethods::SystemFont(), 14);
    bold.setBold(true);
    const QFont small = GlobalMethods::SmallSystemFont();
    lblAppName_ = MakeAboutLabel(this, QStringLiteral("lblAppName"), 84, 18, bold, false);
    lblAppVersion_ = MakeAboutLabel(this, QStringLiteral("lblAppVersion"), 110, 13, SizedFont(small, 10), false);
    lblAppInfo_ = MakeAboutLabel(this, QStringLiteral("lblAppInfo"), 131, 42, small, true);
    lblCopyright_ = MakeAboutLabel(this, QStringLiteral("lblCopyright"), 180, 26, SizedFont(small, 10), true);
    setTabOrder(cvsAppIcon_, lblAppName_);
    setTabOrder(lblAppName_, lblAppVersion_);
    setTabOrder(lblAppVersion_, lblAppInfo_);
    setTabOrder(lblAppInfo_, lblCopyright_);
}

void wndAbout::AddMenuHandlers()
{
    AddStandardMenuHandlers();
}

void wndAbout::Event_Open()
{
    const QDate today = QDate::currentDate();
    IncludeInWindowMenu = false;
    lblAppVersion_->setText(VersionText(RunningApplication::Current() ? RunningApplication::Current()->VersionText() : BuildSettings::ShortVersion()));
    lblAppName_->setText(QStringLiteral("Tolvane"));
    lblCopyright_->setText(RightsNotice(today));
    lblAppInfo_->setText(QStringLiteral("Santa's fallen sick, and it's your job to fill in for him this year! "
                                        "Deliver as many presents as you can!"));
    // The layout was made for one system's fonts: with wider ones the texts take more lines.
    if (TextFit::GrowLabels(*this, {lblAppName_, lblAppVersion_, lblAppInfo_, lblCopyright_}) > 0)
        ApplyPlacement();
}

bool wndAbout::Event_KeyDown(const QString& key)
{
    if (key.isEmpty() || key.at(0) != kEscape)
        return false;
    close();
    return true;
}

void wndAbout::keyPressEvent(QKeyEvent* event)
{
    // Some keyboards send Escape without its character; the key code tells it still.
    const QString key = event->key() == Qt::Key_Escape ? QString(kEscape) : event->text();
    if (Event_KeyDown(key)) {
        event->accept();
        return;
    }
    WindowZRQ::keyPressEvent(event);
}
