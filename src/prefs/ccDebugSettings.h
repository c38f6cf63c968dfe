#pragma once

#include "common/Preference.h"
#include "windowing/ContainerZRQ.h"

#include <QHash>
#include <QString>

class QCheckBox;
class QLabel;
class QTabWidget;
class TextFieldUndo;

// The "Debug" page of the preferences window: the program's advanced switches on five tabs
// ("General", "App Store", "Errors", "Debugging", "Web"), each check box standing for one
// Boolean preference, and on "Web" the HTTP proxy's address and port. Every change is in the
// preference store at once; filling the pane writes nothing.
class ccDebugSettings : public ContainerZRQ {
    Q_OBJECT
public:
    static constexpr int kWidth = 481;
    static constexpr int kHeight = 441;
    // The most digits the port field takes.
    static constexpr int kPortDigits = 6;

    explicit ccDebugSettings(QWidget* parent = nullptr);

    // Fills every control from the preference store, writing nothing back.
    void LoadSettings();

    // True while LoadSettings fills the controls.
    bool assigningValues = false;

    QTabWidget* tabAdvanced() const { return tabAdvanced_; }
    // The check box of that name ("chkEnableLiveSearch", "chkEnableProxy", ...); nullptr for
    // another name.
    QCheckBox* CheckBox(const QString& name) const;
    // The name of the preference a check box writes (empty for another control).
    QString KeyOf(const QCheckBox* box) const;
    QCheckBox* chkEnableProxy() const { return CheckBox(QStringLiteral("chkEnableProxy")); }
    QCheckBox* chkSavePreferencesForAllUsers() const { return CheckBox(QStringLiteral("chkSavePreferencesForAllUsers")); }
    // The members of the two label sets; nullptr for an index the set has not.
    QLabel* lblSmallInfo(int index) const { return lblSmallInfo_.value(index); }
    QLabel* lblBigInfo(int index) const { return lblBigInfo_.value(index); }
    TextFieldUndo* txtProxyAddress() const { return txtProxyAddress_; }
    TextFieldUndo* txtProxyPort() const { return txtProxyPort_; }

    // A check box's Action: writes its key (chkEnableProxy also enables the proxy fields).
    void CheckBox_Action(QCheckBox* box);
    void chkEnableProxy_Action(QCheckBox* box);
    void chkSavePreferencesForAllUsers_Action(QCheckBox* box);
    void txtProxyAddress_TextChange(TextFieldUndo* sender);
    void txtProxyPort_TextChange(TextFieldUndo* sender);

protected:
    void Event_Open() override;

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void _CreateControls1();
    QWidget* Tab(int index) const;
    void AddCheckBox(int tab, const QString& name, const QRect& frame, const QString& caption,
                     const Preference<bool>& option);
    void AddSmallInfo(int tab, int index, const QRect& frame, const QString& text);
    QLabel* AddCaption(const QRect& frame, const QString& text);
    TextFieldUndo* AddProxyField(const QString& name, const QRect& frame);

    QTabWidget* tabAdvanced_ = nullptr;
    QHash<QString, QCheckBox*> checkBoxes_;
    QHash<const QCheckBox*, const Preference<bool>*> options_;
    QHash<const Preference<bool>*, QCheckBox*> boxByOption_;
    QHash<int, QLabel*> lblSmallInfo_;
    QHash<int, QLabel*> lblBigInfo_;
    TextFieldUndo* txtProxyAddress_ = nullptr;
    TextFieldUndo* txtProxyPort_ = nullptr;
};
