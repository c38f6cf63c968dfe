#include "dialogs/MsgBoxWindow.h"

#include "controls/DialogControls.h"
#include "common/GlobalMethods.h"
#include "common/UniversalExtensionWidgets.h"
#include "controls/ApplicationIconCanvas.h"
#include "windowing/StrayInputGuard.h"
#include "windowing/TextFit.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace {

constexpr int kIconTop = 15;
constexpr int kIconHeight = 64;
constexpr int kHeaderTop = 15;
constexpr int kButtonHeight = 20;

// The header or the description: text a message box shows can be selected for copying.
QLabel* MakeMessageLabel(QWidget* parent, const QString& name, int top, int height, const QFont& font)
{
    // Messages quote file names and server answers: always plain text, never markup.
    QLabel* label = DialogControls::MakeLabel(parent, name, QRect(104, top, 347, height), QString(), font);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// Return and Enter press the default button wherever the focus is in the window.
class DefaultButtonKeys final : public QObject {
public:
    DefaultButtonKeys(QPushButton* button, QObject* parent) : QObject(parent), button_(button) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && button_->isVisible()) {
                button_->click();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPushButton* button_;
};

// The lines' height as the message box measures it, or what the label needs to draw them when
// this system's fonts need a pixel or two more.
int BestHeight(const QLabel& label)
{
    return std::max(UniversalExtension::GetBestHeightZRQ(label), TextFit::NeededHeight(label));
}

}  // namespace

MsgBoxGeometry ComputeMsgBoxGeometry(bool hasHeader, int headerHeight, int descriptionHeight)
{
    MsgBoxGeometry geometry;
    geometry.HeaderVisible = hasHeader;
    geometry.DescriptionTop = hasHeader ? kHeaderTop + headerHeight + 8 : kHeaderTop;
    geometry.ButtonTop = std::max(geometry.DescriptionTop + descriptionHeight + 12, kIconTop + kIconHeight + 12);
    geometry.WindowHeight = geometry.ButtonTop + kButtonHeight + 20;
    return geometry;
}

MsgBoxWindow::MsgBoxWindow(int frame, bool closeBox) : frame_(frame), closeBox_(closeBox) {}

void MsgBoxWindow::Layout()
{
    DialogControls::SetFixedDialogProperties(*this);
    Frame = frame_;
    CloseBox = closeBox_;
    Placement = PlacementFrontWindowScreen;
    setWindowTitle(QString());
    SetSize(kWindowWidth, kWindowHeight);
}

void MsgBoxWindow::AddMenuHandlers()
{
    AddStandardMenuHandlers();
}

void MsgBoxWindow::Event_Open()
{
    IncludeInWindowMenu = false;
}

void MsgBoxWindow::CreateControls()
{
    cvsAppIcon_ = DialogControls::PlaceAppIcon(this, 24, kIconTop);
    lblHeader_ = MakeMessageLabel(this, QStringLiteral("lblHeader"), kHeaderTop, 17, DialogControls::BoldSystemFont());
    lblDescription_ =
        MakeMessageLabel(this, QStringLiteral("lblDescription"), 40, 14, GlobalMethods::SmallSystemFont());

    btnDismiss_ = DialogControls::MakeButton(this, QStringLiteral("btnDismiss"), QRect(371, 66, 80, kButtonHeight),
                                             QStringLiteral("OK"));
    btnDismiss_->setDefault(true);
    btnDismiss_->setAutoDefault(true);
    btnDismiss_->setFocus();
    connect(btnDismiss_, &QPushButton::clicked, this, [this] { close(); });
    auto* keys = new DefaultButtonKeys(btnDismiss_, this);
    for (QWidget* control : {static_cast<QWidget*>(this), static_cast<QWidget*>(lblHeader_),
                             static_cast<QWidget*>(lblDescription_), static_cast<QWidget*>(cvsAppIcon_)})
        control->installEventFilter(keys);

    QWidget::setTabOrder(cvsAppIcon_, lblHeader_);
    QWidget::setTabOrder(lblHeader_, lblDescription_);
    QWidget::setTabOrder(lblDescription_, btnDismiss_);
}

void MsgBoxWindow::Fill(const QString& header, const QString& description)
{
    int headerHeight = 0;
    if (!header.isEmpty()) {
        lblHeader_->setText(header);
        headerHeight = BestHeight(*lblHeader_);
        lblHeader_->resize(lblHeader_->width(), headerHeight);
    } else {
        lblHeader_->setVisible(false);
    }
    lblDescription_->setText(description);
    const int descriptionHeight = BestHeight(*lblDescription_);
    const MsgBoxGeometry geometry = ComputeMsgBoxGeometry(!header.isEmpty(), headerHeight, descriptionHeight);
    lblDescription_->setGeometry(lblDescription_->x(), geometry.DescriptionTop, lblDescription_->width(),
                                 descriptionHeight);
    btnDismiss_->move(btnDismiss_->x(), geometry.ButtonTop);
    SetHeight(geometry.WindowHeight);
}

void MsgBoxWindow::SettleBeforeInput()
{
    if (!inputGuard_)
        inputGuard_ = new StrayInputGuard(this);
}
