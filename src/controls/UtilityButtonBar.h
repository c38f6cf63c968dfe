#pragma once

#include "controls/CanvasZRQ.h"
#include "platform/Picture.h"

#include <QColor>
#include <QString>
#include <QVariant>
#include <memory>

class PictureZRQ;

// One segment of the light grey strip under a list: a ten-row gradient over a flat grey, with
// optional one-pixel border lines, an icon and a caption. The flags choose its role:
// - IsButton: looks pressed while held down inside it, raises Action when released inside;
// - IsPopupButton: a small black triangle near the right edge, the caption laid out for it;
// - IsResizerHandle: the grip picture and the splitter cursor; while dragged it proposes a new
//   position (RequestNewPosition) that its holder applies, or not;
// - none of them: a plain segment that paints and passes the mouse on.
// The public fields repaint nothing when changed; the properties say whether they do. A button
// bar is reached by Tab and pressed with Space or Return; a screen reader reads its caption (or
// the accessible name its holder gives an icon-only bar).
class UtilityButtonBar : public CanvasZRQ {
    Q_OBJECT
public:
    explicit UtilityButtonBar(QWidget* parent = nullptr);
    ~UtilityButtonBar() override;

    QString TextFont;
    int TextSize = 0;
    bool IsButton = false;
    bool HasLeftBorder = false;
    bool HasBottomBorder = false;
    bool HasRightBorder = false;
    bool IsPopupButton = false;
    QVariant CaptionTag;  // the holder's own; the bar never reads it
    bool HasTopBorder = false;
    bool IsResizerHandle = false;

    // Each setter repaints later, also when the value is unchanged.
    const QString& Caption() const { return mCaption; }
    void SetCaption(const QString& caption);
    bool TextItalic() const { return mTextItalic; }
    void SetTextItalic(bool on);
    bool TextUnderline() const { return mTextUnderline; }
    void SetTextUnderline(bool on);
    bool TextBold() const { return mTextBold; }
    void SetTextBold(bool on);
    // Forces the pressed look whatever the mouse does; repaints only when it changes.
    bool DrawPressed() const { return mDrawPressed; }
    void SetDrawPressed(bool pressed);
    // 1 aligns the caption left; any other value centres it. Shows at the next repaint.
    int CaptionAlignment() const { return mCaptionAlignment; }
    void SetCaptionAlignment(int alignment) { mCaptionAlignment = alignment; }
    // The colour of all four border lines. Shows at the next repaint.
    const QColor& BorderColor() const { return mBorderColor; }
    void SetBorderColor(const QColor& color) { mBorderColor = color; }
    // The bar's own icon; without one it asks ProvideIcons at every paint.
    const std::shared_ptr<PictureZRQ>& Icon() const { return mIcon; }
    void SetIcon(std::shared_ptr<PictureZRQ> icon);

    // A button raises Action(0, 0) at once, with no change of look; other bars do nothing.
    void Push();

    bool IsUtilityButtonBar() const override { return true; }

    // The look of the last paint: pressed or not.
    bool LooksPressed() const;

Q_SIGNALS:
    void Action(int x, int y);
    // Asked at every paint of a bar that is neither a resizer handle nor has an icon.
    void ProvideIcons(std::shared_ptr<PictureZRQ>& icon);
    // The new Top (a bar wider than high) or Left (any other) proposed for a dragged resizer
    // handle, in its window's coordinates.
    void RequestNewPosition(int position);

protected:
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
    void Event_Paint(QPainter& g) override;
    void Event_Open() override;
    void Event_DoubleClick(int x, int y) override;
    void Event_MouseUp(int x, int y) override;

    void keyPressEvent(QKeyEvent* event) override;

private:
    void FindIcon();
    void PaintBackground(QPainter& g, int width, int height) const;
    void PaintPopupTriangle(QPainter& g, int width, int height) const;
    // The left edge of the caption (the icon's width and gap when it stands left of it).
    int PaintIcon(QPainter& g, int width, int height, bool live);
    void PaintCaption(QPainter& g, int width, int height, int indent, bool live) const;
    void PaintBorders(QPainter& g, int width, int height) const;
    void ProposePosition(int x, int y);
    void UpdateAccessibleName();

    QString mCaption;
    bool MousePressed = false;
    bool MouseIn = false;
    int mCaptionAlignment = 0;
    std::shared_ptr<PictureZRQ> pIcon;
    std::shared_ptr<PictureZRQ> pIconDisabled;
    // The pictures pIconDisabled was made from: it is made again only when they change.
    PicturePtr dimmedFrom_;
    PicturePtr dimmedFrom2x_;
    int xMouseDown = 0;
    int yMouseDown = 0;
    int iDownMode = 0;
    double lastClickTicks = 0;
    bool mTextItalic = false;
    bool mTextBold = false;
    bool mTextUnderline = false;
    bool mDrawPressed = false;
    QColor mBorderColor = QColor(Qt::black);
    std::shared_ptr<PictureZRQ> mIcon;
};
