#pragma once

#include "platform/Picture.h"

#include <QString>
#include <QVariant>
#include <QWidgetAction>

// One button of a Toolbar. Its style decides what the toolbar shows for it: a plain button
// (0), a separator (1), a toggle button (2), a space (5) or a flexible space (6). The style is
// read when the button is appended; only a toggle button keeps a pushed state.
class ToolButton : public QWidgetAction {
    Q_OBJECT
public:
    enum StyleCode { PlainStyle = 0, SeparatorStyle = 1, ToggleStyle = 2, SpaceStyle = 5, FlexibleSpaceStyle = 6 };

    explicit ToolButton(QObject* parent = nullptr);

    QString Name() const { return objectName(); }
    void SetName(const QString& name) { setObjectName(name); }
    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    QVariant Tag() const { return data(); }
    void SetTag(const QVariant& tag) { setData(tag); }
    const PicturePtr& Icon() const { return icon_; }
    void SetIcon(const PicturePtr& icon);
    int Style() const { return style_; }
    void SetStyle(int style);
    bool Pushed() const { return isChecked(); }
    void SetPushed(bool pushed) { setChecked(pushed); }
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool enabled) { setEnabled(enabled); }

    // The gap a space takes in the toolbar.
    static constexpr int kSpaceWidth = 8;

protected:
    QWidget* createWidget(QWidget* parent) override;

private:
    PicturePtr icon_;
    int style_ = PlainStyle;
};
