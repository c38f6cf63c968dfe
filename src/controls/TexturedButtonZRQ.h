#pragma once

#include "controls/CanvasZRQ.h"

#include <QImage>
#include <QString>

// A push button drawn by the program: a light grey vertical gradient in a dark rounded outline
// with a centred caption over a light shadow. It is 23 points high, or 19 with the small system
// font when the control is lower than 23 at its first paint; it can be drawn pressed on demand.
// A Tab stop, pressed from the keyboard with the space bar; a screen reader reads its caption.
class TexturedButtonZRQ : public CanvasZRQ {
    Q_OBJECT
public:
    explicit TexturedButtonZRQ(QWidget* parent = nullptr);
    ~TexturedButtonZRQ() override;

    const QString& Caption() const { return mCaption; }
    void SetCaption(const QString& caption);
    bool DrawPressed() const { return mDrawPressed; }
    void SetDrawPressed(bool pressed);
    bool TextBold() const { return mTextBold; }
    void SetTextBold(bool on);
    bool TextItalic() const { return mTextItalic; }
    void SetTextItalic(bool on);
    bool TextUnderline() const { return mTextUnderline; }
    void SetTextUnderline(bool on);

    // Raises Action(0, 0) at once, whatever the look or the enabling.
    void Push();
    // Fixes the variant by the present height, once: small below 23.
    void InitializeControl();
    bool IsSmall() const { return small_version; }
    // The height the button is drawn at.
    int ButtonHeight() const { return small_version ? 19 : 23; }

    // The body: (width x scale) by ((height - 2) x scale) pixels, its top row the highlight, the
    // rows below the gradient, the corners cut round (transparent).
    static QImage MakeBody(int width, int height, int scale, bool pressed);

Q_SIGNALS:
    void Action(int x, int y);

protected:
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    void Event_Paint(QPainter& g) override;
    void Event_Open() override;

    void keyPressEvent(QKeyEvent* event) override;

private:
    void PaintCaption(QPainter& g, int height, bool pressed, bool live) const;

    QString mCaption;
    bool MousePressed = false;
    bool MouseIn = false;
    bool HasInitialized = false;
    bool small_version = false;
    bool mDrawPressed = false;
    bool mTextBold = false;
    bool mTextItalic = false;
    bool mTextUnderline = false;
};
