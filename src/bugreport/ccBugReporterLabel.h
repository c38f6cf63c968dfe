#pragma once

#include <QLabel>
#include <QRect>
#include <QString>

class QWidget;

// A caption label of the bug report form. Each of the form's eight captions is one of these,
// made from its row of the form's label table: its name, its index in the control set of its
// name, its page, frame, text, font, alignment, lock flags and whether it is enabled. The labels
// add no behaviour; nothing changes them once the form is built.
class ccBugReporterLabel : public QLabel {
    Q_OBJECT
public:
    enum FontKind { SmallSystem, System };

    struct Row {
        const char* Name;
        int Index;
        int Page;  // the page of the form's page panel
        QRect Frame;
        const char* Text;
        FontKind Font;
        double TextSize;  // 0: the font's standard size
        bool Bold;
        Qt::Alignment Align;
        bool Enabled;
        bool LockLeft;
        bool LockRight;
        int TabIndex;
    };

    ccBugReporterLabel(const Row& row, QWidget* page);

    int Index() const { return index_; }
    const Row& Layout() const { return row_; }

private:
    Row row_;
    int index_;
};
