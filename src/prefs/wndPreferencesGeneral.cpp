// The General page of the preferences window: music, sound effects, the drop-zone style and
// the goal, the share of a level's houses that must get a present.
#include "prefs/wndPreferences.h"

#include "common/Prefs.h"
#include "common/GlobalMethods.h"
#include "common/TitleMusic.h"
#include "prefs/PaneControls.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QScopedValueRollback>
#include <QSlider>

using PaneControls::Font;

// Places the controls at fixed positions and connects them, but leaves their values to
// ConfigureControls. That is why the handlers need assigningValues: setting a value from code
// raises the same signals as the user does.
void wndPreferences::CreateGeneralPage(QWidget* page)
{
    chkMusic_ = PaneControls::MakeCheckBox(page, QStringLiteral("chkMusic"), QRect(20, 14, 441, 20),
                                           QStringLiteral("Music enabled"));
    connect(chkMusic_, &QCheckBox::toggled, this, [this] { chkMusic_Action(chkMusic_); });
    // Keeps the box right when the music is switched elsewhere. The connection ends with the
    // window, although TitleMusic is shared.
    connect(&TitleMusic::Shared(), &TitleMusic::Switched, this, &wndPreferences::ShowMusicSwitch);
    chkSoundEffects_ = PaneControls::MakeCheckBox(page, QStringLiteral("chkSoundEffects"), QRect(20, 38, 441, 20),
                                                  QStringLiteral("Sound effects enabled"));
    connect(chkSoundEffects_, &QCheckBox::toggled, this, [this] { chkSoundEffects_Action(chkSoundEffects_); });
    chkMilitary_ = PaneControls::MakeCheckBox(page, QStringLiteral("chkMilitary"), QRect(20, 62, 441, 20),
                                              QStringLiteral("Use military style drop zone instead of green circle"));
    connect(chkMilitary_, &QCheckBox::toggled, this, [this] { chkMilitary_Action(chkMilitary_); });

    sepMain1_ = PaneControls::MakeSeparator(page, QStringLiteral("sepMain"), QRect(20, 94, 441, 4));

    // The four labels share one object name, so only their index in this hash tells them apart.
    // Index 3 also fixes the page's height in PageHeight.
    lblInfo_.insert(0, PaneControls::MakeLabel(page, QStringLiteral("lblInfo"), QRect(20, 110, 84, 17),
                                               QStringLiteral("Present Goal:"), Font::System, Qt::AlignLeft));

    sldGoal_ = new QSlider(Qt::Horizontal, page);
    sldGoal_->setObjectName(QStringLiteral("sldGoal"));
    sldGoal_->setGeometry(112, 113, 231, 22);
    sldGoal_->setRange(20, 100);
    sldGoal_->setSingleStep(1);
    sldGoal_->setPageStep(20);
    // With tracking on, valueChanged comes during the drag, so the label follows and the goal is
    // stored at every change of value.
    sldGoal_->setTracking(true);
    sldGoal_->setTickPosition(QSlider::NoTicks);
    // Connected after setRange on purpose: the range lifts the slider from 0 to 20, and with
    // assigningValues false that change would be stored as the goal.
    connect(sldGoal_, &QSlider::valueChanged, this, [this] { sldGoal_ValueChanged(sldGoal_); });

    // A placeholder; ConfigureControls replaces it, and the slider's range makes "20%" the lowest
    // text shown after that.
    lblPercent_ = PaneControls::MakeLabel(page, QStringLiteral("lblPercent"), QRect(352, 113, 30, 14),
                                          QStringLiteral("0%"), Font::SmallSystem, Qt::AlignLeft);
    // The three captions line up with the slider, which spans x = 112 to 343: this one starts at
    // 112, "Average" is centred on 227 and "Hard" ends at 343.
    lblInfo_.insert(1, PaneControls::MakeLabel(page, QStringLiteral("lblInfo"), QRect(112, 139, 52, 14),
                                               QStringLiteral("Very Easy"), Font::SmallSystem, Qt::AlignLeft));
    lblInfo_.insert(2, PaneControls::MakeLabel(page, QStringLiteral("lblInfo"), QRect(195, 139, 64, 14),
                                               QStringLiteral("Average"), Font::SmallSystem, Qt::AlignHCenter));
    lblInfo_.insert(3, PaneControls::MakeLabel(page, QStringLiteral("lblInfo"), QRect(291, 139, 52, 14),
                                               QStringLiteral("Hard"), Font::SmallSystem, Qt::AlignRight));
}

void wndPreferences::ConfigureControls()
{
    // Filling the controls writes nothing back.
    const QScopedValueRollback<bool> filling(assigningValues, true);
    chkMusic_->setChecked(TitleMusic::Shared().Enabled());
    chkSoundEffects_->setChecked(Prefs::SoundEffectsEnabled.Read());
    chkMilitary_->setChecked(Prefs::MilitaryDropZone.Read());
    // The slider clamps to its range. A stored 10 shows as 20, yet the preference keeps 10 until
    // the user moves the slider, because the flag blocks the write.
    sldGoal_->setValue(GlobalMethods::ToInt32(Prefs::ScoreGoal.Read()));
    // A value the slider had already (its lowest, 20, at creation) raises no change: the label
    // is set from the slider in any case.
    sldGoal_ValueChanged(sldGoal_);
}

// If SetEnabled leads to Switched, ShowMusicSwitch sets the state the box already has, so the
// round trip ends there.
void wndPreferences::chkMusic_Action(QCheckBox* box)
{
    if (assigningValues)
        return;
    // The title window follows the switch: its music stops or starts afresh at once.
    TitleMusic::Shared().SetEnabled(box->isChecked());
}

void wndPreferences::ShowMusicSwitch(bool on)
{
    // Without the flag, a switch made elsewhere would run chkMusic_Action and call SetEnabled
    // again.
    const QScopedValueRollback<bool> filling(assigningValues, true);
    chkMusic_->setChecked(on);
}

void wndPreferences::chkSoundEffects_Action(QCheckBox* box)
{
    if (!assigningValues)
        Prefs::SoundEffectsEnabled.Write(box->isChecked());
}

void wndPreferences::chkMilitary_Action(QCheckBox* box)
{
    if (!assigningValues)
        Prefs::MilitaryDropZone.Write(box->isChecked());
}

void wndPreferences::sldGoal_ValueChanged(QSlider* slider)
{
    if (!assigningValues)
        Prefs::ScoreGoal.Write(slider->value());
    // Outside the test on purpose: the label must follow the slider also while the page is being
    // filled. A value of 65 reads "65%".
    lblPercent_->setText(QString::number(slider->value()) + QLatin1Char('%'));
}
